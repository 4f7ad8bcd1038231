// `norpelix learn kana` as a typist meets it: straight into a lesson of the
// a row on the romaji drill's screen, the lesson's line above the reading,
// a few kana typed and ESC, a `learn:kana` history line and nothing in the
// results file.
#include <gtest/gtest.h>

#include <string>

#include "e2e/flow_support.h"

namespace flows {
namespace {

class LearnKana : public Flow {};

TEST_F(LearnKana, StartsShowsTheLessonAndRecordsADrill) {
    start({"learn", "kana"});
    ASSERT_TRUE(wait_until([&] {
        return shows_at(24, 21, ESC_HINT) && shows_at(3, 29, "ローマ字＝") && !romaji_prompt().empty() &&
               s->cursor_row() == 9 && s->cursor_col() == 1;
    })) << screen();
    EXPECT_TRUE(shows_at(3, 5, "かなレッスン")) << screen();
    EXPECT_TRUE(shows_at(8, 1, "あ行  注目 ")) << screen();
    EXPECT_NE(text_from(8, 1).find("目標 100字/分"), std::string::npos) << screen();

    // The reading holds only the a row's kana; its first four typed as their vowels.
    const std::string vowels = "aiueo";
    const std::string kana[] = {"あ", "い", "う", "え", "お", "ア", "イ", "ウ", "エ", "オ"};
    std::string keys;
    for (int c = 0; c < 40; ++c) {
        const std::string cell = s->cell(9, 2 * c + 1).text;
        if (cell.empty() || cell == " ") {
            if (keys.size() < 4) keys += ' ';
            continue;
        }
        int found = -1;
        for (int k = 0; k < 10; ++k)
            if (cell == kana[k]) found = k;
        ASSERT_GE(found, 0) << "column " << c << ": " << cell << screen();
        if (keys.size() < 4) keys += vowels[static_cast<std::size_t>(found % 5)];
    }
    while (!keys.empty() && keys.back() == ' ') keys.pop_back();
    ASSERT_FALSE(keys.empty());
    s->send(keys);
    ASSERT_TRUE(wait_until([&] { return underlined(9, 2 * static_cast<int>(keys.size()) - 1); })) << screen();
    EXPECT_TRUE(text_from(6, 66).empty()) << "no miss" << screen();

    s->send("\x1b");
    ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    EXPECT_TRUE(shows_at(15, 5, "つぎに入る行 か行")) << screen();
    const std::string history = dir.read("norpelix.his");
    EXPECT_NE(history.find(" learn:kana broken "), std::string::npos) << history;
    EXPECT_NE(history.find(format(" %zu %zu 0 ", keys.size(), keys.size())), std::string::npos) << history;
    exit_program();
    expect_clean_exit();
    EXPECT_EQ(dir.read("norpelix.spd"), "") << "a lesson keeps no line there";
}

}  // namespace
}  // namespace flows
