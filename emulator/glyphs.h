// How each character code of the screen reaches a terminal that is not
// Shift-JIS: its bytes in the terminal's codeset (UTF-8, or another that can
// show Japanese, such as EUC-JP) and how many columns the terminal gives it.
// The program's own characters are known at compile time (the character set
// its texts are written in); others are converted through iconv (CP932) on
// first use; each is kept.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace emulator {

class GlyphTable {
public:
    struct Glyph {
        enum Kind : std::uint8_t {
            UNFILLED,        // not converted yet
            NARROW,          // one column
            WIDE,            // two columns
            NARROW_IN_WIDE,  // two screen columns, a glyph terminals may draw in one
        };
        char utf8[4];      // the bytes in the terminal's codeset (UTF-8 unless told otherwise)
        std::uint8_t len;
        Kind kind;
    };

    // For a terminal of the locale's codeset (output_codeset, emulator/codeset.h).
    GlyphTable();
    // For a terminal of `codeset`, an iconv name ("UTF-8", "EUC-JP").
    explicit GlyphTable(const std::string& codeset);
    ~GlyphTable();
    GlyphTable(const GlyphTable&) = delete;
    GlyphTable& operator=(const GlyphTable&) = delete;

    // The glyph of a single byte (ASCII, half-width katakana) or a double-byte
    // Shift-JIS code (lead byte high). Unconvertible codes get a stand-in: "?"
    // for a single byte, "〓" for a double-byte one.
    const Glyph& lookup(std::uint16_t code);

private:
    int convert(const char* in, std::size_t in_len, char out[4]);

    // The glyph's bytes in the terminal's codeset, in place of the UTF-8 ones.
    void to_terminal_codeset(Glyph& g, const char* sjis, std::size_t sjis_len);

    std::string codeset_;       // the terminal's
    void* cd_ = nullptr;        // iconv_t: Shift-JIS to UTF-8, which tells the widths; null until needed
    void* target_ = nullptr;    // iconv_t: Shift-JIS to the terminal's codeset; null until needed
    std::array<Glyph, 256> single_{};  // by byte
    // By lead and trail; a lead's row is made at its first use (a session
    // meets a handful of the 60 leads, and the whole table is 68 KB).
    std::array<std::unique_ptr<Glyph[]>, 60> double_byte_rows_;
};

}  // namespace emulator
