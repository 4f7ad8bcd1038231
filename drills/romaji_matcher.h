// The judgement of one kana typed as romaji, letter by letter, against the
// spellings it accepts: pure, with no screen and no clock, so that it is tested
// by a table and widened to more spellings behind the same drill.
#pragma once

#include <cstdint>

namespace drills {

// What one letter did.
enum class RomajiVerdict : std::uint8_t {
    MISS,      // no accepted spelling goes on with it: nothing moves
    PROGRESS,  // the next letter of the spelling followed, or of the first spelling
    SWITCHED,  // the next letter of the alternative only: it is followed from now on
    COMPLETE,  // the letter that ends the spelling followed: the kana is typed
};

class RomajiMatcher {
public:
    // A kana's first spelling (never null: " " for a space) and a second one,
    // or null. Letters are compared without regard to case.
    RomajiMatcher(const char* primary = " ", const char* alternative = nullptr);

    // Judges the next letter. Letter r of the first spelling is taken first and
    // makes it the one followed again; otherwise letter r of the alternative.
    RomajiVerdict feed(char letter);

    // The spelling being followed: the one the prompt shows.
    const char* spelling() const { return following_alternative_ ? alternative_ : primary_; }
    // Letters of it accepted so far.
    int typed() const { return typed_; }
    // The letter it asks for next, upper-cased; 0 once the kana is complete.
    char expected() const;
    // Whether the last accepted letter turned to the alternative (the prompt
    // then shows the alternative whole, also when the letter completed it).
    bool switched() const { return switched_; }

private:
    const char* primary_;
    const char* alternative_;
    int typed_ = 0;
    bool following_alternative_ = false;
    bool switched_ = false;
};

// Letter r of a spelling, 0 once it has ended (or for no spelling).
char letter_of(const char* spelling, int r);

}  // namespace drills
