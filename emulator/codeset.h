// Which locale codesets name a Shift-JIS terminal (whose bytes the program's
// Shift-JIS output suits as it is), and the converter from the program's
// Shift-JIS to UTF-8 for every other terminal.
#pragma once

#include <iconv.h>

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

// A converter from Shift-JIS (the first of SHIFT_JIS_ICONV_NAMES iconv takes)
// to `target`; (iconv_t)-1 when there is none.
iconv_t open_shift_jis_to(const char* target);

}  // namespace emulator
