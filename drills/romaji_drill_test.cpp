// The romaji drill as a scripted session on the fake clock.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.h"
#include "console/sjis_text.h"
#include "catalogue/content.h"
#include "catalogue/practice_items.h"
#include "drills/drill_runner.h"
#include "testing/drill_test_support.h"
#include "drills/romaji_drill.h"
#include "drills/drill_text.h"

namespace {

using namespace drills_test;
using console::COLOR_BLACK;
using console::COLOR_CYAN;
using console::COLOR_GREEN;
using console::COLOR_RED;
using console::COLOR_WHITE;
using console::COLOR_YELLOW;

// The kana code of a hiragana (UTF-8), by its place in the romaji table.
unsigned char code_of(std::string_view kana) {
    // The comparison is made on Shift-JIS bytes, because the kana table is matched in that
    // encoding. The code is the table index plus 1, so index 0 gives code 1 and 0 stays free for a
    // space entry.
    const std::string bytes = sj(kana);
    for (int i = 0; i < 71; ++i)
        if (bytes == catalogue::romaji_kana[i]) return static_cast<unsigned char>(i + 1);
    // A kana missing from the table marks the test as failed but does not stop it. The 0 returned
    // is the code of a space entry, so the text still gets built, with a blank in that kana's
    // place.
    ADD_FAILURE() << "no kana code for " << kana;
    return 0;
}

// A kana text from UTF-8, each character one entry; an ASCII blank is a space
// entry. As the generators make one: code, bytes and spellings from the table.
drills::DrillText kana_text_of(std::string_view text) {
    // The codes are collected first because the UTF-8 input has a different width for each kind of
    // character: one byte for a blank, three for a hiragana. The entries and the line count need
    // the number of characters, not of bytes.
    std::vector<unsigned char> codes;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            codes.push_back(0);
            ++i;
        } else {
            codes.push_back(code_of(text.substr(i, 3)));  // hiragana are 3 bytes in UTF-8
            i += 3;
        }
    }
    // A space entry keeps the spelling fields it was created with, as there is no table row for
    // code 0. Only its two display bytes are set.
    drills::DrillText kana;
    for (std::size_t e = 0; e < codes.size() && e < 400; ++e) {
        drills::TextEntry& entry = kana.entries[e];
        entry.code = codes[e];
        // A blank is drawn as two spaces so that it takes the same two columns as a kana. Entry e
        // then always stands at column 1 + 2 * (e % 40) of its row.
        const char* bytes = codes[e] == 0 ? "  " : catalogue::romaji_kana[codes[e] - 1];
        entry.display[0] = bytes[0];
        entry.display[1] = bytes[1];
        // The guard keeps code 0 away from the tables, where codes[e] - 1 would index before their
        // first element.
        if (codes[e] != 0) {
            entry.spelling = catalogue::romaji_spelling[codes[e] - 1];
            entry.alternative = catalogue::romaji_alternative[codes[e] - 1];
        }
    }
    kana.length = static_cast<std::int16_t>(codes.size());
    // Rounds up to whole rows of 40: 119 entries give 158 / 40 = 3 rows, and 200 give 239 / 40 =
    // 5. Short texts are raised to 3, so two kana also report 3 lines.
    const auto lines = static_cast<std::int16_t>((codes.size() + 39) / 40);
    kana.lines = lines < 3 ? 3 : lines;
    return kana;
}

std::string repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Fixture for the drill on a single kana text. A test sets the text, scripts keys by second on io,
// then calls run(), which plays the whole session before it returns. What the drill did is then
// read from result, and what it drew from screen(). The standing must be changed before run(),
// which passes it to the drill.
class RomajiDrill : public DrillFixture {
protected:
    void set_kana_text(std::string_view kana) { text = kana_text_of(kana); }
    void run() { result = drills::run_romaji_drill(text, standing); }
    drills::DrillText text;
    const std::string& screen() const { return io.output(); }
};

// ESC comes before any accepted key, so the screen still holds what the drill first drew, and し is
// asked for in its first spelling, si.
TEST_F(RomajiDrill, DrawsTheScreenOfTheLayout) {
    set_kana_text("しか");
    standing.best_speed = 95.0;
    std::strcpy(standing.best_date, "92/01/02");
    standing.practice_count = 2;
    io.key(1, console::KEY_ESC);
    run();
    // Looked for in the raw bytes and not on the final screen, because the message is wiped when
    // the drill ends. It is 25 columns wide, 3 for ESC and 22 for eleven double-byte characters,
    // which is why 25 blanks cover it exactly below.
    EXPECT_TRUE(contains(screen(), at(24, 21) + sj("ESCキーを押すと中断します")));
    const auto shown = seen(screen());
    EXPECT_TRUE(shown.shows(1, 25, "ノルペリクスエバンデル", console::COLOR_MAGENTA, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(2, 29, "練習回数   2回", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(3, 29, "ローマ字＝ｓｉ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(5, 2, "制限時間60秒", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(5, 39, "最高入力速度 95.0文字／分", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(5, 66, "達成日 92/01/02", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(8, 1, "しか", COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(24, 21, std::string(25, ' '), COLOR_WHITE, COLOR_BLACK));
    // The wipe of the message must be the very last output, with the colour already set back to
    // white.
    EXPECT_TRUE(screen().ends_with(color(COLOR_WHITE) + at(24, 21) + std::string(25, ' ')));
}

// The expected bytes have no line break or cursor move after the 40th kana: 40 entries of two
// columns fill the 80-column row, and the terminal wraps by itself.
TEST_F(RomajiDrill, ShowKanaTextWritesTwoBytesPerEntryInLineOrder) {
    set_kana_text(repeat("あ", 40) + "い う");
    const std::string out = bytes_of([&] { drills::show_kana_text(text); });
    EXPECT_EQ(out, sj(repeat("あ", 40) + "い") + "  " + sj("う"));
}

// Spellings accepted for one kana, with the keystrokes and misses they count.
// The text is done in its first second, which counts as one second, so each
// keystroke is 60.0 per minute.
struct SpellingCase {
    // Becomes the last part of the generated test's name, so it must be unique among the cases and
    // made of letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* kana;
    const char* typed;
    // Accepted keys only. The test adds the misses to it when it checks result.keystrokes, which
    // counts both.
    int keystrokes;
    int misses;
};

// Deriving from RomajiDrill gives each case the same fixture, and WithParamInterface adds
// GetParam().
class RomajiSpelling : public RomajiDrill, public ::testing::WithParamInterface<SpellingCase> {};

TEST_P(RomajiSpelling, CompletesTheText) {
    const SpellingCase& c = GetParam();
    set_kana_text(c.kana);
    // The ESC at second 99 lies past the 60-second limit, so a drill that runs as expected ends
    // without reading it.
    io.type(0, c.typed).key(99, console::KEY_ESC);
    run();
    EXPECT_TRUE(done()) << "the text was completed";
    EXPECT_EQ(result.misses, c.misses);
    EXPECT_EQ(result.keystrokes, c.keystrokes + c.misses) << "every judged key";
    char keystrokes[32];
    // The speed on the screen leaves misses out, unlike result.keystrokes. For か typed "aka",
    // result.keystrokes is 3 but the screen shows 2 * 60 = 120.0. The width of 5 pads a lone n to
    // " 60.0", as the drill prints it.
    std::snprintf(keystrokes, sizeof keystrokes, "%5.1f", c.keystrokes * 60.0);
    EXPECT_TRUE(contains(screen(), sj("打鍵数") + keystrokes)) << "keystrokes " << c.keystrokes;
    // One bell for each miss and none for an accepted key, also where a key turns to another
    // spelling.
    EXPECT_EQ(occurrences(screen(), "\a"), static_cast<std::size_t>(c.misses));
}

// The cases with ん show when a single n is enough. At the end of the text it completes ん at once.
// Before a blank or a consonant the next key closes it and also counts for its own entry, so "n
// ka" is four accepted keys. Before あ it is not enough: in "nana" the first a is a miss, the
// second n makes nn, and the last a types あ.
INSTANTIATE_TEST_SUITE_P(
    Cases, RomajiSpelling,
    ::testing::Values(SpellingCase{"ShiAsSi", "し", "si", 2, 0}, SpellingCase{"ShiAsShi", "し", "shi", 3, 0},
                      SpellingCase{"ChiAsTi", "ち", "ti", 2, 0}, SpellingCase{"ChiAsChi", "ち", "chi", 3, 0},
                      SpellingCase{"ChiAsCi", "ち", "ci", 2, 0}, SpellingCase{"TsuAsTsu", "つ", "tsu", 3, 0},
                      SpellingCase{"RaAsLa", "ら", "la", 2, 0}, SpellingCase{"FuAsFu", "ふ", "fu", 2, 0},
                      SpellingCase{"SingleNEndsTheText", "ん", "n", 1, 0},
                      SpellingCase{"SingleNBeforeASpace", "ん か", "n ka", 4, 0}, SpellingCase{"WoAsWo", "を", "wo", 2, 0},
                      SpellingCase{"KaUpperCase", "か", "KA", 2, 0}, SpellingCase{"KaHasNoAlternative", "か", "aka", 2, 1},
                      SpellingCase{"KaAfterLa", "らか", "laaka", 4, 1}, SpellingCase{"SpaceEntry", "か か", "ka ka", 5, 0},
                      SpellingCase{"LetterForSpace", "か か", "kax ka", 5, 1},
                      SpellingCase{"KanaLockKeys", "か", "\xC9\xC1", 2, 0},  // ﾉ is the K key, ﾁ the A key
                      SpellingCase{"KaAsCa", "か", "ca", 2, 0}, SpellingCase{"KuAsQu", "く", "qu", 2, 0},
                      SpellingCase{"UAsWhu", "う", "whu", 3, 0}, SpellingCase{"NAsXn", "ん", "xn", 2, 0},
                      SpellingCase{"SingleNBeforeAConsonant", "さんぽ", "sanpo", 5, 0},
                      SpellingCase{"SingleNBeforeAVowelIsAMiss", "んあ", "nana", 3, 1}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// The prompt's letters start at column 39, after the ten columns of its label at 29, and take two
// columns each. With sh typed they stand at 39 and 41, and the i still asked for at 43.
TEST_F(RomajiDrill, FollowingTheAlternativeRedrawsThePrompt) {
    set_kana_text("しか");
    io.type(0, "sh").type(1, "i").key(2, console::KEY_ESC);
    run();
    const std::string out = screen();
    const std::size_t after_h = out.find(at(6, 2));  // the first tick, after "sh"
    ASSERT_NE(after_h, std::string::npos);
    // Cutting the output before the first clock refresh gives the screen as it was in second 0,
    // with し half typed. The cursor must be back on the kana after the prompt was redrawn.
    const auto during = seen(out.substr(0, after_h));
    EXPECT_TRUE(during.shows(3, 39, "ｓｈ", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(during.shows(3, 43, "ｉ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_EQ(during.cursor_row(), 8);
    EXPECT_EQ(during.cursor_col(), 1);
    // "i" completes "し"; "か" is asked for, four blanks over the "i" left over.
    const auto after = seen(during_drill(out));
    EXPECT_TRUE(after.shows(8, 1, "し", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(after.shows(3, 39, "ｋａ    ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_EQ(after.cursor_row(), 8);
    EXPECT_EQ(after.cursor_col(), 3);
    // Byte for byte: the entry turns green at the typing place, then the next
    // prompt and the second's refresh, each between a save and a restore.
    const std::string save = "\x1b[s", restore = "\x1b[u";
    // The expected bytes for the underlined green are taken from the console function itself, so
    // the test does not depend on how that attribute is encoded.
    const std::string underlined = bytes_of([] { console::set_underline_color(COLOR_GREEN); });
    EXPECT_TRUE(contains(out, restore + underlined + sj("し") + save + color(COLOR_WHITE) + at(3, 39) + sj("ｋａ") +
                                  "    " + restore));
    // The tick to second 1 is handled before the i of that second. Two accepted keys in one second
    // make 120.0, while the kana speed is still 0.0 because し is not complete.
    EXPECT_TRUE(contains(out, save + color(COLOR_CYAN) + at(6, 2) + sj("経過時間 1秒") + at(6, 17) +
                                  sj("打鍵数120.0回／分") + at(6, 43) + sj("入力速度  0.0文字／分") + restore));
}

// Following another spelling lasts for one entry only. After ら typed as la, か is asked for from
// the start of ka, so the x is a miss on k, and the a after it stays white.
TEST_F(RomajiDrill, EntryAfterAnAlternativeIsAskedInItsPrimarySpelling) {
    set_kana_text("らか");
    io.type(0, "la").type(1, "x").key(2, console::KEY_ESC);
    run();
    const auto shown = seen(screen());
    EXPECT_TRUE(shown.shows(8, 1, "ら", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(shown.shows(8, 3, "か", COLOR_RED, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(3, 39, "ｋ", COLOR_RED, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(3, 41, "ａ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(6, 66, "ミスタッチ  1回", COLOR_YELLOW, COLOR_BLACK));
    EXPECT_EQ(shown.bells(), 1);
}

TEST_F(RomajiDrill, MissOnASpaceShowsRedBlocksInTheTextAndThePrompt) {
    set_kana_text("か か");
    io.type(0, "ka").key(1, console::KEY_ESC);
    run();
    // The label starts at column 29, hence the 28 blanks before it. Nothing follows it because the
    // entry asked for is a space.
    EXPECT_EQ(seen(screen()).row_text(3), "                            ローマ字＝") << "the space's prompt is blank";

    // A second session in the same test gets its own scripted console. From here the drill reads
    // its keys from `again` and writes to it, so the output must be taken from there and not from
    // screen().
    testing_support::TestIo again;
    set_kana_text("か か");
    again.type(0, "ka").type(1, "x").key(2, console::KEY_ESC);
    run();
    const auto shown = seen(again.output());
    // A blank has no strokes to colour, so the miss is shown by the background: black on red
    // instead of the red on black used for a kana.
    EXPECT_TRUE(shown.shows(8, 3, "  ", COLOR_BLACK, COLOR_RED));
    EXPECT_TRUE(shown.shows(3, 39, "  ", COLOR_BLACK, COLOR_RED));
}

TEST_F(RomajiDrill, MissInTheMiddleOfASpellingShowsTheLetterAskedFor) {
    set_kana_text("しか");
    io.type(0, "sh").type(1, "x").key(2, console::KEY_ESC);
    run();
    const auto shown = seen(screen());
    EXPECT_TRUE(shown.shows(3, 39, "ｓｈ", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(shown.shows(3, 43, "ｉ", COLOR_RED, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(8, 1, "し", COLOR_RED, COLOR_BLACK));
    // Byte for byte: the entry and the letter asked for in red, then the count.
    EXPECT_TRUE(contains(screen(), "\x1b[s\a" + color(COLOR_RED) + sj("し") + at(3, 43) + sj("ｉ") +
                                       color(COLOR_YELLOW) + at(6, 66) + sj("ミスタッチ  1回") + "\x1b[u"));
}

TEST_F(RomajiDrill, LimitShowsBothSpeedsAndRecordsTheKanaSpeed) {
    // 90 "か" (2 keystrokes each) and 10 "し" typed "shi" (3 each): 210 keystrokes, 100 kana.
    set_kana_text(repeat("か", 90) + repeat("し", 10) + repeat("か", 20));
    // Three か a second for 30 seconds make the 90, and the ten し follow at second 30. The last 20
    // か are left untyped on purpose: with text remaining, only the clock can end the drill.
    for (int s = 0; s < 30; ++s) io.type(s, "kakaka");
    io.type(30, repeat("shi", 10)).key(99, console::KEY_ESC);
    run();
    // The fake clock stands at the limit, so the ESC scripted for second 99 was not read.
    EXPECT_EQ(io.now(), 60);
    // 100 kana in 60 seconds. The three-key spelling of し raises the keystroke speed to 210.0 but
    // not this one.
    EXPECT_EQ(result.speed, 100.0);
    EXPECT_EQ(result.chars, 100);
    EXPECT_EQ(result.elapsed_seconds, 60);
    EXPECT_TRUE(done());
    const auto shown = seen(screen());
    EXPECT_TRUE(shown.shows(6, 2, "経過時間60秒", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(6, 17, "打鍵数210.0回／分", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(6, 43, "入力速度100.0文字／分", COLOR_CYAN, COLOR_BLACK));
    // A drill that reaches its limit shows the practice count, while one broken off by ESC without
    // an earlier count shows none (EscLaterAddsTheElapsedSecondsOnly).
    EXPECT_TRUE(shown.shows(2, 29, "練習回数   1回", COLOR_GREEN, COLOR_BLACK));
}

TEST_F(RomajiDrill, CompletedTextEndsTheDrillAtOnce) {
    set_kana_text(repeat("か", 119));
    // All but the last kana are typed in second 0 and the last at second 50, so the elapsed time
    // is 50. That gives 119 / 50 * 60 = 142.8 kana and 238 / 50 * 60 = 285.6 keystrokes per
    // minute.
    io.type(0, repeat("ka", 118)).type(50, "ka").key(51, 'k');
    run();
    // The k of second 51 is still in the queue, which shows that the drill returned on the last
    // kana without waiting for another key.
    EXPECT_EQ(io.keys_left(), 1u);
    EXPECT_DOUBLE_EQ(result.speed, 119.0 / 50.0 * 60.0);
    EXPECT_EQ(result.elapsed_seconds, 50);
    EXPECT_TRUE(contains(screen(), color(COLOR_CYAN) + at(6, 17) + sj("打鍵数285.6回／分") + at(6, 43) +
                                       sj("入力速度142.8文字／分")));
}

TEST_F(RomajiDrill, EscBeforeTheFirstAcceptedKeyChangesNothing) {
    set_kana_text("かか");
    // The a is a miss, as か begins with k or c. A miss does not start the clock, so nine seconds
    // later the elapsed time is still 0 and no time line has been drawn.
    io.type(0, "a").key(9, console::KEY_ESC);
    run();
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.end, drills::DrillEnd::BROKEN_OFF);
    EXPECT_EQ(result.elapsed_seconds, 0);
    EXPECT_FALSE(contains(screen(), sj("経過時間")));
    EXPECT_TRUE(nothing_written_to_files());
}

TEST_F(RomajiDrill, EscLaterAddsTheElapsedSecondsOnly) {
    set_kana_text("かか");
    // The accepted k starts the clock at second 0 even though its kana is never completed, so ESC
    // at second 20 reports 20 seconds.
    io.type(0, "k").key(20, console::KEY_ESC);
    run();
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.end, drills::DrillEnd::BROKEN_OFF);
    EXPECT_EQ(result.elapsed_seconds, 20);
    EXPECT_FALSE(contains(screen(), sj("練習回数")));
    EXPECT_TRUE(nothing_written_to_files());
}

TEST_F(RomajiDrill, BestOverAnEarlierBestIsCongratulated) {
    set_kana_text(repeat("か", 200));
    standing.best_speed = 99.0;
    // 100 of the 200 kana are typed in second 0 and the rest left, so the drill runs to the
    // 60-second limit. The speed is then exactly 100.0, just over the best of 99.0.
    io.type(0, repeat("ka", 100)).key(99, console::KEY_ESC);
    run();
    EXPECT_EQ(result.speed, 100.0);
    EXPECT_TRUE(seen(screen()).shows(21, 21, "おめでとう，記録を更新しました", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(nothing_written_to_files()) << "the caller records the drill";
}

// The letter asked for is the next one of the spelling being followed.
TEST_F(RomajiDrill, TalliesTheLettersOfTheSpellingFollowed) {
    set_kana_text("しか");
    // Six keys, one of them a miss. The h typed where si wanted its i turns to shi, and is tallied
    // as an asked H, not as a missed I.
    io.type(0, "shxika").key(99, console::KEY_ESC);  // "shi", then an x where the alternative wants its i
    run();
    EXPECT_TRUE(done());
    EXPECT_EQ(result.keys.asked['S'], 1u);
    EXPECT_EQ(result.keys.asked['H'], 1u);
    // Asked counts misses as well as hits: once for the x typed in place of i, and once for the i
    // itself. The tallies are indexed by the upper-case letter.
    EXPECT_EQ(result.keys.asked['I'], 2u);
    EXPECT_EQ(result.keys.missed['I'], 1u);
    ASSERT_EQ(result.keys.confusions().size(), 1u);
    EXPECT_EQ(result.keys.confusions()[0].asked, 'I');
    EXPECT_EQ(result.keys.confusions()[0].typed, 'X');
}

TEST_F(RomajiDrill, TurningToAnInputMethodSpellingRedrawsThePrompt) {
    set_kana_text("かし");
    // The c is no letter of ka, but it begins the accepted spelling ca, so the prompt is rewritten
    // with c as typed and a as next. The cursor stays on か, which is not yet complete.
    io.type(0, "c").key(2, console::KEY_ESC);
    run();
    const auto shown = seen(during_drill(screen()));
    EXPECT_TRUE(shown.shows(3, 39, "ｃ", COLOR_GREEN, COLOR_BLACK, true)) << "after c on か the prompt shows ca";
    EXPECT_TRUE(shown.shows(3, 41, "ａ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_EQ(shown.cursor_row(), 8);
    EXPECT_EQ(shown.cursor_col(), 1);
}

// ん typed as a single n stays open until the next key: a consonant of the
// next kana closes it, counts it, and is that kana's first letter.
TEST_F(RomajiDrill, SingleNIsClosedByTheNextKanasFirstLetter) {
    set_kana_text("さんぽ");
    io.type(0, "san").type(1, "x").type(2, "p").key(3, console::KEY_ESC);
    run();
    const std::string out = screen();
    // The x is the first miss of the session, so the first bell marks where it was judged. The
    // output before it shows ん open, and the output up to the next clock refresh shows the miss.
    const std::size_t at_x = out.find("\a");
    ASSERT_NE(at_x, std::string::npos);
    const auto open = seen(out.substr(0, at_x));
    EXPECT_TRUE(open.shows(8, 1, "さ", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(open.shows(8, 3, "ん", COLOR_WHITE, COLOR_BLACK)) << "not yet typed";
    EXPECT_TRUE(open.shows(3, 39, "ｎ", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(open.shows(3, 41, "ｎ", COLOR_WHITE, COLOR_BLACK)) << "the prompt shows nn";
    EXPECT_EQ(open.cursor_col(), 3);
    // A letter that neither continues ん nor begins ぽ is a miss on the second n.
    const auto missed = seen(out.substr(0, out.find(at(6, 2), at_x)));
    EXPECT_TRUE(missed.shows(3, 41, "ｎ", COLOR_RED, COLOR_BLACK));
    EXPECT_TRUE(missed.shows(8, 3, "ん", COLOR_RED, COLOR_BLACK));
    // p closes ん; ぽ is asked for with its p typed.
    const auto closed = seen(during_drill(out));
    EXPECT_TRUE(closed.shows(8, 3, "ん", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(closed.shows(3, 39, "ｐ", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(closed.shows(3, 41, "ｏ    ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_EQ(closed.cursor_row(), 8);
    EXPECT_EQ(closed.cursor_col(), 5);
    EXPECT_FALSE(done());
    // さ and ん. The p that closed ん has only begun ぽ, which does not count yet.
    EXPECT_EQ(result.chars, 2) << "ん counted when it closed";
    EXPECT_EQ(result.misses, 1);
    // The keys s, a, n, x and p: the miss is included.
    EXPECT_EQ(result.keystrokes, 5);
    EXPECT_EQ(result.keys.asked['N'], 2u) << "the single n and the miss on the second n";
    EXPECT_EQ(result.keys.missed['N'], 1u);
    EXPECT_EQ(result.keys.asked['P'], 1u);
    ASSERT_EQ(result.keys.confusions().size(), 1u);
    EXPECT_EQ(result.keys.confusions()[0].asked, 'N');
    EXPECT_EQ(result.keys.confusions()[0].typed, 'X');
}

TEST_F(RomajiDrill, DriverRunsTheRomajiEngineOnAKanaText) {
    testing_support::ScriptedRandom draws({0});  // every kana "あ"
    // The first ESC breaks off the drill and the second is read after it. The check below that no
    // key is left proves that both were taken.
    io.key(2, console::KEY_ESC).key(3, console::KEY_ESC);
    TestHost host;
    drills::run_practice_item(*catalogue::find_item(41), host);
    // 119 entries: two full lines, and 39 on the third.
    EXPECT_EQ(seen(screen()).text_at(10, 77, 2), "あ");
    EXPECT_EQ(seen(screen()).text_at(10, 79, 2), "  ");
    EXPECT_EQ(seen(screen()).row_text(11), "");
    EXPECT_TRUE(seen(screen()).shows(3, 29, "ローマ字＝ａ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(host.results.size(), 1u);
}

TEST_F(RomajiDrill, EachAcceptedLetterIsTimedAgainstTheLetterBeforeIt) {
    set_kana_text("かし");
    // The times run from one accepted key to the next, and a miss does not restart them: h at 700
    // is measured from s at 400, not from the x at 500, which gives 300.
    io.key_at_ms(0, 'k').key_at_ms(250, 'a').key_at_ms(400, 's').key_at_ms(500, 'x').key_at_ms(700, 'h').key_at_ms(
        800, 'i');
    run();
    ASSERT_TRUE(done());
    const drills::KeyTiming& t = result.keys.timing;
    EXPECT_EQ(t.keys()['A'].ms, 250u);
    EXPECT_EQ(t.keys()['H'].ms, 300u) << "the turn to the other spelling is timed as its letter";
    EXPECT_EQ(t.keys()['I'].ms, 100u);
    const auto pair_of = [&](char a, char b) {
        for (const drills::PairCount& p : t.pairs())
            if (p.first == a && p.second == b) return p;
        // An all-zero pair stands for one that was not recorded, so a missing pair fails the
        // expectation by its count.
        return drills::PairCount{0, 0, 0, 0, 0};
    };
    EXPECT_EQ(pair_of('K', 'A').presses, 1u);
    // The x came after s, while the prompt still asked for the i of si. The miss therefore belongs
    // to the pair S-I, although the h typed next makes S-H the pair that was pressed.
    EXPECT_EQ(pair_of('S', 'I').misses, 1u) << "the miss while i was asked";
    EXPECT_EQ(pair_of('S', 'H').presses, 1u);
}

// ---- Japanese texts in pages ----

class KanaDrill : public DrillFixture {
protected:
    // Pages of Shift-JIS text made from UTF-8 pairs of (reading, shown).
    void set_pages(std::vector<std::pair<std::string, std::string>> utf8) {
        storage.clear();
        // The converted strings are kept in the fixture because a KanaPage holds only views, and
        // the drill needs the bytes until it returns.
        for (const auto& [reading, shown] : utf8) storage.emplace_back(sj(reading), sj(shown));
        pages.clear();
        // The views are made in a second pass, after storage has its final size. Made in the first
        // loop, they could be left dangling when storage grows and moves its strings.
        for (const auto& [reading, shown] : storage) pages.push_back(drills::KanaPage{reading, shown});
    }
    void run(const char* heading = nullptr) { result = drills::run_kana_drill(pages, standing, heading); }
    const std::string& screen() const { return io.output(); }
    std::vector<std::pair<std::string, std::string>> storage;
    std::vector<drills::KanaPage> pages;
};

TEST_F(KanaDrill, TypesAJapaneseTextInTheInputMethodsSpellings) {
    set_pages({{"きょうは がっこう、コーヒー！", ""}});
    // っ is typed alone as xtu here, and katakana are typed as their hiragana. The blank, comma,
    // two hyphens and exclamation mark are one key each, which brings the total to 23.
    io.type(0, "kyouha gaxtukou,ko-hi-!");
    run();
    EXPECT_TRUE(done());
    EXPECT_EQ(result.misses, 0);
    EXPECT_EQ(result.chars, 15) << "every kana, sign and blank one character";
    EXPECT_EQ(result.keystrokes, 23);
    const auto shown = seen(screen());
    EXPECT_TRUE(shown.shows(8, 1, "きょうは", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(shown.shows(8, 21, "コーヒー！", COLOR_GREEN, COLOR_BLACK, true));
    // 15 characters finished within the first second, which counts as a whole one: 15 * 60 =
    // 900.0.
    EXPECT_TRUE(contains(screen(), sj("入力速度900.0文字／分")));
}

TEST_F(KanaDrill, ShowsTheHeadingTheShownLineTheReadingAndThePromptOfTheSpellingFollowed) {
    set_pages({{"きょうは あめです", "今日は雨です"}});
    io.type(0, "kyo").key(2, console::KEY_ESC);
    run("かな単語練習"_sj);
    // Cuts the output just before the prompt is redrawn for the first time. The search starts 12
    // bytes after the label's beginning to get past the label itself, and stops at the next move
    // to the prompt's column.
    const auto before = seen(screen().substr(0, screen().find(at(3, 39) , screen().find(sj("ローマ字＝")) + 12)));
    EXPECT_TRUE(before.shows(3, 29, "ローマ字＝ｋｙｏ", COLOR_WHITE, COLOR_BLACK)) << "the pair first";
    const auto shown = seen(during_drill(screen()));
    EXPECT_TRUE(shown.shows(3, 5, "かな単語練習", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(8, 1, "今日は雨です", COLOR_CYAN, COLOR_BLACK));
    // The shown line takes row 8, so the reading moves down to row 9. Had the page no shown line,
    // it would start on row 8.
    EXPECT_TRUE(shown.shows(9, 1, "きょ", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(shown.shows(9, 5, "うは", COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(3, 39, "ｕ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_EQ(shown.cursor_row(), 9);
    EXPECT_EQ(shown.cursor_col(), 5);
    EXPECT_FALSE(done());
    // きょ is asked for and completed as one unit, but counts as the two characters it is written
    // with.
    EXPECT_EQ(result.chars, 2);
}

TEST_F(KanaDrill, TheNextPageReplacesADoneOneOnTheSameClock) {
    set_pages({{"いっしょに", "一緒に"}, {"ん", ""}, {"ちゃ", ""}});
    // The small っ is typed by doubling the s of しょ. The characters of the three pages add up to 5
    // + 1 + 2 = 8, and the clock runs on to second 3, so the last speed is 8 / 3 * 60 = 160.0.
    io.type(0, "issho").type(1, "ni").type(2, "m").type(2, "n").type(3, "cha");
    run();
    EXPECT_TRUE(done());
    EXPECT_EQ(result.misses, 1) << "m is no spelling of ん at the end";
    EXPECT_EQ(result.chars, 8);
    const auto shown = seen(screen());
    // The first page has a shown line and its reading on row 9; the later pages have none and use
    // row 8. Drawing a page must therefore also clear rows that it does not use itself.
    EXPECT_EQ(shown.row_text(9), "") << "the first page's reading is gone";
    EXPECT_TRUE(shown.shows(8, 1, "ちゃ", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_TRUE(contains(screen(), sj("入力速度160.0文字／分"))) << "8 characters in 3 seconds";
}

// ASCII in a reading stands in its full-width form, two columns as a kana,
// and is typed as its key; a wrong key is one miss.
TEST_F(KanaDrill, DigitsLettersAndSignsOfAReadingAreShownWideAndTypedAsTheirKeys) {
    set_pages({{"2024ねんのＡ4+c", "2024年のＡ4+c"}});
    // Letters are accepted in either case: a for the full-width capital, and C for the small c.
    // The nn is ん in full, and the n after it begins の.
    io.type(0, "2024nennnoa3").type(1, "4+C");
    run();
    EXPECT_TRUE(done());
    EXPECT_EQ(result.misses, 1) << "the 3 for the 4";
    EXPECT_EQ(result.chars, 11);
    const auto shown = seen(screen());
    EXPECT_TRUE(shown.shows(8, 1, "2024年のＡ4+c", COLOR_CYAN, COLOR_BLACK)) << "the shown line as written";
    EXPECT_TRUE(shown.shows(9, 1, "２０２４ねんのＡ４＋ｃ", COLOR_GREEN, COLOR_BLACK, true));
    EXPECT_EQ(result.keys.asked['4'], 3u) << "two 4s and the 3 typed for one";
    EXPECT_EQ(result.keys.missed['4'], 1u);
}

// A drill of numbered pages shows at the right end of row 7 which page is
// typed, counted from the first the drill is given.
TEST_F(KanaDrill, NumberedPagesShowWhichIsTyped) {
    set_pages({{"あ", ""}, {"い", "井"}, {"う", ""}});
    io.type(0, "a").type(1, "i").key(2, console::KEY_ESC);
    // With first 7, the pages are numbered 8, 9 and 10 of 12. The number is set flush with column
    // 80, so four characters start at column 77 and the five of "10/12" at 76.
    result = drills::run_kana_drill(pages, standing, nullptr, drills::PageNumbers{7, 12});
    const std::string out = screen();
    EXPECT_TRUE(contains(out, color(COLOR_CYAN) + at(7, 77) + "8/12"));
    EXPECT_TRUE(contains(out, color(COLOR_CYAN) + at(7, 77) + "9/12"));
    const auto shown = seen(during_drill(out));
    EXPECT_TRUE(shown.shows(7, 76, "10/12", COLOR_CYAN, COLOR_BLACK));
    // The page number is written before the reading is drawn. The cursor must end on the reading,
    // not behind the number.
    EXPECT_EQ(shown.cursor_row(), 8) << "the cursor on the reading";
    EXPECT_EQ(shown.cursor_col(), 1);
}

TEST_F(KanaDrill, PagesWithoutNumbersShowNone) {
    set_pages({{"あ", ""}, {"い", ""}});
    io.type(0, "ai");
    run();
    EXPECT_EQ(seen(screen()).row_text(7), "");
}

// A page that ends on ん ends at its single n; a typist of nn or n' types the
// rest on the next page, where it is that ん's key, neither a miss nor a
// letter of the next page's first kana.
TEST_F(KanaDrill, TheSecondKeyOfANClosedAtAPagesEndIsTheNsOwn) {
    set_pages({{"ほん", ""}, {"かん", ""}, {"なに", ""}, {"ごはん", ""}, {"なか", ""}});
    // Each key after hon and kan belongs to the ん of the page before. In "nnaka" the first n ends
    // the ん of ごはん and the second begins な, so both readings of an n on a new page are covered.
    io.type(0, "hon").type(1, "n").type(2, "kan").type(3, "'").type(4, "nani").type(5, "gohan").type(6, "nnaka");
    run();
    EXPECT_TRUE(done());
    EXPECT_EQ(result.misses, 0);
    EXPECT_EQ(result.chars, 11);
    EXPECT_EQ(result.keystrokes, 22) << "the second n and the ' are keys typed, and accepted";
    EXPECT_EQ(occurrences(screen(), "\a"), 0u) << "no bell";
    // One each in hon, the n after it, kan and gohan, and two each in nani and nnaka.
    EXPECT_EQ(result.keys.asked['N'], 8u);
    EXPECT_EQ(result.keys.asked['\''], 1u);
    EXPECT_EQ(result.keys.missed['N'], 0u);
}

TEST_F(KanaDrill, TheSecondNOfAPagesLastNLeavesTheNextPromptUntyped) {
    set_pages({{"ほん", ""}, {"かな", ""}});
    io.type(0, "hon").type(1, "n").key(2, console::KEY_ESC);
    run();
    // The extra n is taken without a trace on the new page: no letter of ka is marked as typed and
    // the cursor does not move. It still counts as the fourth keystroke.
    const auto shown = seen(during_drill(screen()));
    EXPECT_TRUE(shown.shows(3, 39, "ｋａ", COLOR_WHITE, COLOR_BLACK)) << "nothing of か typed";
    EXPECT_TRUE(shown.shows(8, 1, "かな", COLOR_WHITE, COLOR_BLACK));
    EXPECT_EQ(shown.cursor_row(), 8);
    EXPECT_EQ(shown.cursor_col(), 1);
    EXPECT_EQ(result.misses, 0);
    EXPECT_EQ(result.keystrokes, 4);
}

TEST_F(KanaDrill, AKeyThatMayBeTheNsOrTheNextKanasShowsWhatIsTyped) {
    set_pages({{"ほん", ""}, {"なに", ""}});
    // Of the two n after hon, one goes to the ん of the page before and one to な. The prompt must
    // then show a single typed n with a still to come, not two.
    io.type(0, "hon").type(1, "n").type(2, "n").key(3, console::KEY_ESC);
    run();
    const auto shown = seen(during_drill(screen()));
    EXPECT_TRUE(shown.shows(3, 39, "ｎ", COLOR_GREEN, COLOR_BLACK, true)) << "the n of な, typed once";
    EXPECT_TRUE(shown.shows(3, 41, "ａ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_EQ(result.misses, 0);
}

TEST_F(KanaDrill, AWordThatDoesNotFitAtARowsEndStartsTheNextRowItsRestNotTyped) {
    // Words of six kana: five and their blanks take 35 columns of a row; the
    // sixth starts the next row, the five cells left blank and never asked for.
    std::string reading, keys;
    for (int w = 0; w < 30; ++w) {
        reading += w > 0 ? " あいうえおか" : "あいうえおか";
        keys += w > 0 ? " aiueoka" : "aiueoka";
    }
    set_pages({{reading, ""}});
    // The blanks in the keys are the ones between words, and one of them is also typed at each
    // row's end. None is typed for the cells left empty by the layout, so a drill that asked for
    // those would report misses.
    io.type(0, keys.substr(0, 1)).type(1, keys.substr(1));
    run();
    EXPECT_TRUE(done());
    EXPECT_EQ(result.misses, 0) << "no blank asked for at a row's end";
    EXPECT_EQ(result.chars, 30 * 6 + 29) << "every kana and every blank between words";
    const auto shown = seen(screen());
    // A word and its blank take 7 cells, or 14 columns, so the words start at columns 1, 15, 29,
    // 43 and 57. Thirty words at five to a row fill rows 8 to 13, with columns 71 to 80 empty.
    for (int row = 8; row < 14; ++row)
        for (int w = 0; w < 5; ++w) {
            EXPECT_TRUE(shown.shows(row, 1 + 14 * w, "あいうえおか", COLOR_GREEN, COLOR_BLACK, true))
                << "row " << row << " word " << w;
        }
    for (int row = 8; row < 14; ++row) EXPECT_EQ(shown.text_at(row, 71, 10), std::string(10, ' ')) << row;
    EXPECT_EQ(shown.row_text(14), "");
}

// The blank after a row's last word: its cell is where the cursor waits, and
// the prompt shows a sign for it, so the typist sees that the space bar is
// asked there before the next row. Going straight on to the next word is one
// miss, shown in red on the prompt.
TEST_F(KanaDrill, TheBlankAtARowsEndIsShownOnThePromptAndTheCursorWaitsOnIt) {
    std::string reading, keys;
    for (int w = 0; w < 7; ++w) {
        reading += w > 0 ? " あいうえおか" : "あいうえおか";
        keys += w > 0 ? " aiueoka" : "aiueoka";
    }
    set_pages({{reading, ""}});
    // Counted in keys, not kana: a word is 7 letters, and 8 with its blank. Five words without the
    // last blank are 39 keys, so typing stops with that blank asked for.
    const std::size_t row_end = 5 * 8 - 1;  // after the fifth word: the blank its row ends with
    io.type(0, keys.substr(0, row_end)).key(2, console::KEY_ESC);
    run("かな単語練習"_sj);
    const auto waiting = seen(during_drill(screen()));
    EXPECT_TRUE(waiting.shows(3, 29, "ローマ字＝空白", COLOR_WHITE, COLOR_BLACK)) << waiting.dump();
    EXPECT_EQ(waiting.cursor_row(), 8) << "on the blank cell after the fifth word";
    // Five words of 7 cells put the blank in the 35th cell, which is index 34 and so column 69.
    EXPECT_EQ(waiting.cursor_col(), 2 * 34 + 1);

    testing_support::TestIo again;
    // The a is judged against the blank and is the one miss. The keys then go on from row_end,
    // which is the blank itself, so the rest of the text is typed in full.
    again.type(0, keys.substr(0, row_end)).type(1, "a").type(1, keys.substr(row_end)).key(99, console::KEY_ESC);
    result = drills::run_kana_drill(pages, standing, nullptr);
    EXPECT_TRUE(done());
    EXPECT_EQ(result.misses, 1) << "the next word's first letter, where the blank was asked";
    EXPECT_EQ(result.chars, 7 * 6 + 6);
    const std::string out = again.output();
    // The output is cut where the miss count is first written, at which point the prompt has
    // already been marked in red but the blank has not yet been typed.
    const auto missed = seen(out.substr(0, out.find(sj("ミスタッチ"))));
    EXPECT_TRUE(missed.shows(3, 39, "空白", COLOR_BLACK, COLOR_RED)) << "the sign as a red block" << missed.dump();
    EXPECT_TRUE(seen(out).shows(9, 1, "あいうえおか", COLOR_GREEN, COLOR_BLACK, true)) << "the next row typed";
}

TEST_F(KanaDrill, AReadingTooLongLaidWholeFlowsOnAsBefore) {
    // 400 characters fill the ten rows; laid out whole they would not fit.
    std::string reading;
    // Laid out five words to a row, 57 words would need 12 rows, more than the ten a page has. The
    // reading is then drawn without the layout, 40 characters to a row.
    for (int w = 0; w < 57; ++w) reading += w > 0 ? " あいうえおか" : "あいうえおか";  // 57 * 7 - 1 = 398
    reading += " あ";
    set_pages({{reading, ""}});
    io.type(0, "aiueoka a").key(1, console::KEY_ESC);
    run();
    const auto shown = seen(during_drill(screen()));
    // Five words and their blanks take 35 cells, so the sixth word begins at column 71 with room
    // for five kana, and its last one goes to row 9.
    EXPECT_TRUE(shown.shows(8, 71, "あいうえお", COLOR_WHITE, COLOR_BLACK)) << "the sixth word split as it flows";
    EXPECT_TRUE(shown.shows(9, 1, "か", COLOR_WHITE, COLOR_BLACK));
    EXPECT_EQ(result.misses, 0);
}

TEST_F(KanaDrill, ALongerSpellingBeforeLeavesNoLetterOnThePrompt) {
    set_pages({{"っあい", ""}});
    // The four letters of xtsu take columns 39 to 46 of the prompt, and the ａ that follows covers
    // two of them. The other columns have to be blanked, or old letters would stay beside the new
    // prompt.
    io.type(0, "xtsu").key(1, console::KEY_ESC);
    run();
    const auto shown = seen(during_drill(screen()));
    EXPECT_TRUE(shown.shows(3, 39, "ａ        ", COLOR_WHITE, COLOR_BLACK)) << "xtsu's four letters are gone";
    EXPECT_EQ(result.chars, 1);
    EXPECT_EQ(result.misses, 0);
}

TEST_F(KanaDrill, PagesThatDoNotFitArePassedOverAndNoneLeftEndsAtOnce) {
    // The views point to temporary strings, which live to the end of the full expression. That is
    // long enough here, because fits_kana_page returns only a bool.
    EXPECT_FALSE(drills::fits_kana_page({sj("漢字"), ""})) << "a kanji has no spelling";
    EXPECT_FALSE(drills::fits_kana_page({std::string(401, ' '), ""}));
    EXPECT_TRUE(drills::fits_kana_page({std::string(400, ' '), ""}));
    // The text has ten rows for both parts. One row for the shown line leaves nine, or 360
    // characters, and 361 do not fit.
    EXPECT_FALSE(drills::fits_kana_page({std::string(361, ' '), "a"})) << "a shown line takes a row";
    EXPECT_FALSE(drills::fits_kana_page({sj("あ"), "\x1b[2J"})) << "no control byte reaches the screen";
    EXPECT_TRUE(drills::fits_kana_page({sj("あ"), std::string(81, 'a')})) << "a longer shown line wraps";
    EXPECT_TRUE(drills::fits_kana_page({sj("あ"), std::string(720, 'a')})) << "nine rows, the reading on the tenth";
    EXPECT_FALSE(drills::fits_kana_page({sj("あ"), std::string(721, 'a')})) << "ten rows leave none to the reading";
    EXPECT_FALSE(drills::fits_kana_page({std::string(321, ' '), std::string(81, 'a')})) << "two rows, 320 under them";
    // With its only page passed over, the drill returns without waiting for a key, which is why
    // none is scripted.
    set_pages({{"漢字", ""}});
    run();
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.end, drills::DrillEnd::BROKEN_OFF);
    // A page with an empty reading is passed over as well, and the drill starts on the next one.
    // The one character counted is that page's あ.
    set_pages({{"", ""}, {"あ", ""}});
    io.type(0, "a");
    run();
    EXPECT_TRUE(done());
    EXPECT_EQ(result.chars, 1);
}

}  // namespace
