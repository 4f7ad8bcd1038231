// How wide the terminal draws the East Asian "ambiguous" characters (the
// block elements of bars and sparklines among them): one column in most
// set-ups, two where a Japanese one says so. Measured, not guessed: one is
// written and the cursor's column asked for (a cursor position report).
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace platform {

// The column (1-based) of the first cursor position report (ESC [ row ; col R)
// in `bytes`; none when there is none.
std::optional<int> column_of_report(std::string_view bytes);

// True when the terminal of `in_fd` and `out_fd` draws an ambiguous character
// two columns wide, false when one; none when they are no terminal or no
// answer came within `wait`. The line it was written on is cleared again, the
// input's attributes put back and the answer read, so none of it shows.
std::optional<bool> ambiguous_is_wide(int in_fd, int out_fd, std::chrono::milliseconds wait);

}  // namespace platform
