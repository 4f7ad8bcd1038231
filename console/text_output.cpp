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

void put_printf(const char* format, ...) {
    char buf[256];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text needs, so a 300-byte text is cut to the 255
    // bytes that buf holds before its terminator. An empty text or a negative error return writes
    // nothing.
    if (length > 0) put_bytes(std::string_view(buf, length < 256 ? static_cast<std::size_t>(length) : 255));
}

}  // namespace console
