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

// The results screen's second page as a typist opens it: Space on the results
// screen, the history's drills of the command line one a row, ESC back to the
// menu with 成績 marked.
TEST_F(CommandLineDrillEnd, SpaceOnTheResultsScreenShowsTheDrillsBeyondTheMenus) {
    dir.write("norpelix.his", "norpelix-history 1\n"
                              "2026-12-19 10:00:00 weak done 60 200 204 4 200.0 - -\n"
                              "2026-12-20 10:57:03 weak done 60 250 262 12 250.0 - -\n"
                              "2026-12-20 11:00:00 keys:FJDK broken 30 90 90 0 180.0 - -\n");
    start();
    open_main_menu();
    s->send("5");
    ASSERT_TRUE(wait_at(24, 2, "ローマ字単語練習")) << screen();
    s->send(" ");
    ASSERT_TRUE(wait_at(1, 1, "コマンドラインからの練習")) << screen();
    EXPECT_TRUE(shows_at(5, 2, "苦手キー練習")) << screen();
    EXPECT_TRUE(shows_at(5, 36, "250.0")) << screen();
    EXPECT_TRUE(shows_at(5, 46, "26/12/20")) << screen();
    EXPECT_TRUE(shows_at(5, 56, "    0時間 2分 0秒     2")) << screen();
    EXPECT_TRUE(shows_at(6, 2, "キー練習 FJDK")) << screen();
    EXPECT_TRUE(shows_at(6, 36, "  0.0        ")) << "broken off: no best" << screen();
    EXPECT_TRUE(shows_at(6, 56, "    0時間 0分30秒     1")) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(12, 17); })) << screen();
    exit_program();
    EXPECT_EQ(exit_status, 0);
}

}  // namespace
}  // namespace flows
