// Where every key of the on-screen keyboard stands, whether it is a home key,
// and which finger strikes it: constant tables, computed when the program is built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace keyboard_guide {

// What a key code is to the keyboard guide.
enum KeyClass : std::int16_t {
    KEY_NONE = 0,    // no key on the on-screen keyboard
    KEY_LETTER = 1,  // 'A'..'Z'
    KEY_DIGIT = 2,   // '0'..'9'
};

inline constexpr int KEYBOARD_ROWS = 4;       // key rows, numbered 1 (top) to 4
inline constexpr int MAX_KEYS_IN_ROW = 13;    // the widest row the guide can draw
inline constexpr int FINGER_COUNT = 10;       // 1 left little finger .. 10 right little finger

// The four rows of the keyboard, top first; a key's column is its 1-based place.
inline constexpr const char* keyboard_rows[KEYBOARD_ROWS] = {
    "1234567890",  // row 1
    "QWERTYUIOP",  // row 2
    "ASDFGHJKL;",  // row 3
    "ZXCVBNM,.",   // row 4
};

// A 1-based place on the 80 x 25 screen.
struct ScreenPosition {
    std::int16_t row;
    std::int16_t col;
};

// Where a finger's strip begins on the screen.
struct FingerStrip {
    std::int16_t top_row;      // first screen row of the strip
    std::int16_t left_column;  // left screen column of the strip
};

// Strips of fingers 1..10 (index finger - 1).
inline constexpr FingerStrip finger_strip_table[FINGER_COUNT] = {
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

inline constexpr int ROW_SEARCH_LIMIT = 100;  // characters find_in_row looks at

// The 1-based place of `code` in a zero-terminated row text (at most 100
// characters are examined); 0 when it is not there or the text is null.
constexpr std::int16_t find_in_row(std::int16_t code, const char* row) {
    if (row == nullptr) return 0;
    // The terminator ends the search before any comparison, so code 0 is never
    // "found" at the end of the text.
    for (int i = 0; i < ROW_SEARCH_LIMIT && row[i] != '\0'; ++i)
        if (static_cast<unsigned char>(row[i]) == code) return static_cast<std::int16_t>(i + 1);
    return 0;
}

// Searches the four rows for `code`; where it stands, stores its row number and
// column at `index` of the two tables. An index outside the tables stores nothing.
constexpr void locate_key(std::int16_t code, int index, std::span<std::int16_t> row_table,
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

// Keyboard row and column of every letter (index code - 'A') and digit (index
// code - '0'), found in the row texts when the program is built.
struct KeyPlaces {
    std::array<std::int16_t, 26> letter_row{};
    std::array<std::int16_t, 26> letter_column{};
    std::array<std::int16_t, 10> digit_row{};
    std::array<std::int16_t, 10> digit_column{};
};

constexpr KeyPlaces locate_all_keys() {
    KeyPlaces places;
    for (std::int16_t code = 'A'; code <= 'Z'; ++code)
        locate_key(code, code - 'A', places.letter_row, places.letter_column);
    for (std::int16_t code = '0'; code <= '9'; ++code)
        locate_key(code, code - '0', places.digit_row, places.digit_column);
    return places;
}

inline constexpr KeyPlaces key_places = locate_all_keys();
inline constexpr const auto& letter_key_row = key_places.letter_row;
inline constexpr const auto& letter_key_column = key_places.letter_column;
inline constexpr const auto& digit_key_row = key_places.digit_row;
inline constexpr const auto& digit_key_column = key_places.digit_column;

// The keyboard row and column of a code's key (the low 8 bits of the code
// count); row 0 and column 0 with KEY_NONE for anything but 'A'..'Z' and '0'..'9'.
KeyClass lookup_key(std::int16_t code, std::int16_t& row, std::int16_t& column);

// Top-left screen corner of the cell of the key at keyboard row and column.
ScreenPosition key_screen_position(std::int16_t row, std::int16_t column);

// 1 for the eight home keys (row 3, columns 1-4 and 7-10), else 0.
std::int16_t is_home_key(std::int16_t row, std::int16_t column);

// The finger (1..10) that strikes keys of a keyboard column (1..13); 0 for a
// column outside 1..13.
std::int16_t finger_of_column(std::int16_t column);

// The strip of the finger of a keyboard column; {0, 0} for a column outside
// 1..13, which has no finger.
FingerStrip finger_strip_position(std::int16_t column);

}  // namespace keyboard_guide
