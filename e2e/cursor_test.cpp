// The terminal's cursor: the console's blinking underline while the program
// runs, so the letter under it keeps its colour (a miss stays red); the
// user's own shape back on every way out: exit, SIGTERM, SIGHUP, a crash
// signal, and the stop of SIGTSTP.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/flow_support.h"
#include "testing/sanitizers.h"

namespace flows {
namespace {

using CursorShape = PtySession::CursorShape;

constexpr const char* DECSCUSR_UNDERLINE = "\x1b[3 q";
constexpr const char* DECSCUSR_DEFAULT = "\x1b[0 q";
constexpr const char* LEAVE_ALTERNATE = "\x1b[?1049l";
constexpr const char* ENTER_ALTERNATE = "\x1b[?1049h";

using Cursor = Flow;

TEST_F(Cursor, UnderlineInADrillLeavesTheMissRedAndExitGivesTheShapeBack) {
    start();
    open_main_menu();
    EXPECT_EQ(s->cursor_shape(), CursorShape::Underline);
    EXPECT_TRUE(s->cursor_blinks()) << "the console's cursor blinks";

    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_until([&] { return shows_at(24, 21, ESC_HINT) && s->cursor_row() == 8; })) << screen();
    const char first = ascii_of(s->cell(8, 1).text);
    ASSERT_NE(std::string("ASDFGHJKL").find(first), std::string::npos) << screen();
    s->send(first == 'Q' ? "z" : "q");  // a miss: the letter at the cursor turns red
    ASSERT_TRUE(wait_until([&] { return fg(8, 1) == RED; })) << screen();
    s->settle(100, WAIT_MS);
    EXPECT_EQ(s->cursor_row(), 8);
    EXPECT_EQ(s->cursor_col(), 1);
    EXPECT_TRUE(s->cursor_visible()) << "a started drill shows the cursor";
    EXPECT_EQ(s->cursor_shape(), CursorShape::Underline);
    EXPECT_EQ(ascii_of(s->cell(8, 1).text), first);
    EXPECT_EQ(fg(8, 1), RED);
    EXPECT_EQ(bg(8, 1), BLACK);

    ASSERT_TRUE(escape_to([&] { return shows_at(24, 21, BACK_LINE); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    EXPECT_EQ(exit_status, 0);
    EXPECT_FALSE(s->alternate_screen());
    EXPECT_EQ(s->cursor_shape(), CursorShape::Block) << "the terminal's default shape again";
    const std::string& out = s->output();
    EXPECT_LT(out.rfind(DECSCUSR_DEFAULT), out.rfind(LEAVE_ALTERNATE));
}

PtySession::Options program_in(const testing_support::TempDir& dir) {
    PtySession::Options o;
    o.program = NORPELIX_BINARY;
    o.dir = dir.path();
    return o;
}

class CursorAfterSignal : public ::testing::TestWithParam<int> {};

// In the main menu, a signal that ends the run: the shape is the terminal's
// default once the program is gone.
TEST_P(CursorAfterSignal, ShapeIsTheDefaultAgain) {
    if (NORPELIX_ADDRESS_SANITIZER && GetParam() == SIGSEGV) GTEST_SKIP() << "AddressSanitizer owns the faults";
    testing_support::TempDir dir;
    PtySession s(program_in(dir));
    ASSERT_TRUE(s.wait_for_text("キーをどれか押すとメニューを表示します", WAIT_MS)) << s.screen_text();
    s.send("\r");
    ASSERT_TRUE(s.wait_for_text(MENU_PROMPT, WAIT_MS)) << s.screen_text();
    s.settle(100, WAIT_MS);
    ASSERT_EQ(s.cursor_shape(), CursorShape::Underline);
    s.signal(GetParam());
    EXPECT_NE(s.wait_exit(WAIT_MS), -1) << "still running";
    s.pump(100);
    EXPECT_FALSE(s.alternate_screen());
    EXPECT_TRUE(s.cursor_visible());
    EXPECT_EQ(s.cursor_shape(), CursorShape::Block);
}

INSTANTIATE_TEST_SUITE_P(Signals, CursorAfterSignal, ::testing::Values(SIGTERM, SIGHUP, SIGSEGV, SIGABRT),
                         [](const ::testing::TestParamInfo<int>& test_info) {
                             switch (test_info.param) {
                                 case SIGTERM: return std::string("Sigterm");
                                 case SIGHUP: return std::string("Sighup");
                                 case SIGSEGV: return std::string("Sigsegv");
                                 default: return std::string("Sigabrt");
                             }
                         });

// Input at its end (standard input closed): the run unwinds as after ESC and
// gives the shape back.
TEST(CursorAtEndOfInput, ShapeIsTheDefaultAgain) {
    testing_support::TempDir dir;
    PtySession::Options o = program_in(dir);
    o.stdin_null = true;
    PtySession s(o);
    EXPECT_EQ(s.wait_exit(WAIT_MS), 0);
    s.pump(100);
    const std::string& out = s.output();
    ASSERT_NE(out.find(DECSCUSR_UNDERLINE), std::string::npos) << "the underline while it ran";
    EXPECT_LT(out.find(DECSCUSR_UNDERLINE), out.rfind(DECSCUSR_DEFAULT));
    EXPECT_FALSE(s.alternate_screen());
    EXPECT_EQ(s.cursor_shape(), CursorShape::Block);
}

// SIGTSTP gives the terminal back before the stop, the user's shape with it;
// taken again, the cursor is the underline once more. (Alone in its session
// the program is not stopped by the kernel, so it takes the terminal again at
// once: the bytes tell the order.)
TEST(CursorAfterStop, ShapeGoesBackWithTheTerminalAndComesAgain) {
    testing_support::TempDir dir;
    PtySession s(program_in(dir));
    ASSERT_TRUE(s.wait_for_text("キーをどれか押すとメニューを表示します", WAIT_MS)) << s.screen_text();
    s.send("\r");
    ASSERT_TRUE(s.wait_for_text(MENU_PROMPT, WAIT_MS)) << s.screen_text();
    s.settle(100, WAIT_MS);
    const std::size_t mark = s.output().size();
    s.signal(SIGTSTP);
    ASSERT_TRUE(s.wait_for(
        [&] {
            const std::size_t left = s.output().find(LEAVE_ALTERNATE, mark);
            return left != std::string::npos && s.output().find(ENTER_ALTERNATE, left) != std::string::npos;
        },
        WAIT_MS));
    ASSERT_TRUE(s.wait_for_text(MENU_PROMPT, WAIT_MS));
    s.settle(100, WAIT_MS);
    const std::string out = s.output().substr(mark);
    const std::size_t left = out.find(LEAVE_ALTERNATE);
    const std::size_t default_shape = out.find(DECSCUSR_DEFAULT);
    ASSERT_NE(default_shape, std::string::npos) << "the user's shape given back";
    EXPECT_LT(default_shape, left);
    const std::size_t entered = out.find(ENTER_ALTERNATE, left);
    EXPECT_NE(out.find(DECSCUSR_UNDERLINE, entered), std::string::npos) << "and the underline again";
    EXPECT_EQ(s.cursor_shape(), CursorShape::Underline);
    s.send("\x1b");
    EXPECT_EQ(s.wait_exit(WAIT_MS), 0);
    EXPECT_EQ(s.cursor_shape(), CursorShape::Block);
}

}  // namespace
}  // namespace flows
