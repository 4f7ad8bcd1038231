// The romaji drills typed in kana input, as scripted sessions on the fake
// clock: key by key from the layouts, kana lock, misses, the prompt's keys.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/content.h"
#include "catalogue/kana_layout.h"
#include "console/keyboard.h"
#include "drills/kana_input_drill.h"
#include "drills/kana_key_judge.h"
#include "drills/romaji_drill.h"
#include "testing/drill_test_support.h"

namespace {

using namespace drills_test;
using console::COLOR_BLACK;
using console::COLOR_GREEN;
using console::COLOR_RED;
using console::COLOR_WHITE;

// A menus' kana text from UTF-8: each hiragana its code of the romaji table, a blank a space entry.
drills::DrillText menus_text(std::string_view text) {
    // A hiragana takes three UTF-8 bytes, so i moves by 3 for a kana and by 1 for a blank, while e
    // moves by one entry for either. A blank leaves its entry at the defaults, code 0 and two
    // spaces, which is how a text holds a space.
    drills::DrillText kana;
    std::int16_t e = 0;
    for (std::size_t i = 0; i < text.size(); ++e) {
        drills::TextEntry& entry = kana.entries[static_cast<std::size_t>(e)];
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const std::string bytes = sj(text.substr(i, 3));
        // Code 0 means space, so kana codes run from 1: the table's index k becomes k + 1, giving
        // 1..71.
        for (int k = 0; k < 71; ++k)
            if (bytes == catalogue::romaji_kana[k]) entry.code = static_cast<unsigned char>(k + 1);
        // A character missing from the table keeps code 0 and would pass for a space; the check
        // names it.
        EXPECT_NE(entry.code, 0) << text.substr(i, 3);
        entry.display[0] = bytes[0];
        entry.display[1] = bytes[1];
        i += 3;
    }
    // Blanks count in the length. The text keeps its default of 3 lines, so size() holds it to 120
    // entries.
    kana.length = e;
    return kana;
}

class KanaInputDrill : public DrillFixture {
protected:
    void SetUp() override { use(platform::KanaInput::JIS); }
    // Must come before run(): the drill takes its layout from the configuration in force when it
    // starts.
    void use(platform::KanaInput input) {
        platform::RunConfig config;
        config.kana_input = input;
        io.set_config(config);
    }
    // The text stays in a member, so a test can run a second drill on it with another backend.
    void run(std::string_view text) {
        kana = menus_text(text);
        result = drills::run_romaji_drill(kana, standing);
    }
    const std::string& screen() const { return io.output(); }
    drills::DrillText kana;
};

// がくせい ぱん: 7 kana, and 9 keys with ゛ after か and ゜ after は. Half of
// them at second 0, the rest at second 6: 70 kana and 90 keys a minute.
struct LayoutCase {
    // Becomes part of the test's name, so letters and digits without blanks.
    const char* name;
    platform::KanaInput input;
    const char* first_keys;
    const char* last_keys;
};

class KanaInputLayouts : public KanaInputDrill, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(KanaInputLayouts, WordDrillTypedKeyByKeyHasNoMissAndTheRightSpeed) {
    use(GetParam().input);
    // The ESC at second 99 ends a drill that the keys failed to complete, so a wrong layout gives
    // a failed test and no endless wait.
    io.type(0, GetParam().first_keys).type(6, GetParam().last_keys).key(99, console::KEY_ESC);
    run("がくせい ぱん");
    EXPECT_TRUE(done());
    EXPECT_TRUE(result.kana_input);
    EXPECT_EQ(result.misses, 0);
    // The space is an entry like the others: 6 kana and 1 space make 7.
    EXPECT_EQ(result.chars, 7);
    EXPECT_EQ(result.keystrokes, 9) << "a voiced kana is two keys";
    EXPECT_DOUBLE_EQ(result.speed, 70.0);
    // 9 keys in 6 seconds are 90 a minute; the 7 kana are 70.
    EXPECT_TRUE(contains(screen(), sj("打鍵数 90.0回／分")));
    EXPECT_TRUE(contains(screen(), sj("入力速度 70.0文字／分")));
    EXPECT_EQ(io.keys_left(), 1u) << "the ESC after the text";
}

// The same keys by position under two layouts: the mark keys send @ and [ on JIS, but [ and ] on
// US. The byte [ is therefore ゜ in the first case and ゛ in the second.
INSTANTIATE_TEST_SUITE_P(
    Tables, KanaInputLayouts,
    ::testing::Values(LayoutCase{"Jis", platform::KanaInput::JIS, "t@hp", "e f[y"},
                      LayoutCase{"UsByPosition", platform::KanaInput::US, "t[hp", "e f]y"}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST_F(KanaInputDrill, KanaLockBytesAreTheirKana) {
    // ｶ ﾞ ｸ ｾ ｲ, the space, ﾊ ﾟ ﾝ.
    const std::vector<std::int16_t> lock = {0xB6, 0xDE, 0xB8, 0xBE, 0xB2, 0x20, 0xCA, 0xDF, 0xDD};
    // In kana lock a voiced kana also comes as two bytes, the kana and then its mark, so 9 bytes
    // make 7 kana here too.
    for (const std::int16_t b : lock) io.key(0, b);
    io.key(99, console::KEY_ESC);
    run("がくせい ぱん");
    EXPECT_TRUE(done());
    EXPECT_EQ(result.misses, 0);
    EXPECT_EQ(result.chars, 7);
}

TEST_F(KanaInputDrill, AWrongKeyIsOneMissAndReddensTheKanaAndItsKey) {
    io.type(0, "x").key(1, console::KEY_ESC);  // さ, where か is asked
    run("かく");
    EXPECT_EQ(result.misses, 1);
    EXPECT_EQ(result.chars, 0);
    // The tally names keys by their upper-cased unshifted byte, so the typed x is reported as X,
    // and か as the T key that carries it.
    ASSERT_EQ(result.keys.confusions().size(), 1u);
    EXPECT_EQ(result.keys.confusions()[0].asked, 'T');
    EXPECT_EQ(result.keys.confusions()[0].typed, 'X');
    // Cut before the end of the drill is drawn, so the red of the miss is seen as the user saw it.
    const auto shown = seen(during_drill(screen()));
    EXPECT_TRUE(shown.shows(8, 1, "か", COLOR_RED, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(3, 39, "か（Ｔ）", COLOR_RED, COLOR_BLACK));
    EXPECT_TRUE(shown.shows(6, 66, "ミスタッチ  1回", console::COLOR_YELLOW, COLOR_BLACK));
}

TEST_F(KanaInputDrill, ThePromptShowsTheKeysOfTheKanaAsked) {
    io.key(1, console::KEY_ESC);
    run("がく");
    // The label's five full-width characters fill columns 29..38, which puts the first key at
    // column 39.
    EXPECT_TRUE(seen(during_drill(screen())).shows(3, 29, "かなキー＝か（Ｔ）゛（＠）", COLOR_WHITE, COLOR_BLACK));

    // A backend of its own keeps the first run's bytes out of this output. SetUp configured the
    // other one, so the layout is set again here.
    testing_support::TestIo again;
    platform::RunConfig config;
    config.kana_input = platform::KanaInput::JIS;
    again.set_config(config);
    again.type(0, "t").key(1, console::KEY_ESC);
    result = drills::run_romaji_drill(kana, standing);
    const auto after = seen(during_drill(again.output()));
    EXPECT_TRUE(after.shows(3, 39, "か（Ｔ）", COLOR_GREEN, COLOR_BLACK, true)) << "the key typed";
    // か（Ｔ） is four full-width characters, 8 columns from 39, so the second key starts at 47.
    EXPECT_TRUE(after.shows(3, 47, "゛（＠）", COLOR_WHITE, COLOR_BLACK)) << "the key still to type";
    EXPECT_TRUE(after.shows(8, 1, "が", COLOR_WHITE, COLOR_BLACK)) << "not done before its mark";
}

TEST_F(KanaInputDrill, JapanesePagesTakeSmallKanaShiftedAndTheLongMark) {
    // きょう: き, shift 9 for ょ, う; コーヒー as こ ー ひ ー, the ¥ key's byte for ー.
    const std::string reading = sj("きょう コーヒー");
    const drills::KanaPage page{reading, {}};
    io.type(0, "g)4 b\\v|").key(99, console::KEY_ESC);
    result = drills::run_kana_drill({&page, 1}, standing, nullptr);
    EXPECT_TRUE(done());
    EXPECT_EQ(result.misses, 0);
    EXPECT_EQ(result.chars, 8);
    // Looked for in the whole output: the prompt for ょ is overwritten as soon as the next kana is
    // asked for.
    EXPECT_TRUE(contains(screen(), sj("シフト＋ょ（９）")));
}

// A blank of a Japanese text is asked with a sign on the prompt; the menus'
// drills keep a blank prompt for it.
TEST_F(KanaInputDrill, ABlankOfAJapaneseTextShowsItsSignOnThePrompt) {
    const std::string reading = sj("き う");
    const drills::KanaPage page{reading, {}};
    io.type(0, "g").key(1, console::KEY_ESC);
    result = drills::run_kana_drill({&page, 1}, standing, nullptr);
    EXPECT_TRUE(seen(during_drill(screen())).shows(3, 29, "かなキー＝空白", COLOR_WHITE, COLOR_BLACK));

    testing_support::TestIo again;
    platform::RunConfig config;
    config.kana_input = platform::KanaInput::JIS;
    again.set_config(config);
    again.type(0, "g").key(1, console::KEY_ESC);
    result = drills::run_romaji_drill(menus_text("き う"), standing);
    EXPECT_EQ(seen(during_drill(again.output())).row_text(3), "                            かなキー＝");
}

TEST_F(KanaInputDrill, ARunWithoutTheOptionTypesRomaji) {
    // Replaces the JIS setting that SetUp made.
    use(platform::KanaInput::ROMAJI);
    io.type(0, "ka").key(99, console::KEY_ESC);
    run("か");
    EXPECT_TRUE(done());
    EXPECT_FALSE(result.kana_input);
    EXPECT_TRUE(contains(screen(), sj("ローマ字＝")));
}

// The judge alone: what each byte is, and the two keys of a voiced kana.
TEST(KanaKeyJudge, SharedBytesTypeEitherKanaOfTheirKeys) {
    const catalogue::KanaLayout& jis = catalogue::jis_kana_layout();
    const auto c = [](std::string_view utf8) { return catalogue::kana_char_of(sj(utf8).c_str()); };
    // Two keys of a JIS keyboard send the backslash, the one of ー and the one of ろ, so the byte
    // has to count for both. The underscore comes from the ろ key alone.
    EXPECT_TRUE(catalogue::kana_of_key(jis, '\\').types(c("ー")));
    EXPECT_TRUE(catalogue::kana_of_key(jis, '\\').types(c("ろ")));
    EXPECT_TRUE(catalogue::kana_of_key(jis, '~').types(c("を")));
    EXPECT_TRUE(catalogue::kana_of_key(jis, '_').types(c("ろ")));
    EXPECT_FALSE(catalogue::kana_of_key(jis, '_').types(c("ー")));
    EXPECT_TRUE(catalogue::kana_of_key(jis, 'E').types(c("ぃ")));
    EXPECT_FALSE(catalogue::kana_of_key(jis, 'E').types(c("い"))) << "shift is the small kana";
    EXPECT_TRUE(catalogue::kana_of_key(jis, 'T').types(c("か"))) << "a key without a shifted kana";
}

}  // namespace

namespace {

TEST_F(KanaInputDrill, BytesOfNoKeyAreNoKeyAndNoMiss) {
    // Both bytes lie outside the half-width kana (0xA1..0xDF), so the typing loop turns them into
    // no key before the judge or the tally sees them. The t then completes か.
    io.key(0, 0x82).key(0, 0xE0).type(0, "t").key(99, console::KEY_ESC);
    run("か");
    EXPECT_TRUE(done());
    EXPECT_EQ(result.misses, 0);
}

}  // namespace
