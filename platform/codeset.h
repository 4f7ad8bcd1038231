// Which locale codesets name a Shift-JIS terminal (whose bytes the program's
// Shift-JIS output suits as it is).
#pragma once

#include <string_view>

namespace platform {

// True for the names nl_langinfo(CODESET) gives a Shift-JIS locale (SHIFT_JIS,
// SJIS, CP932, WINDOWS-31J and their spellings), compared ignoring case, '-' and '_'.
bool is_shift_jis_codeset(std::string_view codeset);

}  // namespace platform
