// A terminal too small to start in: the refusal on standard error in the
// user's language, Japanese and English for a Japanese locale, English
// otherwise; the terminal left as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "testing/pty_session.h"
#include "testing/test_io.h"

namespace {

using testing_support::PtySession;

constexpr int WAIT_MS = 20000;

struct RefusalCase {
    const char* name;
    std::vector<std::string> env;
    int rows, cols;
    std::vector<std::string> lines;  // what the program writes, line by line
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, SaysWhatSizeItNeedsInTheUsersLanguage) {
    const RefusalCase& c = GetParam();
    testing_support::TempDir dir;
    PtySession::Options o;
    o.program = NORPELIX_BINARY;
    o.dir = dir.path();
    o.rows = c.rows;
    o.cols = c.cols;
    o.env = c.env;
    PtySession s(o);
    EXPECT_EQ(s.wait_exit(WAIT_MS), 1);
    s.pump(100);
    EXPECT_FALSE(s.alternate_screen());
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\r\n";  // the terminal's CR LF
    EXPECT_EQ(s.output(), expected) << "nothing but the lines";
}

INSTANTIATE_TEST_SUITE_P(
    Locales, Refusal,
    ::testing::Values(
        RefusalCase{"Japanese60x20", {"LANG=ja_JP.UTF-8"}, 20, 60,
                    {"norpelix: 端末を 80 x 24 以上に広げてください（いまは 60 x 20）",
                     "norpelix: please make the terminal at least 80 x 24 (it is now 60 x 20)"}},
        RefusalCase{"Japanese79x24", {"LC_ALL=ja_JP.UTF-8"}, 24, 79,
                    {"norpelix: 端末を 80 x 24 以上に広げてください（いまは 79 x 24）",
                     "norpelix: please make the terminal at least 80 x 24 (it is now 79 x 24)"}},
        RefusalCase{"English60x20", {}, 20, 60, {"norpelix: please make the terminal at least 80 x 24 (it is now 60 x 20)"}},
        RefusalCase{"English79x24", {"LANG=en_US.UTF-8"}, 24, 79,
                    {"norpelix: please make the terminal at least 80 x 24 (it is now 79 x 24)"}}),
    [](const ::testing::TestParamInfo<RefusalCase>& test_info) { return test_info.param.name; });

// What the trainer cannot serve: input or output that is no terminal, a
// terminal without a cursor to move. One line, status 1, the terminal
// untouched and no file written.
struct TerminalCase {
    const char* name;
    std::vector<std::string> env;
    bool stdin_null;
    bool stdout_to_file;
    std::string line;
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

class TerminalRefusal : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalRefusal, OneLineAndNothingElse) {
    const TerminalCase& c = GetParam();
    testing_support::TempDir dir;
    PtySession::Options o;
    o.program = NORPELIX_BINARY;
    o.dir = dir.path();
    o.env = c.env;
    o.stdin_null = c.stdin_null;
    if (c.stdout_to_file) o.wrapper = {"sh", "-c", "exec \"$0\" \"$@\" >stdout.txt"};
    PtySession s(o);
    EXPECT_EQ(s.wait_exit(WAIT_MS), 1);
    s.pump(100);
    EXPECT_FALSE(s.alternate_screen());
    EXPECT_EQ(s.output(), c.line + "\r\n") << "nothing but the line";
    if (c.stdout_to_file) {
        EXPECT_EQ(dir.read("stdout.txt"), "") << "nothing written to the file";
        std::remove((dir.path() + "/stdout.txt").c_str());
    }
    EXPECT_TRUE(dir.empty()) << "a file was written";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalRefusal,
    ::testing::Values(
        TerminalCase{"InputFromDevNull", {}, true, false,
                     "norpelix: the trainer needs a terminal: standard input is not one"},
        TerminalCase{"OutputToAFile", {}, false, true,
                     "norpelix: the trainer needs a terminal: standard output is not one"},
        TerminalCase{"DumbTerminal", {"TERM=dumb"}, false, false,
                     "norpelix: the trainer needs a terminal that can move the cursor (TERM=dumb)"},
        TerminalCase{"DumbTerminalInJapanese", {"TERM=dumb", "LANG=ja_JP.UTF-8"}, false, false,
                     "norpelix: 練習にはカーソルを動かせる端末が必要です（TERM=dumb）"},
        TerminalCase{"InputFromDevNullInJapanese", {"LANG=ja_JP.UTF-8"}, true, false,
                     "norpelix: 練習には端末が必要です（標準入力が端末ではありません）"}),
    [](const ::testing::TestParamInfo<TerminalCase>& row) { return row.param.name; });

// A terminal that does not say what it is (TERM unset) is served as always.
TEST(TerminalRefusal, UnsetTermStillRuns) {
    testing_support::TempDir dir;
    PtySession::Options o;
    o.program = NORPELIX_BINARY;
    o.dir = dir.path();
    o.wrapper = {"env", "-u", "TERM"};
    PtySession s(o);
    ASSERT_TRUE(s.wait_for_text("キーをどれか押すとメニューを表示します", WAIT_MS)) << s.screen_text();
    s.signal(SIGTERM);
    EXPECT_EQ(s.wait_exit(WAIT_MS), 0);
}

}  // namespace
