// A file name or argument as it may be shown: in a one-line message on
// standard error, and on row 3 of the drill screen. Names come from the user's
// command line and file system, so they may hold any byte, escape sequences
// and line ends included; none of those may reach a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace personal {

// `raw` for a one-line message: printable ASCII and well-formed UTF-8
// characters (C1 controls excepted) as they are, every other byte as \xNN.
std::string message_text(std::string_view raw);

// The same in at most `width` columns: a longer one keeps its end (a file
// name's last part) behind "...". Every byte shown takes at most one column.
std::string message_text(std::string_view raw, std::size_t width);

// The last part of a path (after its last '/'); the path itself when it ends
// in '/' or has none.
std::string_view base_name(std::string_view path);

// `raw` in at most `width` screen columns of printable ASCII: each character
// outside printable ASCII (a whole UTF-8 sequence, or one stray byte) becomes
// '?'; a name longer than `width` keeps its end behind "...".
std::string screen_text(std::string_view raw, std::size_t width);

}  // namespace personal
