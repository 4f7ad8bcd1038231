// Kana, kanji and the rest, told apart by their Unicode blocks.
#include "reading/kana_script.h"

#include "encoding/utf8.h"

namespace reading {
namespace {

constexpr char32_t HIRAGANA_FROM_KATAKANA = 0x60;  // ア U+30A2 less あ U+3042

bool is_hiragana(char32_t c) { return (c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E; }
bool is_katakana(char32_t c) { return (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FE); }

bool is_kanji(char32_t c) {
    return (c >= 0x3005 && c <= 0x3007) ||    // 々 〆 〇
           (c >= 0x3400 && c <= 0x4DBF) ||    // extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||    // the unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0x20000 && c <= 0x3FFFF);    // the supplementary planes' ideographs
}

}  // namespace

std::string katakana_to_hiragana(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const encoding::Utf8Char c = encoding::decode_utf8(text);
        if (c.length == 0) {
            out += text.front();
            text.remove_prefix(1);
            continue;
        }
        // ァ..ン and ヽヾ; ヴヵヶ (U+30F4..U+30F6) have hiragana Shift-JIS lacks.
        if ((c.code >= 0x30A1 && c.code <= 0x30F3) || c.code == 0x30FD || c.code == 0x30FE) {
            char bytes[4];
            out.append(bytes, static_cast<std::size_t>(encoding::encode_utf8(c.code - HIRAGANA_FROM_KATAKANA, bytes)));
        } else {
            out.append(text.substr(0, c.length));
        }
        text.remove_prefix(c.length);
    }
    return out;
}

bool is_kana_text(std::string_view text) {
    if (text.empty()) return false;
    while (!text.empty()) {
        const encoding::Utf8Char c = encoding::decode_utf8(text);
        if (c.length == 0 || !(is_hiragana(c.code) || is_katakana(c.code))) return false;
        text.remove_prefix(c.length);
    }
    return true;
}

bool has_kanji_or_kana(std::string_view text) {
    while (!text.empty()) {
        const encoding::Utf8Char c = encoding::decode_utf8(text);
        if (c.length == 0) {
            text.remove_prefix(1);
            continue;
        }
        if (is_kanji(c.code) || is_hiragana(c.code) || is_katakana(c.code)) return true;
        text.remove_prefix(c.length);
    }
    return false;
}

}  // namespace reading
