// A code point as UTF-8, for the tests that read a terminal emulator's cells.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>

namespace testing_support {

inline void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The columns a UTF-8 text takes at most in any terminal: two for every
// character from U+1100 up (wide, and ambiguous drawn wide), one below.
inline std::size_t columns_of(const std::string& utf8) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        const bool below_1100 = c <= 0xE0 || (c == 0xE1 && i + 1 < utf8.size() &&
                                              static_cast<unsigned char>(utf8[i + 1]) < 0x84);
        columns += below_1100 ? 1 : 2;
    }
    return columns;
}

}  // namespace testing_support
