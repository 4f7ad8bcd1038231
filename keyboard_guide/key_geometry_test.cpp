// Key rows and columns, screen places, home keys and fingers.
#include "keyboard_guide/key_geometry.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace keyboard_guide {
namespace {

// Checks the key geometry by its return values and out-parameters alone, without any screen
// output. A table of codes drives lookup_key, and the column it stores goes on to
// finger_of_column, so one entry covers both steps. The later tests tie those results to the row
// texts, the screen cells, the home keys and the finger strips. Key rows and columns count from 1,
// with 0 for no key, while the arrays behind them count from 0.
struct KeyCase {
    const char* name;
    std::int16_t code;
    KeyClass key_class;
    std::int16_t row;
    std::int16_t column;
    std::int16_t finger;  // 0: no key, no finger
};

// The index fingers take two columns apiece, so T, G, B and 5 in column 5 expect finger 4, while
// Y, H, N and 6 in column 6 expect finger 7. Digit 0 stands after 9, hence column 10. The
// punctuation codes expect KEY_NONE even though some of them have a cell on the drawn keyboard.
constexpr KeyCase key_cases[] = {
    {"A",          'A',  KEY_LETTER, 3,  1,  1},
    {"Q",          'Q',  KEY_LETTER, 2,  1,  1},
    {"Z",          'Z',  KEY_LETTER, 4,  1,  1},
    {"M",          'M',  KEY_LETTER, 4,  7,  7},
    {"P",          'P',  KEY_LETTER, 2, 10, 10},
    {"L",          'L',  KEY_LETTER, 3,  9,  9},
    {"T",          'T',  KEY_LETTER, 2,  5,  4},
    {"G",          'G',  KEY_LETTER, 3,  5,  4},
    {"B",          'B',  KEY_LETTER, 4,  5,  4},
    {"Y",          'Y',  KEY_LETTER, 2,  6,  7},
    {"H",          'H',  KEY_LETTER, 3,  6,  7},
    {"N",          'N',  KEY_LETTER, 4,  6,  7},
    {"Digit0",     '0',  KEY_DIGIT,  1, 10, 10},
    {"Digit1",     '1',  KEY_DIGIT,  1,  1,  1},
    {"Digit5",     '5',  KEY_DIGIT,  1,  5,  4},
    {"Digit6",     '6',  KEY_DIGIT,  1,  6,  7},
    {"LowerA",     'a',  KEY_NONE,   0,  0,  0},
    {"Semicolon",  ';',  KEY_NONE,   0,  0,  0},
    {"Comma",      ',',  KEY_NONE,   0,  0,  0},
    {"Period",     '.',  KEY_NONE,   0,  0,  0},
    {"Space",      ' ',  KEY_NONE,   0,  0,  0},
    {"Zero",       0,    KEY_NONE,   0,  0,  0},
    {"KanaCode",   0xC1, KEY_NONE,   0,  0,  0},
    {"HighBitsA",  0x141, KEY_LETTER, 3, 1,  1},  // only the low byte counts
};

TEST(KeyGeometry, LooksUpRowColumnAndFinger) {
    for (const KeyCase& c : key_cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so a lookup that left row or column unwritten for a code without a
        // key would fail here.
        std::int16_t row = -1;
        std::int16_t column = -1;
        EXPECT_EQ(lookup_key(c.code, row, column), c.key_class);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(finger_of_column(column), c.finger);
    }
}

TEST(KeyGeometry, EveryLetterAndDigitHasAKeyWhoseRowTextHoldsIt) {
    for (std::int16_t code : {'A', 'Z', '0', '9', 'K', 'X'}) {
        std::int16_t row = 0;
        std::int16_t column = 0;
        lookup_key(code, row, column);
        // Must stop the test: with row 0 the next line would index keyboard_rows at -1.
        ASSERT_GE(row, 1);
        // K lies at row 3, column 8, so its character is keyboard_rows[2][7].
        EXPECT_EQ(keyboard_rows[row - 1][column - 1], code);
    }
    for (std::size_t i = 0; i < 26; ++i) EXPECT_NE(letter_key_column[i], 0) << static_cast<char>('A' + i);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_NE(digit_key_column[i], 0) << i;
}

TEST(FindInRow, FindsTheFirstPlaceAndNothingElse) {
    EXPECT_EQ(find_in_row('Q', "QWERTYUIOP"), 1);
    EXPECT_EQ(find_in_row('P', "QWERTYUIOP"), 10);
    EXPECT_EQ(find_in_row('A', "QWERTYUIOP"), 0);
    EXPECT_EQ(find_in_row(0, "QWERTYUIOP"), 0);  // the terminator is not a place
    EXPECT_EQ(find_in_row('A', nullptr), 0);
    // Without a terminator, the search has to end by its own limit. The 120 characters leave room
    // to place a match just past that limit.
    char unterminated[120];
    for (char& c : unterminated) c = 'x';
    unterminated[100] = 'A';  // beyond the 100 characters looked at
    EXPECT_EQ(find_in_row('A', unterminated), 0);
    // Index 99 is the hundredth and last character examined, returned as place 100 because places
    // count from 1.
    unterminated[99] = 'A';
    EXPECT_EQ(find_in_row('A', unterminated), 100);
}

TEST(LocateKey, StoresOnlyAtAnIndexInsideTheTables) {
    // S yields row 3 and column 2, so an element still holding 7 was not written.
    std::int16_t rows[3] = {7, 7, 7};
    std::int16_t columns[3] = {7, 7, 7};
    locate_key('S', 1, rows, columns);
    EXPECT_EQ(rows[1], 3);
    EXPECT_EQ(columns[1], 2);
    locate_key('S', 3, rows, columns);
    locate_key('S', -1, rows, columns);
    locate_key('!', 0, rows, columns);  // in no row: left as it was
    EXPECT_EQ(rows[0], 7);
    EXPECT_EQ(rows[2], 7);
    EXPECT_EQ(columns[0], 7);
}

TEST(KeyScreenPosition, PlacesKeyCellsInStaggeredRows) {
    // The expected places follow 4 * row + 1 and 6 * column + 2 * row - 3: row 4, column 9 gives
    // 17 and 54 + 8 - 3 = 59.
    struct {
        std::int16_t row, column, screen_row, screen_col;
    } const cases[] = {
        {1, 1, 5, 5}, {1, 10, 5, 59}, {2, 1, 9, 7}, {2, 10, 9, 61},
        {3, 1, 13, 9}, {3, 10, 13, 63}, {4, 1, 17, 11}, {4, 9, 17, 59},
    };
    for (const auto& c : cases) {
        const ScreenPosition at = key_screen_position(c.row, c.column);
        EXPECT_EQ(at.row, c.screen_row) << c.row << "," << c.column;
        EXPECT_EQ(at.col, c.screen_col) << c.row << "," << c.column;
    }
}

TEST(IsHomeKey, OnlyTheEightHomeRowKeys) {
    int home = 0;
    // Goes past the keyboard on purpose, to rows 0 and 5 and column 0, so that a loose range test
    // would raise the sum above 8.
    for (std::int16_t row = 0; row <= 5; ++row)
        for (std::int16_t column = 0; column <= 13; ++column) home += is_home_key(row, column);
    EXPECT_EQ(home, 8);
    for (std::int16_t column : std::initializer_list<std::int16_t>{1, 2, 3, 4, 7, 8, 9, 10}) EXPECT_EQ(is_home_key(3, column), 1) << column;
    EXPECT_EQ(is_home_key(3, 5), 0);  // G
    EXPECT_EQ(is_home_key(3, 6), 0);  // H
}

TEST(FingerStripPosition, MapsColumnsThroughTheirFinger) {
    // Columns 4 and 5 share a strip, as do 6 and 7, and 10 to 13 belong to the last finger.
    struct {
        std::int16_t column, top_row, left_column;
    } const cases[] = {
        {1, 22, 11}, {2, 21, 16}, {3, 21, 21}, {4, 21, 26}, {5, 21, 26},
        {6, 21, 47}, {7, 21, 47}, {8, 21, 52}, {9, 21, 57}, {10, 22, 62},
        {11, 22, 62}, {13, 22, 62},
        {0, 0, 0}, {14, 0, 0}, {-3, 0, 0},  // no finger, no strip
    };
    for (const auto& c : cases) {
        const FingerStrip strip = finger_strip_position(c.column);
        EXPECT_EQ(strip.top_row, c.top_row) << c.column;
        EXPECT_EQ(strip.left_column, c.left_column) << c.column;
    }
}

}  // namespace
}  // namespace keyboard_guide
