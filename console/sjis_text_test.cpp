// The compile-time Shift-JIS table agrees with iconv's CP932 everywhere it maps.
#include <gtest/gtest.h>

#include <string>

#include "console/sjis_text.h"
#include "testing/test_io.h"
#include "testing/utf8.h"

namespace {

// Builds a list of code points, the fixed ranges plus each entry of sjis_table, and requires the
// console conversion of each to equal the iconv-based one byte for byte. The two helpers bring
// both sides to strings: one encodes a code point as UTF-8 for iconv, the other splits a Shift-JIS
// value into bytes.
std::string utf8_of(char32_t cp) {
    std::string s;
    testing_support::append_utf8(s, cp);
    return s;
}

std::string bytes_of(std::uint16_t sjis) {
    // A value below 0x100 is a single byte; a larger one goes lead byte first, so 0x8341 becomes
    // 83 41.
    if (sjis < 0x100) return std::string(1, static_cast<char>(sjis));
    return {static_cast<char>(sjis >> 8), static_cast<char>(sjis & 0xFF)};
}

TEST(SjisText, EveryMappingAgreesWithIconv) {
    std::vector<char32_t> points;
    for (char32_t cp = 0x20; cp < 0x7F; ++cp) points.push_back(cp);
    for (char32_t cp = 0xFF61; cp <= 0xFF9F; ++cp) points.push_back(cp);
    for (char32_t cp = 0x3041; cp <= 0x3093; ++cp) points.push_back(cp);
    for (char32_t cp = 0x30A1; cp <= 0x30F6; ++cp) points.push_back(cp);
    for (char32_t cp = 0xFF10; cp <= 0xFF19; ++cp) points.push_back(cp);
    for (char32_t cp = 0xFF21; cp <= 0xFF3A; ++cp) points.push_back(cp);
    for (char32_t cp = 0xFF41; cp <= 0xFF5A; ++cp) points.push_back(cp);
    for (const auto& p : console::sjis_table) points.push_back(p.code_point);
    for (char32_t cp : points) {
        const std::uint16_t mine = console::to_sjis(cp);
        ASSERT_NE(mine, 0) << std::hex << static_cast<unsigned>(cp);
        EXPECT_EQ(bytes_of(mine), testing_support::utf8_to_sjis(utf8_of(cp))) << std::hex << static_cast<unsigned>(cp);
    }
}

TEST(SjisText, LiteralsConvertWholeTexts) {
    constexpr std::string_view text = "練習時間　%5d時間"_sjv;
    EXPECT_EQ(std::string(text), testing_support::utf8_to_sjis("練習時間　%5d時間"));
    // Four kanji (8), the wide space (2), "%5d" (3) and two kanji (4) make 17 bytes.
    EXPECT_EQ(text.size(), 17u);
    EXPECT_STREQ("ｱ"_sj, "\xB1");
}

}  // namespace
