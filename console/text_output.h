// Plain text to the screen: Shift-JIS bytes as stored, and printf-style
// formatted fields (numbers in the C locale).
#pragma once

#include <string_view>

namespace console {

// Writes the bytes unchanged.
void put_bytes(std::string_view bytes);
// Writes a zero-terminated text unchanged; a null text writes nothing.
void put_text(const char* text);
// Writes printf-style formatted text (at most 255 bytes).
[[gnu::format(printf, 1, 2)]] void put_format(const char* format, ...);

}  // namespace console
