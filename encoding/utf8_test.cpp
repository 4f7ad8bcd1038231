// The UTF-8 decoder: every well-formed length, and each way a character can
// be malformed.
#include "encoding/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using encoding::decode_utf8;

// Feeds each row of one table to the decoder through a single parameterised test body, which
// checks the length and, for accepted rows, the code point. Two compile-time assertions then use
// the same function in constant expressions.
struct Case {
    const char* name;
    // A row holding a NUL must give its size, as {"\0", 1} does; a plain literal would end at the
    // NUL and be empty.
    std::string_view bytes;
    char32_t code;
    // 0 marks a row that must be rejected; its code is then not compared.
    std::size_t length;
};

// E0 9F BF builds 0x7FF, below the 0x800 that three bytes require, so it is refused. The literal
// before "b" is split because \x82b would read as one hex escape.
const Case CASES[] = {
    {"Ascii",                  "a",                  U'a',      1},
    {"ZeroByte",               {"\0", 1},            0,         1},
    {"TwoBytes",               "\xC3\xA9",           0xE9,      2},
    {"SmallestTwoBytes",       "\xC2\x80",           0x80,      2},
    {"ThreeBytesKana",         "\xE3\x81\x82",       0x3042,    3},
    {"HalfWidthKatakana",      "\xEF\xBD\xB1",       0xFF71,    3},
    {"FourBytes",              "\xF0\x9F\x98\x80",   0x1F600,   4},
    {"LargestCodePoint",       "\xF4\x8F\xBF\xBF",   0x10FFFF,  4},
    {"OnlyTheFirstCharacter",  "\xE3\x81\x82" "b",   0x3042,    3},
    {"Empty",                  "",                   0,         0},
    {"StrayContinuation",      "\x80",               0,         0},
    {"OverlongTwoBytesC0",     "\xC0\x80",           0,         0},
    {"OverlongTwoBytesC1",     "\xC1\xBF",           0,         0},
    {"OverlongThreeBytes",     "\xE0\x9F\xBF",       0,         0},
    {"OverlongFourBytes",      "\xF0\x8F\xBF\xBF",   0,         0},
    {"Surrogate",              "\xED\xA0\x80",       0,         0},
    {"AboveLargestCodePoint",  "\xF4\x90\x80\x80",   0,         0},
    {"LeadF5",                 "\xF5\x80\x80\x80",   0,         0},
    {"LeadFF",                 "\xFF",               0,         0},
    {"CutShort",               "\xE3\x81",           0,         0},
    {"AsciiForAContinuation",  "\xE3\x41\x82",       0,         0},
    {"LeadForAContinuation",   "\xC3\xC3",           0,         0},
};

class Utf8Decoding : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8Decoding, GivesTheCharacterOrNone) {
    const Case& c = GetParam();
    const encoding::Utf8Char got = decode_utf8(c.bytes);
    EXPECT_EQ(got.length, c.length);
    if (c.length > 0) {
        EXPECT_EQ(static_cast<std::uint32_t>(got.code), static_cast<std::uint32_t>(c.code));
    }
}

// The row's name becomes the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& test_info) { return std::string(test_info.param.name); });

// The texts of the program are converted at compile time with it.
static_assert(decode_utf8("\xE3\x81\x82").code == 0x3042);
// C0 is below C2, the lowest two-byte lead accepted, so decoding stops before the second byte.
static_assert(decode_utf8("\xC0\x80").length == 0);

}  // namespace
