// The cursor shape's answer read, and the default where none came.
#include "platform/cursor_shape.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Feeds a table of terminal answers through the parser, one named test per row, then checks the
// sequences written to set or restore a shape.
struct Answer {
    const char* name;
    const char* text;  // between ESC P and ESC \ .
    int style;         // -1: no shape
};
// gtest finds this by argument-dependent lookup and prints the row's name for the parameter.
void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class CursorAnswers : public testing::TestWithParam<Answer> {};

TEST_P(CursorAnswers, GiveTheShape) {
    const std::optional<int> style = platform::cursor_style_of_answer(GetParam().text);
    if (GetParam().style < 0) EXPECT_EQ(style, std::nullopt);
    else EXPECT_EQ(style, GetParam().style);
}

// "1$r6 q" has the least length accepted, 6, and leaves one digit between "$r" and " q"; "1$r q"
// has 5 characters and is refused.
const Answer answers[] = {
    {"BlinkingBlock", "1$r1 q", 1}, {"SteadyBlock", "1$r2 q", 2}, {"BlinkingUnderline", "1$r3 q", 3},
    {"SteadyBar", "1$r6 q", 6},     {"Default", "1$r0 q", 0},     {"OldPolarity", "0$r2 q", 2},
    {"Refused", "0$r", -1},         {"OtherSetting", "1$r0m", -1}, {"NoDigit", "1$r q", -1},
    {"TwoDigits", "1$r12 q", -1},   {"BeyondBar", "1$r7 q", -1},   {"Garbage", "2$r2 q", -1},
    {"Empty", "", -1},
};

// The row names become part of the test names, so they must be unique and without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, CursorAnswers, testing::ValuesIn(answers),
                         [](const testing::TestParamInfo<Answer>& answer_info) { return answer_info.param.name; });

TEST(CursorShape, SequenceAndDefault) {
    EXPECT_EQ(platform::cursor_style_sequence(6), "\x1b[6 q");
    EXPECT_EQ(platform::default_cursor_restore(nullptr), "\x1b[0 q");
    EXPECT_EQ(platform::default_cursor_restore("no-such-terminal-here"), "\x1b[0 q");
    EXPECT_EQ(platform::default_cursor_restore("../x"), "\x1b[0 q");
}

}  // namespace
