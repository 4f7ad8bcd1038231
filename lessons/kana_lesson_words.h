// The words of the kana lesson: the built-in kana words (hiragana and
// katakana, as the romaji judge reads them) that use only the kana opened,
// and where there are too few of them, short made-up runs of the opened kana
// drawn by how often the built-in words use each; about a third of them
// carry the focus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/word_list.h"
#include "lessons/kana_confidence.h"
#include "lessons/lesson_words.h"

namespace lessons {

inline constexpr int SHORTEST_MADE_UP_KANA = 2;  // units of a made-up run
inline constexpr int LONGEST_MADE_UP_KANA = 4;
inline constexpr int KANA_LESSON_ROWS = 4;       // rows of the reading a drill, 40 characters each

// The course's units of a Shift-JIS kana word, in order, as the judge takes
// them (a pair where the course has the pair); empty when a character is no
// unit of the course.
std::vector<std::size_t> units_of_word(const KanaCourse& course, std::string_view word);

// How often each unit of the course stands in the words of `lists`, at least
// 1 each (so a unit no word uses can still be drawn).
std::vector<std::uint32_t> unit_frequencies(const KanaCourse& course, std::span<const catalogue::WordList* const> lists);

// A made-up run of SHORTEST_MADE_UP_KANA to LONGEST_MADE_UP_KANA units among
// the first `included`, each drawn by `frequencies`, as Japanese could
// write it: never beginning with っ, ー or ん, っ only before a kana spelled
// with a consonant other than n, ー never after っ or ー, never ending on っ.
// With `must` (a unit, or -1) the run holds it.
std::string made_up_kana(const KanaCourse& course, std::size_t included, const std::vector<std::uint32_t>& frequencies,
                         int must = -1);

// The words of `lists` whose every unit is among the first `included`
// (each word once), those with the focus and those without, with
// MADE_UP_WORDS made-up runs added to a pool of fewer than FEWEST_REAL_WORDS.
WordPools kana_word_pools(const KanaCourse& course, std::span<const catalogue::WordList* const> lists,
                          std::size_t included, std::size_t focus, const std::vector<std::uint32_t>& frequencies);

struct KanaLessonReading {
    std::string reading;             // Shift-JIS, the words with a blank between
    std::vector<std::string> words;  // in the order typed
};

// Words drawn from the pools (draw_lesson_word) within KANA_LESSON_ROWS rows
// as the kana drill lays them out, whole words on a row (drills/kana_rows.h),
// ending on the last word that fits.
KanaLessonReading make_kana_lesson_reading(const WordPools& pools);

}  // namespace lessons
