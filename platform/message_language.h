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
// Japanese locale, or while a ScreenMessages lives.
bool messages_in_japanese();

// While one lives, the messages are made for the program's own screen rather
// than for the command line: Japanese in Shift-JIS whatever the locale, a
// column a byte (a file or keys refused on a menu screen, told there in one
// line). One thread's: the program has one.
class ScreenMessages {
public:
    ScreenMessages();
    ~ScreenMessages();
    ScreenMessages(const ScreenMessages&) = delete;
    ScreenMessages& operator=(const ScreenMessages&) = delete;

private:
    bool before_;  // the form in force when this one began
};

// Program text in Shift-JIS as a message shows it: in the locale's codeset,
// or as it is while a ScreenMessages lives.
std::string message_sjis(std::string_view sjis);

// The message in the user's language: `english` as it is, or `japanese_sjis`
// (program text in Shift-JIS) in the locale's codeset; then each "{}" in it
// replaced, in order, by one of `values` (names and numbers, already fit to
// be shown, never converted). A "{}" without a value stays as it is.
std::string localized(std::string_view english, std::string_view japanese_sjis,
                      std::initializer_list<std::string_view> values = {});

// The columns a message line in the locale's codeset takes at most: in UTF-8
// two for every character from U+1100 up (wide, or ambiguous drawn wide),
// else (and always while a ScreenMessages lives) a column a byte (Shift-JIS
// and EUC-JP take two bytes for a wide one).
std::size_t message_columns(std::string_view text);

}  // namespace platform
