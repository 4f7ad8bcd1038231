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
#include "testing/message_locale.h"
#include "testing/test_io.h"
#include "testing/utf8.h"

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

TEST(Headings, AKanaFileNamesItselfLeftOfThePrompt) {
    EXPECT_EQ(platform::sjis_to_utf8(personal::kana_file_heading("../diary/nikki.txt")), "かなファイル  nikki.txt");
    const std::string heading = personal::kana_file_heading(std::string(100, 'k') + "\x1b[2J.txt");
    EXPECT_EQ(heading.size(), static_cast<std::size_t>(drills::KANA_HEADING_WIDTH)) << "columns 5 to 27 of row 3";
    EXPECT_EQ(heading.substr(heading.size() - 9), "...2J.txt") << "the end of the name, in 9 columns";
    EXPECT_EQ(personal::kana_file_item_of("../diary/my nikki.txt"), "kana:my%20nikki.txt");
}

// Lines of 3, 2 and 4 characters: where the next drill begins after one from
// line `first` that typed so many characters of the readings.
TEST(KanaLineReached, TheLineLeftUnfinishedOrTheFirstAfterTheLast) {
    const std::string a = "\x82\xA0\x82\xA2\x82\xA4";  // あいう
    const std::string b = "\x82\xA9 ";                                        // か and a blank
    const std::string c = "\x83\x52\x81\x5B\x83\x71\x81\x5B";                // コーヒー
    const std::vector<drills::KanaPage> pages = {{a, ""}, {b, ""}, {c, ""}};
    const struct {
        std::size_t first;
        std::int32_t chars;
        std::size_t next;
    } cases[] = {
        {0, 0, 0}, {0, 2, 0}, {0, 3, 1}, {0, 4, 1}, {0, 5, 2}, {0, 8, 2}, {0, 9, 0},
        {1, 0, 1}, {1, 2, 2}, {1, 6, 0}, {2, 3, 2}, {2, 4, 0}, {0, -1, 0},
    };
    for (const auto& t : cases)
        EXPECT_EQ(personal::kana_line_reached(pages, t.first, t.chars), t.next)
            << "from line " << t.first << ", " << t.chars << " characters";
}

TEST(LeftOut, OneLineOnlyWhenWordsWereLeftOut) {
    personal::WordList list;
    ASSERT_EQ(personal::parse_word_list("ok", list), personal::WordFileProblem::NONE);
    EXPECT_EQ(personal::left_out_line("a.txt", list), "");
    ASSERT_EQ(personal::parse_word_list("ok caf\xC3\xA9", list), personal::WordFileProblem::NONE);
    EXPECT_EQ(personal::left_out_line("a.txt", list),
              "norpelix: a.txt: 1 word left out (longer than 40 or not printable ASCII)");
    ASSERT_EQ(personal::parse_word_list("ok \x01 \x02", list), personal::WordFileProblem::NONE);
    EXPECT_EQ(personal::left_out_line("\x1b.txt", list),
              "norpelix: \\x1B.txt: 2 words left out (longer than 40 or not printable ASCII)");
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

namespace {

// Too little history for the weak-key drill: one line in the user's language,
// within 80 columns, naming the count, the need and the drill to do first.
TEST(WeakRefusal, OneLineInTheUsersLanguage) {
    testing_support::TempDir dir;
    for (const char* lang : {"C.UTF-8", "ja_JP.UTF-8"}) {
        testing_support::MessageLocale locale(lang);
        personal::OwnHistory history;
        std::string message;
        ASSERT_FALSE(personal::prepare_weak_drills("norpelix.his", history, message));
        EXPECT_EQ(message, std::string(lang) == "C.UTF-8"
                               ? "norpelix: 0 of 300 keys asked; practise 全段 in menu 2 to find your weakest"
                               : "norpelix: 履歴が 0／300 キーで苦手キーを選べません。ランダム練習の全段をどうぞ");
        // The longest count there can be (299) still fits.
        EXPECT_LE(testing_support::columns_of(message) + 2, 80u) << message;
    }
}

}  // namespace

namespace {

// The refusals of `keys` in the user's language, within 80 columns however
// long the keys given.
TEST(KeysRefusal, InTheUsersLanguageWithinEightyColumns) {
    const std::string long_keys = std::string(200, 'a') + "-";
    for (const char* lang : {"C.UTF-8", "ja_JP.UTF-8"}) {
        testing_support::MessageLocale locale(lang);
        const bool japanese = std::string(lang) != "C.UTF-8";
        std::string keys, message;
        ASSERT_FALSE(personal::keys_of("fj-", keys, message));
        EXPECT_EQ(message, japanese ? "norpelix: keys には英字、数字と ; , . だけ（'-' は使えません: 'fj-'）"
                                    : "norpelix: keys takes letters, digits and ; , . only, not '-' in 'fj-'");
        ASSERT_FALSE(personal::keys_of("ff", keys, message));
        EXPECT_EQ(message, japanese ? "norpelix: keys には違うキーを 2 つ以上（'ff' ではなく）"
                                    : "norpelix: keys needs at least two different keys, not 'ff'");
        ASSERT_FALSE(personal::keys_of(long_keys, keys, message));
        EXPECT_LE(testing_support::columns_of(message), 80u) << message;
    }
}

}  // namespace

namespace {

// The sentence drill draws every sentence once, in a new order each drill.
TEST(SentenceOrder, EverySentenceOnceInANewOrderEachDrill) {
    platform::seed_random(11);
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{457}}) {
        const std::vector<std::size_t> order = personal::sentence_order(count);
        ASSERT_EQ(order.size(), count);
        EXPECT_EQ(std::set<std::size_t>(order.begin(), order.end()).size(), count) << "no sentence twice";
        for (const std::size_t i : order) EXPECT_LT(i, count);
    }
    const std::vector<std::size_t> first = personal::sentence_order(457);
    const std::vector<std::size_t> second = personal::sentence_order(457);
    EXPECT_NE(first, second) << "another order for the next drill";
    // Sentences from late in the table come early as well as those from its start.
    int late = 0;
    for (std::size_t place = 0; place < 50; ++place) late += first[place] >= 300;
    EXPECT_GT(late, 5);
}

TEST(Headings, TheSentenceDrillIsNamedLeftOfThePrompt) {
    EXPECT_EQ(platform::sjis_to_utf8(personal::sentence_heading()), "例文練習");
    EXPECT_LE(personal::sentence_heading().size(), static_cast<std::size_t>(drills::KANA_HEADING_WIDTH));
}

}  // namespace
