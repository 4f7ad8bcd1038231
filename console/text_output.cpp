// Text output through the platform seam.
#include "console/text_output.h"

#include <cstring>

#include "platform/io.h"

namespace console {

// Hands finished bytes to the platform's write call without converting them; formatted text is
// first built in a fixed stack buffer.
void put_bytes(std::string_view bytes) { platform::io().write(bytes); }

void put_text(const char* text) {
    if (text != nullptr) platform::io().write(std::string_view(text, std::strlen(text)));
}

void put_formatted(const char* format, std::span<const encoding::FormatArg> args) {
    char buf[255];
    const std::size_t n = encoding::format_detail::format_formatted(buf, sizeof buf, format, args);
    // The length is capped at the buffer size, so a larger n never makes the view run past buf.
    platform::io().write(std::string_view(buf, n < sizeof buf ? n : sizeof buf));
}

}  // namespace console
