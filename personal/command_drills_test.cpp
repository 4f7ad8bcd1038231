// What the drills of the command line show on row 3, say on standard error and
// draw their words from.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "catalogue/content.h"
#include "catalogue/romaji_units.h"
#include "drills/drill_engine.h"
#include "drills/kana_rows.h"
#include "drills/romaji_drill.h"
#include "drills/romaji_judge.h"
#include "drills/text_generation.h"
#include "drills/timed_drill.h"
#include "personal/command_drills.h"
#include "personal/weak_keys.h"
#include "platform/random.h"
#include "platform/text_conversion.h"
#include "testing/message_locale.h"
#include "testing/test_io.h"
#include "testing/utf8.h"

namespace {

// Pins down the text and the choices that the command line hands to the drills: headings cut to a
// fixed width, the line a kana file resumes at, the count of words left out, the words drawn for
// one drill and the item name made from a path. Headings are Shift-JIS, so the tests convert them
// to UTF-8 to compare them with literals but take sizes from the raw bytes, where a byte is a
// column. The refusal tests run once under C.UTF-8 and once under ja_JP.UTF-8, and measure the
// message in columns.
TEST(Headings, NameTheDrillAndFitRowThree) {
    const std::vector<personal::WeakKey> weak = {{'B', 0, 0, 0}, {'N', 0, 0, 0}, {'7', 0, 0, 0}};
    EXPECT_EQ(platform::sjis_to_utf8(personal::weak_heading(weak)), "苦手キー練習  B N 7");
    EXPECT_EQ(platform::sjis_to_utf8(personal::words_heading("python.txt")), "単語ファイル練習  python.txt");
    // The directories alone are wider than the heading, so the front has to be cut, and the ESC
    // sits near the end, where cutting cannot hide it: it must come out as '?'.
    const std::string long_name = "/very/long/" + std::string(200, 'd') + "/\x1b[2Jlist.txt";
    const std::string heading = personal::words_heading(long_name);
    EXPECT_EQ(heading.size(), static_cast<std::size_t>(drills::HEADING_WIDTH)) << "one byte, one column";
    EXPECT_EQ(heading.substr(heading.size() - 13), "/?[2Jlist.txt");
    // Where char is signed, Shift-JIS bytes from 0x80 up are negative; without c >= 0 they would
    // count as below 0x20 and fail the check.
    for (char c : heading) EXPECT_FALSE(c >= 0 && c < 0x20) << "no control byte";
}

TEST(Headings, TheKanaDrillIsNamedLeftOfThePrompt) {
    EXPECT_EQ(platform::sjis_to_utf8(personal::kana_heading()), "かな単語練習");
    // Six full-width characters make 12 bytes, and as many columns, of Shift-JIS.
    EXPECT_LE(personal::kana_heading().size(), static_cast<std::size_t>(drills::KANA_HEADING_WIDTH));
}

TEST(Headings, AKanaFileNamesItselfLeftOfThePrompt) {
    EXPECT_EQ(platform::sjis_to_utf8(personal::kana_file_heading("../diary/nikki.txt")), "かなファイル  nikki.txt");
    // The label takes 12 columns and two blanks, 14 of the 23, which leaves 9 for the name: three
    // dots and the last six bytes, "2J.txt". The ESC falls in the part cut away.
    const std::string heading = personal::kana_file_heading(std::string(100, 'k') + "\x1b[2J.txt");
    EXPECT_EQ(heading.size(), static_cast<std::size_t>(drills::KANA_HEADING_WIDTH)) << "columns 5 to 27 of row 3";
    EXPECT_EQ(heading.substr(heading.size() - 9), "...2J.txt") << "the end of the name, in 9 columns";
    // The item drops the directory and writes the blank as %20, so the item holds no blank.
    EXPECT_EQ(personal::kana_file_item_of("../diary/my nikki.txt"), "kana:my%20nikki.txt");
}

// Lines of 3, 2 and 4 characters: where the next drill begins after one from
// line `first` that typed so many characters of the readings.
TEST(KanaLineReached, TheLineLeftUnfinishedOrTheFirstAfterTheLast) {
    // The byte lengths are 6, 3 and 8, unlike the character counts 3, 2 and 4, so counting bytes
    // by mistake would give other lines than the table expects.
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
    // The two bytes of the é lie outside ASCII, yet the word counts once. The result is still NONE
    // because "ok" remains usable.
    ASSERT_EQ(personal::parse_word_list("ok caf\xC3\xA9", list), personal::WordFileProblem::NONE);
    EXPECT_EQ(personal::left_out_line("a.txt", list),
              "norpelix: a.txt: 1 word left out (longer than 40 or not printable ASCII)");
    // Two words bring the plural, and the ESC in the file name must appear as the visible text
    // \x1B.
    ASSERT_EQ(personal::parse_word_list("ok \x01 \x02", list), personal::WordFileProblem::NONE);
    EXPECT_EQ(personal::left_out_line("\x1b.txt", list),
              "norpelix: \\x1B.txt: 2 words left out (longer than 40 or not printable ASCII)");
}

TEST(WordsOfADrill, AllOfASmallListAThousandDifferentOnesOfALargeOne) {
    personal::WordList small;
    ASSERT_EQ(personal::parse_word_list("a b c", small), personal::WordFileProblem::NONE);
    // Vectors of const char* compare addresses, not text, so a small list has to come back with
    // the very pointers of the list, in the same order.
    EXPECT_EQ(personal::words_of_a_drill(small), small.words);

    std::string many;
    // The words w0 to w2999 are all different, so a repeat in the draw can only come from the draw
    // itself.
    for (int i = 0; i < 3000; ++i) many += "w" + std::to_string(i) + " ";
    personal::WordList large;
    ASSERT_EQ(personal::parse_word_list(many, large), personal::WordFileProblem::NONE);
    // A fixed seed makes both draws the same on each run, so the checks on chance below cannot
    // fail now and then.
    platform::seed_random(7);
    const std::vector<const char*> first = personal::words_of_a_drill(large);
    // 1000 words and the null pointer that ends the list. This must stop the test on failure,
    // since end() - 1 below needs a list that is not empty.
    ASSERT_EQ(first.size(), 1001u);
    EXPECT_EQ(first.back(), nullptr);
    // The closing null is left out because a std::string must not be built from a null pointer.
    // The set merges equal words, so a size of 1000 proves that none was drawn twice.
    const std::set<std::string> distinct(first.begin(), first.end() - 1);
    EXPECT_EQ(distinct.size(), 1000u);
    // No new seed in between: the second draw goes on from where the first left the generator.
    const std::vector<const char*> second = personal::words_of_a_drill(large);
    EXPECT_NE(std::set<std::string>(second.begin(), second.end() - 1), distinct) << "new words for the next drill";
    // Words from late in the file are drawn as well as early ones.
    int late = 0;
    // substr(1) drops the 'w'. A third of the words are numbered 2000 or more, so an even draw of
    // 1000 holds about 333 of them; the bound of 200 leaves wide room for chance.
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
    // No history is written here, which is why the message counts 0 keys.
    testing_support::TempDir dir;
    for (const char* lang : {"C.UTF-8", "ja_JP.UTF-8"}) {
        testing_support::MessageLocale locale(lang);
        personal::OwnHistory history;
        std::string message;
        ASSERT_FALSE(personal::prepare_weak_drills("norpelix.his", history, message));
        // The count shown is one digit. 299 would have three, hence the 2 columns added in the
        // width check below.
        EXPECT_EQ(message, std::string(lang) == "C.UTF-8"
                               ? "norpelix: 0 of 300 keys asked; practise 全段 in menu 2 to find your weakest"
                               : "norpelix: 履歴が 0／300 キーで苦手キーを選べません。ランダム練習の全段をどうぞ");
        // The longest count there can be (299) still fits.
        EXPECT_LE(testing_support::columns_of(message) + 2, 80u) << message;
    }
}

// Enough keys in all, but spread so thin that no key was asked often enough
// to rank: one line saying how many keys were, and the drill to do first.
TEST(WeakRefusal, TooFewKeysAskedOftenEnoughToRank) {
    testing_support::TempDir dir;
    std::string keys;
    for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        if (!keys.empty()) keys += ",";
        keys += std::string(1, c) + (c == 'F' || c == 'J' ? "=40/1" : "=9");
    }
    dir.write("norpelix.his",
              "norpelix-history 1\n2026-12-19 10:00:00 28 done 60 380 382 2 380.0 " + keys + " F>G:1,J>H:1\n");
    for (const char* lang : {"C.UTF-8", "ja_JP.UTF-8"}) {
        testing_support::MessageLocale locale(lang);
        personal::OwnHistory history;
        std::string message;
        ASSERT_FALSE(personal::prepare_weak_drills("norpelix.his", history, message));
        EXPECT_EQ(message, std::string(lang) == "C.UTF-8"
                               ? "norpelix: only 2 of 36 keys asked 20 times or more; practise 全段 in menu 2"
                               : "norpelix: 2／36 キーしか 20 回打っていません。ランダム練習の全段をどうぞ");
        // The longest count there can be (5) still fits.
        EXPECT_LE(testing_support::columns_of(message) + 2, 80u) << message;
    }
}

}  // namespace

namespace {

// The refusals of `keys` in the user's language, within 80 columns however
// long the keys given.
TEST(KeysRefusal, InTheUsersLanguageWithinEightyColumns) {
    // The keys break two rules, a '-' and only one different key before it; whichever refusal is
    // given, it has to shorten the 201 characters it quotes.
    const std::string long_keys = std::string(200, 'a') + "-";
    for (const char* lang : {"C.UTF-8", "ja_JP.UTF-8"}) {
        testing_support::MessageLocale locale(lang);
        const bool japanese = std::string(lang) != "C.UTF-8";
        std::string keys, message;
        // The message names the refused character and quotes the whole argument, so the typist can
        // find it there.
        ASSERT_FALSE(personal::keys_of("fj-", keys, message));
        EXPECT_EQ(message, japanese ? "norpelix: keys には英字、数字と ; , . だけ（'-' は使えません: 'fj-'）"
                                    : "norpelix: keys takes letters, digits and ; , . only, not '-' in 'fj-'");
        // Both characters are allowed, so this reaches the second rule: a repeated key counts
        // once.
        ASSERT_FALSE(personal::keys_of("ff", keys, message));
        EXPECT_EQ(message, japanese ? "norpelix: keys には違うキーを 2 つ以上（'ff' ではなく）"
                                    : "norpelix: keys needs at least two different keys, not 'ff'");
        ASSERT_FALSE(personal::keys_of(long_keys, keys, message));
        EXPECT_LE(testing_support::columns_of(message), 80u) << message;
    }
}

}  // namespace


namespace {

// Every drill of the command line typed as typists type: one blank between two
// words or groups, also where a row ends, and never the padding after it. The
// text is drawn with every random value 0, so the test can make the same text
// before the drill does.
enum class RowEndDrill { KEYS, WORDS, WEAK, KANA };

struct Typing {
    std::string keys;  // what the typist types, the row-end blank typed
    std::size_t row_end_blank = std::string::npos;  // where in `keys` the first blank at a row's end is
    std::string next_key;  // the key after that blank (the next word's first)
    std::string item;      // the history item the drill writes
};

// A history in which the letters were asked 30 times each (A and S missed) and
// the digits 5 times: enough for the weak-key drill.
void write_weak_history() {
    std::string keys;
    for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        if (!keys.empty()) keys += ",";
        keys += std::string(1, c) + (c == 'A' ? "=30/3" : c == 'S' ? "=30/2" : c >= 'A' ? "=30" : "=5");
    }
    const std::string line = "2026-12-19 10:00:00 28 done 60 800 805 5 800.0 " + keys + " A>Q:3,S>D:2\n";
    std::FILE* f = std::fopen("norpelix.his", "w");
    ASSERT_NE(f, nullptr);
    std::fputs(("norpelix-history 1\n" + line).c_str(), f);
    std::fclose(f);
}

// The keys of a letter or word text as the timed drill asks them.
Typing typing_of(const drills::DrillText& text, std::string item) {
    Typing t;
    t.item = std::move(item);
    for (int p = 0; p < text.size(); ++p) {
        const drills::TextEntry& e = text.entries[static_cast<std::size_t>(p)];
        if (e.skipped) continue;
        const bool row_end = e.code == ' ' && (p % drills::TEXT_COLUMNS == drills::TEXT_COLUMNS - 1 ||
                                               text.entries[static_cast<std::size_t>(p) + 1].skipped);
        if (row_end && t.row_end_blank == std::string::npos) t.row_end_blank = t.keys.size();
        t.keys += static_cast<char>(e.code);
    }
    if (t.row_end_blank != std::string::npos) t.next_key = t.keys.substr(t.row_end_blank + 1, 1);
    return t;
}

// The keys of a kana reading in the spellings the prompt shows.
Typing typing_of_reading(const std::string& reading) {
    Typing t;
    t.item = std::string(personal::KANA_ITEM);
    std::vector<catalogue::KanaChar> kana;
    for (std::size_t at = 0; at < reading.size();) {
        const catalogue::KanaCharAt c = catalogue::kana_char_at(reading, at);
        kana.push_back(c.code);
        at += c.bytes;
    }
    std::vector<std::int16_t> places(kana.size());
    drills::lay_kana_rows(kana, places);
    drills::RomajiJudge judge(kana, catalogue::input_method_table());
    std::size_t blank = kana.size();  // the first blank the rows break after
    for (std::size_t i = 0; i + 1 < kana.size(); ++i)
        if (kana[i] == catalogue::BLANK && places[i + 1] != places[i] + 1) {
            blank = i;
            break;
        }
    while (!judge.done() && t.keys.size() < 2000) {
        if (judge.entry() == blank && judge.typed() == 0 && t.row_end_blank == std::string::npos)
            t.row_end_blank = t.keys.size();
        const char key = judge.followed()[static_cast<std::size_t>(judge.typed())];
        EXPECT_TRUE(judge.judge(static_cast<std::uint8_t>(key)).hit) << t.keys;
        t.keys += key;
    }
    if (t.row_end_blank != std::string::npos) t.next_key = t.keys.substr(t.row_end_blank + 1, 1);
    return t;
}

class RowEnds : public ::testing::TestWithParam<RowEndDrill> {
protected:
    // The text the drill is about to draw, and how it is typed.
    Typing expected_typing() {
        switch (GetParam()) {
            case RowEndDrill::KEYS:
                return typing_of(drills::make_random_lines("FJ", drills::sizing_speed(0.0, drills::DRILL_LIMIT_SECONDS)), "keys:FJ");
            case RowEndDrill::WORDS: {
                EXPECT_EQ(personal::parse_word_list("typewriter keyboard home row", words),
                          personal::WordFileProblem::NONE);
                const std::vector<const char*> list = personal::words_of_a_drill(words);
                return typing_of(drills::make_word_lines(list.data(), drills::sizing_speed(0.0, drills::DRILL_LIMIT_SECONDS)),
                                 personal::words_item_of("list.txt"));
            }
            case RowEndDrill::WEAK: {
                std::string message;
                EXPECT_TRUE(personal::prepare_weak_drills("norpelix.his", history, message)) << message;
                const std::string set = personal::weak_key_set(personal::weakest_keys(history.keys.latest()));
                return typing_of(drills::make_pair_lines(set.c_str(), {}, drills::sizing_speed(history.best_speed, drills::DRILL_LIMIT_SECONDS)),
                                 std::string(personal::WEAK_ITEM));
            }
            case RowEndDrill::KANA:
                return typing_of_reading(drills::make_kana_reading(catalogue::kana_words, drills::sizing_speed(0.0, drills::DRILL_LIMIT_SECONDS)));
        }
        return {};
    }
    platform::DataFolder folder;  // the current directory: the test's own
    void run_drills() {
        switch (GetParam()) {
            case RowEndDrill::KEYS: personal::run_keys_drills("FJ", history, folder); break;
            case RowEndDrill::WORDS: personal::run_word_drills(words, "list.txt", history, folder); break;
            case RowEndDrill::WEAK: personal::run_weak_drills(history, folder); break;
            case RowEndDrill::KANA: personal::run_kana_drills(history, folder); break;
        }
    }
    // The counts of the drill's history line: chars, keystrokes, misses.
    static std::vector<long> counts_of(const testing_support::TempDir& dir, const std::string& item) {
        const std::string file = dir.read("norpelix.his");
        const std::size_t at = file.find(" " + item + " done ");
        if (at == std::string::npos) return {};
        std::istringstream fields(file.substr(at + item.size() + 7));
        long seconds = 0, chars = 0, keystrokes = 0, misses = 0;
        fields >> seconds >> chars >> keystrokes >> misses;
        return {chars, keystrokes, misses};
    }

    personal::WordList words;
    personal::OwnHistory history;
};

TEST_P(RowEnds, TheBlankAtARowsEndIsTypedOnceAndThePaddingNever) {
    for (const bool skip_the_blank : {false, true}) {
        SCOPED_TRACE(skip_the_blank ? "the next word without the blank first" : "a blank between all words");
        testing_support::TempDir scratch;
        if (GetParam() == RowEndDrill::WEAK) write_weak_history();
        testing_support::TestIo io;
        testing_support::ScriptedRandom random({0});
        const Typing t = expected_typing();
        ASSERT_NE(t.row_end_blank, std::string::npos) << "the text breaks a row after a word: " << t.keys;
        std::string keys = t.keys;
        // Straight on to the next word: one miss, then the blank and the rest.
        if (skip_the_blank) keys.insert(t.row_end_blank, t.next_key);
        io.type(0, keys.substr(0, 1)).type(1, keys.substr(1));
        run_drills();
        const std::vector<long> counts = counts_of(scratch, t.item);
        ASSERT_EQ(counts.size(), 3u) << scratch.read("norpelix.his");
        const long misses = skip_the_blank ? 1 : 0;
        EXPECT_EQ(counts[2], misses) << "typed " << keys;
        EXPECT_EQ(counts[1], static_cast<long>(t.keys.size()) + misses) << "every key judged";
        if (GetParam() != RowEndDrill::KANA) {
            EXPECT_EQ(counts[0], static_cast<long>(t.keys.size())) << "every key a character, the blank too";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLineDrills, RowEnds,
                         ::testing::Values(RowEndDrill::KEYS, RowEndDrill::WORDS, RowEndDrill::WEAK, RowEndDrill::KANA),
                         [](const auto& param_info) {
                             switch (param_info.param) {
                                 case RowEndDrill::KEYS: return std::string("Keys");
                                 case RowEndDrill::WORDS: return std::string("Words");
                                 case RowEndDrill::WEAK: return std::string("Weak");
                                 case RowEndDrill::KANA: return std::string("Kana");
                             }
                             return std::string("Unknown");
                         });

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
