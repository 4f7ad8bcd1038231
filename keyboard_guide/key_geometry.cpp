// The key position tables, filled once from the row texts at start-up, and the
// arithmetic that turns a key's row and column into screen places and fingers.
#include "keyboard_guide/key_geometry.h"

namespace keyboard_guide {

// Row texts, top row first.
const char* const keyboard_rows[KEYBOARD_ROWS] = {
    "1234567890",  // row 1
    "QWERTYUIOP",  // row 2
    "ASDFGHJKL;",  // row 3
    "ZXCVBNM,.",   // row 4
};

std::int16_t letter_key_row[26];
std::int16_t letter_key_column[26];
std::int16_t digit_key_row[10];
std::int16_t digit_key_column[10];

const FingerStrip finger_strip_table[FINGER_COUNT] = {
    // top_row  left_column     finger
    {  22,      11 },        //  1 left little
    {  21,      16 },        //  2 left ring
    {  21,      21 },        //  3 left middle
    {  21,      26 },        //  4 left index
    {  23,      32 },        //  5 left thumb
    {  23,      40 },        //  6 right thumb
    {  21,      47 },        //  7 right index
    {  21,      52 },        //  8 right middle
    {  21,      57 },        //  9 right ring
    {  22,      62 },        // 10 right little
};

namespace {
constexpr int ROW_SEARCH_LIMIT = 100;  // characters find_in_row looks at
}

void build_key_geometry() {
    for (std::int16_t code = 'A'; code <= 'Z'; ++code)
        locate_key(code, code - 'A', letter_key_row, letter_key_column);
    for (std::int16_t code = '0'; code <= '9'; ++code)
        locate_key(code, code - '0', digit_key_row, digit_key_column);
}

std::int16_t find_in_row(std::int16_t code, const char* row) {
    if (row == nullptr) return 0;
    // The terminator ends the search before any comparison, so code 0 is never
    // "found" at the end of the text.
    for (int i = 0; i < ROW_SEARCH_LIMIT && row[i] != '\0'; ++i)
        if (static_cast<unsigned char>(row[i]) == code) return static_cast<std::int16_t>(i + 1);
    return 0;
}

void locate_key(std::int16_t code, int index, std::span<std::int16_t> row_table,
                std::span<std::int16_t> column_table) {
    if (index < 0 || static_cast<std::size_t>(index) >= row_table.size() ||
        static_cast<std::size_t>(index) >= column_table.size())
        return;
    for (int r = 0; r < KEYBOARD_ROWS; ++r) {
        const std::int16_t place = find_in_row(code, keyboard_rows[r]);
        if (place != 0) {
            row_table[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(r + 1);
            column_table[static_cast<std::size_t>(index)] = place;
        }
    }
}

KeyClass lookup_key(std::int16_t code, std::int16_t& row, std::int16_t& column) {
    const int c = code & 0xFF;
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
