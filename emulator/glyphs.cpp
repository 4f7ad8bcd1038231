// Shift-JIS to UTF-8 for the screen, one character at a time, with the width
// the C library's UTF-8 locale gives each character. The program's own
// characters are known at compile time; iconv and the UTF-8 locale are asked
// only about others (a typist's file), and opened when first asked.
#include "emulator/glyphs.h"

#include <iconv.h>
#include <locale.h>
#include <wchar.h>

#include "emulator/codeset.h"
#include "encoding/sjis_table.h"
#include "encoding/utf8.h"

namespace emulator {

namespace {

constexpr int LEADS = 60;
constexpr int TRAILS = 0xFC - 0x40 + 1;

constexpr int lead_index(unsigned char b) { return b <= 0x9F ? b - 0x81 : b - 0xE0 + 31; }

// Display width of a code point as the C library's UTF-8 locale has it, without
// touching the program's locale; `assumed` when no UTF-8 locale is installed.
int display_width(char32_t cp, int assumed) {
    static const locale_t utf8 = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (locale_t loc = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return loc;
        }
        return static_cast<locale_t>(nullptr);
    }();
    if (utf8 == nullptr) return assumed;
    const locale_t previous = uselocale(utf8);
    const int w = wcwidth(static_cast<wchar_t>(cp));
    uselocale(previous);
    return w;
}

// The code point of the character iconv wrote.
char32_t code_point(const char* s, int len) {
    return encoding::decode_utf8(std::string_view(s, static_cast<std::size_t>(len))).code;
}

void set(GlyphTable::Glyph& g, const char* text, int len, GlyphTable::Glyph::Kind kind) {
    for (int i = 0; i < len && i < 4; ++i) g.utf8[i] = text[i];
    g.len = static_cast<std::uint8_t>(len);
    g.kind = kind;
}

// Whether a terminal gives one of the program's own characters two columns,
// as the C library's UTF-8 locale has it: the East Asian wide and full-width
// ones (kana, ideographs, the CJK symbols, the full-width forms) do; the
// others (…, →, ●, of ambiguous width) take one. A test checks every
// character of the set against wcwidth.
constexpr bool two_columns(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6);
}

iconv_t descriptor(void* cd) { return static_cast<iconv_t>(cd); }
const iconv_t NO_ICONV = reinterpret_cast<iconv_t>(-1);

}  // namespace

GlyphTable::GlyphTable() : GlyphTable(locale_output_codeset()) {}

GlyphTable::GlyphTable(const std::string& codeset) : codeset_(codeset) {
    static_assert(std::tuple_size_v<decltype(double_byte_rows_)> == LEADS);
}

GlyphTable::~GlyphTable() {
    if (cd_ != nullptr && descriptor(cd_) != NO_ICONV) iconv_close(descriptor(cd_));
    if (target_ != nullptr && descriptor(target_) != NO_ICONV) iconv_close(descriptor(target_));
}

void GlyphTable::to_terminal_codeset(Glyph& g, const char* sjis, std::size_t sjis_len) {
    if (codeset_ == "UTF-8") return;
    if (target_ == nullptr) target_ = open_shift_jis_converter(ShiftJisWay::FROM_SHIFT_JIS, codeset_.c_str());
    const iconv_t cd = descriptor(target_);
    if (cd == NO_ICONV) return;
    if (g.len == 1 && static_cast<unsigned char>(g.utf8[0]) < 0x80) return;  // ASCII is ASCII
    std::string out;
    const bool converted = convert_text(cd, std::string_view(sjis, sjis_len), out).whole && !out.empty() &&
                           out.size() <= sizeof g.utf8;
    if (converted) {
        set(g, out.data(), static_cast<int>(out.size()), g.kind);
    } else if (g.kind == Glyph::NARROW) {
        set(g, "?", 1, g.kind);
    } else {
        set(g, "??", 2, Glyph::WIDE);  // two columns the codeset has no character for
    }
}

// The UTF-8 form of 1 or 2 Shift-JIS bytes; 0 when iconv has none.
int GlyphTable::convert(const char* in, std::size_t in_len, char out[4]) {
    // Asked in silence: the screen is the terminal's now, and a character
    // outside the program's own set comes only from a typist's kana file,
    // which is refused with its own message where iconv has no Shift-JIS.
    if (cd_ == nullptr) cd_ = open_shift_jis_to_utf8(SHIFT_JIS_ICONV_NAMES, -1);
    const iconv_t cd = descriptor(cd_);
    if (cd == NO_ICONV) return 0;
    std::string utf8;
    if (!convert_text(cd, std::string_view(in, in_len), utf8).whole || utf8.size() > 4) return 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) out[i] = utf8[i];
    return static_cast<int>(utf8.size());
}

const GlyphTable::Glyph& GlyphTable::lookup(std::uint16_t code) {
    if (code <= 0xFF) {
        Glyph& g = single_[code];
        if (g.kind != Glyph::UNFILLED) return g;
        const char byte = static_cast<char>(code);
        char buf[4];
        if (code >= 0x20 && code < 0x7F) {
            set(g, &byte, 1, Glyph::NARROW);
        } else if (const char32_t own = encoding::cp932_reading(code); own != 0) {  // half-width katakana
            set(g, buf, encoding::encode_utf8(own, buf), Glyph::NARROW);
        } else {
            const int n = code < 0x80 ? 0 : convert(&byte, 1, buf);
            if (n > 0 && display_width(code_point(buf, n), 1) == 1) set(g, buf, n, Glyph::NARROW);
            else set(g, "?", 1, Glyph::NARROW);
        }
        if (g.utf8[0] != '?') to_terminal_codeset(g, &byte, 1);
        return g;
    }
    const auto lead = static_cast<unsigned char>(code >> 8);
    const auto trail = static_cast<unsigned char>(code & 0xFF);
    std::unique_ptr<Glyph[]>& row = double_byte_rows_[static_cast<std::size_t>(lead_index(lead))];
    if (!row) row = std::make_unique<Glyph[]>(TRAILS);  // value-initialised: every glyph UNFILLED
    Glyph& g = row[static_cast<std::size_t>(trail - 0x40)];
    if (g.kind != Glyph::UNFILLED) return g;
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char buf[4];
    if (const char32_t own = encoding::cp932_reading(code); own != 0) {
        set(g, buf, encoding::encode_utf8(own, buf), two_columns(own) ? Glyph::WIDE : Glyph::NARROW_IN_WIDE);
        to_terminal_codeset(g, bytes, 2);
        return g;
    }
    const int n = convert(bytes, 2, buf);
    const char32_t cp = n > 0 ? code_point(buf, n) : 0;
    const bool private_use = cp >= 0xE000 && cp <= 0xF8FF;  // user-defined: means nothing elsewhere
    const int w = n > 0 && !private_use ? display_width(cp, 2) : 0;
    if (w == 2) {
        set(g, buf, n, Glyph::WIDE);
        to_terminal_codeset(g, bytes, 2);
    } else if (w == 1) {
        set(g, buf, n, Glyph::NARROW_IN_WIDE);
        to_terminal_codeset(g, bytes, 2);
    } else {
        set(g, "\xE3\x80\x93", 3, Glyph::WIDE);  // 〓, the customary mark of a missing character
        to_terminal_codeset(g, "\x81\xAC", 2);
    }
    return g;
}

}  // namespace emulator
