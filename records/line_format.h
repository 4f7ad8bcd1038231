// printf-style formatting appended to a line under construction (numbers in
// the C locale, as everywhere in the program).
#pragma once

#include <string>

namespace records {

// Appends the formatted text to `line`, however long it turns out.
[[gnu::format(printf, 2, 3)]] void append_format(std::string& line, const char* format, ...);

}  // namespace records
