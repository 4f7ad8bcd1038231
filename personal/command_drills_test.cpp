// What the drills of the command line show on row 3, say on standard error and
// draw their words from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drills/romaji_drill.h"
#include "drills/text_generation.h"
#include "drills/timed_drill.h"
#include "personal/command_drills.h"
#include "platform/random.h"
#include "platform/text_conversion.h"

namespace {

TEST(Headings, NameTheDrillAndFitRowThree) {
    const std::vector<personal::WeakKey> weak = {{'B', 0, 0, 0}, {'N', 0, 0, 0}, {'7', 0, 0, 0}};
    EXPECT_EQ(platform::sjis_to_utf8(personal::weak_heading(weak)), "苦手キー練習  B N 7");
    EXPECT_EQ(platform::sjis_to_utf8(personal::words_heading("python.txt")), "単語ファイル練習  python.txt");
    const std::string long_name = "/very/long/" + std::string(200, 'd') + "/\x1b[2Jlist.txt";
    const std::string heading = personal::words_heading(long_name);
    EXPECT_EQ(heading.size(), static_cast<std::size_t>(drills::HEADING_WIDTH)) << "one byte, one column";
    EXPECT_EQ(heading.substr(heading.size() - 13), "/?[2Jlist.txt");
    for (char c : heading) EXPECT_FALSE(c >= 0 && c < 0x20) << "no control byte";
}

TEST(Headings, TheKanaDrillIsNamedLeftOfThePrompt) {
    EXPECT_EQ(platform::sjis_to_utf8(personal::kana_heading()), "かな単語練習");
    EXPECT_LE(personal::kana_heading().size(), static_cast<std::size_t>(drills::KANA_HEADING_WIDTH));
}

TEST(LeftOut, OneLineOnlyWhenWordsWereLeftOut) {
    personal::WordList list;
    ASSERT_EQ(personal::parse_word_list("ok", list), personal::WordFileProblem::NONE);
    EXPECT_EQ(personal::left_out_line("a.txt", list), "");
    ASSERT_EQ(personal::parse_word_list("ok caf\xC3\xA9", list), personal::WordFileProblem::NONE);
    EXPECT_EQ(personal::left_out_line("a.txt", list),
              "norpelix: a.txt: 1 word left out (longer than 40 characters or not printable ASCII)");
    ASSERT_EQ(personal::parse_word_list("ok \x01 \x02", list), personal::WordFileProblem::NONE);
    EXPECT_EQ(personal::left_out_line("\x1b.txt", list),
              "norpelix: \\x1B.txt: 2 words left out (longer than 40 characters or not printable ASCII)");
}

TEST(WordsOfADrill, AllOfASmallListAThousandDifferentOnesOfALargeOne) {
    personal::WordList small;
    ASSERT_EQ(personal::parse_word_list("a b c", small), personal::WordFileProblem::NONE);
    EXPECT_EQ(personal::words_of_a_drill(small), small.words);

    std::string many;
    for (int i = 0; i < 3000; ++i) many += "w" + std::to_string(i) + " ";
    personal::WordList large;
    ASSERT_EQ(personal::parse_word_list(many, large), personal::WordFileProblem::NONE);
    platform::seed_random(7);
    const std::vector<const char*> first = personal::words_of_a_drill(large);
    ASSERT_EQ(first.size(), 1001u);
    EXPECT_EQ(first.back(), nullptr);
    const std::set<std::string> distinct(first.begin(), first.end() - 1);
    EXPECT_EQ(distinct.size(), 1000u);
    const std::vector<const char*> second = personal::words_of_a_drill(large);
    EXPECT_NE(std::set<std::string>(second.begin(), second.end() - 1), distinct) << "new words for the next drill";
    // Words from late in the file are drawn as well as early ones.
    int late = 0;
    for (const std::string& w : distinct) late += std::stoi(w.substr(1)) >= 2000;
    EXPECT_GT(late, 200);
}

TEST(WordsItem, TheFilesLastPathPartEscaped) {
    EXPECT_EQ(personal::words_item_of("python.txt"), "words:python.txt");
    EXPECT_EQ(personal::words_item_of("../lists/my list.txt"), "words:my%20list.txt");
}

}  // namespace
