// The keyboard of caller's labels, drawn cell by cell as the letter keyboard.
#include "keyboard_guide/labelled_keyboard.h"

#include "console/screen_control.h"
#include "console/text_output.h"
#include "keyboard_guide/keyboard_drawing.h"

namespace keyboard_guide {

// Draws a keyboard from a table of labels, using the cell and label routines of the letter
// keyboard. Looking a label up gives 0 outside the rows or beyond a row's count, and the second
// limit keeps a count above 13 from reading past the label array. Highlighting takes that 0 as a
// place without a key, while finger marks need the column alone.
std::uint16_t KeyLabels::at(std::int16_t row, std::int16_t column) const {
    if (row < 1 || row > KEYBOARD_ROWS || column < 1) return 0;
    if (column > count[static_cast<std::size_t>(row - 1)] || column > MAX_KEYS_IN_ROW) return 0;
    return label[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void draw_labelled_keyboard(const KeyLabels& labels, std::int16_t hide_labels) {
    for (std::int16_t row = 1; row <= KEYBOARD_ROWS; ++row) {
        for (std::int16_t column = 1; column <= labels.count[static_cast<std::size_t>(row - 1)] &&
                                      column <= MAX_KEYS_IN_ROW;
             ++column) {
            draw_key_cell(row, column, labels.at(row, column), hide_labels != 0);
        }
    }
}

bool highlight_labelled_key(const KeyLabels& labels, std::int16_t row, std::int16_t column, std::int16_t style) {
    const std::uint16_t label = labels.at(row, column);
    // Also turns away a key inside its row's count whose label is 0, although drawing gives it a
    // blank cell.
    if (label == 0) return false;
    highlight_key_label(row, column, label, 0, style);
    return true;
}

void mark_finger_of_column(std::int16_t column, std::int16_t mark) {
    const FingerStrip strip = finger_strip_position(column);
    if (strip.top_row == 0) return;
    console::move_cursor(static_cast<std::int16_t>(strip.top_row + 1),
                         static_cast<std::int16_t>(strip.left_column + 1));
    if (mark == 1) console::set_color(console::COLOR_YELLOW);
    else console::set_highlight(console::COLOR_YELLOW);
    console::put_bytes("  ");
}

}  // namespace keyboard_guide
