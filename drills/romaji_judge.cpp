// The romaji judge: candidates narrowed letter by letter, and the one place
// where a kana may end early, the single n of ん, closed by the next kana's
// first letter.
#include "drills/romaji_judge.h"

#include <cstring>

namespace drills {

namespace {

using catalogue::Spelling;
using catalogue::SpellingUse;

char lower(std::uint8_t key) {
    return (key >= 'A' && key <= 'Z') ? static_cast<char>(key - 'A' + 'a') : static_cast<char>(key);
}

std::uint8_t upper(char letter) {
    const auto c = static_cast<std::uint8_t>(letter);
    return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

int length_of(const Spelling& s) { return static_cast<int>(std::strlen(s.letters)); }

}  // namespace

RomajiJudge::RomajiJudge(const std::uint8_t* codes, std::size_t length) : codes_(codes), length_(length) {
    ask_for(0);
}

// A new kana: every spelling that may be typed here, none of it typed yet.
void RomajiJudge::ask_for(std::size_t e) {
    entry_ = e;
    typed_ = 0;
    candidates_ = 0;
    if (done()) {
        spellings_ = catalogue::KanaSpellings{};
        return;
    }
    spellings_ = catalogue::spellings_of(codes_[e]);
    const bool consonant_next = e + 1 < length_ && catalogue::single_n_closes_before(codes_[e + 1]);
    for (std::size_t i = 0; i < spellings_.count; ++i)
        if (spellings_.spellings[i].use == SpellingUse::ANYWHERE || consonant_next)
            candidates_ = static_cast<std::uint8_t>(candidates_ | 1u << i);
}

std::uint8_t RomajiJudge::allowing(char letter) const {
    std::uint8_t out = 0;
    for (std::size_t i = 0; i < spellings_.count; ++i) {
        if (!(candidates_ & 1u << i)) continue;
        const Spelling& s = spellings_.spellings[i];
        if (typed_ < length_of(s) && s.letters[typed_] == letter) out = static_cast<std::uint8_t>(out | 1u << i);
    }
    return out;
}

std::uint8_t RomajiJudge::ended() const {
    std::uint8_t out = 0;
    for (std::size_t i = 0; i < spellings_.count; ++i)
        if ((candidates_ & 1u << i) && length_of(spellings_.spellings[i]) == typed_)
            out = static_cast<std::uint8_t>(out | 1u << i);
    return out;
}

std::uint8_t RomajiJudge::open() const { return static_cast<std::uint8_t>(candidates_ & ~ended()); }

std::string_view RomajiJudge::followed() const {
    const std::uint8_t preferred = open() != 0 ? open() : candidates_;
    for (std::size_t i = 0; i < spellings_.count; ++i)
        if (preferred & 1u << i) return spellings_.spellings[i].letters;
    return {};
}

RomajiVerdict RomajiJudge::judge(std::uint8_t key) {
    RomajiVerdict verdict;
    if (done()) return verdict;
    const char letter = lower(key);
    if (const std::uint8_t next = allowing(letter); next != 0) {
        candidates_ = next;
        ++typed_;
        verdict.hit = true;
        verdict.asked = upper(letter);
        if (open() == 0) {  // every spelling left is complete
            ask_for(entry_ + 1);
            verdict.completed = 1;
        }
        return verdict;
    }
    // A kana that may end here (ん typed as a single n) ends when the key
    // begins the next kana, and the key counts as that kana's first letter.
    if (ended() != 0) {
        RomajiJudge after = *this;
        after.ask_for(entry_ + 1);
        if (!after.done() && after.allowing(letter) != 0) {
            verdict = after.judge(key);
            *this = after;
            ++verdict.completed;
            verdict.began_next = true;
            return verdict;
        }
    }
    const std::string_view shown = followed();
    if (static_cast<std::size_t>(typed_) < shown.size()) verdict.asked = upper(shown[static_cast<std::size_t>(typed_)]);
    return verdict;
}

}  // namespace drills
