// Katakana to hiragana and the scripts a reading tells apart, as named rows.
#include "reading/kana_script.h"

#include <gtest/gtest.h>

namespace {

// Checks how the kana functions treat UTF-8 text: katakana_to_hiragana through a table of named
// rows, is_kana_text and has_kanji_or_kana through direct calls. Each row becomes its own test
// with the row's name as suffix, so a new row needs a name that is unique and made of letters and
// digits. Inputs are zero-terminated strings, so no row can hold a zero byte.
struct HiraganaCase {
    const char* name;
    const char* katakana;
    const char* hiragana;
};

class KatakanaToHiragana : public ::testing::TestWithParam<HiraganaCase> {};

TEST_P(KatakanaToHiragana, Converts) {
    EXPECT_EQ(reading::katakana_to_hiragana(GetParam().katakana), GetParam().hiragana);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KatakanaToHiragana,
    ::testing::Values(HiraganaCase{"Plain", "トウキョウ", "とうきょう"},
                      HiraganaCase{"SmallKanaAndSokuon", "キャッチ", "きゃっち"},
                      HiraganaCase{"FirstAndLastOfTheBlock", "ァン", "ぁん"},
                      HiraganaCase{"LongMarkKept", "コーヒー", "こーひー"},
                      HiraganaCase{"IterationMarks", "ヽヾ", "ゝゞ"},
                      HiraganaCase{"VuAndSmallKaKeKept", "ヴァイオリンヵヶ", "ヴぁいおりんヵヶ"},
                      HiraganaCase{"HiraganaKept", "きょう", "きょう"},
                      HiraganaCase{"DigitsLatinAndSignsKept", "2024ネン、iPhone！", "2024ねん、iPhone！"},
                      HiraganaCase{"MiddleDotKept", "ア・イ", "あ・い"},
                      HiraganaCase{"BytesNotUtf8Kept", "ア\xff\xe3", "あ\xff\xe3"},
                      HiraganaCase{"Empty", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(KanaScript, KanaTextIsKanaAndNothingElse) {
    EXPECT_TRUE(reading::is_kana_text("ひらがな"));
    EXPECT_TRUE(reading::is_kana_text("カタカナー"));
    EXPECT_TRUE(reading::is_kana_text("ゝヾ"));
    EXPECT_FALSE(reading::is_kana_text(""));
    EXPECT_FALSE(reading::is_kana_text("東京"));
    EXPECT_FALSE(reading::is_kana_text("かな1"));
    // The dot is U+30FB, the one code left out between the two katakana ranges (up to U+30FA, from
    // U+30FC), so it makes the whole text fail.
    EXPECT_FALSE(reading::is_kana_text("ア・イ"));
    EXPECT_FALSE(reading::is_kana_text("\xe3\x81"));  // a cut character
}

TEST(KanaScript, KanjiOrKanaIsWhatNeedsReading) {
    EXPECT_TRUE(reading::has_kanji_or_kana("東京"));
    EXPECT_TRUE(reading::has_kanji_or_kana("人々"));
    EXPECT_TRUE(reading::has_kanji_or_kana("は"));
    // One kana is enough: T is passed over and シ ends the scan.
    EXPECT_TRUE(reading::has_kanji_or_kana("Tシャツ"));
    EXPECT_TRUE(reading::has_kanji_or_kana("\xf0\xa0\x80\x8b"));  // U+2000B, an ideograph beyond the BMP
    EXPECT_FALSE(reading::has_kanji_or_kana("2024"));
    // Full-width Latin letters lie above U+FAFF, where the last ideograph range below U+20000
    // ends, so they count as typed, not read.
    EXPECT_FALSE(reading::has_kanji_or_kana("ｉＰｈｏｎｅ"));
    EXPECT_FALSE(reading::has_kanji_or_kana("、。「」！？・"));
    EXPECT_FALSE(reading::has_kanji_or_kana(""));
}

}  // namespace
