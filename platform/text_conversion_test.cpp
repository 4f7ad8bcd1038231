// Text for standard output and error: Shift-JIS as UTF-8 outside a Shift-JIS
// locale, unchanged inside one, and broken bytes as '?'.
#include "platform/text_conversion.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(TextConversion, ShiftJisBecomesUtf8) {
    const struct {
        const char* name;
        std::string sjis;
        std::string utf8;
    } cases[] = {
        {"ascii", "report 12:34", "report 12:34"},
        {"kanji and kana", "\x97\xFB\x8F\x4B\x8E\x9E\x8A\xD4", "練習時間"},
        {"full-width letter", "\x82\x60", "Ａ"},
        {"half-width katakana", "\xB1", "ｱ"},
        {"cut-off lead byte", "A\x82", "A?"},
        {"lead byte before ASCII", "\x82" "A", "?A"},
        {"byte that starts nothing", "\xA0x", "?x"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::sjis_to_utf8(c.sjis), c.utf8) << c.name;
    // Longer than one conversion buffer, with a broken byte past its end.
    std::string sjis, utf8;
    for (int i = 0; i < 1000; ++i) sjis += "\x82\x60", utf8 += "Ａ";
    EXPECT_TRUE(platform::sjis_to_utf8(sjis + "\xFF" + sjis) == utf8 + "?" + utf8);
}

TEST(TextConversion, FollowsTheLocale) {
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    const std::string sjis = "\x90\xAC\x90\xD1";  // 成績
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_FALSE(platform::locale_is_shift_jis());
    EXPECT_EQ(platform::sjis_to_locale(sjis), "成績");
    if (std::setlocale(LC_CTYPE, "ja_JP.SJIS") != nullptr) {  // only where that locale is installed
        EXPECT_TRUE(platform::locale_is_shift_jis());
        EXPECT_EQ(platform::sjis_to_locale(sjis), sjis);
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
