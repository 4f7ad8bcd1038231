// The one language rule of what the command line prints (help, refusals,
// usage errors, notices): Japanese under a Japanese locale, English otherwise,
// each line within 80 columns.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The columns a line of the command line's messages may take.
inline constexpr std::size_t MESSAGE_COLUMNS = 80;

// True when the first of LC_ALL, LC_MESSAGES and LANG that is set names a
// Japanese locale.
bool messages_in_japanese();

// The message in the user's language: `english` as it is, or `japanese_sjis`
// (program text in Shift-JIS) in the locale's codeset; then each "{}" in it
// replaced, in order, by one of `values` (names and numbers, already fit to
// be shown, never converted). A "{}" without a value stays as it is.
std::string localized(std::string_view english, std::string_view japanese_sjis,
                      std::initializer_list<std::string_view> values = {});

// The columns a message line in the locale's codeset takes at most: in UTF-8
// two for every character from U+1100 up (wide, or ambiguous drawn wide),
// else a column a byte (Shift-JIS and EUC-JP take two bytes for a wide one).
std::size_t message_columns(std::string_view text);

}  // namespace platform
