// The end of a drill of the command line as a typist reads it: under the text,
// the speed, keys a minute, score and level, the best and the keys missed
// most, over the accuracy row it always had; the footer where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e/flow_support.h"
#include "standing/drill_score.h"
#include "testing/utf8.h"

namespace flows {
namespace {

class CommandLineDrillEnd : public Flow {};

TEST_F(CommandLineDrillEnd, AKeysDrillTypedWithKnownMissesTellsWhereTheTypistStands) {
    start({"keys", "fjdk"});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::vector<std::string> lines = shown_lines();
    ASSERT_FALSE(lines.empty()) << screen();
    std::vector<std::string> keys;
    for (const std::string& line : lines) {
        if (!keys.empty()) keys.emplace_back(" ");
        for (char c : line) keys.emplace_back(1, c);
    }
    ASSERT_GE(keys.size(), 5u);
    // The second key of the text missed twice, the fourth once: 'x' is no key of the drill.
    keys[1] = "xx" + keys[1];
    keys[3] = "x" + keys[3];
    const char second = keys[1].back(), fourth = keys[3].back();
    const int seconds = type_timed_text(keys, 1, END_LINE, 8 + static_cast<int>(lines.size()) - 1,
                                        2 * static_cast<int>(lines.back().size()) - 1);
    ASSERT_GT(seconds, 0);

    const int right = static_cast<int>(keys.size()), keystrokes = right + 3;
    const double per_minute = right * 60.0 / seconds;
    const double share = static_cast<double>(right) / keystrokes;
    const int score = static_cast<int>(std::floor(per_minute * share * share * share + 0.5));
    const std::string level = testing_support::sjis_to_utf8(standing::level_of(score).name);
    EXPECT_TRUE(shows_at(18, 21, format("速度%5.1lf文字／分  打鍵%4d回／分  スコア%4d ", speed_of(right, seconds),
                                        static_cast<int>(per_minute + 0.5), score) +
                                     level))
        << screen();
    const std::string missed = second == fourth ? std::string(1, second) : std::string{second, ' ', fourth};
    EXPECT_TRUE(shows_at(19, 21, "はじめての記録  よくミスしたキー " + missed)) << screen();
    EXPECT_TRUE(shows_at(20, 21, format("正解%5.1lf%%  打鍵%d回中%d回", 100.0 * right / keystrokes, keystrokes, right)))
        << "the accuracy row as before" << screen();
    EXPECT_EQ(fg(18, 21), CYAN);
    EXPECT_TRUE(shows_at(23, 21, AGAIN_LINE) && shows_at(24, 21, END_LINE)) << screen();
    const std::string history = dir.read("norpelix.his");
    EXPECT_NE(history.find(format(" keys:FJDK done %d %d %d 3 ", seconds, right, keystrokes)), std::string::npos)
        << history;
    exit_program();
    EXPECT_EQ(exit_status, 0);
}

}  // namespace
}  // namespace flows
