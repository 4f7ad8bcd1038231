// Reading UTF-8: the one decoder of the program, for the compile-time
// conversion of its texts, the glyphs the terminal is sent and the names and
// words it is given. Strict, as a text from outside needs: a malformed
// character is told apart, never guessed at. And the one encoder, for the
// glyphs of the program's own characters.
#pragma once

#include <cstddef>
#include <string_view>

namespace encoding {

// A character read from UTF-8: its code point and the bytes it took.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;  // 1 to 4; 0 when the bytes are no well-formed character
};

// The character at the start of `bytes`. Well formed means: a lead byte and as
// many continuation bytes (80..BF) as it announces, all present; no overlong
// form (C0, C1, E0 80..9F, F0 80..8F), no surrogate (U+D800..U+DFFF), nothing
// above U+10FFFF. Anything else, and an empty `bytes`, gives length 0.
constexpr Utf8Char decode_utf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;  // the smallest code point that needs this many bytes
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, least = 0x10000;
    } else {
        return {};
    }
    if (bytes.size() < length) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[k]);
        if ((next & 0xC0u) != 0x80u) return {};
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

// The UTF-8 bytes of a code point (no surrogate, at most U+10FFFF) in `out`;
// their count, 1 to 4.
constexpr int encode_utf8(char32_t code, char out[4]) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

}  // namespace encoding
