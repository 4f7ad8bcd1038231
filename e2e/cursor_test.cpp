// The terminal's cursor: the console's blinking underline while the program
// runs, so the letter under it keeps its colour (a miss stays red); the
// user's own shape back on every way out: exit, SIGTERM, SIGHUP, a crash
// signal, and the stop of SIGTSTP. A terminal that answers tells the user's
// shape; one that does not gets its default.
#include <signal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/flow_support.h"
#include "testing/sanitizers.h"

namespace flows {
namespace {

using CursorShape = PtySession::CursorShape;

constexpr const char* DECSCUSR_UNDERLINE = "\x1b[3 q";
constexpr const char* LEAVE_ALTERNATE = "\x1b[?1049l";
constexpr const char* ENTER_ALTERNATE = "\x1b[?1049h";

using Cursor = Flow;

// Where the first cursor shape sequence (ESC [ n SP q) other than the
// console's underline stands at or after `from`: the shape given back.
std::size_t shape_given_back(const std::string& out, std::size_t from = 0) {
    for (std::size_t at = out.find("\x1b[", from); at != std::string::npos; at = out.find("\x1b[", at + 1))
        if (at + 5 <= out.size() && out[at + 2] >= '0' && out[at + 2] <= '6' && out.compare(at + 3, 2, " q") == 0 &&
            out[at + 2] != '3')
            return at;
    return std::string::npos;
}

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
    const std::size_t left = out.rfind(LEAVE_ALTERNATE);
    EXPECT_LT(shape_given_back(out, out.rfind(DECSCUSR_UNDERLINE)), left);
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

// Input that is no terminal (at its end from the start): the run is refused
// before the terminal is touched, so its cursor keeps the user's shape.
TEST(CursorAtEndOfInput, ShapeIsNeverTouched) {
    testing_support::TempDir dir;
    PtySession::Options o = program_in(dir);
    o.stdin_null = true;
    PtySession s(o);
    EXPECT_EQ(s.wait_exit(WAIT_MS), 1);
    s.pump(100);
    EXPECT_EQ(s.output().find("\x1b"), std::string::npos) << "no control sequence at all";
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
    const std::size_t default_shape = shape_given_back(out);
    ASSERT_NE(default_shape, std::string::npos) << "the user's shape given back";
    EXPECT_LT(default_shape, left);
    const std::size_t entered = out.find(ENTER_ALTERNATE, left);
    EXPECT_NE(out.find(DECSCUSR_UNDERLINE, entered), std::string::npos) << "and the underline again";
    EXPECT_EQ(s.cursor_shape(), CursorShape::Underline);
    s.send("\x1b");
    EXPECT_EQ(s.wait_exit(WAIT_MS), 0);
    EXPECT_EQ(s.cursor_shape(), CursorShape::Block);
}

// A terminal that answers, with the user's own shape set before the program
// starts: that shape, steady or blinking, block, underline or bar, again after
// every way out.
struct UserShape {
    const char* name;
    const char* set;  // what the user's shell had written: DECSCUSR
    CursorShape shape;
    bool blinks;
};
enum class WayOut { Esc, Sigterm, Sigabrt, Stop };
struct ShapeCase {
    UserShape user;
    WayOut way;
};

class CursorOfTheUser : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CursorOfTheUser, ComesBackAsTheUserHadIt) {
    const ShapeCase c = GetParam();
    if (NORPELIX_ADDRESS_SANITIZER && c.way == WayOut::Sigabrt) GTEST_SKIP() << "AddressSanitizer owns the faults";
    testing_support::TempDir dir;
    PtySession::Options o = program_in(dir);
    o.answers = true;
    o.wrapper = {"/bin/sh", "-c", "printf '%s' \"$0\"; exec \"$@\"", c.user.set};
    PtySession s(o);
    ASSERT_TRUE(s.wait_for_text("キーをどれか押すとメニューを表示します", WAIT_MS)) << s.screen_text();
    s.settle(100, WAIT_MS);
    ASSERT_EQ(s.cursor_shape(), CursorShape::Underline);
    switch (c.way) {
    case WayOut::Esc:
        s.send("\r");
        ASSERT_TRUE(s.wait_for_text(MENU_PROMPT, WAIT_MS)) << s.screen_text();
        s.send("\x1b");
        break;
    case WayOut::Sigterm: s.signal(SIGTERM); break;
    case WayOut::Sigabrt: s.signal(SIGABRT); break;
    case WayOut::Stop: {
        const std::size_t mark = s.output().size();
        s.signal(SIGTSTP);
        ASSERT_TRUE(s.wait_for([&] { return s.output().find(ENTER_ALTERNATE, mark) != std::string::npos; }, WAIT_MS));
        const std::size_t left = s.output().find(LEAVE_ALTERNATE, mark);
        const std::size_t shape = s.output().rfind(" q", left);
        ASSERT_NE(shape, std::string::npos);
        EXPECT_EQ(s.output().substr(shape - 3, 5), c.user.set) << "the user's shape before the stop";
        s.settle(100, WAIT_MS);
        EXPECT_EQ(s.cursor_shape(), CursorShape::Underline) << "and the console's again";
        s.signal(SIGTERM);
        break;
    }
    }
    EXPECT_NE(s.wait_exit(WAIT_MS), -1) << "still running";
    s.pump(100);
    EXPECT_FALSE(s.alternate_screen());
    EXPECT_TRUE(s.cursor_visible());
    EXPECT_EQ(s.cursor_shape(), c.user.shape);
    EXPECT_EQ(s.cursor_blinks(), c.user.blinks);
}

const UserShape USER_SHAPES[] = {
    {"SteadyBar", "\x1b[6 q", CursorShape::Bar, false},
    {"BlinkingBar", "\x1b[5 q", CursorShape::Bar, true},
    {"SteadyBlock", "\x1b[2 q", CursorShape::Block, false},
    {"BlinkingBlock", "\x1b[1 q", CursorShape::Block, true},
    {"SteadyUnderline", "\x1b[4 q", CursorShape::Underline, false},
};

std::vector<ShapeCase> shape_cases() {
    std::vector<ShapeCase> cases;
    for (const UserShape& u : USER_SHAPES)
        for (WayOut w : {WayOut::Esc, WayOut::Sigterm, WayOut::Sigabrt, WayOut::Stop}) cases.push_back({u, w});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, CursorOfTheUser, ::testing::ValuesIn(shape_cases()),
                         [](const ::testing::TestParamInfo<ShapeCase>& case_info) {
                             const char* way = case_info.param.way == WayOut::Esc       ? "Esc"
                                               : case_info.param.way == WayOut::Sigterm ? "Sigterm"
                                               : case_info.param.way == WayOut::Sigabrt ? "Sigabrt"
                                                                                   : "Stop";
                             return std::string(case_info.param.user.name) + way;
                         });

}  // namespace
}  // namespace flows
