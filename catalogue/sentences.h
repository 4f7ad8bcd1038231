// The built-in Japanese sentences of the sentence drill (`norpelix bun`):
// each a text to read, with kanji, and its reading in kana, both Shift-JIS.
#pragma once

#include <cstddef>


namespace catalogue {

// One sentence: what is read, kanji and all, and what is typed, the kana,
// ー and the signs 、。「」・！？, no blank.
struct Sentence {
    const char* shown;
    const char* reading;
};

// A table of sentences.
class SentenceList {
public:
    constexpr SentenceList() = default;
    template <std::size_t N>
    constexpr SentenceList(const Sentence (&rows)[N]) : rows_(rows), size_(N) {}

    constexpr std::size_t size() const { return size_; }
    // Sentence i's text to read and its reading; null outside 0 .. size() - 1.
    constexpr const char* shown(std::size_t i) const { return i < size_ ? rows_[i].shown : nullptr; }
    constexpr const char* reading(std::size_t i) const { return i < size_ ? rows_[i].reading : nullptr; }

private:
    const Sentence* rows_ = nullptr;
    std::size_t size_ = 0;
};

// Everyday speech, polite and business phrases, proverbs and four-character
// compounds in a sentence, news and descriptions, katakana words, numbers in
// kanji and in digits; each shown text 8 to 60 characters (one or two rows of
// the romaji drill's shown line).
extern const SentenceList sentences;

// The most characters a sentence's shown text has, and the fewest.
inline constexpr std::size_t LONGEST_SENTENCE = 60;
inline constexpr std::size_t SHORTEST_SENTENCE = 8;

}  // namespace catalogue
