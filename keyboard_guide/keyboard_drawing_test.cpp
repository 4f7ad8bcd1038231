// The keyboard, label places, finger strips and finger marks as the user sees
// them on the screen.
#include "keyboard_guide/keyboard_drawing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "console/screen_control.h"
#include "console/text_output.h"
#include "testing/screen.h"
#include "testing/test_io.h"

namespace keyboard_guide {
namespace {

using namespace console;
using testing_support::Screen;

// The full-width form (UTF-8) of a letter, digit or one of ; , . as the keys show it.
std::string full_width(char c) {
    // Works for the characters from ! to ~, whose full-width forms lie in the same order from
    // U+FF01. A is 0x41, giving U+FF21 and the three bytes EF BC A1.
    const char32_t cp = 0xFF00 + static_cast<char32_t>(c) - 0x20;
    return {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
}

// The expected layout is written out by hand instead of taken from keyboard_rows and
// key_screen_position, so a mistake in those shows up as a difference on the screen.
struct KeyRow {
    const char* keys;
    int screen_row;  // top row of the cells
    int first_col;   // left column of the first cell
};
constexpr KeyRow key_rows[] = {
    {"1234567890", 5, 5},
    {"QWERTYUIOP", 9, 7},
    {"ASDFGHJKL;", 13, 9},
    {"ZXCVBNM,.", 17, 11},
};
// Includes the semicolon, which is drawn as a home key although highlight_key finds no key for it.
constexpr char HOME_KEYS[] = "ASDFJKL;";

int key_color(char key) {
    return std::string(HOME_KEYS).find(key) != std::string::npos ? COLOR_MAGENTA : COLOR_WHITE;
}

// Collects what the drawing routines send and replays it into a screen for inspection. Since
// take_output empties the collected text, a test that calls it and then looks at a screen clears
// the screen again first, so that the replay has a defined start.
class KeyboardDrawing : public ::testing::Test {
protected:
    void SetUp() override { clear_screen(); }

    // Replays everything collected since the last take_output, so a snapshot stays as it was while
    // later drawing goes on.
    Screen screen() const { return Screen::from_program_output(io_.output()); }

    testing_support::TestIo io_;
};

TEST_F(KeyboardDrawing, ThirtyNineCellsHomeKeysMagentaOthersWhite) {
    for (std::int16_t hide : std::initializer_list<std::int16_t>{0, 1}) {
        SCOPED_TRACE(hide ? "labels hidden" : "labels shown");
        // Drops the previous round's output, so that labels shown in the first round cannot appear
        // in the second.
        io_.take_output();
        clear_screen();
        draw_keyboard(hide);
        const Screen s = screen();
        int painted = 0;
        for (int row = 1; row <= 25; ++row)
            for (int col = 1; col <= 80; ++col) painted += s.at(row, col).bg != COLOR_BLACK;
        // Rows of 10, 10, 10 and 9 keys make 39 cells of three rows by four columns, 468 painted
        // places in total.
        EXPECT_EQ(painted, 39 * 12) << s.dump();  // nothing but the cells
        for (const KeyRow& r : key_rows) {
            for (int i = 0; r.keys[i] != '\0'; ++i) {
                const char key = r.keys[i];
                // Cells are four columns wide with two columns between them, hence the step of 6.
                const int x = r.first_col + 6 * i;
                const int color = key_color(key);
                // A full-width character takes two columns, so both forms fill the four columns of
                // the cell.
                const std::string label = hide ? "    " : " " + full_width(key) + " ";
                EXPECT_TRUE(s.shows(r.screen_row, x, "    ", COLOR_BLACK, color)) << key;
                EXPECT_TRUE(s.shows(r.screen_row + 1, x, label, COLOR_BLACK, color)) << key;
                EXPECT_TRUE(s.shows(r.screen_row + 2, x, "    ", COLOR_BLACK, color)) << key;
            }
        }
    }
}

TEST_F(KeyboardDrawing, DrawKeyRowStopsAfterThirteenKeys) {
    draw_key_row(0, "ABCDEFGHIJKLMNOP", 0);
    draw_key_row(1, nullptr, 0);
    const Screen s = screen();
    // The thirteenth cell starts at column 5 + 12 * 6 = 77, its label at 78, and it ends at column
    // 80. A fourteenth would fall off the screen.
    EXPECT_TRUE(s.shows(6, 78, full_width('M'), COLOR_BLACK, COLOR_WHITE));
    EXPECT_EQ(s.row_text(6).find(full_width('N')), std::string::npos);
    // Screen row 10 would hold the labels of the second keyboard row, for which a null text was
    // passed.
    EXPECT_EQ(s.row_text(10), "");
}

TEST_F(KeyboardDrawing, HighlightKeyRedrawsOnlyTheLabelPlace) {
    // The hide field says how the keyboard is drawn beforehand: with hidden labels, a normal or
    // missed key must bring its label back. The row and col fields name the label place, not the
    // cell: F is the fourth key of its row, so its cell starts at 9 + 3 * 6 = 27 and its label at
    // 28.
    struct {
        const char* name;
        std::int16_t code, style, hide;
        int row, col;
        std::string shown;
        int fg, bg;
        KeyClass result;
    } const cases[] = {
        {"TargetHomeKey", 'A', KEY_STYLE_TARGET, 0, 14, 10, "Ａ", COLOR_MAGENTA, COLOR_BLACK, KEY_LETTER},
        {"TargetDigit", '7', KEY_STYLE_TARGET, 0, 6, 42, "７", COLOR_WHITE, COLOR_BLACK, KEY_DIGIT},
        {"NormalAfterHidden", 'G', KEY_STYLE_NORMAL, 1, 14, 34, "Ｇ", COLOR_BLACK, COLOR_WHITE, KEY_LETTER},
        {"BlankHomeKey", 'J', KEY_STYLE_BLANK, 0, 14, 46, "  ", COLOR_BLACK, COLOR_MAGENTA, KEY_LETTER},
        {"MissOnHomeKey", 'F', KEY_STYLE_MISS, 0, 14, 28, "Ｆ", COLOR_BLACK, COLOR_RED, KEY_LETTER},
        {"MissOnOtherKey", 'X', KEY_STYLE_MISS, 1, 18, 18, "Ｘ", COLOR_BLACK, COLOR_RED, KEY_LETTER},
        {"UnknownStyleIsMiss", 'Q', 9, 0, 10, 8, "Ｑ", COLOR_BLACK, COLOR_RED, KEY_LETTER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        io_.take_output();
        clear_screen();
        draw_keyboard(c.hide);
        EXPECT_EQ(highlight_key(c.code, c.style), c.result);
        const Screen s = screen();
        EXPECT_TRUE(s.shows(c.row, c.col, c.shown, c.fg, c.bg));
        // The rest of the cell keeps the key's colour.
        const int color = key_color(static_cast<char>(c.code));
        EXPECT_TRUE(s.shows(c.row, c.col - 1, " ", COLOR_BLACK, color));
        EXPECT_TRUE(s.shows(c.row, c.col + 2, " ", COLOR_BLACK, color));
        // The cell's top row starts one column left of the label place and must be untouched by
        // the redraw.
        EXPECT_TRUE(s.shows(c.row - 1, c.col - 1, "    ", COLOR_BLACK, color));
    }
}

// Byte for byte: where each routine moves and which colour precedes its text.
TEST_F(KeyboardDrawing, WritesMovesAndColoursInTheirOrder) {
    // Throws away earlier output, including the clearing done by SetUp, and returns just the bytes
    // that one call sends.
    const auto bytes = [this](auto draw) {
        io_.take_output();
        draw();
        return io_.take_output();
    };
    const std::string at_13_9 = "\x1b[13;9H", at_14_9 = "\x1b[14;9H", at_15_9 = "\x1b[15;9H";
    // A highlight is a reset with reverse video followed by a background colour, 45 for magenta; a
    // plain colour is a reset with a foreground, 35 for magenta.
    const std::string magenta_block = "\x1b[0;7m\x1b[45m";
    // The order differs between routines: a cell sets its colour once before its first move,
    // whereas a label place and a finger mark move first and set the colour afterwards.
    EXPECT_EQ(bytes([] { draw_key_row(2, "A", 0); }),
              magenta_block + at_13_9 + "    " + at_14_9 + " \x82\x60 " + at_15_9 + "    ");
    EXPECT_EQ(bytes([] { highlight_key('A', KEY_STYLE_TARGET); }), "\x1b[14;10H\x1b[0;35m\x82\x60");
    EXPECT_EQ(bytes([] { highlight_key('A', KEY_STYLE_BLANK); }), "\x1b[14;10H" + magenta_block + "  ");
    EXPECT_EQ(bytes([] { mark_finger('J', 1); }), "\x1b[22;48H\x1b[0;33m  ");
    EXPECT_EQ(bytes([] { mark_finger('J', 0); }), "\x1b[22;48H\x1b[0;7m\x1b[43m  ");
    // A strip sets its colour once for all its rows. From row 23 down to row 24 this gives two
    // moves, with five blanks apiece for the wide form.
    EXPECT_EQ(bytes([] { draw_finger_strip(23, 32, 1, 0); }), "\x1b[0;37m\x1b[23;32H     \x1b[24;32H     ");
}

TEST_F(KeyboardDrawing, HighlightKeyOfACodeWithoutAKeyDrawsNothing) {
    // Removes the bytes of SetUp's clear_screen, which would otherwise make the final comparison
    // with an empty text fail.
    io_.take_output();
    // The characters are spelled as int because a braced list in a range-based for needs a single
    // element type.
    for (int code : {int{'a'}, int{';'}, int{','}, int{'.'}, int{' '}, 0, 13, 0xC1, 0xFF})
        EXPECT_EQ(highlight_key(static_cast<std::int16_t>(code), KEY_STYLE_MISS), KEY_NONE) << code;
    EXPECT_EQ(io_.output(), "");
}

struct Strip {
    int top, col, width;
};
// Listed by finger from 1 to 10. The two entries of width 5 are the thumbs, which start lowest, at
// row 23.
constexpr Strip strips[] = {{22, 11, 4}, {21, 16, 4}, {21, 21, 4}, {21, 26, 4}, {23, 32, 5},
                            {23, 40, 5}, {21, 47, 4}, {21, 52, 4}, {21, 57, 4}, {22, 62, 4}};

TEST_F(KeyboardDrawing, StripsReachTheBottomRowOfTheVariantAndSoDoesErasing) {
    struct {
        TerminalVariant variant;
        int bottom;
    } const cases[] = {{VARIANT_M, 25}, {VARIANT_F, 24}, {VARIANT_PLAIN, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        // Takes effect for the strips drawn below, since the bottom row is worked out at drawing
        // time.
        io_.set_config({c.variant});
        io_.take_output();
        clear_screen();
        // Rows 20 to 25 painted blue first, to see what the strips cover.
        set_highlight(COLOR_BLUE);
        for (std::int16_t row = 20; row <= 25; ++row) {
            move_cursor(row, 1);
            // 70 columns reach past the last strip, which ends at column 65, so its right-hand
            // neighbour at 66 is blue as well. On a black ground, an erased place could not be
            // told from one never touched.
            put_bytes(std::string(70, ' '));
        }
        draw_finger_strips(1);
        // Has to be taken before the strips are erased, as the next snapshot replays both steps.
        const Screen shown = screen();
        draw_finger_strips(0);
        const Screen erased = screen();
        for (const Strip& strip : strips) {
            const std::string blank(static_cast<std::size_t>(strip.width), ' ');
            for (int row = 20; row <= 25; ++row) {
                SCOPED_TRACE(row);
                // In a variant whose bottom row is 24, row 25 must stay blue both after drawing
                // and after erasing.
                const bool covered = row >= strip.top && row <= c.bottom;
                EXPECT_TRUE(shown.shows(row, strip.col, blank, COLOR_BLACK, covered ? COLOR_YELLOW : COLOR_BLUE));
                EXPECT_TRUE(covered ? erased.shows(row, strip.col, blank, COLOR_WHITE, COLOR_BLACK)
                                    : erased.shows(row, strip.col, blank, COLOR_BLACK, COLOR_BLUE));
            }
            // Neither strip nor erasing reaches past its width.
            EXPECT_TRUE(shown.shows(strip.top, strip.col - 1, " ", COLOR_BLACK, COLOR_BLUE));
            EXPECT_TRUE(shown.shows(strip.top, strip.col + strip.width, " ", COLOR_BLACK, COLOR_BLUE));
        }
    }
}

TEST_F(KeyboardDrawing, MarkFingerCutsAndFillsTheGapOfTheKeysFinger) {
    // The gap lies one row and one column inside the strip: Q belongs to the strip at 22, 11, so
    // its gap starts at 23, 12. T and 5 share a gap, as do J, M and 6, because they share a
    // finger.
    struct {
        std::int16_t code;
        int row, col;  // first column of the gap
    } const cases[] = {{'J', 22, 48}, {'T', 22, 27}, {'Q', 23, 12}, {'6', 22, 48}, {'5', 22, 27}, {'0', 23, 63},
                       {'M', 22, 48}, {'L', 22, 58}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.code));
        io_.take_output();
        clear_screen();
        draw_finger_strips(1);
        mark_finger(c.code, 1);
        const Screen marked = screen();
        // A plain space has a black background whatever its text colour, and that is what makes
        // the gap visible.
        EXPECT_TRUE(marked.shows(c.row, c.col, "  ", COLOR_YELLOW, COLOR_BLACK));
        EXPECT_TRUE(marked.shows(c.row, c.col - 1, " ", COLOR_BLACK, COLOR_YELLOW));
        EXPECT_TRUE(marked.shows(c.row, c.col + 2, " ", COLOR_BLACK, COLOR_YELLOW));
        EXPECT_TRUE(marked.shows(c.row - 1, c.col, "  ", COLOR_BLACK, COLOR_YELLOW));
        mark_finger(c.code, 0);
        // Four columns are compared at once, so the filled gap must match the strip on both sides
        // of it.
        EXPECT_TRUE(screen().shows(c.row, c.col - 1, "    ", COLOR_BLACK, COLOR_YELLOW));
    }
    // From here on a single byte sent for a code without a key fails the test.
    io_.take_output();
    for (int code : {int{'a'}, int{';'}, int{' '}, 0, 0xC1}) mark_finger(static_cast<std::int16_t>(code), 1);
    EXPECT_EQ(io_.output(), "");
}

}  // namespace
}  // namespace keyboard_guide
