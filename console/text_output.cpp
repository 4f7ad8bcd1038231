// Text output through the platform seam.
#include "console/text_output.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/io.h"

namespace console {

void put_bytes(std::string_view bytes) { platform::io().write(bytes); }

void put_text(const char* text) {
    if (text != nullptr) platform::io().write(std::string_view(text, std::strlen(text)));
}

void put_format(const char* format, ...) {
    char buf[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n <= 0) return;
    const std::size_t len = static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1;
    platform::io().write(std::string_view(buf, len));
}

}  // namespace console
