// The kana layouts: every built-in text typable on both, every key's bytes
// reading back as its kana, kana lock covering all its half-width kana.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "catalogue/content.h"
#include "catalogue/kana_layout.h"
#include "catalogue/romaji_spellings.h"
#include "console/sjis_text.h"

namespace {

using catalogue::KanaLayout;

// One run of the parameterised tests: `name` becomes the suffix of the test's name, and `layout`
// is only a reference, so it must refer to an object that outlives the run, as the two layout
// constants do.
struct NamedLayout {
    const char* name;
    const KanaLayout& layout;
};

class EveryLayout : public ::testing::TestWithParam<NamedLayout> {};

INSTANTIATE_TEST_SUITE_P(Layouts, EveryLayout,
                         ::testing::Values(NamedLayout{"Jis", catalogue::jis_kana_layout()},
                                           NamedLayout{"Us", catalogue::us_kana_layout()}),
                         [](const ::testing::TestParamInfo<NamedLayout>& param) { return std::string(param.param.name); });

TEST_P(EveryLayout, TypesEveryKanaOfTheMenusAndBothWordLists) {
    const KanaLayout& layout = GetParam().layout;
    // The codes run from 1 to 71, hence k + 1; a count of one or two strokes passes, so voiced
    // kana count as typable.
    for (int k = 0; k < 71; ++k)
        EXPECT_GT(catalogue::strokes_of(layout, catalogue::kana_char_of_code(static_cast<std::uint8_t>(k + 1))).count,
                  0)
            << "menus' kana " << k + 1;
    for (std::size_t w = 0; w < catalogue::hiragana_words.size(); ++w)
        EXPECT_TRUE(catalogue::can_type_text(layout, catalogue::hiragana_words[w])) << "hiragana word " << w;
    for (std::size_t w = 0; w < catalogue::kana_words.size(); ++w)
        EXPECT_TRUE(catalogue::can_type_text(layout, catalogue::kana_words[w])) << "kana word " << w;
}

// key_at finds a key by adding up row_keys, so a sum other than the table's size would leave keys
// out of reach or places without a key. JIS: 13 + 12 + 12 + 11 = 48; US: 13 + 13 + 11 + 10 = 47.
TEST_P(EveryLayout, RowsHoldEveryKeyAndNoByteTwiceOnOneKey) {
    const KanaLayout& layout = GetParam().layout;
    std::size_t keys = 0;
    for (const std::uint8_t n : layout.row_keys) keys += n;
    EXPECT_EQ(keys, layout.keys.size());
    std::set<char> plain;
    for (const catalogue::KanaKeyCap& key : layout.keys) {
        // '\' is let through because two JIS keys send it unshifted. Shifted bytes are not held to
        // this: '~' comes from two JIS keys as well.
        EXPECT_TRUE(plain.insert(key.plain).second || key.plain == '\\') << "the key of " << key.plain;
        EXPECT_NE(key.kana, catalogue::NO_KANA);
    }
}

TEST_P(EveryLayout, EveryKeyTypesItsKanaAndShiftedItsShiftedKana) {
    const KanaLayout& layout = GetParam().layout;
    for (const catalogue::KanaKeyCap& key : layout.keys) {
        const catalogue::KanaChar kana = key.kana;
        // Asks types() and not kana[0], since a byte may carry two kana: on JIS '\' gives ー first
        // and ろ second.
        EXPECT_TRUE(catalogue::kana_of_key(layout, static_cast<std::uint8_t>(key.plain)).types(kana)) << key.plain;
        const catalogue::KanaChar shifted = key.shifted_kana != catalogue::NO_KANA ? key.shifted_kana : kana;
        EXPECT_TRUE(catalogue::kana_of_key(layout, static_cast<std::uint8_t>(key.shifted)).types(shifted))
            << key.shifted;
        const catalogue::KanaStrokes strokes = catalogue::strokes_of(layout, shifted);
        ASSERT_EQ(strokes.count, 1);
        // strokes_of takes the first key in table order that gives the kana, so this also needs no
        // kana to stand unshifted on one key and shifted on another. On JIS ぁ needs shift, ぬ does
        // not.
        EXPECT_EQ(strokes.at[0].shifted, key.shifted_kana != catalogue::NO_KANA);
    }
}

TEST_P(EveryLayout, VoicedKanaAreTheKanaAndTheMark) {
    const KanaLayout& layout = GetParam().layout;
    // No key carries が, so strokes_of falls through to the marked kana and looks up か and ゛ one
    // after the other.
    const catalogue::KanaStrokes ga = catalogue::strokes_of(layout, catalogue::kana_char_of("が"_sj));
    ASSERT_EQ(ga.count, 2);
    EXPECT_EQ(ga.at[0].kana, catalogue::kana_char_of("か"_sj));
    EXPECT_EQ(ga.at[1].kana, catalogue::VOICED_MARK);
    const catalogue::KanaStrokes pa = catalogue::strokes_of(layout, catalogue::kana_char_of("ぱ"_sj));
    ASSERT_EQ(pa.count, 2);
    EXPECT_EQ(pa.at[1].kana, catalogue::SEMI_VOICED_MARK);
    EXPECT_EQ(catalogue::strokes_of(layout, catalogue::kana_char_of("ヵ"_sj)).count, 0) << "no key types it";
}

TEST(KanaLock, EveryHalfWidthKanaIsOneKanaOfTheJisKeys) {
    const KanaLayout& jis = catalogue::jis_kana_layout();
    std::set<catalogue::KanaChar> seen;
    // A1 to DF are 63 bytes, matched by the 48 unshifted and 15 shifted lock bytes of the JIS
    // table. An empty second kana shows that no two keys claim one byte, and the set that no two
    // bytes give one kana.
    for (int b = 0xA1; b <= 0xDF; ++b) {
        const catalogue::KanaOfKey k = catalogue::kana_of_key(jis, static_cast<std::uint8_t>(b));
        EXPECT_NE(k.kana[0], catalogue::NO_KANA) << std::hex << b;
        EXPECT_EQ(k.kana[1], catalogue::NO_KANA) << std::hex << b;
        EXPECT_TRUE(seen.insert(k.kana[0]).second) << std::hex << b;
        // The same byte is the same kana whatever the layout.
        EXPECT_EQ(catalogue::kana_of_key(catalogue::us_kana_layout(), static_cast<std::uint8_t>(b)).kana[0],
                  k.kana[0]);
    }
    EXPECT_EQ(catalogue::kana_of_key(jis, 0xB1).kana[0], catalogue::kana_char_of("あ"_sj));
    EXPECT_EQ(catalogue::kana_of_key(jis, 0xA7).kana[0], catalogue::kana_char_of("ぁ"_sj));
    EXPECT_EQ(catalogue::kana_of_key(jis, 0xDB).kana[0], catalogue::kana_char_of("ろ"_sj));
    EXPECT_EQ(catalogue::kana_of_key(jis, 0xDE).kana[0], catalogue::VOICED_MARK);
    // The bytes next to the kana-lock range on either side, 80 and E0, type nothing.
    EXPECT_EQ(catalogue::kana_of_key(jis, 0x80).kana[0], catalogue::NO_KANA);
    EXPECT_EQ(catalogue::kana_of_key(jis, 0xE0).kana[0], catalogue::NO_KANA);
}

TEST(KanaLayouts, KeyAtCountsRowByRow) {
    const KanaLayout& jis = catalogue::jis_kana_layout();
    EXPECT_EQ(jis.key_at(1, 13)->plain, '\\');
    // Index 13 + 12 + 0 = 25, the first key after two full rows.
    EXPECT_EQ(jis.key_at(3, 1)->plain, 'a');
    // Index 13 + 12 + 12 + 10 = 47, the last of the 48 keys; one column further is past the row's
    // end and gives null.
    EXPECT_EQ(jis.key_at(4, 11)->plain, '\\');
    EXPECT_EQ(jis.key_at(4, 12), nullptr);
    EXPECT_EQ(jis.key_at(0, 1), nullptr);
    EXPECT_EQ(catalogue::us_kana_layout().key_at(1, 1)->plain, '`');
}

}  // namespace
