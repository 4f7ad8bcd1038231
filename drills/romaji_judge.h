// The judgement of romaji typing: a kana text and one key at a time; every
// spelling of the kana being typed that is still possible is followed at once,
// and each letter narrows them. No screen, no clock: a value that tests drive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/romaji_spellings.h"

namespace drills {

// What one key did.
struct RomajiVerdict {
    bool hit = false;            // some still-possible spelling allows the key; false: a miss
    std::uint8_t completed = 0;  // kana finished by this key: 0, 1, or 2 (ん closed by the next kana's first letter)
    bool began_next = false;     // the key closed ん typed as a single n and is the next kana's first letter
    std::uint8_t asked = 0;      // the key asked for (upper-case letter, ' ', '\''): the typed one on a hit,
                                 // the next letter of the followed spelling on a miss; 0 once the text is done
};

class RomajiJudge {
public:
    RomajiJudge() = default;
    // A text of kana codes (1..71, 0 for a space), read in place; it must outlive the judge.
    RomajiJudge(const std::uint8_t* codes, std::size_t length);

    // Judges one key code (letters in either case). A miss changes nothing.
    RomajiVerdict judge(std::uint8_t key);

    bool done() const { return entry_ >= length_; }
    std::size_t entry() const { return entry_; }  // the kana being typed; the length once done
    // The spelling the prompt shows for it: the first still-possible one in the
    // order of preference that has letters left ("" once the text is done).
    std::string_view followed() const;
    int typed() const { return typed_; }  // letters of the current kana typed so far

    bool operator==(const RomajiJudge&) const = default;

private:
    void ask_for(std::size_t e);
    std::uint8_t allowing(char letter) const;  // candidates whose next letter is `letter`
    std::uint8_t ended() const;                // candidates fully typed
    std::uint8_t open() const;                 // candidates with letters left

    const std::uint8_t* codes_ = nullptr;
    std::size_t length_ = 0;
    std::size_t entry_ = 0;      // index of the kana being typed
    catalogue::KanaSpellings spellings_;    // its spellings
    std::uint8_t candidates_ = 0;  // bit i: spelling i is still possible
    int typed_ = 0;              // letters typed of every candidate (they share them)
};

}  // namespace drills
