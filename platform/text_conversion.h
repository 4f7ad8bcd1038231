// The program's Shift-JIS texts for standard output and standard error, which
// are not the screen: converted to the locale's codeset as the terminal
// renderer converts the screen (unchanged on a Shift-JIS locale; into a codeset
// that can show Japanese, such as EUC-JP; UTF-8 for every other).
// The locale's codeset is emulator::locale_codeset()'s.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True when LC_CTYPE's codeset is Shift-JIS (SHIFT_JIS, CP932, SJIS and their spellings).
bool locale_is_shift_jis();

// True when text for the locale goes out in UTF-8 (neither Shift-JIS nor
// another codeset that can show Japanese).
bool locale_output_is_utf8();

// Shift-JIS bytes (CP932) in the locale's codeset: unchanged on a Shift-JIS
// locale, converted to one that can show Japanese (EUC-JP), else UTF-8. A byte
// that starts no CP932 character (or a character cut off at the end, or one
// the codeset lacks) becomes '?'.
std::string sjis_to_locale(std::string_view sjis);

// The same conversion whatever the locale: Shift-JIS (CP932) to UTF-8.
std::string sjis_to_utf8(std::string_view sjis);

}  // namespace platform
