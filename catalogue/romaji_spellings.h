// Every romaji spelling a kana is accepted in: the romaji table's primary and
// alternative spellings, then the further spellings the common input methods
// produce the kana from (a small table of extra spellings per kana code).
#pragma once

#include <array>
#include <cstdint>

namespace catalogue {

inline constexpr int MAX_SPELLINGS = 4;  // the most any kana has (ん, ち)

// Where a spelling may be typed.
enum class SpellingUse : std::uint8_t {
    ANYWHERE,
    BEFORE_CONSONANT,  // only when the next kana of the text begins with a consonant other than n and y
};

struct Spelling {
    const char* letters = nullptr;  // lower-case letters (and the apostrophe of n'); " " for a space
    SpellingUse use = SpellingUse::ANYWHERE;
    bool operator==(const Spelling&) const = default;
};

// The spellings of one kana code in the order the prompt prefers them: the
// primary spelling, the table's alternative, then the extra ones in table order.
struct KanaSpellings {
    std::array<Spelling, MAX_SPELLINGS> spellings{};
    std::uint8_t count = 0;  // spellings in use, 1..MAX_SPELLINGS
    bool operator==(const KanaSpellings&) const = default;
};

// Every spelling of kana code `code` (1..71); code 0, the space, and any code
// outside the table have the single spelling " ".
KanaSpellings spellings_of(std::uint8_t code);

// Whether a single n may close ん right before kana code `next`: the next kana
// begins with a consonant other than n and y. Never before a vowel, a y-kana,
// a な-row kana or a space (code 0); the end of the text has no next kana.
bool single_n_closes_before(std::uint8_t next);

}  // namespace catalogue
