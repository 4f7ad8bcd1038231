// Where every key of the on-screen keyboard stands, whether it is a home key,
// and which finger strikes it.
#pragma once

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
extern const char* const keyboard_rows[KEYBOARD_ROWS];

// Keyboard row and column of every letter (index code - 'A') and digit (index
// code - '0'); 0 and 0 until build_key_geometry has run.
extern std::int16_t letter_key_row[26];
extern std::int16_t letter_key_column[26];
extern std::int16_t digit_key_row[10];
extern std::int16_t digit_key_column[10];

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
extern const FingerStrip finger_strip_table[FINGER_COUNT];

// Fills the key position tables; called once at start-up.
void build_key_geometry();

// The 1-based place of `code` in a zero-terminated row text (at most 100
// characters are examined); 0 when it is not there or the text is null.
std::int16_t find_in_row(std::int16_t code, const char* row);

// Searches the four rows for `code`; where it stands, stores its row number and
// column at `index` of the two tables. An index outside the tables stores nothing.
void locate_key(std::int16_t code, int index, std::span<std::int16_t> row_table,
                std::span<std::int16_t> column_table);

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
