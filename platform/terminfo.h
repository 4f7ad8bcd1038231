// One string capability of the terminal's compiled terminfo entry, read from
// the entry file itself: the program links no terminal library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The value of the string capability `name` in the compiled terminfo entry
// `entry` (the bytes of its file: the 16- or 32-bit number format, with the
// extended capabilities after the standard ones). Standard capabilities are
// known by position only, so `name` is looked for among the extended ones
// (as "Se" is). None when the entry is malformed, lacks it, or cancels it.
std::optional<std::string> terminfo_extended_string(std::string_view entry, std::string_view name);

// The same capability for the terminal `term` ($TERM), its entry found where
// terminfo keeps them: $TERMINFO, ~/.terminfo, the folders of $TERMINFO_DIRS,
// then the system's folders; the first entry file found decides. None for
// no or an odd terminal name, no entry, or no such capability.
std::optional<std::string> terminal_extended_string(const char* term, std::string_view name);

}  // namespace platform
