// The on-screen keyboard with labels of the caller's (a kana on each key, say)
// and up to 13 keys a row: the same cells, colours, styles and finger strips
// as the letter keyboard, each key named by its row and column.
#pragma once

#include <array>
#include <cstdint>

#include "keyboard_guide/key_geometry.h"

namespace keyboard_guide {

// The labels: two Shift-JIS bytes for each key (lead byte high), rows top first.
struct KeyLabels {
    std::array<std::array<std::uint16_t, MAX_KEYS_IN_ROW>, KEYBOARD_ROWS> label{};
    std::array<std::uint8_t, KEYBOARD_ROWS> count{};  // keys in each row

    // The label of the key at row 1..4, column 1..count; 0 when there is none.
    std::uint16_t at(std::int16_t row, std::int16_t column) const;
};

// Draws the rows of keys; nonzero `hide_labels` leaves the labels out.
void draw_labelled_keyboard(const KeyLabels& labels, std::int16_t hide_labels);
// Redraws the label place of the key at (row, column) in a KeyStyle; false,
// drawing nothing, for a place without a key.
bool highlight_labelled_key(const KeyLabels& labels, std::int16_t row, std::int16_t column, std::int16_t style);
// Marks (1) or unmarks (any other value) the strip of the finger of a column.
void mark_finger_of_column(std::int16_t column, std::int16_t mark);

}  // namespace keyboard_guide
