// A terminal larger than the console: the console's rows and columns in its
// middle, read here in the terminal's own rows and columns; the region around
// them blank and black; a resize moves the screen to the new middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/flow_support.h"

namespace flows {
namespace {

using Centred = Flow;

// Each cell of the console's 80 x `rows` in `big` (from its origin) as in `small`.
::testing::AssertionResult same_console(const PtySession& small, const PtySession& big, int rows, int dr, int dc) {
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 80; ++c) {
            const PtySession::Cell a = small.terminal_cell(r, c);
            const PtySession::Cell b = big.terminal_cell(r + dr, c + dc);
            const auto text = [](const PtySession::Cell& x) { return x.text.empty() ? std::string(" ") : x.text; };
            if (text(a) != text(b) || a.fg != b.fg || a.bg != b.bg || a.underline != b.underline ||
                a.continuation != b.continuation)
                return ::testing::AssertionFailure()
                       << "console row " << r << ", column " << c << ": '" << text(b) << "' fg " << b.fg << " bg " << b.bg
                       << " at " << r + dr << "," << c + dc << ", expected '" << text(a) << "' fg " << a.fg << " bg "
                       << a.bg;
        }
    return ::testing::AssertionSuccess();
}

// Nothing but black blanks outside the console's 80 x `rows` at (dr, dc).
::testing::AssertionResult blank_outside(const PtySession& s, int term_rows, int term_cols, int rows, int dr, int dc) {
    for (int r = 1; r <= term_rows; ++r)
        for (int c = 1; c <= term_cols; ++c) {
            if (r > dr && r <= dr + rows && c > dc && c <= dc + 80) continue;
            const PtySession::Cell cell = s.terminal_cell(r, c);
            if (!(cell.text.empty() || cell.text == " ") || cell.bg != BLACK)
                return ::testing::AssertionFailure()
                       << "terminal row " << r << ", column " << c << ": '" << cell.text << "' bg " << cell.bg;
        }
    return ::testing::AssertionSuccess();
}

TEST_F(Centred, TitleAt132x43StandsInTheMiddle) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"-m"}}) {
        SCOPED_TRACE(args.empty() ? "plain" : "-m");
        start(args, 43, 132);
        // the frame's bottom right dot, console row 19, column 65: the title is drawn
        ASSERT_TRUE(wait_until([&] { return s->terminal_cell(19 + 9, 65 + 26).text == "●"; })) << screen();
        EXPECT_EQ(s->origin_row(), 9);   // (43 - 24) / 2, and (43 - 25) / 2 with -m
        EXPECT_EQ(s->origin_col(), 26);  // (132 - 80) / 2
        EXPECT_EQ(s->terminal_cell(14, 39).text, "●") << "the frame's top left dot";
        EXPECT_EQ(s->terminal_cell(14, 39).fg, MAGENTA);
        EXPECT_EQ(s->terminal_cell(28, 91).fg, MAGENTA);
        expect_title_screen();  // read from the origin: the whole title, in place
        EXPECT_TRUE(blank_outside(*s, 43, 132, args.empty() ? 24 : 25, 9, 26));
        s->send(" ");
        ASSERT_TRUE(wait_menu(MAIN_MENU, 6)) << screen();
        EXPECT_EQ(s->terminal_cell(13, 47).text, "ポ") << "the first entry, console row 4, column 21";
        EXPECT_EQ(s->terminal_cell(10, 45).text, "●") << "the title line, console row 1, column 19";
        exit_program();
        EXPECT_EQ(exit_status, 0);
        s.reset();
    }
}

// The title, the main menu and every sub-menu at 132x43 are the 80x24 ones
// moved by (9, 26), cell for cell.
TEST_F(Centred, EveryMenuIsTheSmallOneMoved) {
    start({}, 24, 80);
    PtySession& small = *s;
    testing_support::TempDir other;
    PtySession::Options o;
    o.program = NORPELIX_BINARY;
    o.dir = other.path();
    o.rows = 43;
    o.cols = 132;
    PtySession big(o);

    auto both = [&](const std::function<bool(PtySession&)>& shown) {
        return small.wait_for([&] { return shown(small); }, WAIT_MS) && big.wait_for([&] { return shown(big); }, WAIT_MS);
    };
    auto settle = [&] {
        small.settle(100, WAIT_MS);
        big.settle(100, WAIT_MS);
    };
    const auto has = [](const char* text) {
        return [text](PtySession& p) { return p.screen_text().find(text) != std::string::npos; };
    };

    ASSERT_TRUE(both([](PtySession& p) { return p.cell(19, 65).text == "●"; }));
    settle();
    EXPECT_TRUE(same_console(small, big, 24, 9, 26)) << "title" << big.screen_text();
    EXPECT_TRUE(blank_outside(big, 43, 132, 24, 9, 26));

    small.send(" ");
    big.send(" ");
    ASSERT_TRUE(both(has(MENU_PROMPT)));
    settle();
    EXPECT_TRUE(same_console(small, big, 24, 9, 26)) << "main menu";
    for (const char* entry : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(entry);
        small.send(entry);
        big.send(entry);
        ASSERT_TRUE(both(has("メニューに戻る")));
        settle();
        EXPECT_TRUE(same_console(small, big, 24, 9, 26)) << big.screen_text();
        EXPECT_TRUE(blank_outside(big, 43, 132, 24, 9, 26));
        small.send("\x1b");
        big.send("\x1b");
        ASSERT_TRUE(both([](PtySession& p) { return p.screen_text().find("メニューに戻る") == std::string::npos; }));
        ASSERT_TRUE(both(has(MENU_PROMPT)));
        settle();
        EXPECT_TRUE(same_console(small, big, 24, 9, 26)) << "main menu, the entry marked";
    }
    small.send("\x1b");
    big.send("\x1b");
    EXPECT_EQ(small.wait_exit(WAIT_MS), 0);
    EXPECT_EQ(big.wait_exit(WAIT_MS), 0);
}

// 132x43 -> 100x30 -> 132x43 in the main menu: repainted at each new middle.
TEST_F(Centred, ResizeRepaintsAtTheNewOffset) {
    start({}, 43, 132);
    open_main_menu();
    s->settle(100, WAIT_MS);
    struct Size {
        int rows, cols, dr, dc;
    };
    for (const Size& size : {Size{30, 100, 3, 10}, Size{43, 132, 9, 26}, Size{24, 80, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << size.cols << "x" << size.rows);
        s->resize(size.rows, size.cols);
        ASSERT_TRUE(wait_until([&] {
            return s->terminal_row_text(size.dr + 23).find(MENU_PROMPT) == static_cast<std::size_t>(size.dc + 29);
        })) << screen();
        s->settle(100, WAIT_MS);
        EXPECT_EQ(s->origin_row(), size.dr);
        EXPECT_EQ(s->origin_col(), size.dc);
        expect_menu(MAIN_MENU, 6, 0);
        EXPECT_TRUE(blank_outside(*s, size.rows, size.cols, 24, size.dr, size.dc));
    }
    exit_program();
    EXPECT_EQ(exit_status, 0);
}

}  // namespace
}  // namespace flows
