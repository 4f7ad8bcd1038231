// The glyphs of the program's own characters, known at compile time, are the
// ones iconv's CP932 and the C library's UTF-8 widths give.
#include <iconv.h>
#include <locale.h>
#include <wchar.h>

#include <gtest/gtest.h>

#include <string>

#include "emulator/glyphs.h"
#include "encoding/sjis_table.h"
#include "encoding/utf8.h"

namespace {

using Glyph = emulator::GlyphTable::Glyph;

TEST(Glyphs, TheProgramsOwnCharactersAreIconvsWithTheLocalesWidths) {
    const iconv_t cd = iconv_open("UTF-8", "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8 == nullptr) GTEST_SKIP() << "no C.UTF-8 locale to take the widths from";
    emulator::GlyphTable table("UTF-8");
    int checked = 0;
    // Codes up to 0xFF are single bytes and larger ones are a lead and a trail byte; those without
    // a compile-time reading are passed over.
    for (unsigned code = 0x80; code <= 0xFFFF; ++code) {
        if (encoding::cp932_reading(static_cast<std::uint16_t>(code)) == 0) continue;
        SCOPED_TRACE(testing::Message() << std::hex << code);
        // A single byte sits in the second slot, so 0xB1 is read from in + 1, while 0x82A0 is read
        // whole as 0x82, 0xA0.
        char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        char* src = code > 0xFF ? in : in + 1;
        std::size_t src_left = code > 0xFF ? 2 : 1;
        char out[8];
        char* dst = out;
        std::size_t dst_left = sizeof out;
        // Null buffers put the descriptor back in its initial state, so no code depends on the one
        // before.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(iconv(cd, &src, &src_left, &dst, &dst_left), static_cast<std::size_t>(-1));
        // iconv lowers dst_left by what it wrote: a three-byte character leaves 5 of 8.
        const std::string expected(out, sizeof out - dst_left);
        // wcwidth follows the thread's locale, so it is switched just for that call.
        const locale_t previous = uselocale(utf8);
        const int width = wcwidth(static_cast<wchar_t>(encoding::decode_utf8(expected).code));
        uselocale(previous);
        const Glyph& g = table.lookup(static_cast<std::uint16_t>(code));
        EXPECT_EQ(std::string(g.utf8, g.len), expected);
        // A two-byte code fills two console columns, so any width but 2, even wcwidth's -1,
        // expects NARROW_IN_WIDE.
        const Glyph::Kind kind = code <= 0xFF ? Glyph::NARROW : width == 2 ? Glyph::WIDE : Glyph::NARROW_IN_WIDE;
        EXPECT_EQ(g.kind, kind) << "wcwidth " << width;
        ++checked;
    }
    // Without this floor, a loop that skipped every code would pass.
    EXPECT_GT(checked, 400);
    freelocale(utf8);
    iconv_close(cd);
}

TEST(Glyphs, EncodeUtf8IsTheDecodersInverse) {
    // These encode to 1, 2, 3, 3 and 4 bytes, the longest filling buf exactly.
    for (char32_t cp : {U'A', U'\u00E9', U'\u3042', U'\uFF5E', U'\U0001F600'}) {
        char buf[4];
        const int n = encoding::encode_utf8(cp, buf);
        const encoding::Utf8Char back = encoding::decode_utf8(std::string_view(buf, static_cast<std::size_t>(n)));
        EXPECT_EQ(back.code, cp);
        EXPECT_EQ(back.length, static_cast<std::size_t>(n));
    }
}

}  // namespace
