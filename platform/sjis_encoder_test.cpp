// The strict conversion of outside UTF-8 text into Shift-JIS: what has a code
// is converted, a piece with anything else is refused whole.
#include "platform/sjis_encoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One encoder converts the rows in turn, and each result is compared byte for byte. The vu rows
// exercise the rewrite made before iconv: ゔ (E3 82 94) becomes ヴ (E3 83 B4) and so 83 94, while ア
// (E3 82 A2) shares the lead bytes but its last byte lies above 96, so it stays.
TEST(ShiftJisEncoder, ConvertsWhatShiftJisHolds) {
    platform::ShiftJisEncoder encoder;
    // Without a converter encode refuses everything, so each row below would fail for that one
    // reason.
    ASSERT_TRUE(encoder.usable());
    const struct {
        const char* name;
        std::string utf8;
        std::string sjis;
    } cases[] = {
        {"ascii", "kana 12", "kana 12"},
        {"hiragana and small kana", "きょう", "\x82\xAB\x82\xE5\x82\xA4"},
        {"katakana and long mark", "コーヒー", "\x83\x52\x81\x5B\x83\x71\x81\x5B"},
        {"kanji", "今日", "\x8D\xA1\x93\xFA"},
        {"full-width signs", "、。「」！？", "\x81\x41\x81\x42\x81\x75\x81\x76\x81\x49\x81\x48"},
        {"full-width space", "　", "\x81\x40"},
        {"half-width katakana", "ｱ", "\xB1"},
        {"a Microsoft extension", "①", "\x87\x40"},
        {"hiragana vu and small ka ke as their katakana", "ゔぁゕゖ", "\x83\x94\x82\x9F\x83\x95\x83\x96"},
        {"other characters of the same lead bytes unchanged", "アゔ", "\x83\x41\x83\x94"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_TRUE(encoder.encode(c.utf8, out)) << c.name;
        EXPECT_EQ(out, c.sjis) << c.name;
    }
}

TEST(ShiftJisEncoder, RefusesAPieceWithAnythingElse) {
    platform::ShiftJisEncoder encoder;
    const struct {
        const char* name;
        std::string utf8;
    } cases[] = {
        {"a character Shift-JIS lacks", "あ\xF0\x9F\x98\x80"},  // an emoji
        {"hangul", "\xEA\xB0\x80"},
        {"a stray continuation byte", "a\x80" "b"},
        {"a cut-off sequence at the end", "あ\xE3\x81"},
        {"an overlong form", "\xC0\xAF"},
        {"a Latin-1 byte", "caf\xE9"},
    };
    // Only the refusal is checked, since encode leaves its output unspecified when it returns
    // false.
    for (const auto& c : cases) {
        std::string out;
        EXPECT_FALSE(encoder.encode(c.utf8, out)) << c.name;
    }
}

TEST(ShiftJisEncoder, APieceRefusedLeavesTheNextWhole) {
    platform::ShiftJisEncoder encoder;
    std::string out;
    // E3 81 are the first two bytes of a three-byte character.
    EXPECT_FALSE(encoder.encode("あ\xE3\x81", out));  // a cut-off sequence leaves iconv mid-character
    ASSERT_TRUE(encoder.encode("いう", out));
    EXPECT_EQ(out, "\x82\xA2\x82\xA4");
    // Longer than one conversion buffer.
    std::string utf8, sjis;
    // Each round adds 4 bytes of UTF-8 and 3 of Shift-JIS, 2000 and 1500 in all. The literal is
    // split because \xA0a would be read as one hex escape.
    for (int i = 0; i < 500; ++i) utf8 += "あa", sjis += "\x82\xA0" "a";
    ASSERT_TRUE(encoder.encode(utf8, out));
    EXPECT_EQ(out, sjis);
}

}  // namespace
