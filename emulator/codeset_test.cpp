// Which locale codesets make the terminal a Shift-JIS one.
#include <locale.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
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

// The one conversion loop: where it stops, what it has converted by then,
// and that a refused byte leaves the next conversion whole.
TEST(Codeset, ConvertTextStopsAtTheFirstRefusedByte) {
    const iconv_t to_utf8 = emulator::open_shift_jis_converter(emulator::ShiftJisWay::FROM_SHIFT_JIS, "UTF-8");
    ASSERT_NE(to_utf8, NONE);
    std::string long_text, long_utf8;
    for (int i = 0; i < 300; ++i) long_text += "\x82\xA0" "a", long_utf8 += "\xE3\x81\x82" "a";  // past one buffer
    const struct {
        const char* name;
        std::string sjis;
        std::string utf8;
        std::size_t consumed;
        bool whole;
    } cases[] = {
        {"empty", "", "", 0, true},
        {"ascii and kana", "a\x82\xA0", "a\xE3\x81\x82", 3, true},
        {"longer than the loop's buffer", long_text, long_utf8, long_text.size(), true},
        {"a byte that starts no character", "a\xA0\x82\xA0", "a", 1, false},
        {"a character cut off at the end", "a\x82", "a", 1, false},
    };
    for (const auto& c : cases) {
        std::string out = "<";
        const emulator::Conversion done = emulator::convert_text(to_utf8, c.sjis, out);
        EXPECT_EQ(out, "<" + c.utf8) << c.name;  // appended
        EXPECT_EQ(done.consumed, c.consumed) << c.name;
        EXPECT_EQ(done.whole, c.whole) << c.name;
        EXPECT_EQ(done.approximated, 0u) << c.name;
    }
    iconv_close(to_utf8);

    const iconv_t to_sjis = emulator::open_shift_jis_converter(emulator::ShiftJisWay::TO_SHIFT_JIS, "UTF-8");
    ASSERT_NE(to_sjis, NONE);
    std::string out;
    EXPECT_TRUE(emulator::convert_text(to_sjis, "\xE3\x81\x82", out).whole);
    EXPECT_EQ(out, "\x82\xA0");
    iconv_close(to_sjis);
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

// The environment's locale variables, set for one case and put back after.
class LocaleEnvironment {
public:
    LocaleEnvironment(const char* lc_all, const char* lc_ctype, const char* lang) {
        const char* values[3] = {lc_all, lc_ctype, lang};
        for (int i = 0; i < 3; ++i) {
            if (const char* old = std::getenv(NAMES[i])) kept_[i] = old;
            if (values[i] != nullptr) ::setenv(NAMES[i], values[i], 1);
            else ::unsetenv(NAMES[i]);
        }
        ctype_ = setlocale(LC_CTYPE, nullptr);
        setlocale(LC_CTYPE, "C");
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            if (kept_[i]) ::setenv(NAMES[i], kept_[i]->c_str(), 1);
            else ::unsetenv(NAMES[i]);
        }
        setlocale(LC_CTYPE, ctype_.c_str());
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static constexpr const char* NAMES[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::optional<std::string> kept_[3];
    std::string ctype_;
};

// A UTF-8 locale the environment names is known by its name: the C library
// is left in its C locale (nothing is loaded). Other names are set as
// setlocale(LC_CTYPE, "") sets them; the first of LC_ALL, LC_CTYPE and LANG
// that is not empty decides.
TEST(Codeset, TheLocalesCodesetFromItsNameWhereItSaysUtf8) {
    struct Case {
        const char *lc_all, *lc_ctype, *lang;
        const char* codeset;
        bool loaded;  // the C library's locale was set
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", "UTF-8", false},
        {nullptr, nullptr, "C.utf8", "UTF-8", false},
        {nullptr, nullptr, "de_DE.UTF-8@euro", "UTF-8", false},
        {"", "", "en_US.utf-8", "UTF-8", false},
        {nullptr, "C.UTF-8", "ja_JP.eucJP", "UTF-8", false},
        {"C", nullptr, "ja_JP.UTF-8", "ANSI_X3.4-1968", false},
        {nullptr, nullptr, nullptr, "ANSI_X3.4-1968", false},
        {nullptr, nullptr, "POSIX", "ANSI_X3.4-1968", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-")
                                        << " " << (c.lang ? c.lang : "-"));
        LocaleEnvironment environment(c.lc_all, c.lc_ctype, c.lang);
        EXPECT_STREQ(emulator::locale_codeset(), c.codeset);
        EXPECT_STREQ(setlocale(LC_CTYPE, nullptr), "C");
        EXPECT_EQ(emulator::locale_output_codeset(), "UTF-8");
    }
}

// A locale without UTF-8 in its name is the C library's to read.
TEST(Codeset, OtherLocalesAreTheCLibrarysToRead) {
    LocaleEnvironment environment(nullptr, nullptr, "ja_JP.eucJP");
    const char* codeset = emulator::locale_codeset();
    if (std::string(setlocale(LC_CTYPE, nullptr)) == "C") GTEST_SKIP() << "ja_JP.eucJP is not installed";
    EXPECT_STREQ(codeset, "EUC-JP");
    EXPECT_EQ(emulator::locale_output_codeset(), "EUC-JP");
    // Set already: asked as it is, whatever the environment says.
    setlocale(LC_CTYPE, "C.UTF-8");
    ::setenv("LANG", "ja_JP.eucJP", 1);
    EXPECT_STREQ(emulator::locale_codeset(), "UTF-8");
}

}  // namespace
