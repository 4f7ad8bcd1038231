// The sentences of the sentence drill hold what the drill relies on: at least
// 400 of them, each once; a shown text of 8 to 60 characters with kanji and no
// control byte; a reading of kana and signs only, no blank; the kana of the
// shown text in its reading, in order; and the readings together use every
// kana the romaji table types alone, but the archaic ones.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/romaji_units.h"
#include "catalogue/sentences.h"
#include "console/sjis_text.h"
#include "testing/test_io.h"

namespace {

using catalogue::KanaChar;
using catalogue::sentences;

bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The Shift-JIS characters of a text, each as one code (lead byte high); a
// stray lead byte at the end is a character of its own.
std::vector<std::uint16_t> characters_of(std::string_view sjis) {
    std::vector<std::uint16_t> out;
    for (std::size_t at = 0; at < sjis.size();) {
        const auto lead = static_cast<unsigned char>(sjis[at]);
        if (is_lead_byte(lead) && at + 1 < sjis.size()) {
            out.push_back(static_cast<std::uint16_t>(lead << 8 | static_cast<unsigned char>(sjis[at + 1])));
            at += 2;
        } else {
            out.push_back(lead);
            ++at;
        }
    }
    return out;
}

// The characters of a text the judge types, as it reads them: kana (katakana
// folded onto their hiragana), ー and the signs; everything else (kanji,
// digits and letters, which the judge types as their keys, 々) is left out.
std::vector<KanaChar> typed_characters(std::string_view sjis) {
    std::vector<KanaChar> out;
    for (std::size_t at = 0; at < sjis.size();) {
        const catalogue::KanaCharAt c = catalogue::kana_char_at(sjis, at);
        if (c.code >= 0x100 && catalogue::is_typable(c.code)) out.push_back(c.code);
        at += c.bytes;
    }
    return out;
}

std::string utf8(const char* sjis) { return testing_support::sjis_to_utf8(sjis); }

TEST(Sentences, AtLeastFourHundredEachOnce) {
    EXPECT_GE(sentences.size(), 400u);
    std::set<std::string> shown;
    for (std::size_t i = 0; i < sentences.size(); ++i)
        EXPECT_TRUE(shown.insert(sentences.shown(i)).second) << "twice: " << utf8(sentences.shown(i));
    EXPECT_EQ(sentences.shown(sentences.size()), nullptr);
    EXPECT_EQ(sentences.reading(sentences.size()), nullptr);
}

TEST(Sentences, ShownTextsAreEightToFortyCharactersWithKanji) {
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const std::string_view shown = sentences.shown(i);
        const std::vector<std::uint16_t> chars = characters_of(shown);
        EXPECT_GE(chars.size(), catalogue::SHORTEST_SENTENCE) << utf8(sentences.shown(i));
        EXPECT_LE(chars.size(), catalogue::LONGEST_SENTENCE) << utf8(sentences.shown(i));
        bool kanji = false;
        for (const std::uint16_t c : chars) {
            EXPECT_FALSE(c < 0x20 || c == 0x7F) << "a control byte in " << utf8(sentences.shown(i));
            EXPECT_FALSE(c >= 0x80 && c < 0x100) << "a half character or half-width kana in " << utf8(sentences.shown(i));
            kanji = kanji || c >= 0x889F;  // the first kanji of Shift-JIS, 亜
        }
        EXPECT_TRUE(kanji) << "no kanji in " << utf8(sentences.shown(i));
    }
}

TEST(Sentences, ReadingsAreKanaAndSignsWithoutBlanks) {
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const std::string_view reading = sentences.reading(i);
        EXPECT_FALSE(reading.empty()) << utf8(sentences.shown(i));
        EXPECT_TRUE(catalogue::is_typable_text(reading)) << utf8(sentences.reading(i));
        EXPECT_EQ(reading.find(' '), std::string_view::npos) << utf8(sentences.reading(i));
        EXPECT_EQ(typed_characters(reading).size(), catalogue::kana_length(reading))
            << "every character one the judge types: " << utf8(sentences.reading(i));
    }
}

// The reading is the shown text's kana with the kanji and numbers read: every
// kana and sign of the shown text stands in the reading, in the same order. A
// katakana word counts as its hiragana, as the judge reads it (the readings
// keep the katakana the text shows, so the screen shows コーヒー under コーヒー).
TEST(Sentences, TheShownTextsKanaStandInTheReadingInOrder) {
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const std::vector<KanaChar> shown = typed_characters(sentences.shown(i));
        const std::vector<KanaChar> reading = typed_characters(sentences.reading(i));
        std::size_t found = 0;
        for (std::size_t r = 0; r < reading.size() && found < shown.size(); ++r)
            if (reading[r] == shown[found]) ++found;
        EXPECT_EQ(found, shown.size()) << utf8(sentences.shown(i)) << " / " << utf8(sentences.reading(i));
    }
}

// Every kana, sign and ー the romaji table types alone is in some reading:
// small kana, っ, ヴ and the signs included; not ゐ ゑ ゎ ヵ ヶ, which
// today's Japanese does not write in a reading, nor ‥ and the arrows, which a
// sentence does not write (nor the blank, which a sentence has none of, nor
// ASCII, which a reading writes as kana).
TEST(Sentences, TogetherTheyUseEveryKanaTheTableTypesAlone) {
    std::set<KanaChar> used;
    for (std::size_t i = 0; i < sentences.size(); ++i)
        for (const KanaChar c : typed_characters(sentences.reading(i))) used.insert(c);
    const std::vector<KanaChar> archaic_list = typed_characters("ゎゐゑヵヶ‥←↑→↓"_sjv);
    const std::set<KanaChar> archaic(archaic_list.begin(), archaic_list.end());
    int asked = 0;
    for (const catalogue::UnitKey& key : catalogue::input_method_table().keys()) {
        if (key.second != catalogue::NO_KANA || key.first < 0x100 || archaic.count(key.first) > 0) continue;
        ++asked;
        const char bytes[3] = {static_cast<char>(key.first >> 8), static_cast<char>(key.first & 0xFF), '\0'};
        EXPECT_EQ(used.count(key.first), 1u) << "no reading has " << utf8(bytes);
    }
    EXPECT_GT(asked, 80) << "the table's kana were asked";
}

}  // namespace
