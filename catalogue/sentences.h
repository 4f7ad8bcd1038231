// The built-in Japanese sentences of the sentence drill (`norpelix bun`):
// each a text to read, with kanji, and its reading in kana, both Shift-JIS,
// packed when the program is built (catalogue/word_list.h).
#pragma once

#include <cstddef>

#include "catalogue/word_list.h"

namespace catalogue {

// A table of sentences, stored as one packed list: each sentence's shown
// text, then its reading.
class SentenceList {
public:
    constexpr SentenceList() = default;
    template <std::size_t CHARS, std::size_t COUNT>
    constexpr SentenceList(const PackedTexts<CHARS, COUNT>& packed) : texts_(packed) {
        static_assert(COUNT % 2 == 0, "sentences: a shown text without its reading");
    }

    constexpr std::size_t size() const { return texts_.size() / 2; }
    // Sentence i's text to read (kanji and all) and its reading, the kana
    // typed: kana, ー and the signs 、。「」・！？, no blank. Null outside 0 .. size() - 1.
    constexpr const char* shown(std::size_t i) const { return i < size() ? texts_[2 * i] : nullptr; }
    constexpr const char* reading(std::size_t i) const { return i < size() ? texts_[2 * i + 1] : nullptr; }

private:
    WordList texts_;
};

// Everyday speech, polite and business phrases, proverbs and four-character
// compounds in a sentence, news and descriptions, katakana words, numbers in
// kanji and in digits; each shown text 8 to 40 characters (the 80 columns of
// the romaji drill's shown line).
extern const SentenceList sentences;

// The most characters a sentence's shown text has, and the fewest.
inline constexpr std::size_t LONGEST_SENTENCE = 40;
inline constexpr std::size_t SHORTEST_SENTENCE = 8;

}  // namespace catalogue
