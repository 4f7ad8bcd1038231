// Which locale codesets make the terminal a Shift-JIS one.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "emulator/codeset.h"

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

}  // namespace
