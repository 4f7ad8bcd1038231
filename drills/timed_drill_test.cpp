// The timed drill as a scripted session on the fake clock, and its driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/sjis_text.h"
#include "console/wide_char.h"
#include "catalogue/content.h"
#include "catalogue/practice_items.h"
#include "catalogue/shared_texts.h"
#include "drills/drill_runner.h"
#include "testing/drill_test_support.h"
#include "drills/drill_text.h"
#include "drills/text_generation.h"
#include "drills/timed_drill.h"

namespace {

using namespace drills_test;
using console::COLOR_BLACK;
using console::COLOR_CYAN;
using console::COLOR_GREEN;
using console::COLOR_MAGENTA;
using console::COLOR_RED;
using console::COLOR_WHITE;
using console::COLOR_YELLOW;

// As wide as the ESC hint it overwrites: 3 columns for "ESC" and 11 full-width characters of 2
// columns, 25 in all.
const std::string BLANKED_HINT = "                         ";  // 25 blanks

// A text in reading order.
std::string text_in_order(const drills::DrillText& text) {
    std::string s;
    // Takes the code of each entry, the character to type, so the string can be fed back to the
    // drill as keys.
    for (int p = 0; p < text.length; ++p) s += static_cast<char>(text.entries[static_cast<std::size_t>(p)].code);
    return s;
}

// The home-row text of a generator that always draws "A": groups of five and a space.
std::string group_pattern(std::size_t n) {
    std::string s;
    // Positions 5, 11, 17 and so on are the spaces. For n = 130 that makes 21 spaces and 109
    // letters.
    for (std::size_t p = 0; p < n; ++p) s += (p % 6 == 5) ? ' ' : 'A';
    return s;
}

// Shared setup: a test fills `text` and `standing` and scripts its keys with their seconds, then
// run() plays the whole drill in one call. Keys have to be scripted before run(), since the drill
// reads them while it runs; result and screen() are looked at afterwards.
class TimedDrill : public DrillFixture {
protected:
    void set_text(std::string_view letters) { text = letter_text(letters); }
    // Passes no heading, next text or extras, so a drill started here ends with its text even when
    // its limit is longer than a minute. Tests of following texts call run_timed_drill themselves.
    void run() { result = drills::run_timed_drill(text, standing); }
    drills::DrillText text;
    // The raw bytes written, escape sequences included. Use it to check order or something later
    // overwritten; seen() gives the screen those bytes leave behind.
    std::string screen() const { return io.output(); }
};

// The standing carries a best and a count, so every optional field of the layout is drawn; ESC
// then leaves before any key is typed, and the text stays white.
TEST_F(TimedDrill, DrawsTheScreenOfTheLayout) {
    set_text("AB");
    standing.best_speed = 87.5;
    std::snprintf(standing.best_date, sizeof standing.best_date, "92/01/02");
    standing.practice_count = 3;
    io.key(1, console::KEY_ESC);
    run();
    // rfind with position 0 can match only at the very start, so this is a prefix test: anything
    // written before the clear makes it fail.
    EXPECT_EQ(screen().rfind("\x1b[2J", 0), 0u) << "the screen begins with a clear";
    // Looked for in the raw bytes because the hint is blanked when the drill ends and is gone from
    // the final screen.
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

// The standing is left as the fixture sets it up, without a count or a best, and the drill is
// broken off, so the count is not drawn at the end either.
TEST_F(TimedDrill, FirstDrillShowsNeitherCountNorBest) {
    set_text("AB");
    io.key(0, console::KEY_ESC);
    run();
    EXPECT_FALSE(contains(screen(), sj("練習回数")));
    EXPECT_FALSE(contains(screen(), sj("最高入力速度")));
}

// The first 40 characters fill a row of 80 columns. The expected bytes hold no cursor movement or
// line break between the Q's and "a1 z": the wrap is left to the terminal. A space is written as
// two blanks to keep the cells equally wide.
TEST_F(TimedDrill, ShowDrillTextWritesTheCellsInReadingOrder) {
    set_text(std::string(40, 'Q') + "a1 z");
    const std::string out = bytes_of([&] { drills::show_drill_text(text); });
    std::string expected;
    for (int i = 0; i < 40; ++i) expected += sj("Ｑ");
    EXPECT_EQ(out, expected + sj("ａ１") + "  " + sj("ｚ"));
}

// The X is a miss, and only accept_key starts the clock. The 7 seconds until ESC therefore count
// for nothing, while the miss itself is still reported.
TEST_F(TimedDrill, EscBeforeAnyCorrectKeyChangesNothing) {
    set_text("ASDF");
    io.key(0, 'X').key(7, console::KEY_ESC);
    run();
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.end, drills::DrillEnd::BROKEN_OFF);
    EXPECT_EQ(result.elapsed_seconds, 0);
    EXPECT_EQ(result.speed, 0.0);
    EXPECT_EQ(result.misses, 1);
    EXPECT_TRUE(nothing_written_to_files());
    EXPECT_TRUE(screen().ends_with(color(COLOR_WHITE) + at(24, 21) + BLANKED_HINT));
}

// The A starts the clock at second 0, so ESC at 20 leaves 20 seconds and one character. The count
// is missing from the screen because finish_drill runs only for a drill that ended by its text or
// its limit.
TEST_F(TimedDrill, EscAfterTwentySecondsAddsTheSecondsOnly) {
    set_text("ASDF");
    io.key(0, 'A').key(20, console::KEY_ESC);
    run();
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.end, drills::DrillEnd::BROKEN_OFF);
    EXPECT_EQ(result.elapsed_seconds, 20);
    EXPECT_EQ(result.chars, 1);
    EXPECT_FALSE(contains(screen(), sj("練習回数")));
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
    // The miss field starts at column 50, so the 49 columns before it must be untouched. Being
    // blanks, they are one byte each and substr counts them as columns.
    EXPECT_EQ(shown.row_text(6).substr(0, 49), std::string(49, ' ')) << "elapsed time and speed stay blank";
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.elapsed_seconds, 0);
}

// The A is accepted and the X missed on the S, which leaves one character of each kind on the row:
// typed, missed and still to come. At second 1 the speed is 1 character in 1 second, 60 a minute.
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
    // No cursor move stands before the red character, since the cursor already rests on it. The
    // restore at the end is what brings it back from the miss field at column 50; without it the
    // next correct key would be drawn there.
    EXPECT_TRUE(contains(screen(), save + "\a" + color(COLOR_RED) + sj("Ｓ") + color(COLOR_YELLOW) + at(6, 50) +
                                       sj("ミスタッチ  1回") + restore));
    EXPECT_TRUE(contains(screen(), save + color(COLOR_CYAN) + at(6, 5) + sj("経過時間 1秒") + at(6, 25) +
                                       sj("入力速度 60.0文字／分") + restore));
}

// A space has no strokes to colour, so the miss shows as a red background. It is the second
// character, and at two columns a cell it starts at column 3.
TEST_F(TimedDrill, MissedSpaceShowsARedBlock) {
    set_text("A B");
    io.type(0, "AX").key(1, console::KEY_ESC);
    run();
    EXPECT_TRUE(seen(screen()).shows(8, 3, "  ", COLOR_BLACK, COLOR_RED));
    EXPECT_TRUE(contains(screen(), "\a" + bytes_of([] { console::set_highlight(COLOR_RED); }) + "  " +
                                       color(COLOR_YELLOW)));
}

// The 40th character starts at column 2 * 39 + 1 = 79 and fills row 8, so the B is asked for at
// row 9, column 1. The miss on it shows that both the drawing and the resting cursor have moved to
// the new row.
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
    // Becomes the suffix of the test's name, so it has to be unique in the suite and made of
    // letters and digits.
    const char* name;
    const char* text;
    const char* typed;
    // Wrong keys within `typed`, each expected to ring once and to leave the place unchanged.
    int misses;
};

class TimedDrillMatching : public TimedDrill, public ::testing::WithParamInterface<MatchCase> {};

// All keys arrive in second 0. The ESC lies past the limit of 60 seconds and is not reached by a
// drill whose text is completed.
TEST_P(TimedDrillMatching, CompletesWithTheMissesCounted) {
    set_text(GetParam().text);
    io.type(0, GetParam().typed).key(99, console::KEY_ESC);
    run();
    EXPECT_TRUE(done()) << "the text was completed";
    EXPECT_EQ(result.misses, GetParam().misses);
    // The two blanks pad a one-digit count to three places, so this expectation fits cases of 1 to
    // 9 misses.
    const std::string last_count =
        GetParam().misses == 0 ? std::string() : sj("ミスタッチ") + "  " + std::to_string(GetParam().misses);
    // The miss field is drawn by reject_key alone, so a drill without a miss must not contain its
    // label at all.
    if (GetParam().misses == 0) EXPECT_FALSE(contains(screen(), sj("ミスタッチ")));
    else EXPECT_TRUE(contains(screen(), last_count));
    EXPECT_EQ(occurrences(screen(), "\a"), static_cast<std::size_t>(GetParam().misses));
}

// A wrong key is an extra one, not a replacement: in "a b cd" the first space is refused at the b,
// and the b that follows is still accepted. "AddS" refuses two keys at the S before it is typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedDrillMatching,
    ::testing::Values(MatchCase{"LowerCaseForCapital", "America", "america", 0},
                      MatchCase{"UpperCaseForLower", "int x", "INT X", 0},
                      MatchCase{"SpaceForALetter", "ab cd", "a b cd", 1},
                      MatchCase{"LetterForASpace", "ab cd", "abc cd", 1},
                      MatchCase{"DigitsExactly", "12 90", "12q 90", 1},
                      MatchCase{"WrongLetterStaysUntilTyped", "AS", "AddS", 2}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// The tally is kept under the character the text asks for, not under the code received, so the
// kana codes appear as 'A' and 'S'.
TEST_F(TimedDrill, KanaLockKeysCountAsTheirKeys) {
    set_text("AS");
    io.key(0, 0xC1).key(0, 0xC4).key(99, console::KEY_ESC);  // ﾁ is the A key, ﾄ the S key
    run();
    EXPECT_TRUE(done());
    EXPECT_EQ(result.keys.asked['A'], 1u);
    EXPECT_EQ(result.keys.asked['S'], 1u);
}

// Three keys in each of the seconds 0 to 49 make 150 characters, too few to finish the 400. The
// keys then stop, and the clock alone has to end the drill at 60, with 150 characters in 60
// seconds giving a speed of 150.
TEST_F(TimedDrill, LimitOfSixtySecondsRecordsTheCharactersTyped) {
    set_text(std::string(400, 'A'));
    for (int s = 0; s < 50; ++s) io.type(s, "AAA");
    io.key(99, console::KEY_ESC);
    run();
    EXPECT_EQ(io.now(), 60) << "the drill ends at the change to 60 elapsed seconds";
    EXPECT_EQ(result.speed, 150.0);
    EXPECT_EQ(result.elapsed_seconds, 60);
    EXPECT_EQ(result.chars, 150);
    EXPECT_TRUE(done());
    const auto shown = seen(screen());
    EXPECT_TRUE(shown.shows(6, 5, "経過時間60秒", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(6, 25, "入力速度150.0文字／分", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(2, 32, "練習回数   1回", COLOR_GREEN, COLOR_BLACK));
}

// The drill's own limit (-t): shown where the design shows 60, and the drill
// ends at it; a quiet run (-q) shows and counts its misses without the bell.
struct LimitCase {
    const char* name;
    std::int32_t limit;
    // The limit field expected at row 5, column 5. The number has no fixed width, so 300 simply
    // makes the field longer.
    const char* shown;
};

class TimedDrillLimit : public TimedDrill, public ::testing::WithParamInterface<LimitCase> {};

// One key a second for 700 seconds outlasts the longest limit, 300, and by then the text of 400 is
// still unfinished. Only the limit can end the drill, which is why now(), the elapsed seconds and
// the reported limit must all agree.
TEST_P(TimedDrillLimit, EndsAtTheRunsLimit) {
    standing.limit_seconds = GetParam().limit;
    set_text(std::string(400, 'A'));
    for (int s = 0; s < 700; ++s) io.type(s, "A");
    io.key(999, console::KEY_ESC);
    run();
    EXPECT_EQ(io.now(), GetParam().limit);
    EXPECT_EQ(result.elapsed_seconds, GetParam().limit);
    EXPECT_EQ(result.limit_seconds, GetParam().limit);
    EXPECT_TRUE(done());
    EXPECT_TRUE(seen(screen()).shows(5, 5, GetParam().shown, COLOR_GREEN, COLOR_BLACK));
}

INSTANTIATE_TEST_SUITE_P(Limits, TimedDrillLimit,
                         ::testing::Values(LimitCase{"shortest", 15, "制限時間15秒"},
                                           LimitCase{"half_minute", 30, "制限時間30秒"},
                                           LimitCase{"design", 60, "制限時間60秒"},
                                           LimitCase{"five_minutes", 300, "制限時間300秒"}),
                         [](const ::testing::TestParamInfo<LimitCase>& test_info) { return test_info.param.name; });

// Beyond a minute a text typed to its end is followed by the next one on the
// same clock; within a minute (and without a next text) it ends the drill.
TEST_F(TimedDrill, ALongDrillGoesOnWithTheNextText) {
    // Above 60, the condition turn_page sets before it asks for another text.
    standing.limit_seconds = 120;
    set_text("ASDF");
    int pages = 0;
    // Counts how often the drill asks for a text, and gives the same four characters each time.
    const drills::NextText next = [&] {
        ++pages;
        return letter_text("JKL;");
    };
    io.type(0, "ASDF");
    // The keys go on past the limit, so the drill cannot end for want of typing. Those of second
    // 120 and later must not count.
    for (int s = 10; s < 200; s += 10) io.type(s, "JKL;");
    io.key(300, console::KEY_ESC);
    result = drills::run_timed_drill(text, standing, nullptr, next);
    EXPECT_TRUE(done());
    EXPECT_EQ(io.now(), 120) << "the drill ends at its limit, not with its first text";
    // The first text and the eleven of seconds 10 to 110 are each followed by a request for
    // another.
    EXPECT_GE(pages, 11);
    EXPECT_EQ(result.chars, 4 + 4 * 11) << "every text typed counts: the first and those of seconds 10 to 110";
    EXPECT_EQ(result.misses, 0);
    EXPECT_EQ(result.elapsed_seconds, 120);
    EXPECT_EQ(result.misses, 0);
}

// The limit stays at a minute, so turn_page returns before it calls `next`: the drill is over in
// second 0 and the counter stays at 0.
TEST_F(TimedDrill, AMinuteDrillEndsWithItsTextEvenWithANextOne) {
    set_text("ASDF");
    int pages = 0;
    const drills::NextText next = [&] {
        ++pages;
        return letter_text("JKL;");
    };
    io.type(0, "ASDF").key(99, console::KEY_ESC);
    result = drills::run_timed_drill(text, standing, nullptr, next);
    EXPECT_TRUE(done());
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(result.chars, 4);
}

// The configuration must be in place before run(). The X is missed before the clock starts and the
// Z on the S after it; both are counted and shown, and neither may write a bell byte.
TEST_F(TimedDrill, QuietRunShowsAMissWithoutTheBell) {
    platform::RunConfig config;
    config.quiet = true;
    io.set_config(config);
    set_text("ASDF");
    io.key(0, 'X').key(1, 'A').key(2, 'Z').key(3, console::KEY_ESC);
    run();
    EXPECT_EQ(result.misses, 2);
    EXPECT_FALSE(contains(screen(), "\x07"));
    EXPECT_TRUE(seen(screen()).shows(6, 50, "ミスタッチ  2回", COLOR_YELLOW, COLOR_BLACK));
}

// The counterpart of the quiet run: the same kind of miss under the fixture's own configuration
// writes exactly one bell.
TEST_F(TimedDrill, MissesRingTheBellUnlessQuiet) {
    set_text("ASDF");
    io.key(0, 'X').key(1, console::KEY_ESC);
    run();
    EXPECT_EQ(occurrences(screen(), "\x07"), 1u);
}

// All but the last character are typed in second 0 and the last in second 50, so the speed is 119
// / 50 * 60 = 142.8. The extra A at 51 must stay unread: a drill that read on after its text would
// consume it.
TEST_F(TimedDrill, CompletedTextEndsTheDrillAtOnce) {
    // Fixes the random draws before the text is made, so that its length and letters are the same
    // in every run.
    testing_support::ScriptedRandom draws({0});
    text = drills::make_random_text(catalogue::key_sets[0], 0.0);
    ASSERT_EQ(text.length, 119);
    const std::string letters = text_in_order(text);
    io.type(0, letters.substr(0, 118)).type(50, letters.substr(118)).key(51, 'A');
    run();
    EXPECT_EQ(io.keys_left(), 1u) << "no key is read after the last character";
    EXPECT_EQ(io.now(), 50);
    EXPECT_DOUBLE_EQ(result.speed, 119.0 / 50.0 * 60.0);
    EXPECT_EQ(result.elapsed_seconds, 50);
    EXPECT_TRUE(done());
    // The cyan speed written by accept_key must be followed directly by the green count of the
    // finished drill, with nothing drawn in between.
    EXPECT_TRUE(contains(screen(), color(COLOR_CYAN) + at(6, 25) + sj("入力速度142.8文字／分") + color(COLOR_GREEN) +
                                       at(2, 32) + sj("練習回数   1回")));
}

// With 0 seconds elapsed the speed is worked out as if one had passed, 4 / 1 * 60 = 240, which
// avoids a division by zero. The script holds no further key, since the drill ends with the F.
TEST_F(TimedDrill, TextDoneInTheSecondItStartedCountsOneSecond) {
    set_text("ASDF");
    io.type(0, "ASDF");
    run();
    EXPECT_EQ(result.speed, 240.0);
    EXPECT_EQ(result.elapsed_seconds, 0) << "practice time stays the clock's own difference";
    EXPECT_TRUE(contains(screen(), sj("入力速度240.0文字／分")));
}

// 150 characters in 60 seconds equal the best exactly. Only a higher speed is a new record, so the
// message must not appear.
TEST_F(TimedDrill, EqualSpeedIsNotCongratulated) {
    set_text(std::string(400, 'A'));
    standing.best_speed = 150.0;
    std::snprintf(standing.best_date, sizeof standing.best_date, "91/12/31");
    for (int s = 0; s < 50; ++s) io.type(s, "AAA");
    io.key(99, console::KEY_ESC);
    run();
    EXPECT_EQ(result.speed, 150.0);
    EXPECT_TRUE(done());
    EXPECT_TRUE(nothing_written_to_files());
    EXPECT_FALSE(contains(screen(), sj("おめでとう")));
}

// The same speed of 150 with no earlier best in the standing: there is nothing to beat, so no
// message. All keys come in second 0, and the speed is still taken over the full 60 seconds.
TEST_F(TimedDrill, FirstBestIsNotCongratulated) {
    set_text(std::string(400, 'A'));
    io.type(0, std::string(150, 'A')).key(99, console::KEY_ESC);
    run();
    EXPECT_EQ(result.speed, 150.0);
    EXPECT_TRUE(nothing_written_to_files()) << "the caller records the drill";
    EXPECT_FALSE(contains(screen(), sj("おめでとう")));
}

// A best of 149.9 is beaten by the smallest step the screen can show, one decimal.
TEST_F(TimedDrill, BetterBestIsCongratulated) {
    set_text(std::string(400, 'A'));
    standing.best_speed = 149.9;
    io.type(0, std::string(150, 'A')).key(99, console::KEY_ESC);
    run();
    EXPECT_EQ(result.speed, 150.0);
    EXPECT_TRUE(seen(screen()).shows(21, 21, "おめでとう，記録を更新しました", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(screen().ends_with(color(COLOR_WHITE) + at(24, 21) + BLANKED_HINT));
}

// Each key asked for, each miss and what was typed instead, letters upper-cased.
TEST_F(TimedDrill, TalliesTheKeysAskedAndMissed) {
    // A capital and a small letter, so the tally is checked for folding both the character asked
    // for and the key typed to upper case.
    set_text("As b");
    io.type(0, "adDs b").key(99, console::KEY_ESC);  // two misses on the S, each a D
    run();
    EXPECT_TRUE(done());
    EXPECT_EQ(result.chars, 4);
    EXPECT_EQ(result.misses, 2);
    EXPECT_EQ(result.keystrokes, 6);
    EXPECT_EQ(result.keys.asked['A'], 1u);
    // Asked once for each miss and once for the correct key: 2 + 1 = 3.
    EXPECT_EQ(result.keys.asked['S'], 3u);
    EXPECT_EQ(result.keys.missed['S'], 2u);
    EXPECT_EQ(result.keys.asked[' '], 1u);
    EXPECT_EQ(result.keys.asked['B'], 1u);
    // The misses 'd' and 'D' fall into one pair, S typed as D, with a count of 2.
    ASSERT_EQ(result.keys.confusions().size(), 1u);
    EXPECT_EQ(result.keys.confusions()[0].asked, 'S');
    EXPECT_EQ(result.keys.confusions()[0].typed, 'D');
    EXPECT_EQ(result.keys.confusions()[0].count, 2u);
}

// The driver: a text, the drill, the footer, and Return for another drill.
class DrillDriver : public TimedDrill {
protected:
    void drive(const catalogue::PracticeItem& item = *catalogue::find_item(21)) {
        // The host gets a copy of the standing, so a test has to set its best before it calls
        // drive().
        host.now = standing;
        drills::run_practice_item(item, host);
    }
    TestHost host;
};

TEST_F(DrillDriver, FooterAfterTheDrillWaitsForReturnOrEsc) {
    // The driver makes the text itself, so the draws are fixed before drive() and not in
    // set_text().
    testing_support::ScriptedRandom draws({0});
    io.key(3, console::KEY_ESC);  // leaves the drill
    io.key(4, 'x').key(4, ' ').key(5, console::KEY_ESC);  // ignored, then back to the menu
    drive();
    // Every scripted key was read and none beyond them: the x and the space were taken and ignored
    // at the footer, and the ESC ended the wait.
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);
    const std::string footer = color(COLOR_CYAN) + at(23, 21) + catalogue::again_or_back_items[0].label +
                               at(24, 21) + catalogue::again_or_back_items[1].label + at(1, 1);
    EXPECT_TRUE(screen().ends_with(footer));
    EXPECT_EQ(occurrences(screen(), "\x1b[2J"), 1u) << "one drill";
    ASSERT_EQ(host.results.size(), 1u) << "recorded once";
    EXPECT_EQ(host.results[0].end, drills::DrillEnd::BROKEN_OFF);
}

// Without a key set the text has no characters, and run_timed_drill returns before its typing
// loop. The single ESC in the script is therefore left for the footer; a drill that read it would
// run past the script's end.
TEST_F(DrillDriver, EmptyContentGivesNoDrillAndNoRecord) {
    io.key(1, console::KEY_ESC);  // at the footer
    // A copy, so that clearing the key set leaves the catalogue's item unchanged for other tests.
    catalogue::PracticeItem empty = *catalogue::find_item(21);
    empty.key_set = nullptr;
    drive(empty);
    EXPECT_EQ(seen(screen()).row_text(8), "") << "no text";
    // The host is still handed a result, one that was not started and has no seconds.
    ASSERT_EQ(host.results.size(), 1u);
    EXPECT_FALSE(host.results[0].started);
    EXPECT_EQ(host.results[0].end, drills::DrillEnd::BROKEN_OFF);
    EXPECT_EQ(host.results[0].elapsed_seconds, 0);
    EXPECT_EQ(io.reads_past_end(), 0);
    EXPECT_TRUE(seen(screen()).shows(24, 21, "メニューに戻るときはESCキーを押してください", COLOR_CYAN, COLOR_BLACK));
}

TEST_F(DrillDriver, ReturnAfterANewBestGivesTheLongerText) {
    testing_support::ScriptedRandom draws({0});
    standing.best_speed = 100.0;  // 4 lines, 160 characters
    // 130 characters of the 160 leave the text unfinished, so the limit ends the drill and the
    // speed is 130 * 60 / 60 = 130, above the best of 100.
    io.type(0, group_pattern(130));        // 130.0 at the limit
    io.key(61, console::KEY_RETURN);       // another drill
    io.key(62, console::KEY_ESC);          // leaves it at once
    io.key(63, console::KEY_ESC);          // back to the menu
    drive();
    ASSERT_EQ(host.results.size(), 2u);
    EXPECT_DOUBLE_EQ(host.results[0].speed, 130.0);
    // The second text has 5 lines of 40 (200 characters, ending on a key).
    const auto second = seen(screen().substr(screen().rfind("\x1b[2J")));
    // Row 12 is the fifth line from row 8, and column 79 the 40th cell, so this is position 199.
    // As 199 % 6 is 1, it holds a letter and not a space.
    EXPECT_EQ(second.text_at(12, 79, 2), "Ａ");
    EXPECT_EQ(second.row_text(13), "");
    EXPECT_EQ(occurrences(screen(), "\x1b[2J"), 2u);
    EXPECT_TRUE(contains(screen(), sj("最高入力速度130.0文字／分")));
    EXPECT_TRUE(contains(screen(), sj("練習回数   1回")));
}

}  // namespace
