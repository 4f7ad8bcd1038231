// A terminal too small to start in: the refusal on standard error in the
// user's language, Japanese and English for a Japanese locale, English
// otherwise; the terminal left as it was.
#include <gtest/gtest.h>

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

}  // namespace
