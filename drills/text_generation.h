// The practice text of the next drill, generated at random from the content,
// sized by the user's best speed on the item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/word_list.h"
#include "drills/drill_text.h"

namespace drills {

// Lines for a best speed: ceil((b + 40) / 40), clamped to 3..10 (3 for NaN).
std::int16_t line_count_for(double best_speed);
// An index 0..n-1 from the next random value r: floor(n * r / 32768).
// Takes no draw and gives 0 when n < 1.
int draw_index(int n);

// Letters of a key set in groups of five; words of a list; kana of a kana
// list (in practice the romaji table's own column, since a kana's code is its
// place there) in groups of five; kana words. Null or empty content gives an
// empty text (length 0). A list is read up to its first null entry.
DrillText make_random_text(const char* key_set, double best_speed);
DrillText make_word_text(const catalogue::WordList& words, double best_speed);
DrillText make_kana_text(const catalogue::WordList& kana, double best_speed);
DrillText make_kana_word_text(const catalogue::WordList& words, double best_speed);

// A Japanese reading (Shift-JIS, for run_kana_drill) of words drawn from a
// list of Shift-JIS kana words (every entry of it, however many), separated by
// blanks, within the best speed's lines (40 to a line) as the drill lays them
// out, no word split at a line's end (drills/kana_rows.h), and ending on a
// whole word. No word stands twice in a text until every word of the list
// is in it (a word listed twice counts once). A word the input methods' table
// cannot type is never drawn; no such word, or no list, gives "".
std::string make_kana_reading(const catalogue::WordList& words, double best_speed);

// The letter and word texts laid out a line at a time, as the drills of the
// command line show them: one space between two groups of five or words
// wherever they stand, typed also where a line ends; a group or word that
// does not fit, with the space after it, in what is left of a line starts
// the next one (on the last line no space after it is needed), and the
// line's cells after that space are its padding, shown but not typed
// (`skipped`). The text ends with the last group or word that fits on its
// lines; a word longer than a line is never drawn into it. A word text holds
// no word twice until every word of the list is in it.
DrillText make_random_lines(const char* key_set, double best_speed);
DrillText make_word_lines(const catalogue::WordList& words, double best_speed);
// The random lines of a key set where every other group of five holds one of
// `pairs` (two keys each, drawn at random) side by side at a random place in
// it; the other places are drawn from the key set. No pairs:
// make_random_lines itself, draw for draw.
DrillText make_pair_lines(const char* key_set, const std::vector<std::string>& pairs, double best_speed);

}  // namespace drills
