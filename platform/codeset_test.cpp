// Which locale codesets make the terminal a Shift-JIS one.
#include <gtest/gtest.h>

#include "platform/codeset.h"

namespace {

// Runs the codeset check over Shift-JIS spellings that vary in case, '-' and '_', and over names
// it must refuse.
TEST(Codeset, ShiftJisNamesInTheirSpellings) {
    for (const char* name : {"SHIFT_JIS", "Shift_JIS", "SJIS", "sjis", "CP932", "cp932", "WINDOWS-31J",
                             "Windows-31J", "MS_KANJI", "SHIFT-JIS", "PCK", "IBM-943", "SHIFT_JISX0213"}) {
        EXPECT_TRUE(platform::is_shift_jis_codeset(name)) << name;
    }
}

TEST(Codeset, EverythingElseIsTranslated) {
    // The last three contain a listed name with a character added: the whole key must match, not a
    // part.
    for (const char* name : {"UTF-8", "utf8", "ANSI_X3.4-1968", "EUC-JP", "ISO-8859-1", "ISO-2022-JP",
                             "", "SJIS2", "XSJIS", "CP9320"}) {
        EXPECT_FALSE(platform::is_shift_jis_codeset(name)) << name;
    }
}

}  // namespace
