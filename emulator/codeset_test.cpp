// Which locale codesets make the terminal a Shift-JIS one.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "emulator/codeset.h"
#include "emulator/glyphs.h"

namespace {

TEST(Codeset, ShiftJisNamesInTheirSpellings) {
    for (const char* name : {"SHIFT_JIS", "Shift_JIS", "SJIS", "sjis", "CP932", "cp932", "WINDOWS-31J",
                             "Windows-31J", "MS_KANJI", "SHIFT-JIS", "PCK", "IBM-943", "SHIFT_JISX0213"}) {
        EXPECT_TRUE(emulator::is_shift_jis_codeset(name)) << name;
    }
}

TEST(Codeset, EverythingElseIsTranslated) {
    for (const char* name : {"UTF-8", "utf8", "ANSI_X3.4-1968", "EUC-JP", "ISO-8859-1", "ISO-2022-JP",
                             "", "SJIS2", "XSJIS", "CP9320"}) {
        EXPECT_FALSE(emulator::is_shift_jis_codeset(name)) << name;
    }
}

// The UTF-8 that `cd` makes of `sjis`, or "<failed>".
std::string convert(iconv_t cd, std::string sjis) {
    char out[16];
    char* src = sjis.data();
    char* dst = out;
    std::size_t src_left = sjis.size();
    std::size_t dst_left = sizeof out;
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1)) return "<failed>";
    return std::string(out, sizeof out - dst_left);
}

const iconv_t NONE = reinterpret_cast<iconv_t>(-1);

TEST(Codeset, ShiftJisConverterTakesTheFirstNameIconvKnows) {
    const iconv_t standard = emulator::open_shift_jis_to_utf8();
    ASSERT_NE(standard, NONE);
    EXPECT_EQ(convert(standard, "\x82\xA0\x88\xEA"), "\xE3\x81\x82\xE4\xB8\x80");  // "あ一"
    iconv_close(standard);

    // A name this iconv refuses is passed over for the next one.
    const char* const names[] = {"NO-SUCH-CODESET", "SJIS"};
    const iconv_t fallback = emulator::open_shift_jis_to_utf8(names);
    ASSERT_NE(fallback, NONE);
    EXPECT_EQ(convert(fallback, "\x82\xA0"), "\xE3\x81\x82");
    iconv_close(fallback);
}

TEST(Codeset, NoShiftJisConverterIsSaidInOneLine) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const char* const names[] = {"NO-SUCH-CODESET", "NOR-THIS"};
    EXPECT_EQ(emulator::open_shift_jis_to_utf8(names, fds[1]), NONE);
    close(fds[1]);
    char buf[512];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    close(fds[0]);
    ASSERT_GT(n, 0);
    const std::string line(buf, static_cast<std::size_t>(n));
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_NE(line.find("NO-SUCH-CODESET NOR-THIS"), std::string::npos) << line;
}

TEST(Codeset, EucJpNamesInTheirSpellings) {
    for (const char* name : {"EUC-JP", "eucJP", "EUCJP", "ujis", "eucJP-ms"}) EXPECT_TRUE(emulator::is_euc_jp_codeset(name)) << name;
    for (const char* name : {"EUC-KR", "UTF-8", "SJIS", ""}) EXPECT_FALSE(emulator::is_euc_jp_codeset(name)) << name;
}

// Text goes out in the locale's codeset when it can show Japanese, else in UTF-8.
TEST(Codeset, OutputCodesetIsTheLocalesWhenItCanShowJapanese) {
    EXPECT_EQ(emulator::output_codeset("EUC-JP"), "EUC-JP");
    EXPECT_EQ(emulator::output_codeset("UTF-8"), "UTF-8");
    EXPECT_EQ(emulator::output_codeset("utf8"), "UTF-8");
    EXPECT_EQ(emulator::output_codeset("ANSI_X3.4-1968"), "UTF-8") << "ASCII, as under LANG=C";
    EXPECT_EQ(emulator::output_codeset("ISO-8859-1"), "UTF-8");
    EXPECT_EQ(emulator::output_codeset("NO-SUCH-CODESET"), "UTF-8");
    EXPECT_EQ(emulator::output_codeset(nullptr), "UTF-8");
}

// The screen's glyphs in EUC-JP: kana and kanji in two bytes, half-width
// katakana after SS2, ASCII as it is, with the widths the UTF-8 forms have.
TEST(Codeset, GlyphsInEucJp) {
    emulator::GlyphTable table("EUC-JP");
    struct Case {
        std::uint16_t code;
        std::string bytes;
        emulator::GlyphTable::Glyph::Kind kind;
    };
    for (const Case& c : {Case{'A', "A", emulator::GlyphTable::Glyph::NARROW},
                          Case{0xB1, "\x8e\xb1", emulator::GlyphTable::Glyph::NARROW},           // ｱ
                          Case{0x8341, "\xa5\xa2", emulator::GlyphTable::Glyph::WIDE},           // ア
                          Case{0x97FB, "\xce\xfd", emulator::GlyphTable::Glyph::WIDE},           // 練
                          Case{0x8140, "\xa1\xa1", emulator::GlyphTable::Glyph::WIDE}}) {        // full-width blank
        SCOPED_TRACE(c.code);
        const emulator::GlyphTable::Glyph& g = table.lookup(c.code);
        EXPECT_EQ(std::string(g.utf8, g.len), c.bytes);
        EXPECT_EQ(g.kind, c.kind);
    }
    emulator::GlyphTable utf8("UTF-8");
    const emulator::GlyphTable::Glyph& a = utf8.lookup(0x8341);
    EXPECT_EQ(std::string(a.utf8, a.len), "\xe3\x82\xa2") << "UTF-8 as before";
}

}  // namespace
