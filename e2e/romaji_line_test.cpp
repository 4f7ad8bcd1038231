// The romaji line of the Japanese drills as a typist reads it on rows 18-22:
// the keys typed (underlined green), the rest of the spelling being followed
// (shi or si, tsu or tu, a doubled consonant or xtu, nn, n' or a single n, as
// typed), the prompt's spelling of the kana after it (white); a text longer
// than a row wraps and is typed to its end; a miss marks its kana.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/romaji_units.h"
#include "e2e/flow_support.h"
#include "e2e/prompt_keys.h"
#include "testing/kana_chars.h"

namespace flows {
namespace {

constexpr int ROMAJI_ROW = 18;

class RomajiLine : public Flow {
protected:
    // The romaji rows as text, one row after the other.
    std::string romaji_shown(int rows = 5) const {
        std::string t;
        for (int row = ROMAJI_ROW; row < ROMAJI_ROW + rows; ++row) {
            std::string r;
            for (int c = 1; c <= 80; ++c) {
                const std::string& cell = s->cell(row, c).text;
                r += cell.empty() ? std::string(" ") : cell;
            }
            t += r;
        }
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
    // The cells of the line's first `length` keys: the first `typed`
    // underlined (green where colour is on), the rest plain (white).
    bool marked_as(std::size_t length, std::size_t typed, bool colour = true) const {
        for (std::size_t i = 0; i < length; ++i) {
            const int row = ROMAJI_ROW + static_cast<int>(i / 80), col = static_cast<int>(i % 80) + 1;
            if (underlined(row, col) != (i < typed)) return false;
            if (colour && fg(row, col) != (i < typed ? GREEN : WHITE)) return false;
        }
        return true;
    }
    std::string marks(std::size_t length) const {
        std::string m;
        for (std::size_t i = 0; i < length; ++i)
            m += underlined(ROMAJI_ROW + static_cast<int>(i / 80), static_cast<int>(i % 80) + 1) ? '_' : '.';
        return m;
    }
};

struct LineCase {
    const char* name;
    const char* line;     // the file's line (UTF-8): kana, or a text, a TAB and its reading
    const char* keys;     // typed, none of them a miss, the line not finished
    const char* romaji;   // the romaji line then
    std::size_t typed;    // its first keys underlined
};

class RomajiLineFollows : public RomajiLine, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RomajiLineFollows, TheSpellingAsTyped) {
    const LineCase& c = GetParam();
    dir.write("r.txt", std::string(c.line) + "\n");
    start_keeping_errors({"kana", "r.txt"});
    ASSERT_TRUE(wait_until([&] { return shows_at(24, 21, ESC_HINT) && !romaji_shown().empty(); })) << screen();
    s->send(c.keys);
    const std::string want = c.romaji;
    ASSERT_TRUE(wait_until([&] { return romaji_shown() == want && marked_as(want.size(), c.typed); }))
        << "want " << want << " with " << c.typed << " typed, see " << romaji_shown() << " " << marks(want.size())
        << screen();
    EXPECT_TRUE(text_from(6, 66).empty()) << "no miss" << screen();
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    exit_program();
    expect_clean_exit();
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, RomajiLineFollows,
    ::testing::Values(
        LineCase{"ShiAfterS", "すしすし", "sus", "sushisushi", 3},
        LineCase{"SiOnceITyped", "すしすし", "susi", "susisushi", 4},
        LineCase{"ShiTyped", "すしすし", "sushi", "sushisushi", 5},
        LineCase{"TsuAfterTs", "つくえ", "ts", "tsukue", 2},
        LineCase{"TuOnceUTyped", "つくえ", "tu", "tukue", 2},
        LineCase{"ChiAfterC", "ちず", "c", "chizu", 1},
        LineCase{"TiTyped", "ちず", "ti", "tizu", 2},
        LineCase{"DoubledConsonant", "学校\tがっこう", "gak", "gakkou", 3},
        LineCase{"XtuForTheSmallTsu", "学校\tがっこう", "gax", "gaxtukou", 3},
        LineCase{"LtuForTheSmallTsu", "学校\tがっこう", "gal", "galtukou", 3},
        LineCase{"SingleNClosedByTheNextKana", "さんぽ", "sanp", "sanpo", 4},
        LineCase{"NnTyped", "さんぽ", "sann", "sannpo", 4},
        LineCase{"NApostropheTyped", "さんぽ", "san'", "san'po", 4},
        LineCase{"APairAsTwoKana", "きょう", "kil", "kilyou", 3},
        LineCase{"SignsAndTheBlank", "ね、あ　い", "ne,", "ne,a i", 3}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

// A line of 70 characters wraps onto the next row at 80 columns, its reading
// under it and its romaji on rows 18 on; typed to its end as the romaji line
// spells it, with no miss.
TEST_F(RomajiLine, ASeventyCharacterLineWrapsAndIsTypedToItsEnd) {
    const std::string shown = "今日は朝から冷たい雨が降っていたので、駅まで傘をさして歩き、電車に乗って会社へ行きました。"
                              "帰りには、友達と駅前の小さな店でお茶を飲みました。";
    const std::string reading = "きょうはあさからつめたいあめがふっていたので、えきまでかさをさしてあるき、でんしゃにのって"
                                "かいしゃへいきました。かえりには、ともだちとえきまえのちいさなみせでおちゃをのみました。";
    dir.write("long.txt", shown + "\t" + reading + "\n");
    start_keeping_errors({"kana", "long.txt"});
    ASSERT_TRUE(wait_until([&] { return shows_at(24, 21, ESC_HINT) && !romaji_shown().empty(); })) << screen();
    EXPECT_EQ(text_from(8, 1) + text_from(9, 1), shown) << "80 columns, then the next row" << screen();
    EXPECT_EQ(text_from(8, 1).size(), std::string("今").size() * 40) << "the first row full" << screen();
    EXPECT_EQ(text_from(10, 1) + text_from(11, 1) + text_from(12, 1), reading) << "under the text" << screen();
    EXPECT_EQ(s->cursor_row(), 10);
    EXPECT_EQ(s->cursor_col(), 1);
    const std::vector<catalogue::KanaChar> text = testing_support::kana_chars_of(sj(reading));
    const std::string keys = prompt_keys(text);
    ASSERT_GT(keys.size(), 80u) << "more than a row of romaji";
    EXPECT_EQ(romaji_shown(), keys) << "the whole romaji as the prompt spells it" << screen();
    EXPECT_TRUE(marked_as(keys.size(), 0));
    s->send(keys.substr(0, 100));
    ASSERT_TRUE(wait_until([&] { return marked_as(keys.size(), 100); })) << marks(keys.size()) << screen();
    EXPECT_EQ(romaji_shown(), keys) << screen();
    s->send(keys.substr(100));
    ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    EXPECT_TRUE(text_from(6, 66).empty()) << "no miss" << screen();
    EXPECT_EQ(s->bells(), 0);
    // The romaji rows give way to the drill's end screen: its speed and score
    // on row 18, its best and misses on row 19, nothing of the romaji left.
    EXPECT_TRUE(shows_at(18, 21, "速度")) << screen();
    EXPECT_TRUE(shows_at(19, 21, "はじめての記録")) << screen();
    EXPECT_EQ(text_from(18, 1).find(keys.substr(0, 8)), std::string::npos) << screen();
    const std::string history = dir.read("norpelix.his");  // every character, every key, no miss
    EXPECT_NE(history.find(format(" %zu %zu 0 ", text.size(), keys.size())), std::string::npos) << history;
    exit_program();
    expect_clean_exit();
}

// A miss turns the kana to type red (reverse video without colour); the
// romaji line does not change.
TEST_F(RomajiLine, AMissMarksItsKana) {
    for (const bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "--color=never");
        dir.write("m.txt", "学校\tがっこう\n");
        if (colour) start_keeping_errors({"kana", "m.txt"});
        else start_keeping_errors({"--color=never", "kana", "m.txt"});
        ASSERT_TRUE(wait_until([&] { return shows_at(24, 21, ESC_HINT) && romaji_shown() == "gakkou"; })) << screen();
        s->send("ga");
        ASSERT_TRUE(wait_until([&] { return marked_as(6, 2, colour); })) << marks(6) << screen();
        s->send("q");  // no spelling of っ begins with q
        ASSERT_TRUE(wait_until([&] { return !text_from(6, 66).empty(); })) << screen();
        if (colour) {
            EXPECT_EQ(fg(9, 3), RED) << "the small tsu, the kana to type" << screen();
            EXPECT_NE(fg(9, 1), RED) << "not the kana typed";
        } else {
            EXPECT_TRUE(s->cell(9, 3).reverse) << "the small tsu, the kana to type" << screen();
            EXPECT_FALSE(s->cell(9, 1).reverse);
        }
        EXPECT_EQ(romaji_shown(), "gakkou");
        EXPECT_TRUE(marked_as(6, 2, colour)) << marks(6);
        ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
        exit_program();
        expect_clean_exit(colour ? 1 : 2);
    }
}

}  // namespace
}  // namespace flows
