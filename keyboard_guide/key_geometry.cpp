// The arithmetic that turns a key's row and column into screen places and
// fingers, on the tables of the header.
#include "keyboard_guide/key_geometry.h"

namespace keyboard_guide {

KeyClass lookup_key(std::int16_t code, std::int16_t& row, std::int16_t& column) {
    const auto c = static_cast<std::size_t>(code & 0xFF);  // 0..255: an index from here on
    if (c >= 'A' && c <= 'Z') {
        row = letter_key_row[c - 'A'];
        column = letter_key_column[c - 'A'];
        return KEY_LETTER;
    }
    if (c >= '0' && c <= '9') {
        row = digit_key_row[c - '0'];
        column = digit_key_column[c - '0'];
        return KEY_DIGIT;
    }
    row = 0;
    column = 0;
    return KEY_NONE;
}

ScreenPosition key_screen_position(std::int16_t row, std::int16_t column) {
    // Rows are 4 screen rows apart, keys 6 columns apart, and each keyboard row
    // starts 2 columns right of the one above.
    return ScreenPosition{static_cast<std::int16_t>(4 * row + 1),
                          static_cast<std::int16_t>(6 * column + 2 * row - 3)};
}

std::int16_t is_home_key(std::int16_t row, std::int16_t column) {
    if (row != 3) return 0;
    return ((column >= 1 && column <= 4) || (column >= 7 && column <= 10)) ? 1 : 0;
}

std::int16_t finger_of_column(std::int16_t column) {
    if (column < 1 || column > 13) return 0;
    if (column == 5) return 4;   // the inner left column belongs to the left index finger
    if (column == 6) return 7;   // and the inner right one to the right index finger
    if (column >= 11) return 10; // everything right of the tenth column: right little finger
    return column;
}

FingerStrip finger_strip_position(std::int16_t column) {
    const std::int16_t finger = finger_of_column(column);
    if (finger == 0) return FingerStrip{0, 0};
    return finger_strip_table[finger - 1];
}

}  // namespace keyboard_guide
