// Plain text to the screen: Shift-JIS bytes as stored, and printf-style
// formatted fields (encoding/format.h: numbers as in the C locale).
#pragma once

#include <string_view>

#include "encoding/format.h"

namespace console {

// Writes the bytes unchanged.
void put_bytes(std::string_view bytes);
// Writes a zero-terminated text unchanged; a null text writes nothing.
void put_text(const char* text);

// Writes the formatted text of a checked format, at most its first 255 bytes.
void put_printf(const char* format, ...);

// Writes printf-style formatted text (at most 255 bytes: a screen's field).
template <class... Args>
void put_format(encoding::FormatFor<Args...> format, const Args&... args) {
    put_printf(format.text, encoding::format_detail::argument(args)...);
}

}  // namespace console
