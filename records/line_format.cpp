// Formatting into a growing line.
#include "records/line_format.h"

#include <cstdarg>
#include <cstdio>

namespace records {

void append_format(std::string& line, const char* format, ...) {
    char buf[256];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) {
        line.append(buf, static_cast<std::size_t>(n));
    } else if (n > 0) {
        // Longer than the stack buffer: format again straight into the line.
        const std::size_t old = line.size();
        line.resize(old + static_cast<std::size_t>(n) + 1);
        std::vsnprintf(line.data() + old, static_cast<std::size_t>(n) + 1, format, again);
        line.resize(old + static_cast<std::size_t>(n));
    }
    va_end(again);
}

}  // namespace records
