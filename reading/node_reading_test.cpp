// From the analyser's words to a reading, without the analyser: the IPA
// dictionary's features written out as MeCab gives them.
#include "reading/node_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using reading::Word;

// Feeds hand-written features to feature_field and hand-built words to reading_of_words, so the
// joining rules are checked without MeCab or a dictionary. The FeatureField tests fix how the CSV
// is cut, on which the ReadingOfWords rows then rely: their readings come from field 7. A row
// expecting nullopt means the whole text has no reading, not just one word.
TEST(FeatureField, TakesTheFieldAtItsPlace) {
    const char* feature = "名詞,固有名詞,地域,一般,*,*,東京,トウキョウ,トーキョー";
    EXPECT_EQ(reading::feature_field(feature, 0), "名詞");
    EXPECT_EQ(reading::feature_field(feature, 4), "*");
    EXPECT_EQ(reading::feature_field(feature, 7), "トウキョウ");
    EXPECT_EQ(reading::feature_field(feature, 8), "トーキョー");
    EXPECT_EQ(reading::feature_field(feature, 9), std::nullopt);
}

TEST(FeatureField, UnknownWordHasNoReadingField) {
    // Seven fields, 0 to 6, so index 7 is one past the last.
    EXPECT_EQ(reading::feature_field("名詞,固有名詞,組織,*,*,*,*", 7), std::nullopt);
    EXPECT_EQ(reading::feature_field("", 7), std::nullopt);
    // Even an empty feature has a field 0, which is empty; only index 1 and up give none.
    EXPECT_EQ(reading::feature_field("", 0), "");
}

TEST(FeatureField, QuotedFieldHoldsCommasAndQuotes) {
    const char* feature = "記号,一般,*,*,*,*,\"a,b\",\"say \"\"hi\"\"\",x";
    // The comma inside the quotes does not end the field, so the fields after it keep their
    // places.
    EXPECT_EQ(reading::feature_field(feature, 6), "a,b");
    EXPECT_EQ(reading::feature_field(feature, 7), "say \"hi\"");
    EXPECT_EQ(reading::feature_field(feature, 8), "x");
    // A quote left open takes the rest of the text as its field, and nothing remains for index 1.
    EXPECT_EQ(reading::feature_field("\"open", 0), "open");
    EXPECT_EQ(reading::feature_field("\"open", 1), std::nullopt);
}

// Word holds views, not copies. The rows build them from string literals, which live as long as
// the program; a temporary std::string would leave them dangling.
struct WordsCase {
    const char* name;
    std::vector<Word> words;
    std::optional<std::string> reading;
};

class ReadingOfWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(ReadingOfWords, Reads) { EXPECT_EQ(reading::reading_of_words(GetParam().words), GetParam().reading); }

// 今日は東京へ行きます: every word known.
const std::vector<Word> KNOWN = {
    {"今日", "名詞,副詞可能,*,*,*,*,今日,キョウ,キョー"},
    {"は", "助詞,係助詞,*,*,*,*,は,ハ,ワ"},
    {"東京", "名詞,固有名詞,地域,一般,*,*,東京,トウキョウ,トーキョー"},
    {"へ", "助詞,格助詞,一般,*,*,*,へ,ヘ,エ"},
    {"行き", "動詞,自立,*,*,五段・カ行促音便,連用形,行く,イキ,イキ"},
    {"ます", "助動詞,*,*,*,特殊・マス,基本形,ます,マス,マス"},
    {"。", "記号,句点,*,*,*,*,。,。,。"},
};

// Two pairs of rows mark the edges. 漢 and ぬ both have "*" in field 7, which is not kana: ぬ falls
// back on its surface, while 漢 has no kana to fall back on and gives nullopt. 2024 has no field 7
// and １ has イチ there, yet both stay as written, because a surface without kanji or kana is taken
// before the features are looked at. In the first row は gives は from ハ in field 7, not わ from ワ in
// field 8.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadingOfWords,
    ::testing::Values(
        WordsCase{"WrittenKanaNotPronunciation", KNOWN, "きょうはとうきょうへいきます。"},
        WordsCase{"ParticleWoAsWritten", {{"本", "名詞,一般,*,*,*,*,本,ホン,ホン"}, {"を", "助詞,格助詞,一般,*,*,*,を,ヲ,ヲ"}}, "ほんを"},
        WordsCase{"DigitsKeptAsWritten",
                  {{"2024", "名詞,数,*,*,*,*,*"}, {"年", "名詞,接尾,助数詞,*,*,*,年,ネン,ネン"}},
                  "2024ねん"},
        WordsCase{"FullWidthDigitKeptNotRead",
                  {{"１", "名詞,数,*,*,*,*,１,イチ,イチ"}, {"日", "名詞,接尾,助数詞,*,*,*,日,ニチ,ニチ"}},
                  "１にち"},
        WordsCase{"LatinKept",
                  {{"iPhone", "名詞,固有名詞,組織,*,*,*,*"}, {"を", "助詞,格助詞,一般,*,*,*,を,ヲ,ヲ"}},
                  "iPhoneを"},
        WordsCase{"UnknownKatakanaWordFromItsSurface",
                  {{"ノルペリクス", "名詞,固有名詞,組織,*,*,*,*"}, {"だ", "助動詞,*,*,*,特殊・ダ,基本形,だ,ダ,ダ"}},
                  "のるぺりくすだ"},
        WordsCase{"UnknownKanjiWordHasNoReading",
                  {{"鬱鬱", "名詞,一般,*,*,*,*,*"}, {"だ", "助動詞,*,*,*,特殊・ダ,基本形,だ,ダ,ダ"}},
                  std::nullopt},
        WordsCase{"ReadingFieldNotKanaIsNoReading", {{"漢", "名詞,一般,*,*,*,*,漢,*,*"}}, std::nullopt},
        WordsCase{"ReadingFieldNotKanaSurfaceKana", {{"ぬ", "助動詞,*,*,*,*,*,ぬ,*,*"}}, "ぬ"},
        WordsCase{"BlanksBetweenWordsOneBlank",
                  {{"東京", "名詞,固有名詞,地域,一般,*,*,東京,トウキョウ,トーキョー"},
                   {"大阪", "名詞,固有名詞,地域,一般,*,*,大阪,オオサカ,オーサカ", true}},
                  "とうきょう おおさか"},
        WordsCase{"SignsKept", {{"「", "記号,括弧開,*,*,*,*,「,「,「"}, {"雨", "名詞,一般,*,*,*,*,雨,アメ,アメ"}, {"？", "記号,一般,*,*,*,*,？,？,？"}}, "「あめ？"},
        WordsCase{"NoWords", {}, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
