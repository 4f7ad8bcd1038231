// Matching romaji letter by letter, position by position against both spellings.
#include "drills/romaji_matcher.h"

namespace drills {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

char letter_of(const char* spelling, int r) {
    if (spelling == nullptr) return 0;
    // Steps up to r one letter at a time because r may lie past the terminator: "si" with r = 3
    // stops at i = 2.
    for (int i = 0; i < r; ++i)
        if (spelling[i] == '\0') return 0;
    return spelling[r];
}

RomajiMatcher::RomajiMatcher(const char* primary, const char* alternative)
    : primary_(primary != nullptr ? primary : " "), alternative_(alternative) {}

char RomajiMatcher::expected() const { return upper(letter_of(spelling(), typed_)); }

RomajiVerdict RomajiMatcher::feed(char letter) {
    const char typed = upper(letter);
    const char first = upper(letter_of(primary_, typed_));
    const char second = upper(letter_of(alternative_, typed_));
    // An ended spelling yields 0, which must not match a fed 0. Earlier letters aren't compared
    // again, so "ti"/"chi" fed c, i completes as "ti".
    if (first != 0 && typed == first) {
        following_alternative_ = false;
        switched_ = false;
    } else if (second != 0 && typed == second) {
        // True only on the move across: "ti"/"chi" fed c, h gives SWITCHED, then PROGRESS.
        switched_ = !following_alternative_;
        following_alternative_ = true;
    } else {
        return RomajiVerdict::MISS;
    }
    ++typed_;
    // Tested before switched_, so a switching letter that also ends its spelling returns COMPLETE.
    if (letter_of(spelling(), typed_) == '\0') return RomajiVerdict::COMPLETE;
    return switched_ ? RomajiVerdict::SWITCHED : RomajiVerdict::PROGRESS;
}

}  // namespace drills
