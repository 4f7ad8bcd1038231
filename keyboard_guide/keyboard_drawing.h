// The on-screen keyboard of position practice and the ten finger strips below
// it: drawn once per drill, then changed one label place or finger mark at a time.
#pragma once

#include <cstdint>

#include "keyboard_guide/key_geometry.h"

namespace keyboard_guide {

// How highlight_key draws a key's label place.
enum KeyStyle : std::int16_t {
    KEY_STYLE_NORMAL = 0,  // the label in the key's highlight, as the keyboard shows it
    KEY_STYLE_TARGET = 1,  // the label in the plain key colour: the key to press
    KEY_STYLE_BLANK = 2,   // the key's highlight without a label, as with labels hidden
    KEY_STYLE_MISS = 3,    // the label in the red highlight; any other value draws so too
};

// The colour of a key's cell: magenta for the home keys, white for the rest.
std::int16_t key_cell_color(std::int16_t row, std::int16_t column);
// A label's two Shift-JIS bytes (lead byte high) at the cursor; two blanks for 0.
void put_key_label(std::uint16_t label);
// One key's cell, three rows of four columns in its colour, with `label` in
// the middle unless `hide_label`.
void draw_key_cell(std::int16_t row, std::int16_t column, std::uint16_t label, bool hide_label);
// Redraws the label place of the key at (row, column) in `style` (KeyStyle):
// `label`, or `blank` for KEY_STYLE_BLANK, each as put_key_label writes it.
void highlight_key_label(std::int16_t row, std::int16_t column, std::uint16_t label, std::uint16_t blank,
                         std::int16_t style);

// Draws the four keyboard rows; nonzero `hide_labels` leaves the labels out.
void draw_keyboard(std::int16_t hide_labels);
// Draws one keyboard row (index 0..3 for rows 1..4) from its row text, at most
// 13 keys, each labelled with its character's full-width form.
void draw_key_row(std::int16_t row_index, const char* row, std::int16_t hide_labels);
// Redraws the label place of a code's key in `style`; returns the code's class,
// KEY_NONE when it has no key and nothing was drawn.
KeyClass highlight_key(std::int16_t code, std::int16_t style);

// Draws (show = 1) or erases (any other value) all ten finger strips.
void draw_finger_strips(std::int16_t show);
// One strip from `top` down to the bottom row (25 in VARIANT_M, else 24), 4
// columns wide, 5 when `wide` is nonzero.
void draw_finger_strip(std::int16_t top, std::int16_t column, std::int16_t wide, std::int16_t show);
// Cuts (mark = 1) or fills (any other value) the gap in the strip of the finger
// that strikes the code's key; a code without a key changes nothing.
void mark_finger(std::int16_t code, std::int16_t mark);

}  // namespace keyboard_guide
