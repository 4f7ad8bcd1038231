// The same screens in other terminal sizes and with the other terminal
// variants: the layout stays at the top left, cell for cell, whatever the
// terminal's size; -m draws the finger strips down to row 25.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/flow_support.h"

namespace flows {
namespace {

// One row of the table at the end: what the program is started with (arguments and terminal size),
// and what the variant is then expected to show. Of the expectations, only strip_bottom differs
// between the rows.
struct LayoutCase {
    const char* name;
    std::vector<std::string> args;
    int rows, cols;
    int strip_bottom;     // last row of the finger strips
    bool cursor_visible;  // while the program waits for a key (hidden in every variant)
    // GoogleTest finds this friend by argument-dependent lookup and names the case in its
    // messages; without it the struct would be printed as raw bytes.
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class Layout : public Flow, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // Nothing right of column 80 or below row 25 of a larger terminal.
    void expect_nothing_outside() {
        const LayoutCase& c = GetParam();
        // Rows 1 to 25 are checked from column 81 on, lower rows from column 1. At 132x43 that is
        // columns 81-132 of the upper rows and all of rows 26-43; at 80x24 and 80x25 no cell is
        // left to check.
        for (int row = 1; row <= c.rows; ++row)
            for (int col = row <= 25 ? 81 : 1; col <= c.cols; ++col) {
                const PtySession::Cell cell = s->cell(row, col);
                // A failed ASSERT leaves this helper at the first stray cell, but not the test
                // that called it.
                ASSERT_TRUE(cell.text.empty() || cell.text == " ")
                    << "row " << row << " column " << col << ": " << cell.text << screen();
            }
    }
};

// One session visits every screen in turn. The steps build on each other: each part has to be back
// at the main menu before the next digit is sent, or that digit would go to another screen.
TEST_P(Layout, ScreensStayInPlace) {
    const LayoutCase& c = GetParam();
    start(c.args, c.rows, c.cols);

    ASSERT_TRUE(wait_at(24, 40, "キーをどれか押すとメニューを表示します")) << screen();
    // Output arrives in pieces, so the footer alone does not prove that the title is complete;
    // this mark is waited for too before the screen is compared.
    ASSERT_TRUE(wait_until([&] { return s->cell(19, 65).text == "●"; })) << screen();
    expect_title_screen();
    expect_nothing_outside();
    EXPECT_TRUE(s->alternate_screen());
    EXPECT_EQ(s->cursor_visible(), c.cursor_visible);

    s->send(" ");
    ASSERT_TRUE(wait_menu(MAIN_MENU, 6)) << screen();
    expect_menu(MAIN_MENU, 6, 0);
    expect_nothing_outside();

    // Position practice: keyboard and strips.
    s->send("1");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    expect_menu(KEY_SET_MENU, 9, 0);
    s->send("1");
    // The bracket fills columns 31 and 32, so the key asked for is in column 33. The program picks
    // that key, which is why the test reads it from the screen.
    ASSERT_TRUE(wait_until([&] { return shows_at(3, 31, "［") && ascii_of(s->cell(3, 33).text) > ' '; }))
        << screen();
    const char target = ascii_of(s->cell(3, 33).text);
    int tr = 0, tp = 0;
    ASSERT_TRUE(find_key(target, tr, tp)) << target;
    // Both the key's label and its finger strip must have turned black before the comparison,
    // otherwise a half-updated keyboard could be read.
    ASSERT_TRUE(wait_until([&] {
        const Strip& strip = strip_of(tp);
        return bg(label_row(tr), label_col(tr, tp)) == BLACK && bg(strip.top + 1, strip.left + 1) == BLACK;
    })) << screen();
    expect_keyboard(true, target);
    expect_strips(c.strip_bottom, target);
    expect_nothing_outside();
    ASSERT_TRUE(escape_to([&] { return shows_at(24, 21, BACK_LINE); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    // The menu underlines the entry last chosen. Entry n is on row 2n + 2: 1 on row 4, 2 on row 6,
    // 5 on row 12.
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(4, 17); })) << screen();

    // A timed drill's screen.
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_until([&] { return shows_at(24, 21, ESC_HINT) && s->cursor_row() == 8; })) << screen();
    EXPECT_TRUE(shows_at(1, 19, TITLE_LINE)) << screen();
    EXPECT_TRUE(shows_at(5, 5, "制限時間60秒"));
    // A character takes two columns, so character i starts in column 2i + 1 and the fortieth in
    // column 79. Blanks pass, which also lets the last row be shorter.
    for (int row = 8; row <= 10; ++row)
        for (int i = 0; i < 40; ++i) {
            const char ch = ascii_of(s->cell(row, 2 * i + 1).text);
            EXPECT_TRUE(ch == ' ' || std::string("ASDFGHJKL").find(ch) != std::string::npos)
                << "row " << row << " character " << i << screen();
        }
    EXPECT_EQ(s->row_text(11), "");
    expect_nothing_outside();
    ASSERT_TRUE(escape_to([&] { return shows_at(24, 21, BACK_LINE); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(6, 17); })) << screen();

    // The results screen, down to its last row.
    s->send("5");
    ASSERT_TRUE(wait_at(24, 2, "ローマ字単語練習")) << screen();
    ASSERT_TRUE(wait_until([&] { return shows_at(24, 56, "    0時間 0分 0秒"); })) << screen();
    EXPECT_TRUE(shows_at(1, 1, "前回までの練習時間　    0時間 0分 0秒"));
    EXPECT_TRUE(shows_at(4, 2, "練習項目           タイプ速度　文字／分       達成日       累積練習時間"));
    for (int i = 0; i < SLOTS; ++i) {
        EXPECT_TRUE(shows_at(RESULT_ROWS[i], 2, RESULT_LABELS[i])) << screen();
        EXPECT_TRUE(shows_at(RESULT_ROWS[i], 36, "  0.0"));
    }
    expect_nothing_outside();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(12, 17); })) << screen();
    EXPECT_EQ(s->cursor_visible(), c.cursor_visible);

    exit_program();
    // The run must have ended before its results are checked, and its length comes from here. No
    // drill was typed in, so every slot keeps its default values.
    const int run_length = expect_clean_exit();
    expect_results(run_length, 0, std::vector<Slot>(SLOT_COUNT));
}

// The -m and -M rows have at least 25 lines because their strips reach row 25. The lambda makes
// the case name the last part of the test name, so names must be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Terminals, Layout,
    ::testing::Values(LayoutCase{"Plain80x25", {}, 25, 80, 24, false},
                      LayoutCase{"Plain80x24", {}, 24, 80, 24, false},
                      LayoutCase{"Plain132x43", {}, 43, 132, 24, false},
                      LayoutCase{"F80x24", {"-f"}, 24, 80, 24, false},
                      LayoutCase{"F132x43", {"-F"}, 43, 132, 24, false},
                      LayoutCase{"M80x25", {"-m"}, 25, 80, 25, false},
                      LayoutCase{"M132x43", {"-M"}, 43, 132, 25, false}),
    [](const ::testing::TestParamInfo<LayoutCase>& test_info) { return test_info.param.name; });

// -m draws on row 25: a terminal of 24 rows is refused before anything is
// drawn or written, and is left as it was.
using VariantM = Flow;

TEST_F(VariantM, NeedsTwentyFiveRows) {
    start({"-m"}, 24, 80);
    // The program ends by itself here, so its status is fetched without exit_program. A value of
    // -1 means it is still running; it is ruled out separately, since a hang would otherwise pass
    // as a nonzero status.
    exit_status = s->wait_exit(WAIT_MS);
    EXPECT_NE(exit_status, 0);
    EXPECT_NE(exit_status, -1) << "still running" << screen();
    EXPECT_FALSE(s->alternate_screen());
    EXPECT_NE(s->screen_text().find("25"), std::string::npos) << "says how many rows it needs" << screen();
    EXPECT_EQ(dir.read("stty.after"), dir.read("stty.before"));
    EXPECT_FALSE(dir.exists("norpelix.log"));
    EXPECT_FALSE(dir.exists("norpelix.sei"));
}

}  // namespace
}  // namespace flows
