// The test screen: what it reports for cells, rows, colours and the cursor.
#include "testing/screen.h"

#include <gtest/gtest.h>

#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "console/wide_char.h"
#include "testing/test_io.h"

namespace {

using namespace console;
using testing_support::Screen;

// The tests draw through the console functions or with literal byte sequences, then ask a Screen
// what is visible. Program bytes are Shift-JIS and pass through the renderer; one test feeds raw
// terminal bytes instead, to reach reverse video directly. Expected columns count two for each
// full-width character.
TEST(Screen, ProgramOutputAsTheUserSeesIt) {
    testing_support::TestIo io;
    clear_screen();
    move_cursor(14, 10);
    set_color(COLOR_MAGENTA);
    put_wide_char('A');
    set_underline_color(COLOR_GREEN);
    put_text("練習"_sj);
    set_highlight(COLOR_YELLOW);
    put_bytes("  ");
    const Screen screen = Screen::from_program_output(io.output());

    // row 14, column 10: full-width Ａ, magenta on black
    EXPECT_TRUE(screen.shows(14, 10, "Ａ", COLOR_MAGENTA, COLOR_BLACK));
    // Ａ took columns 10 and 11, so this text covers 12 to 15 and the two blanks 16 and 17, leaving
    // the cursor at 18.
    EXPECT_TRUE(screen.shows(14, 12, "練習", COLOR_GREEN, COLOR_BLACK, true));
    // No underline is passed, so this also checks that the highlight ended it.
    EXPECT_TRUE(screen.shows(14, 16, "  ", COLOR_BLACK, COLOR_YELLOW));
    // Nine blanks stand for columns 1 to 9. The yellow blanks are trimmed too, since row_text
    // looks at characters and not at colours.
    EXPECT_EQ(screen.row_text(14), "         Ａ練習");
    EXPECT_EQ(screen.cursor_row(), 14);
    EXPECT_EQ(screen.cursor_col(), 18);
}

TEST(Screen, CellsOfAWideCharacter) {
    // 82 60 is Ａ in Shift-JIS; it is drawn in columns 5 and 6.
    const Screen screen = Screen::from_program_output("\x1b[2J\x1b[3;5H\x1b[0;4;36m\x82\x60");
    const Screen::Cell left = screen.at(3, 5);
    EXPECT_EQ(left.ch, "Ａ");
    EXPECT_TRUE(left.wide);
    EXPECT_FALSE(left.second_half);
    EXPECT_EQ(left.describe(), "full-width Ａ, cyan on black, underlined");
    const Screen::Cell right = screen.at(3, 6);
    EXPECT_EQ(right.ch, "");
    EXPECT_TRUE(right.second_half);
    EXPECT_EQ(right.fg, COLOR_CYAN);
    EXPECT_TRUE(right.underline);
    // Clearing the screen gave this blank explicit colours; the next test does not clear and finds
    // the defaults.
    EXPECT_EQ(screen.at(3, 7).describe(), "blank, white on black");
}

TEST(Screen, UntouchedCellsHaveTheTerminalsOwnColours) {
    const Screen screen = Screen::from_program_output("x");
    EXPECT_EQ(screen.at(5, 5).ch, " ");
    EXPECT_EQ(screen.at(5, 5).fg, Screen::DEFAULT_FG);
    EXPECT_EQ(screen.at(5, 5).bg, Screen::DEFAULT_BG);
    EXPECT_EQ(screen.at(1, 1).fg, COLOR_WHITE) << "written text always has explicit colours";
    EXPECT_EQ(screen.at(0, 1), Screen::Cell{}) << "outside the terminal";
    EXPECT_EQ(screen.at(26, 1), Screen::Cell{});
}

TEST(Screen, RowTextAndTextAt) {
    const Screen screen = Screen::from_program_output("\x1b[2J\x1b[2;3Hab\x82\x60 c  ");
    EXPECT_EQ(screen.row_text(2), "  abＡ c") << "trailing blanks trimmed, wide characters once";
    // Six cells, 3 to 8: a, b, two for Ａ, a space and c. The result has only five characters.
    EXPECT_EQ(screen.text_at(2, 3, 6), "abＡ c");
    EXPECT_EQ(screen.text_at(2, 6, 3), " c") << "a right half at the start adds nothing";
    EXPECT_EQ(screen.text_at(2, 8, 4), "c   ") << "not trimmed";
    EXPECT_EQ(screen.row_text(3), "");
}

TEST(Screen, ShowsSaysWhatIsThereInstead) {
    const Screen screen = Screen::from_program_output("\x1b[2J\x1b[14;10H\x1b[0;37m\x82\x61");
    const ::testing::AssertionResult result = screen.shows(14, 10, "Ａ", COLOR_MAGENTA, COLOR_BLACK);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message())
                  .find("row 14, column 10: expected \"Ａ\" magenta on black; column 10 shows full-width Ｂ, white on black"),
              std::string::npos)
        << result.message();
    // Ｂ matches at column 10, so the failure comes from the second character, at column 12.
    EXPECT_FALSE(screen.shows(14, 10, "ＢＣ", COLOR_WHITE, COLOR_BLACK));
    // Columns 79 and 80 match as blanks; the third space falls on column 81.
    EXPECT_FALSE(screen.shows(14, 79, "   ", COLOR_WHITE, COLOR_BLACK)) << "past the edge";
}

TEST(Screen, ReverseVideoFromRawTerminalBytesIsResolved) {
    Screen screen;
    // Yellow on blue is set and then reversed, so blue on yellow is displayed; y reverses the
    // default colours.
    screen.feed_terminal("\x1b[H\x1b[0;33;44;7mx\x1b[0;7my");
    EXPECT_EQ(screen.at(1, 1).fg, COLOR_BLUE);
    EXPECT_EQ(screen.at(1, 1).bg, COLOR_YELLOW);
    EXPECT_EQ(screen.at(1, 2).fg, Screen::DEFAULT_BG);
    EXPECT_EQ(screen.at(1, 2).bg, Screen::DEFAULT_FG);
}

TEST(Screen, CursorVisibilityAndBells) {
    Screen screen;
    EXPECT_TRUE(screen.cursor_visible());
    screen.feed("\x1b[>5h\a\a");
    EXPECT_FALSE(screen.cursor_visible());
    EXPECT_EQ(screen.bells(), 2);
}

TEST(Screen, OtherSizes) {
    Screen screen(30, 100);
    EXPECT_EQ(screen.rows(), 30);
    EXPECT_EQ(screen.cols(), 100);
    // the console's 80 x 24 in the middle
    const int dr = screen.renderer().row_offset(), dc = screen.renderer().col_offset();
    // (30 - 24) / 2 = 3 rows above, and (100 - 80) / 2 = 10 columns to the left.
    EXPECT_EQ(dr, 3);
    EXPECT_EQ(dc, 10);
    // Both positions exceed the console: row 30 stops at 25, shown on row 28, and column 100 stops
    // at 80, shown in column 90.
    screen.feed("\x1b[2J\x1b[30;1Hx\x1b[20;100Hy");
    EXPECT_EQ(screen.row_text(25 + dr), std::string(static_cast<std::size_t>(dc), ' ') + "x")
        << "the console's cursor stops at 25 x 80";
    EXPECT_EQ(screen.text_at(20 + dr, 80 + dc, 1), "y");
    EXPECT_EQ(screen.row_text(30), "");
}

}  // namespace
