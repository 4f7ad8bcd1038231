// Kana input judged key by key: the asked kana's keys in order, each key byte
// read as the kana the layout (or kana lock) gives it.
#include "drills/kana_key_judge.h"

namespace drills {

namespace {

std::uint8_t upper(char c) {
    const auto b = static_cast<std::uint8_t>(c);
    return b >= 'a' && b <= 'z' ? static_cast<std::uint8_t>(b - 32) : b;
}

}  // namespace

KanaKeyJudge::KanaKeyJudge(std::span<const catalogue::KanaChar> text, const catalogue::KanaLayout& layout)
    : text_(text.data()), length_(text.size()), layout_(&layout) {
    // The text ends before a character the layout cannot type.
    for (std::size_t i = 0; i < length_; ++i) {
        if (catalogue::strokes_of(layout, text_[i]).count == 0) {
            length_ = i;
            break;
        }
    }
    ask_entry();
}

void KanaKeyJudge::ask_entry() {
    typed_ = 0;
    strokes_ = done() || layout_ == nullptr ? catalogue::KanaStrokes{} : catalogue::strokes_of(*layout_, text_[entry_]);
}

KanaKeyVerdict KanaKeyJudge::judge(std::uint8_t key) {
    KanaKeyVerdict verdict;
    if (done() || layout_ == nullptr) return verdict;
    verdict.asked = strokes_.at[static_cast<std::size_t>(typed_)];
    if (!catalogue::kana_of_key(*layout_, key).types(verdict.asked.kana)) return verdict;
    verdict.hit = true;
    if (++typed_ < strokes_.count) return verdict;
    verdict.completed = true;
    ++entry_;
    ask_entry();
    return verdict;
}

std::uint8_t key_of_byte(const catalogue::KanaLayout& layout, std::uint8_t byte) {
    if (byte == 0x20 || byte == 0xA0) return 0x20;
    if (byte >= 0xA1 && byte <= 0xDF) {  // kana lock: the layout's key of the kana
        const catalogue::KanaChar c = catalogue::kana_of_key(layout, byte).kana[0];
        const catalogue::KanaStrokes s = catalogue::strokes_of(layout, c);
        return s.count == 1 ? key_of_stroke(s.at[0]) : 0;
    }
    if (byte == 0 || byte >= 0x80) return 0;
    for (const catalogue::KanaKeyCap& key : layout.keys)
        if (static_cast<std::uint8_t>(key.plain) == byte || (key.shifted != 0 && static_cast<std::uint8_t>(key.shifted) == byte))
            return upper(key.plain);
    return byte < 0x20 || byte == 0x7F ? 0 : byte;
}

std::uint8_t key_of_stroke(const catalogue::KanaStroke& stroke) {
    return stroke.key == nullptr ? 0x20 : upper(stroke.key->plain);
}

}  // namespace drills
