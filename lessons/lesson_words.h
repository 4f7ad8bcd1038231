// The words of a lesson: real English words that use only the letters a
// lesson has opened, and where there are too few of them, made-up words
// from the letter model of English; about a third of them carry the focus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/letter_model.h"
#include "catalogue/word_list.h"
#include "drills/drill_text.h"

namespace lessons {

inline constexpr std::size_t FEWEST_REAL_WORDS = 15;  // fewer real words in a pool: made-up ones join them
inline constexpr std::size_t MADE_UP_WORDS = 40;      // made-up words added to such a pool
inline constexpr int LONGEST_MADE_UP = 7;             // letters of a made-up word at most
inline constexpr int LESSON_ROWS = 3;                 // rows of text a drill
inline constexpr int FOCUS_EVERY = 3;                 // every third word carries the focus

// The words of `list` (lower-case letters only: names are left out) whose
// every letter is one of `keys` (upper-case letters), in the list's order.
std::vector<std::string> real_words(const catalogue::WordList& list, std::string_view keys);

// A made-up word of the letters `keys` drawn from the model: each letter by
// how often it follows the two before it (where those two are never followed
// by one of the keys, by how often it follows the last one; failing that, at
// random), the word ending as words of the model end, after 2 to
// LONGEST_MADE_UP letters. With `must` (an upper-case letter among the keys)
// the word holds it.
std::string made_up_word(const catalogue::LetterModel& model, std::string_view keys, char must = '\0');

// What a lesson's words are drawn from: the words that carry the focus and
// those that do not, each a pool of real words, with MADE_UP_WORDS made-up
// ones added where it has fewer than FEWEST_REAL_WORDS real words.
struct WordPools {
    std::vector<std::string> with_focus;
    std::vector<std::string> without_focus;
    std::size_t real_with_focus = 0;     // the real words among with_focus (they come first)
    std::size_t real_without_focus = 0;  // the same for without_focus
};
WordPools word_pools(const catalogue::WordList& list, const catalogue::LetterModel& model, std::string_view keys,
                     char focus);

// The n-th word of a lesson's text (n from 0) drawn from the pools: every
// FOCUS_EVERY-th (the first among them) from those with the focus, the rest
// from those without (or with, where there are none without); null when the
// pool to draw from is empty.
const std::string* draw_lesson_word(const WordPools& pools, std::size_t n);

// An index drawn at random by the weights (all alike when every weight is 0);
// `weights` is not empty.
std::size_t draw_weighted(const std::vector<std::uint32_t>& weights);

struct LessonText {
    drills::DrillText text;
    std::vector<std::string> words;  // in the order typed
};

// LESSON_ROWS rows of words drawn from the pools, every FOCUS_EVERY-th (the
// first among them) from those with the focus, the rest from those without
// (or with, where there are none without). Whole words on a row, one blank
// typed after every word but the last, the blank at a row's end included; the
// rest of a row is blank and never typed. The text ends with the last word
// that fits.
LessonText make_lesson_text(const WordPools& pools);

}  // namespace lessons
