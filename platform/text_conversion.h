// The program's Shift-JIS texts for standard output and standard error, which
// are not the screen: converted to the locale's codeset as the terminal
// renderer converts the screen (UTF-8, or unchanged on a Shift-JIS locale).
// The caller must have called setlocale(LC_CTYPE, "") first, as the program does.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True when LC_CTYPE's codeset is Shift-JIS (SHIFT_JIS, CP932, SJIS and their spellings).
bool locale_is_shift_jis();

// Shift-JIS bytes (CP932) as UTF-8, or unchanged on a Shift-JIS locale. A byte
// that starts no CP932 character (or a character cut off at the end) becomes '?'.
std::string sjis_to_locale(std::string_view sjis);

// The same conversion whatever the locale: Shift-JIS (CP932) to UTF-8.
std::string sjis_to_utf8(std::string_view sjis);

}  // namespace platform
