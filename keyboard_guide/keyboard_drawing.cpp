// Key cells, label places, finger strips and finger marks, all placed by the
// key geometry. Every routine sets its own colour before it writes.
#include "keyboard_guide/keyboard_drawing.h"

#include <string_view>

#include "console/screen_control.h"
#include "console/text_output.h"
#include "console/wide_char.h"

namespace keyboard_guide {

namespace {

// Writes the keyboard and finger strips as cursor moves, colour settings and short texts. Full
// drawing goes from rows to cells to labels; later changes look the code up again and overwrite
// just a label place or a strip's gap. No state is kept here between calls, so a caller ends a
// highlight or mark with another call. The terminal variant sets the last strip row and is asked
// for anew with each strip.
std::int16_t strip_bottom_row() { return console::terminal_variant() == console::VARIANT_M ? 25 : 24; }

}  // namespace

std::int16_t key_cell_color(std::int16_t row, std::int16_t column) {
    return is_home_key(row, column) != 0 ? console::COLOR_MAGENTA : console::COLOR_WHITE;
}

// Sets no colour itself: the caller's current colour applies.
void put_key_label(std::uint16_t label) {
    if (label == 0) {
        console::put_bytes("  ");
        return;
    }
    // The pair has no terminator, so its length is passed along. Label 0x8260 goes out as 0x82,
    // then 0x60.
    const char bytes[2] = {static_cast<char>(label >> 8), static_cast<char>(label & 0xFF)};
    console::put_bytes(std::string_view(bytes, 2));
}

void draw_key_cell(std::int16_t row, std::int16_t column, std::uint16_t label, bool hide_label) {
    const ScreenPosition at = key_screen_position(row, column);
    console::set_highlight(key_cell_color(row, column));
    // The colour set above holds for the whole cell, but writing four columns leaves the cursor at
    // the cell's right edge, so each of the three rows needs its own move.
    console::move_cursor(at.row, at.col);
    console::put_bytes("    ");
    console::move_cursor(static_cast<std::int16_t>(at.row + 1), at.col);
    if (hide_label) {
        // Blanks are still written when the label is hidden; otherwise the middle row would lack
        // the cell's colour or keep an old label.
        console::put_bytes("    ");
    } else {
        console::put_bytes(" ");
        put_key_label(label);
        console::put_bytes(" ");
    }
    console::move_cursor(static_cast<std::int16_t>(at.row + 2), at.col);
    console::put_bytes("    ");
}

void draw_keyboard(std::int16_t hide_labels) {
    for (int i = 0; i < KEYBOARD_ROWS; ++i)
        draw_key_row(static_cast<std::int16_t>(i), keyboard_rows[i], hide_labels);
}

void draw_key_row(std::int16_t row_index, const char* row, std::int16_t hide_labels) {
    if (row == nullptr) return;
    const auto key_row = static_cast<std::int16_t>(row_index + 1);
    // Ends at the terminator or after 13 keys, whichever comes first. The cast to an unsigned byte
    // keeps a character above 0x7F from turning negative where char is signed.
    for (int i = 0; i < MAX_KEYS_IN_ROW && row[i] != '\0'; ++i)
        draw_key_cell(key_row, static_cast<std::int16_t>(i + 1), console::wide_char_of(static_cast<std::uint8_t>(row[i])),
                      hide_labels != 0);
}

void highlight_key_label(std::int16_t row, std::int16_t column, std::uint16_t label, std::uint16_t blank,
                         std::int16_t style) {
    const ScreenPosition at = key_screen_position(row, column);
    const std::int16_t color = key_cell_color(row, column);
    // The label place lies one row down and one column in: A's cell at 13, 9 has its label at 14,
    // 10.
    console::move_cursor(static_cast<std::int16_t>(at.row + 1), static_cast<std::int16_t>(at.col + 1));
    switch (style) {
    case KEY_STYLE_NORMAL:
        console::set_highlight(color);
        put_key_label(label);
        break;
    case KEY_STYLE_TARGET:
        console::set_color(color);
        put_key_label(label);
        break;
    case KEY_STYLE_BLANK:
        console::set_highlight(color);
        put_key_label(blank);
        break;
    default:
        console::set_highlight(console::COLOR_RED);
        put_key_label(label);
        break;
    }
}

KeyClass highlight_key(std::int16_t code, std::int16_t style) {
    std::int16_t row = 0;
    std::int16_t column = 0;
    const KeyClass key_class = lookup_key(code, row, column);
    // Stops before a zero row or column can reach the screen arithmetic. The label below uses just
    // the low byte, as the lookup does, so 0x141 is drawn as A.
    if (key_class == KEY_NONE || row == 0 || column == 0) return KEY_NONE;
    // Letters and digits all have a full-width form.
    highlight_key_label(row, column, console::wide_char_of(static_cast<std::uint8_t>(code & 0xFF)),
                        console::wide_char_of(' '), style);
    return key_class;
}

void draw_finger_strips(std::int16_t show) {
    for (int finger = 1; finger <= FINGER_COUNT; ++finger) {
        // Walks the table by finger and not by key column, because no column leads to the thumbs'
        // strips.
        const FingerStrip& strip = finger_strip_table[finger - 1];
        const std::int16_t wide = (finger == 5 || finger == 6) ? 1 : 0;  // the thumbs
        draw_finger_strip(strip.top_row, strip.left_column, wide, show);
    }
}

void draw_finger_strip(std::int16_t top, std::int16_t column, std::int16_t wide, std::int16_t show) {
    // Erasing needs the plain colour: blanks in a highlight would paint a white block instead of
    // clearing the strip.
    if (show == 1) console::set_highlight(console::COLOR_YELLOW);
    else console::set_color(console::COLOR_WHITE);
    const std::int16_t bottom = strip_bottom_row();
    for (std::int16_t row = top; row <= bottom; ++row) {
        console::move_cursor(row, column);
        console::put_bytes(wide != 0 ? "     " : "    ");
    }
}

void mark_finger(std::int16_t code, std::int16_t mark) {
    std::int16_t row = 0;
    std::int16_t column = 0;
    // The returned class can be ignored, since a code without a key stores column 0, which maps to
    // a strip with top row 0.
    lookup_key(code, row, column);
    const FingerStrip strip = finger_strip_position(column);
    if (strip.top_row == 0) return;  // no key, so no finger
    console::move_cursor(static_cast<std::int16_t>(strip.top_row + 1),
                         static_cast<std::int16_t>(strip.left_column + 1));
    // A plain yellow space shows as a dark gap in the yellow highlight of the strip.
    if (mark == 1) console::set_color(console::COLOR_YELLOW);
    else console::set_highlight(console::COLOR_YELLOW);
    // Two blanks, starting one column inside a strip of four, leave a yellow column on either side
    // of the gap.
    console::put_bytes("  ");
}

}  // namespace keyboard_guide
