// Which locale codesets name a Shift-JIS terminal (whose bytes the program's
// Shift-JIS output suits as it is), and the converter from the program's
// Shift-JIS to UTF-8 for every other terminal.
#pragma once

#include <iconv.h>

#include <span>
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
// time in the process one line on `message_fd` (standard error by default)
// says so, naming what was tried.
iconv_t open_shift_jis_to_utf8(std::span<const char* const> names = SHIFT_JIS_ICONV_NAMES,
                               int message_fd = 2);

}  // namespace emulator
