// `norpelix learn` as a typist meets it: straight into a lesson of the six
// most frequent letters, the lesson's rows under the text, the blank at a
// row's end typed, a `learn` history line after the drill and nothing in the
// results file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/flow_support.h"

namespace flows {
namespace {

class Learn : public Flow {};

TEST_F(Learn, StartsShowsTheLessonAndRecordsADrill) {
    start({"learn"});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    EXPECT_TRUE(shows_at(3, 5, "英字レッスン")) << screen();
    EXPECT_TRUE(shows_at(19, 5, "6/26 キー  注目 ")) << screen();
    EXPECT_TRUE(text_from(19, 5).find("目標 35WPM") != std::string::npos) << screen();
    // The six letters opened, the rest not yet; one of the six in brackets.
    EXPECT_EQ(wide_ascii(18, 2, 1) + wide_ascii(18, 5, 1), "ET") << screen();
    EXPECT_EQ(fg(18, 2 + 3 * 6), BLUE) << "S is not opened" << screen();
    EXPECT_NE(text_from(18, 1).find('['), std::string::npos) << screen();

    // Every word of the six letters; the rows joined by a typed blank.
    const std::vector<std::string> rows = shown_lines();
    ASSERT_GE(rows.size(), 2u) << screen();
    const std::string text = joined(rows, " ");
    for (char c : text) EXPECT_NE(std::string(" etaoin").find(c), std::string::npos) << text;
    std::vector<std::string> keys;
    for (char c : text) keys.emplace_back(1, c);
    const int seconds = type_timed_text(keys, 1, END_LINE, 8 + static_cast<int>(rows.size()) - 1,
                                        2 * static_cast<int>(rows.back().size()) - 1);
    ASSERT_GT(seconds, 0);
    const std::string history = dir.read("norpelix.his");
    EXPECT_NE(history.find(format(" learn done %d %zu %zu 0 ", seconds, text.size(), text.size())), std::string::npos)
        << history;
    EXPECT_TRUE(shows_at(18, 21, "速度")) << "the drill's end screen where the lesson's keys were" << screen();
    EXPECT_EQ(text_from(19, 1).find("6/26"), std::string::npos) << "no rest of the lesson's line" << screen();
    EXPECT_TRUE(shows_at(13, 5, "つぎに入るキー")) << "the key that opens next" << screen();
    exit_program();
    expect_clean_exit();
    EXPECT_EQ(dir.read("norpelix.spd"), "") << "a lesson keeps no line there";
}

TEST_F(Learn, ATargetOutsideItsRangeIsAUsageError) {
    start_keeping_errors({"learn", "--target=200"});
    EXPECT_EQ(s->wait_exit(WAIT_MS), 2);
}

}  // namespace
}  // namespace flows
