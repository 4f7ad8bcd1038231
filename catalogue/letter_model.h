// How English words are spelled, letter by letter: how often each letter
// follows each pair of letters (or a word's start) in the built-in English
// words, counted when the program is built. Made-up words drawn from it read
// like words ("tane", "sote") rather than random letters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "catalogue/word_list.h"

namespace catalogue {

// Symbol 0 is a word's edge (before its first letter, after its last);
// 1..26 are the letters a..z, either case.
inline constexpr int LETTER_SYMBOLS = 27;
inline constexpr int WORD_EDGE = 0;

constexpr int letter_symbol(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    return WORD_EDGE;
}

struct LetterModel {
    // counts[(a * 27 + b) * 27 + c]: symbol c after a then b.
    std::array<std::uint16_t, LETTER_SYMBOLS * LETTER_SYMBOLS * LETTER_SYMBOLS> counts{};

    constexpr std::uint16_t count(int a, int b, int c) const {
        return counts[static_cast<std::size_t>((a * LETTER_SYMBOLS + b) * LETTER_SYMBOLS + c)];
    }
};

// The model of a list of words: every word framed by two edges before and one
// after, so "the" counts (edge edge t) (edge t h) (t h e) (h e edge). A word
// with a byte other than a letter is left out.
template <std::size_t COUNT>
consteval LetterModel letter_model_of(const std::array<const char*, COUNT>& words) {
    LetterModel model;
    for (const char* word : words) {
        bool letters = word[0] != '\0';
        for (const char* p = word; *p != '\0'; ++p) letters = letters && letter_symbol(*p) != WORD_EDGE;
        if (!letters) continue;
        int a = WORD_EDGE, b = WORD_EDGE;
        for (const char* p = word;; ++p) {
            const int c = letter_symbol(*p);
            auto& n = model.counts[static_cast<std::size_t>((a * LETTER_SYMBOLS + b) * LETTER_SYMBOLS + c)];
            if (n < 0xFFFF) ++n;
            if (c == WORD_EDGE) break;
            a = b;
            b = c;
        }
    }
    return model;
}

// The model of the built-in English words (catalogue::english_words).
extern const LetterModel english_letter_model;

}  // namespace catalogue
