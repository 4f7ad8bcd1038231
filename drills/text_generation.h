// The practice text of the next drill, generated at random from the content,
// sized by the user's best speed on the item.
#pragma once

#include <cstdint>

namespace drills {

inline constexpr std::int16_t text_top_row = 8;  // screen row of a text's first line

// Letter and word texts: a [column][line] grid, cell (c, l) = c * 10 + l.
// Kana texts: a flat sequence of kana codes (1..71, 0 = space).
extern unsigned char drill_text[400];
// Kana texts as display bytes: 80 byte columns by 10 lines, (c, l) = c * 10 + l.
extern char kana_text[800];
extern std::int16_t drill_lines;   // 3..10
extern std::int16_t drill_length;  // cells or entries that make up the text

// Lines for a best speed: ceil((b + 40) / 40), clamped to 3..10.
std::int16_t line_count_for(double best_speed);
// An index 0..n-1 from the next random value r: floor(n * r / 32768).
int draw_index(int n);

void make_random_text(const char* key_set, double best_speed);
void make_word_text(const char* const* words, double best_speed);
void make_kana_text(const char* const* kana, double best_speed);
void make_kana_word_text(const char* const* words, double best_speed);
// The kana code (1..71) of the kana whose two Shift-JIS bytes start at `kana`, 0 if none.
std::int16_t find_kana(const char* kana);

}  // namespace drills
