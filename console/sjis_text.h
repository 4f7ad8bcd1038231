// Compile-time conversion of the program's UTF-8 source texts into the
// Shift-JIS (CP932) bytes that the screens and files carry.
//   "ポジション練習"_sj   -> const char* to static Shift-JIS bytes, zero-terminated
// A character missing from the program's character set (encoding/sjis_table.h)
// stops the build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "encoding/sjis_table.h"
#include "encoding/utf8.h"

namespace console {

using encoding::SjisPair;
using encoding::sjis_table;
using encoding::to_sjis;

// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

// Fixed-capacity Shift-JIS text (never longer than its UTF-8 source).
template <std::size_t N>
struct SjisText {
    char bytes[N]{};
    std::size_t length = 0;
};

// Decodes the UTF-8 literal and encodes it as Shift-JIS; a malformed sequence or
// an unmapped character is a compile-time error (the throw is not a constant).
template <std::size_t N>
consteval SjisText<N> convert_utf8(const Utf8Literal<N>& in) {
    SjisText<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {
        const encoding::Utf8Char c = encoding::decode_utf8(std::string_view(in.bytes + i, N - 1 - i));
        if (c.length == 0) throw "text literal: malformed or truncated UTF-8";
        const char32_t cp = c.code;
        if (cp > 0xFFFF) throw "text literal: UTF-8 sequence the table cannot hold";
        i += c.length;
        const std::uint16_t s = to_sjis(cp);
        if (cp != 0 && s == 0) throw "text literal: character missing from sjis_table";
        if (s < 0x100) {
            out.bytes[out.length++] = static_cast<char>(s);
        } else {
            out.bytes[out.length++] = static_cast<char>(s >> 8);
            out.bytes[out.length++] = static_cast<char>(s & 0xFF);
        }
    }
    out.bytes[out.length] = '\0';
    return out;
}

template <Utf8Literal S>
inline constexpr auto sjis_storage = convert_utf8(S);

}  // namespace console

// "…"_sj: the Shift-JIS bytes of a UTF-8 literal, as a zero-terminated text in
// static storage. "…"_sjv: the same as a string_view.
template <console::Utf8Literal S>
consteval const char* operator""_sj() {
    return console::sjis_storage<S>.bytes;
}

template <console::Utf8Literal S>
consteval std::string_view operator""_sjv() {
    return std::string_view(console::sjis_storage<S>.bytes, console::sjis_storage<S>.length);
}
