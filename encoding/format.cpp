// The checked formats written by the C library.
#include "encoding/format.h"

#include <cstdarg>
#include <cstdio>

namespace encoding::format_detail {

// Formats into a stack buffer first, then again straight into the grown string when the text needs
// more than 255 bytes.
void append_printf(std::string& out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The first pass uses up args, so the second needs its own copy.
    va_copy(again, args);
    char buf[256];
    const int length = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof buf) {
        out.append(buf, static_cast<std::size_t>(length));
    } else if (length >= 0) {
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(length));
        // The extra byte is the terminator, landing on the string's own.
        std::vsnprintf(out.data() + at, static_cast<std::size_t>(length) + 1, format, again);
    }
    va_end(again);
}

}  // namespace encoding::format_detail
