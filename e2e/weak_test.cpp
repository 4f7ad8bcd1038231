// `norpelix weak` as a typist meets it: straight into a timed drill of the keys
// the history shows them missing, named on row 3; a history line after each
// drill and none in the design's files; Return for another drill, ESC out of
// the program as from the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "e2e/flow_support.h"
#include "testing/history_lines.h"

namespace flows {
namespace {

// A history line of a finished all-rows drill (item 28) in which every letter
// and digit was asked 10 times and B, N and M missed 5 times each.
std::string all_rows_line(int n) {
    return testing_support::all_rows_history_line(format("2026-12-19 10:%02d:00", n));
}

std::vector<std::string> history_lines(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = file.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(file.substr(from, end - from));
    return lines;
}

class WeakDrill : public Flow {
protected:
    void SetUp() override {
        history = "norpelix-history 1\n";
        for (int n = 0; n < 10; ++n) history += all_rows_line(n);
        // Earlier weak-key drills: the best finished one is the best shown; a
        // broken-off one was never compared.
        history += "2026-12-18 09:00:00 weak done 60 10 10 0 10.0 B=4,M=3,N=3 -\n";
        history += "2026-12-19 09:00:00 weak broken 5 20 20 0 240.0 B=10,N=10 -\n";
        dir.write("norpelix.his", history);
    }
    std::string history;
};

TEST_F(WeakDrill, AimsAtTheKeysMissedMostAndRecordsOnlyInTheHistory) {
    start({"weak"});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    EXPECT_TRUE(shows_at(1, 19, TITLE_LINE)) << "no title screen: the drill at once" << screen();
    EXPECT_TRUE(shows_at(5, 5, "制限時間60秒"));
    EXPECT_TRUE(shows_at(4, 21, "最高入力速度 10.0文字／分")) << "the best of its history lines" << screen();
    EXPECT_TRUE(shows_at(4, 50, "達成日 26/12/18")) << screen();

    // Row 3 names the drill and its keys, the three worst first.
    const std::string row3 = text_from(3, 1);
    EXPECT_NE(row3.find("苦手キー練習"), std::string::npos) << screen();
    const std::size_t keys_at = row3.find("苦手キー練習") + std::string("苦手キー練習").size();
    std::string named;
    for (std::size_t i = keys_at; i < row3.size(); ++i)
        if (row3[i] != ' ') named += row3[i];
    ASSERT_GE(named.size(), 6u) << row3;
    ASSERT_LE(named.size(), 10u) << row3;
    std::string worst = named.substr(0, 3);
    std::sort(worst.begin(), worst.end());
    EXPECT_EQ(worst, "BMN") << row3;

    // The text: groups of five, mostly B, N and M; an all-rows drill would have
    // them at 3 in 36.
    // Six whole groups a line, the blank after the sixth typed, four cells of padding.
    const std::vector<std::string> rows = shown_lines();
    const std::string text = joined(rows, "");
    ASSERT_EQ(text.size(), 105u) << screen();
    int letters = 0, bnm = 0;
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (p % 35 % 6 == 5) {
            EXPECT_EQ(text[p], ' ') << p;
            continue;
        }
        ++letters;
        if (text[p] == 'B' || text[p] == 'N' || text[p] == 'M') ++bnm;
        const unsigned char c = static_cast<unsigned char>(text[p]);
        EXPECT_TRUE(std::isupper(c) || std::isdigit(c))
            << p;
    }
    // B, N and M are half of the six weak keys, which take about 70 % of the
    // draws: about 35 of 100 letters, four times their 3 in 36 in an all-rows
    // text. Twice that share (17) is more than three standard deviations below
    // what a random text gives, so the check does not fail by chance.
    EXPECT_GE(bnm * 36, letters * 3 * 2) << "B, N and M at least twice as often as in an all-rows text: " << text;

    // Typed from the screen: the speed shown, a history line of its own.
    const int seconds = type_lines_text(rows, 1, END_LINE);
    ASSERT_GT(seconds, 0);
    const std::size_t typed = typed_count(rows);  // the text and the blanks at its rows' ends
    const double speed = speed_of(static_cast<int>(typed), seconds);
    EXPECT_TRUE(shows_at(21, 21, NEW_RECORD)) << "a new best over an earlier one" << screen();
    std::vector<std::string> lines = history_lines(dir.read("norpelix.his"));
    // The version 1 history gets the header of the newest version before the new line.
    ASSERT_EQ(lines.size(), 15u) << dir.read("norpelix.his");
    EXPECT_EQ(lines[13], "norpelix-history 3");
    EXPECT_EQ(lines[14].substr(20, 5 + 5), "weak done ") << lines[14];
    EXPECT_NE(lines[14].find(format(" %d %zu %zu 0 %.1f ", seconds, typed, typed, speed)),
              std::string::npos)
        << lines[14];

    // Return: another drill, its keys recomputed with this drill counted, the
    // best of the first shown.
    s->send("\r");
    ASSERT_TRUE(wait_until([&] { return wait_timed_drill() && shows_at(4, 21, "最高入力速度"); })) << screen();
    EXPECT_TRUE(shows_at(4, 21, format("最高入力速度%5.1lf文字／分", speed))) << screen();
    EXPECT_NE(text_from(3, 1).find("苦手キー練習"), std::string::npos) << screen();
    EXPECT_TRUE(shows_at(2, 32, "練習回数   1回")) << screen();

    // ESC before a key: no line; ESC again: the end of the run as from the menu.
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    exit_program();
    const int run_length = expect_clean_exit();
    EXPECT_EQ(history_lines(dir.read("norpelix.his")).size(), 15u) << "no line for a drill left before a key";
    EXPECT_FALSE(dir.exists("norpelix.spd")) << "no record log line for a drill beyond the menus";
    expect_results(run_length, 0, std::vector<Slot>(SLOT_COUNT));
}

}  // namespace
}  // namespace flows
