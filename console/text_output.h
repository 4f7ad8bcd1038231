// Plain text to the screen: Shift-JIS bytes as stored, and printf-style
// formatted fields (encoding/format.h: numbers as in the C locale).
#pragma once

#include <span>
#include <string_view>

#include "encoding/format.h"

namespace console {

// Writes the bytes unchanged.
void put_bytes(std::string_view bytes);
// Writes a zero-terminated text unchanged; a null text writes nothing.
void put_text(const char* text);

// Writes the formatted text, at most its first 255 bytes (of a checked format).
void put_formatted(const char* format, std::span<const encoding::FormatArg> args);

// Writes printf-style formatted text (at most 255 bytes).
template <class... Args>
void put_format(encoding::FormatFor<Args...> format, const Args&... args) {
    put_formatted(format.text, encoding::format_args(args...).view());
}

}  // namespace console
