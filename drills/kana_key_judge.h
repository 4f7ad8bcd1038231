// The judgement of kana input: a kana text and one key at a time, each key
// taken as the kana the layout has on it. A kana is one key, or two (the kana
// and then ゛ or ゜ for a voiced or semi-voiced one). No screen, no clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "catalogue/kana_layout.h"

namespace drills {

// What one key did.
struct KanaKeyVerdict {
    bool hit = false;            // the key types what is asked; false: a miss
    bool completed = false;      // it finished a kana
    catalogue::KanaStroke asked; // the key asked for (the one typed, on a hit)
};

class KanaKeyJudge {
public:
    KanaKeyJudge() = default;
    // A text of judge characters typed on `layout`; both are read in place and
    // must outlive the judge. A character the layout cannot type stops the
    // text before it (can_type_text tells beforehand).
    KanaKeyJudge(std::span<const catalogue::KanaChar> text, const catalogue::KanaLayout& layout);

    // Judges one key byte as read (ASCII with the IME off, or a kana-lock
    // byte). A miss changes nothing.
    KanaKeyVerdict judge(std::uint8_t key);

    bool done() const { return entry_ >= length_; }
    std::size_t entry() const { return entry_; }  // the first kana not yet finished; the length once done
    // The keys of that kana, and how many of them are typed.
    const catalogue::KanaStrokes& strokes() const { return strokes_; }
    int typed() const { return typed_; }

private:
    void ask_entry();

    const catalogue::KanaChar* text_ = nullptr;
    std::size_t length_ = 0;
    const catalogue::KanaLayout* layout_ = nullptr;
    std::size_t entry_ = 0;
    catalogue::KanaStrokes strokes_;
    int typed_ = 0;
};

// The key a byte was read from, as the tallies name keys: the byte the key
// sends unshifted with the IME off on `layout` (letters upper-cased); 0 for a
// byte of no key.
std::uint8_t key_of_byte(const catalogue::KanaLayout& layout, std::uint8_t byte);

// The same name for the key of a stroke: its unshifted byte, a space for the space bar.
std::uint8_t key_of_stroke(const catalogue::KanaStroke& stroke);

}  // namespace drills
