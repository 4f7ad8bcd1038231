// The kana lesson: its rows from the romaji drills' history lines, a kana's
// standing from its letters, the focus, and the words of the kana opened.
#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>

#include "catalogue/content.h"
#include "console/sjis_text.h"
#include "history/history_writer.h"
#include "lessons/kana_confidence.h"
#include "lessons/kana_lesson_screen.h"
#include "lessons/kana_lesson_words.h"
#include "lessons/test_lines.h"
#include "platform/random.h"
#include "testing/test_io.h"

namespace {

using lessons::Confidence;
using lessons_test::all_of;
using lessons_test::drill_of;

// Bound before main runs; the first call of kana_course builds the course at that point.
const lessons::KanaCourse& course = lessons::kana_course();
constexpr const catalogue::WordList* lists[] = {&catalogue::hiragana_words, &catalogue::kana_words};

// Turns Shift-JIS text into its place in the course. A kana the course lacks fails the check but
// does not stop the test, and -1 then becomes a huge index, so pass only kana from the rows.
std::size_t unit(const char* kana) {
    const catalogue::KanaCharAt a = catalogue::kana_char_at(kana, 0);
    const catalogue::KanaChar second =
        kana[a.bytes] == '\0' ? catalogue::NO_KANA : catalogue::kana_char_at(kana, a.bytes).code;
    const int u = course.unit_of(a.code, second);
    EXPECT_GE(u, 0) << kana;
    return static_cast<std::size_t>(u);
}

// A romaji drill of `item` that ended a minute ago today, as the history writer takes it.
history::Entry romaji_drill(std::vector<lessons_test::Pressed> keys, std::string_view item = "kana") {
    history::Entry e = drill_of(std::move(keys), item);
    const std::time_t now = std::time(nullptr) - 60;
    std::tm local{};
    localtime_r(&now, &local);
    // The tm fields count years from 1900 and months from 0, hence the two additions.
    e.end = {static_cast<std::int16_t>(local.tm_year + 1900), static_cast<std::int8_t>(local.tm_mon + 1),
             static_cast<std::int8_t>(local.tm_mday), static_cast<std::int8_t>(local.tm_hour),
             static_cast<std::int8_t>(local.tm_min), static_cast<std::int8_t>(local.tm_sec)};
    return e;
}

TEST(KanaCourse, RowsInTheLessonsOrderWithThePromptsSpellings) {
    ASSERT_GE(course.rows.size(), 20u);
    EXPECT_STREQ(course.rows[0].name, "あ行"_sj);
    EXPECT_STREQ(course.rows[1].name, "か行"_sj);
    EXPECT_STREQ(course.rows.back().name, "ー"_sj);
    EXPECT_STREQ(course.rows[course.rows.size() - 2].name, "っ"_sj);
    EXPECT_EQ(course.rows[0].end, 5u);
    // Each row must begin where the last one ended. The lesson treats the open kana as everything
    // below one index, and a gap or an overlap would break that.
    for (std::size_t r = 1; r < course.rows.size(); ++r) EXPECT_EQ(course.rows[r].first, course.rows[r - 1].end);
    EXPECT_EQ(course.rows.back().end, course.units.size());
    const struct {
        const char* kana;
        std::string_view spelling;
    } cases[] = {{"あ"_sj, "a"}, {"し"_sj, "shi"}, {"ち"_sj, "chi"}, {"ん"_sj, "nn"}, {"きょ"_sj, "kyo"},
                 {"じゃ"_sj, "ja"}, {"っ"_sj, ""}, {"ー"_sj, "-"}};
    for (const auto& c : cases) EXPECT_EQ(course.units[unit(c.kana)].spelling, c.spelling) << c.spelling;
    // An empty spelling sends a unit to the doubled consonants, so a kana whose spelling was not
    // found would wrongly be judged as っ.
    for (const lessons::KanaUnit& u : course.units) EXPECT_TRUE(!u.spelling.empty() || u.first == catalogue::SMALL_TSU);
}

TEST(KanaLessonState, WithoutHistoryOnlyTheARowIsOpenAndItsWordsUseOnlyItsKana) {
    const lessons::KanaLessonState s = lessons::KanaLessonTracker().state();
    EXPECT_EQ(s.rows, 1u);
    EXPECT_EQ(s.included, 5u);
    // The five vowels stand equal without history, so the test asks only that the focus is one of
    // them.
    EXPECT_LT(s.focus, 5u);
    EXPECT_EQ(s.units[unit("か"_sj)].confidence, Confidence::LOCKED);
    EXPECT_EQ(s.units[unit("あ"_sj)].confidence, Confidence::UNSURE);
    // Compares the start of the line alone, because the kana after 注目 may be any of the five.
    EXPECT_EQ(lessons::kana_lesson_line(s, 100).rfind("あ行  注目 "_sj, 0), 0u) << lessons::kana_lesson_line(s, 100);

    const std::string a_row = "あいうえおアイウエオ"_sj;
    // A fixed seed makes the drawn words the same on each run, so a failure can be repeated.
    platform::seed_random(4);
    const auto frequencies = lessons::unit_frequencies(course, lists);
    const lessons::WordPools pools = lessons::kana_word_pools(course, lists, s.included, s.focus, frequencies);
    for (int drill = 0; drill < 5; ++drill) {
        const lessons::KanaLessonReading r = lessons::make_kana_lesson_reading(pools);
        ASSERT_GE(r.words.size(), 8u);
        for (std::size_t at = 0; at < r.reading.size(); at += 2) {
            // A blank is one byte and a kana two. Stepping back by one before the loop adds two
            // leaves the index on the byte after the blank.
            if (r.reading[at] == ' ') {
                --at;
                continue;
            }
            EXPECT_NE(a_row.find(r.reading.substr(at, 2)), std::string::npos) << "byte " << at;
        }
    }
}

TEST(KanaLessonState, AHistoryOfTheVowelsFastOpensTheKaRow) {
    testing_support::TempDir dir;
    // The vowels fast in a kana drill; before it, as fast, lines that say nothing of romaji.
    history::Entry kana_input = romaji_drill(all_of("AIUEO", 40, 200), "kana@kana");
    // This line has two grounds for refusal: the flag, and an item that lacks the "kana:" prefix.
    kana_input.kana_input = true;
    history::Entry position = romaji_drill(all_of("AIUEO", 40, 200), "11");
    // A nonzero id takes counts_for_romaji on to the catalogue, where the kind of the drill
    // decides.
    position.item_id = 11;
    ASSERT_TRUE(history::append_entry(kana_input, "norpelix.his"));
    ASSERT_TRUE(history::append_entry(position, "norpelix.his"));
    ASSERT_TRUE(history::append_entry(romaji_drill(all_of("ETAOIN", 40, 200), "weak"), "norpelix.his"));
    lessons::KanaLessonTracker before;
    lessons::read_kana_lesson_history("norpelix.his", before);
    // Vowels at 200 ms would open か行 if any of these three lines were counted, so one open row
    // shows that they were ignored.
    EXPECT_EQ(before.state().rows, 1u) << "kana input, position practice and letter drills say nothing of romaji";

    ASSERT_TRUE(history::append_entry(romaji_drill(all_of("AIUEO", 40, 200), "learn:kana"), "norpelix.his"));
    // A fresh tracker, since `before` already holds the first three lines and would be given them
    // again.
    lessons::KanaLessonTracker t;
    lessons::read_kana_lesson_history("norpelix.his", t);
    const lessons::KanaLessonState s = t.state();
    EXPECT_EQ(s.lessons, 1u);
    EXPECT_EQ(s.rows, 2u);
    EXPECT_EQ(s.included, course.rows[1].end);
    // The vowels are confident and K has no presses, so the least confident kana must be in か行.
    EXPECT_EQ(course.units[s.focus].row, 1u) << "K never typed: the focus is in the new row";
    for (const char* k : {"あ"_sj, "い"_sj, "う"_sj, "え"_sj, "お"_sj})
        EXPECT_EQ(s.units[unit(k)].confidence, Confidence::CONFIDENT);
    EXPECT_TRUE(s.row_confident(0));
    EXPECT_EQ(lessons::kana_lesson_line(s, 100).rfind("あ行 か行  注目 "_sj, 0), 0u);
}

// A kana is its spelling's letters: times summed, misses summed, the fewest presses.
TEST(KanaLessonState, AKanaStandsAsItsLettersTogether) {
    lessons::KanaLessonTracker t;  // 600 ms a kana
    // Y gets fewer presses than the others, so that the minimum taken over K, Y and O can be told
    // from the rest.
    t.add(romaji_drill({{'A', 40, 250}, {'I', 40, 250}, {'U', 40, 250}, {'E', 40, 250}, {'O', 40, 250},
                        {'K', 40, 300}, {'Y', 20, 100}}));
    const lessons::KanaLessonState s = t.state();
    // K 300 ms and A 250 ms, inside the 600 ms target.
    EXPECT_NEAR(s.units[unit("か"_sj)].mean_ms(), 550.0, 1e-6);
    EXPECT_EQ(s.units[unit("か"_sj)].confidence, Confidence::CONFIDENT);
    // One line opens two rows: あ行 is confident at 250 ms, then か行 at 550 ms. It ends at た行, where
    // T has never been typed.
    EXPECT_EQ(s.rows, 3u) << "か行 within 600 ms opens た行";
    // 300 + 100 + 250. きょ is still locked here, yet its figures are filled in.
    EXPECT_NEAR(s.units[unit("きょ"_sj)].mean_ms(), 650.0, 1e-6) << "K Y O";
    EXPECT_EQ(s.units[unit("きょ"_sj)].timed, 20u) << "the fewest of its letters'";
    EXPECT_DOUBLE_EQ(s.units[unit("きょ"_sj)].target_ms, 1200.0) << "a pair is two characters";

    lessons::KanaLessonTracker m;
    m.add(romaji_drill({{'A', 97, 200, 3}, {'K', 98, 200, 2}}));
    // Misses of 3 and 2 in about a hundred add up to about 0.05. The tolerance is needed because a
    // standing stores a whole number of misses.
    EXPECT_NEAR(m.state().units[unit("か"_sj)].miss_rate(), 0.05, 0.002);
}

TEST(KanaLessonState, TheSlowestKanaIsTheFocus) {
    // Each case weakens one vowel in one way: time over the 600 ms target, misses, or too few
    // presses. Any of these must also keep か行 closed.
    const struct {
        const char* name;
        std::vector<lessons_test::Pressed> keys;
        const char* focus;
    } cases[] = {
        {"e slow", {{'A', 40, 200}, {'I', 40, 200}, {'U', 40, 200}, {'E', 40, 900}, {'O', 40, 200}}, "え"_sj},
        {"o missed", {{'A', 40, 200}, {'I', 40, 200}, {'U', 40, 200}, {'E', 40, 200}, {'O', 40, 200, 8}}, "お"_sj},
        {"a few presses", {{'A', 10, 200}, {'I', 40, 200}, {'U', 40, 200}, {'E', 40, 200}, {'O', 40, 200}}, "あ"_sj},
    };
    for (const auto& c : cases) {
        lessons::KanaLessonTracker t;
        t.add(romaji_drill(c.keys));
        const lessons::KanaLessonState s = t.state();
        EXPECT_EQ(s.rows, 1u) << c.name;
        EXPECT_EQ(s.focus, unit(c.focus)) << c.name;
    }
    // Every row open but one kana of a later row slow: that kana, among all.
    lessons::KanaLessonTracker t;
    // At 150 ms a key even the three letters of し take 450 ms, inside 600 ms, so letter speed
    // holds back no row.
    std::vector<lessons_test::Pressed> keys = all_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ-", 40, 150);
    t.add(romaji_drill(keys));
    history::Entry doubled = romaji_drill(keys);
    // The single keys say nothing about っ, so without this pair its row, the 27th, would stop the
    // opening. 40 presses in 4000 ms make 100 ms each.
    doubled.pairs[doubled.pair_count++] = {'T', 'T', 40, 0, 40 * 100};
    t.add(doubled);
    // Has to hold before the slow line goes in, or the focus could not be sought among all the
    // kana.
    ASSERT_TRUE(t.state().all_open());
    history::Entry slow_tsu = romaji_drill(keys);
    // 20 of 100 presses missed and the other 80 at 500 ms, while the single keys keep their speed,
    // so っ alone falls back.
    slow_tsu.pairs[slow_tsu.pair_count++] = {'K', 'K', 100, 20, 80 * 500};
    t.add(slow_tsu);
    EXPECT_EQ(t.state().focus, unit("っ"_sj)) << "っ is its doubled consonants";
    // っ is no longer confident, but the tracker's row count only grows.
    EXPECT_TRUE(t.state().all_open()) << "a row once open stays open";
}

TEST(KanaLessonWords, UseOnlyTheKanaOpenAndAQuarterOrMoreCarryTheFocus) {
    const struct {
        std::size_t rows;
        // Each focus lies within the rows its case opens: ん is in わ行, the tenth. The last case
        // puts an early kana in focus with the whole course open.
        const char* focus;
    } cases[] = {{1, "お"_sj}, {2, "け"_sj}, {3, "つ"_sj}, {10, "ん"_sj}, {15, "ぱ"_sj}, {16, "しゃ"_sj},
                 {27, "っ"_sj}, {28, "ー"_sj}, {28, "あ"_sj}};
    platform::seed_random(12);
    const auto frequencies = lessons::unit_frequencies(course, lists);
    for (const auto& c : cases) {
        const std::size_t included = course.rows[c.rows - 1].end;
        const std::size_t focus = unit(c.focus);
        const lessons::WordPools pools = lessons::kana_word_pools(course, lists, included, focus, frequencies);
        for (int drill = 0; drill < 5; ++drill) {
            const lessons::KanaLessonReading r = lessons::make_kana_lesson_reading(pools);
            SCOPED_TRACE(std::to_string(c.rows) + " rows");
            ASSERT_GE(r.words.size(), 8u);
            std::string joined;
            std::size_t with_focus = 0;
            for (const std::string& w : r.words) {
                joined += (joined.empty() ? "" : " ") + w;
                const std::vector<std::size_t> units = lessons::units_of_word(course, w);
                // Splits the word into course units, so きゃ is checked as one pair and not as き
                // with a small ゃ.
                ASSERT_FALSE(units.empty()) << w;
                bool holds = false;
                for (std::size_t u : units) {
                    EXPECT_LT(u, included) << w;
                    holds = holds || u == focus;
                }
                // Adds 0 or 1, so a word with the focus kana twice still counts once.
                with_focus += holds;
                // っ is recognised by its empty spelling. It doubles the consonant after it, so it
                // cannot end a word.
                EXPECT_FALSE(course.units[units.front()].spelling.empty()) << "no word begins with っ";
                EXPECT_FALSE(course.units[units.back()].spelling.empty()) << "no word ends on っ";
            }
            // The reading must be exactly these words with one blank between, or the checks above
            // would not cover all that is typed.
            EXPECT_EQ(joined, r.reading);
            // A quarter without division, so nothing is rounded down: 8 words need 2 with the
            // focus, 9 words need 3.
            EXPECT_GE(4 * with_focus, r.words.size());
            EXPECT_TRUE(catalogue::is_typable_text(r.reading));
        }
    }
}

TEST(KanaLessonWords, MadeUpRunsOnlyWhereRealWordsAreTooFew) {
    platform::seed_random(8);
    const auto frequencies = lessons::unit_frequencies(course, lists);
    // With the whole course open there are real words enough, so each pool is no larger than its
    // count of real words and holds no made-up run.
    const lessons::WordPools all = lessons::kana_word_pools(course, lists, course.units.size(), unit("か"_sj), frequencies);
    EXPECT_EQ(all.with_focus.size(), all.real_with_focus);
    EXPECT_EQ(all.without_focus.size(), all.real_without_focus);
    const lessons::WordPools first = lessons::kana_word_pools(course, lists, 5, unit("あ"_sj), frequencies);
    // Stops the test if the word lists ever give あ行 enough real words, as no made-up runs would
    // then be expected.
    ASSERT_LT(first.real_with_focus, lessons::FEWEST_REAL_WORDS);
    EXPECT_GT(first.with_focus.size(), first.real_with_focus + lessons::MADE_UP_WORDS / 2);
    // The real words come first in the pool, so their count is the index of the first made-up run.
    for (std::size_t i = first.real_with_focus; i < first.with_focus.size(); ++i) {
        // Length is measured in course units, so a pair counts as one.
        const std::size_t n = lessons::units_of_word(course, first.with_focus[i]).size();
        EXPECT_GE(n, static_cast<std::size_t>(lessons::SHORTEST_MADE_UP_KANA));
        EXPECT_LE(n, static_cast<std::size_t>(lessons::LONGEST_MADE_UP_KANA));
    }
}

}  // namespace
