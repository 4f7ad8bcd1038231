// Which locale codesets name a Shift-JIS terminal (whose bytes the program's
// Shift-JIS output suits as it is), and the converter from the program's
// Shift-JIS to UTF-8 for every other terminal.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace emulator {

// True for the names nl_langinfo(CODESET) gives a Shift-JIS locale (SHIFT_JIS,
// SJIS, CP932, WINDOWS-31J and their spellings), compared ignoring case, '-' and '_'.
bool is_shift_jis_codeset(std::string_view codeset);

// The names iconv implementations know Shift-JIS with the Microsoft extension
// by, best first: glibc and GNU libiconv take CP932, which macOS 14's BSD
// iconv may refuse; SJIS and SHIFT_JIS come last because some implementations
// leave the Microsoft rows out of them.
inline constexpr const char* SHIFT_JIS_ICONV_NAMES[] = {"CP932", "WINDOWS-31J", "SJIS", "SHIFT_JIS"};

// Which way a converter opened by open_shift_jis_converter goes.
enum class ShiftJisWay {
    FROM_SHIFT_JIS,  // the program's Shift-JIS to another codeset
    TO_SHIFT_JIS,    // another codeset's text to Shift-JIS
};

// A converter between Shift-JIS, under the first of `names` that iconv
// accepts, and `other` (an iconv name: "UTF-8", "EUC-JP"), the way `way`
// says; (iconv_t)-1 when iconv accepts none. Every converter of the program
// is opened here.
iconv_t open_shift_jis_converter(ShiftJisWay way, const char* other,
                                 std::span<const char* const> names = SHIFT_JIS_ICONV_NAMES);

// What convert_text did with its input.
struct Conversion {
    std::size_t consumed;      // input bytes converted
    bool whole;                // every byte converted; else the byte at `consumed` was refused
    std::size_t approximated;  // characters iconv gave a stand-in for (not reversible)
};

// Converts `in` by `cd` from its initial state, appending the result to
// `out`, until the end of `in` or the first byte iconv refuses (a byte that
// starts no character, a character the target lacks, or one cut off at the
// end). The one conversion loop of the program: each caller decides what a
// refused byte or a stand-in means for it.
Conversion convert_text(iconv_t cd, std::string_view in, std::string& out);

// A converter from Shift-JIS to UTF-8 under the first of `names` that iconv
// accepts. When it accepts none, the result is (iconv_t)-1, and the first
// time in the process one line on `message_fd` (standard error by default;
// none when negative) says so, naming what was tried.
iconv_t open_shift_jis_to_utf8(std::span<const char* const> names = SHIFT_JIS_ICONV_NAMES,
                               int message_fd = 2);

// True for the names of EUC-JP (EUC-JP, EUCJP, UJIS, eucJP-ms...), compared
// as is_shift_jis_codeset compares.
bool is_euc_jp_codeset(std::string_view codeset);

// The codeset the program's text is converted to for a terminal, standard
// output and standard error whose locale has `codeset` (nl_langinfo): the
// codeset itself when it can show Japanese (EUC-JP, GB18030 and the like: the
// program's Japanese converts into it), "UTF-8" for UTF-8 and for every
// codeset that cannot (ASCII under LANG=C, Latin-1). A Shift-JIS codeset
// needs no conversion and is not asked about.
std::string output_codeset(const char* codeset);
// The same for the locale of this moment (LC_CTYPE).
std::string locale_output_codeset();

// The codeset of the character type's locale, as nl_langinfo(CODESET) gives
// it once setlocale(LC_CTYPE, "") has taken the environment's locale, but
// without loading a UTF-8 locale the environment names ("ja_JP.UTF-8",
// "C.utf8"): the answer is then "UTF-8", and the C library keeps its C locale,
// which the program needs nothing else of (numbers keep the C locale's
// decimal point; widths are asked of a UTF-8 locale of their own, and only
// for characters outside the program's own set). Any other name is taken by
// setlocale(LC_CTYPE, ""). A locale set already (setlocale) is asked as it is.
const char* locale_codeset();

}  // namespace emulator
