// The timed drill as a scripted session on the fake clock, and its driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/sjis_text.h"
#include "drills/content.h"
#include "drills/drill_runner.h"
#include "drills/drill_test_support.h"
#include "drills/text_generation.h"
#include "menus/screen_items.h"
#include "records/logs.h"
#include "records/results_store.h"

namespace {

using namespace drills_test;
using console::COLOR_BLACK;
using console::COLOR_CYAN;
using console::COLOR_GREEN;
using console::COLOR_MAGENTA;
using console::COLOR_RED;
using console::COLOR_WHITE;
using console::COLOR_YELLOW;

const std::string BLANKED_HINT = "                         ";  // 25 blanks

// The text in reading order, at most 400 characters, laid into the grid.
void set_text(std::string_view text) {
    for (unsigned char& cell : drills::drill_text) cell = '#';
    for (std::size_t p = 0; p < text.size() && p < 400; ++p)
        drills::drill_text[(p % 40) * 10 + p / 40] = static_cast<unsigned char>(text[p]);
    drills::drill_length = static_cast<std::int16_t>(text.size());
    const auto lines = static_cast<std::int16_t>((text.size() + 39) / 40);
    drills::drill_lines = lines < 3 ? 3 : lines;
}

// The current text in reading order.
std::string text_in_order() {
    std::string s;
    for (int p = 0; p < drills::drill_length; ++p) s += static_cast<char>(drills::drill_text[(p % 40) * 10 + p / 40]);
    return s;
}

// The home-row text of a generator that always draws "A": groups of five and a space.
std::string group_pattern(std::size_t n) {
    std::string s;
    for (std::size_t p = 0; p < n; ++p) s += (p % 6 == 5) ? ' ' : 'A';
    return s;
}

class TimedDrill : public DrillFixture {
protected:
    records::ItemRecord& item = records::random_records[0];  // ホームポジション, id 21
    std::int16_t& count = records::practice_count(21);
    const char* label = "ホームポジション"_sj;

    void run() { drills::run_timed_drill(label, item.best_speed, item.best_date, item.total_seconds, count); }
    std::string screen() const { return io.output(); }
    bool nothing_written_to_files() const {
        return !dir.exists(records::RECORD_LOG_NAME) && !dir.exists(records::RESULTS_FILE_NAME);
    }
};

TEST_F(TimedDrill, DrawsTheScreenOfTheLayout) {
    set_text("AB");
    item.best_speed = 87.5;
    std::snprintf(item.best_date, sizeof item.best_date, "92/01/02");
    count = 3;
    io.key(1, console::KEY_ESC);
    run();
    EXPECT_EQ(screen().rfind("\x1b[2J", 0), 0u) << "the screen begins with a clear";
    EXPECT_TRUE(contains(screen(), at(24, 21) + sj("ESCキーを押すと中断します")));
    const auto shown = seen(screen());
    EXPECT_TRUE(shown.shows(1, 25, "ノルペリクスエバンデル", COLOR_MAGENTA, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(2, 32, "練習回数   3回", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(4, 21, "最高入力速度 87.5文字／分", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(4, 50, "達成日 92/01/02", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(5, 5, "制限時間60秒", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(8, 1, "ＡＢ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(24, 21, BLANKED_HINT, COLOR_WHITE, COLOR_BLACK)) << "the ESC hint is blanked at the end";
    EXPECT_TRUE(screen().ends_with(color(COLOR_WHITE) + at(24, 21) + BLANKED_HINT));
}

TEST_F(TimedDrill, FirstDrillShowsNeitherCountNorBest) {
    set_text("AB");
    io.key(0, console::KEY_ESC);
    run();
    EXPECT_FALSE(contains(screen(), sj("練習回数")));
    EXPECT_FALSE(contains(screen(), sj("最高入力速度")));
}

TEST_F(TimedDrill, ShowDrillTextWritesTheCellsInReadingOrder) {
    set_text(std::string(40, 'Q') + "a1 z");
    const std::string out = bytes_of([] { drills::show_drill_text(); });
    std::string expected;
    for (int i = 0; i < 40; ++i) expected += sj("Ｑ");
    EXPECT_EQ(out, expected + sj("ａ１") + "  " + sj("ｚ"));
}

TEST_F(TimedDrill, EscBeforeAnyCorrectKeyChangesNothing) {
    set_text("ASDF");
    item.total_seconds = 500;
    io.key(0, 'X').key(7, console::KEY_ESC);
    run();
    EXPECT_EQ(item.total_seconds, 500);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(item.best_speed, 0.0);
    EXPECT_TRUE(nothing_written_to_files());
    EXPECT_TRUE(screen().ends_with(color(COLOR_WHITE) + at(24, 21) + BLANKED_HINT));
}

TEST_F(TimedDrill, EscAfterTwentySecondsAddsTheSecondsOnly) {
    set_text("ASDF");
    item.total_seconds = 500;
    io.key(0, 'A').key(20, console::KEY_ESC);
    run();
    EXPECT_EQ(item.total_seconds, 520);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(item.best_speed, 0.0);
    EXPECT_TRUE(nothing_written_to_files());
    EXPECT_TRUE(contains(screen(), at(6, 5) + sj("経過時間20秒")));
}

TEST_F(TimedDrill, MissBeforeTheFirstCorrectKeyIsCountedButNotTimed) {
    set_text("ASDF");
    io.key(0, 'S').key(5, console::KEY_ESC);
    run();
    const auto shown = seen(screen());
    EXPECT_EQ(shown.bells(), 1);
    EXPECT_TRUE(shown.shows(8, 1, "Ａ", COLOR_RED, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(6, 50, "ミスタッチ  1回", COLOR_YELLOW, COLOR_BLACK));
    EXPECT_EQ(shown.row_text(6).find("経過時間"), std::string::npos);
    EXPECT_EQ(shown.row_text(6).substr(0, 49), std::string(49, ' ')) << "elapsed time and speed stay blank";
    EXPECT_EQ(item.total_seconds, 0);
}

TEST_F(TimedDrill, CorrectKeysTurnGreenAndUnderlinedAndTheCursorMovesOn) {
    set_text("ASDF");
    io.type(0, "AX").key(1, console::KEY_ESC);
    run();
    const auto shown = seen(during_drill(screen()));
    EXPECT_TRUE(shown.shows(8, 1, "Ａ", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(shown.shows(8, 3, "Ｓ", COLOR_RED, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(8, 5, "ＤＦ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(6, 5, "経過時間 1秒", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(6, 25, "入力速度 60.0文字／分", COLOR_CYAN, COLOR_BLACK));
    EXPECT_EQ(shown.cursor_row(), 8) << "the cursor rests on the character to type";
    EXPECT_EQ(shown.cursor_col(), 3);
    // Byte for byte: the miss away from the typing place and the second's
    // refresh, each between a save and a restore of the cursor.
    const std::string save = "\x1b[s", restore = "\x1b[u";
    EXPECT_TRUE(contains(screen(), save + "\a" + color(COLOR_RED) + sj("Ｓ") + color(COLOR_YELLOW) + at(6, 50) +
                                       sj("ミスタッチ  1回") + restore));
    EXPECT_TRUE(contains(screen(), save + color(COLOR_CYAN) + at(6, 5) + sj("経過時間 1秒") + at(6, 25) +
                                       sj("入力速度 60.0文字／分") + restore));
}

TEST_F(TimedDrill, MissedSpaceShowsARedBlock) {
    set_text("A B");
    io.type(0, "AX").key(1, console::KEY_ESC);
    run();
    EXPECT_TRUE(seen(screen()).shows(8, 3, "  ", COLOR_BLACK, COLOR_RED));
    EXPECT_TRUE(contains(screen(), "\a" + bytes_of([] { console::set_highlight(COLOR_RED); }) + "  " +
                                       color(COLOR_YELLOW)));
}

TEST_F(TimedDrill, TypingGoesOnAtTheStartOfTheNextLine) {
    set_text(std::string(40, 'A') + "BC");
    io.type(0, std::string(40, 'A') + "X").key(1, console::KEY_ESC);
    run();
    const auto shown = seen(during_drill(screen()));
    EXPECT_TRUE(shown.shows(8, 79, "Ａ", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(shown.shows(9, 1, "Ｂ", COLOR_RED, COLOR_BLACK));
    EXPECT_EQ(shown.cursor_row(), 9);
    EXPECT_EQ(shown.cursor_col(), 1);
}

// Which keys a text accepts: letters in either case, everything else exactly.
struct MatchCase {
    const char* name;
    const char* text;
    const char* typed;
    int misses;
};

class TimedDrillMatching : public TimedDrill, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(TimedDrillMatching, CompletesWithTheMissesCounted) {
    set_text(GetParam().text);
    io.type(0, GetParam().typed).key(99, console::KEY_ESC);
    run();
    EXPECT_EQ(count, 1) << "the text was completed";
    const std::string last_count =
        GetParam().misses == 0 ? std::string() : sj("ミスタッチ") + "  " + std::to_string(GetParam().misses);
    if (GetParam().misses == 0) EXPECT_FALSE(contains(screen(), sj("ミスタッチ")));
    else EXPECT_TRUE(contains(screen(), last_count));
    EXPECT_EQ(occurrences(screen(), "\a"), static_cast<std::size_t>(GetParam().misses));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimedDrillMatching,
    ::testing::Values(MatchCase{"LowerCaseForCapital", "America", "america", 0},
                      MatchCase{"UpperCaseForLower", "int x", "INT X", 0},
                      MatchCase{"SpaceForALetter", "ab cd", "a b cd", 1},
                      MatchCase{"LetterForASpace", "ab cd", "abc cd", 1},
                      MatchCase{"DigitsExactly", "12 90", "12q 90", 1},
                      MatchCase{"WrongLetterStaysUntilTyped", "AS", "AddS", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedDrill, KanaLockKeysCountAsTheirKeys) {
    set_text("AS");
    io.key(0, 0xC1).key(0, 0xC4).key(99, console::KEY_ESC);  // ﾁ is the A key, ﾄ the S key
    run();
    EXPECT_EQ(count, 1);
}

TEST_F(TimedDrill, LimitOfSixtySecondsRecordsTheCharactersTyped) {
    set_text(std::string(400, 'A'));
    for (int s = 0; s < 50; ++s) io.type(s, "AAA");
    io.key(99, console::KEY_ESC);
    run();
    EXPECT_EQ(io.now(), 60) << "the drill ends at the change to 60 elapsed seconds";
    EXPECT_EQ(item.best_speed, 150.0);
    EXPECT_EQ(item.total_seconds, 60);
    EXPECT_EQ(count, 1);
    const auto shown = seen(screen());
    EXPECT_TRUE(shown.shows(6, 5, "経過時間60秒", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(6, 25, "入力速度150.0文字／分", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(2, 32, "練習回数   1回", COLOR_GREEN, COLOR_BLACK));
}

TEST_F(TimedDrill, CompletedTextEndsTheDrillAtOnce) {
    testing_support::ScriptedRandom draws({0});
    drills::make_random_text(drills::key_sets[0], 0.0);
    ASSERT_EQ(drills::drill_length, 119);
    const std::string text = text_in_order();
    io.type(0, text.substr(0, 118)).type(50, text.substr(118)).key(51, 'A');
    run();
    EXPECT_EQ(io.keys_left(), 1u) << "no key is read after the last character";
    EXPECT_EQ(io.now(), 50);
    EXPECT_DOUBLE_EQ(item.best_speed, 119.0 / 50.0 * 60.0);
    EXPECT_EQ(item.total_seconds, 50);
    EXPECT_TRUE(contains(screen(), color(COLOR_CYAN) + at(6, 25) + sj("入力速度142.8文字／分") + color(COLOR_GREEN) +
                                       at(2, 32) + sj("練習回数   1回")));
}

TEST_F(TimedDrill, TextDoneInTheSecondItStartedCountsOneSecond) {
    set_text("ASDF");
    io.type(0, "ASDF");
    run();
    EXPECT_EQ(item.best_speed, 240.0);
    EXPECT_EQ(item.total_seconds, 0) << "practice time stays the clock's own difference";
    EXPECT_TRUE(contains(screen(), sj("入力速度240.0文字／分")));
}

TEST_F(TimedDrill, EqualSpeedIsNotABest) {
    set_text(std::string(400, 'A'));
    item.best_speed = 150.0;
    std::snprintf(item.best_date, sizeof item.best_date, "91/12/31");
    for (int s = 0; s < 50; ++s) io.type(s, "AAA");
    io.key(99, console::KEY_ESC);
    run();
    EXPECT_EQ(item.best_speed, 150.0);
    EXPECT_STREQ(item.best_date, "91/12/31");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(item.total_seconds, 60);
    EXPECT_TRUE(nothing_written_to_files());
    EXPECT_FALSE(contains(screen(), sj("おめでとう")));
}

TEST_F(TimedDrill, FirstBestIsStoredLoggedAndSavedWithoutCongratulation) {
    set_text(std::string(400, 'A'));
    io.type(0, std::string(150, 'A')).key(99, console::KEY_ESC);
    run();
    EXPECT_EQ(item.best_speed, 150.0);
    EXPECT_STREQ(item.best_date, "92/03/25");
    EXPECT_TRUE(dir.exists(records::RECORD_LOG_NAME));
    EXPECT_TRUE(dir.exists(records::RESULTS_FILE_NAME));
    EXPECT_FALSE(contains(screen(), sj("おめでとう")));
}

TEST_F(TimedDrill, BetterBestIsCongratulated) {
    set_text(std::string(400, 'A'));
    item.best_speed = 149.9;
    io.type(0, std::string(150, 'A')).key(99, console::KEY_ESC);
    run();
    EXPECT_EQ(item.best_speed, 150.0);
    EXPECT_TRUE(seen(screen()).shows(21, 21, "おめでとう，記録を更新しました", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(screen().ends_with(color(COLOR_WHITE) + at(24, 21) + BLANKED_HINT));
}

// The record log line and the results file after a new best, byte for byte.
TEST_F(TimedDrill, NewBestWritesTheLogLineAndTheResultsFile) {
    set_text(std::string(400, 'A'));
    item.best_speed = 100.0;
    item.total_seconds = 3600 + 120 + 3;
    io.date = "04/05/93";
    io.time = "21:09:08";
    io.type(0, std::string(150, 'A')).key(99, console::KEY_ESC);
    run();

    const std::string label_field = sj("ホームポジション") + std::string(34 - 16, ' ');
    EXPECT_EQ(dir.read(records::RECORD_LOG_NAME),
              "93/04/05 21:09:08 " + label_field + " 150.0" + sj("     1時間 3分 3秒") + "\r\n");

    std::string expected = sj("練習時間　    0時間 1分 0秒") + "\r\n";
    expected += sj("ポジション練習") + std::string(20 + 16, ' ') + sj("     0時間 0分 0秒") + "\r\n";
    const auto blank_line = [](const char* item_label) {
        std::string line = item_label;
        line += std::string(34 - line.size(), ' ') + "    0.0          " + sj("    0時間 0分 0秒") + "\r\n";
        return line;
    };
    expected += label_field + "  150.0 93/04/05 " + sj("    1時間 3分 3秒") + "\r\n";
    for (const auto* list : {menus::results_random_items + 1, menus::results_word_items, menus::results_romaji_items})
        for (const auto* entry = list; entry->label != nullptr; ++entry) expected += blank_line(entry->label);
    EXPECT_EQ(dir.read(records::RESULTS_FILE_NAME), expected);
    EXPECT_EQ(expected.size(), 1289u);
}

// The driver: a text, the drill, the footer, and Return for another drill.
class DrillDriver : public TimedDrill {
protected:
    void drive() {
        drills::run_drill(label, drills::DrillContent{drills::key_sets[0], nullptr}, item.best_speed, item.best_date,
                          item.total_seconds, count, drills::DRILL_RANDOM);
    }
};

TEST_F(DrillDriver, FooterAfterTheDrillWaitsForReturnOrEsc) {
    testing_support::ScriptedRandom draws({0});
    io.key(3, console::KEY_ESC);  // leaves the drill
    io.key(4, 'x').key(4, ' ').key(5, console::KEY_ESC);  // ignored, then back to the menu
    drive();
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);
    const std::string footer = color(COLOR_CYAN) + at(23, 21) + menus::again_or_back_items[0].label + at(24, 21) +
                               menus::again_or_back_items[1].label + at(1, 1);
    EXPECT_TRUE(screen().ends_with(footer));
    EXPECT_EQ(occurrences(screen(), "\x1b[2J"), 1u) << "one drill";
}

TEST_F(DrillDriver, EmptyContentGivesNoDrillAndNoRecord) {
    io.key(1, console::KEY_ESC);  // at the footer
    drills::run_drill(label, drills::DrillContent{}, item.best_speed, item.best_date, item.total_seconds, count,
                      drills::DRILL_RANDOM);
    EXPECT_EQ(drills::drill_length, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(item.total_seconds, 0);
    EXPECT_EQ(io.reads_past_end(), 0);
    EXPECT_TRUE(seen(screen()).shows(24, 21, "メニューに戻るときはESCキーを押してください", COLOR_CYAN, COLOR_BLACK));
}

TEST_F(DrillDriver, ReturnAfterANewBestGivesTheLongerText) {
    testing_support::ScriptedRandom draws({0});
    item.best_speed = 100.0;  // 4 lines, 160 characters
    io.type(0, group_pattern(130));        // 130.0 at the limit
    io.key(61, console::KEY_RETURN);       // another drill
    io.key(62, console::KEY_ESC);          // leaves it at once
    io.key(63, console::KEY_ESC);          // back to the menu
    drive();
    EXPECT_DOUBLE_EQ(item.best_speed, 130.0);
    EXPECT_EQ(drills::drill_lines, 5);
    EXPECT_EQ(drills::drill_length, 200);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(occurrences(screen(), "\x1b[2J"), 2u);
    EXPECT_TRUE(contains(screen(), sj("最高入力速度130.0文字／分")));
}

}  // namespace
