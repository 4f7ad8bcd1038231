// Fuzzes the terminfo entry reader with arbitrary entry files: it never
// crashes or reads past the bytes, and a value it finds stands in the entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view entry(reinterpret_cast<const char*>(data), size);
    for (std::string_view name : {"Se", "Ss", "XT"}) {
        const auto value = platform::terminfo_extended_string(entry, name);
        if (value && entry.find(*value) == std::string_view::npos) std::abort();
    }
    return 0;
}
