// The practice text of the next drill, generated at random from the content,
// sized by the user's best speed on the item.
#pragma once

#include <cstdint>

namespace drills {

inline constexpr std::int16_t text_top_row = 8;  // screen row of a text's first line
inline constexpr int TEXT_COLUMNS = 40;          // cells (or kana) to a line
inline constexpr int TEXT_MAX_LINES = 10;

// Letter and word texts: a [column][line] grid, cell (c, l) = c * 10 + l.
// Kana texts: a flat sequence of kana codes (1..71, 0 = space).
extern unsigned char drill_text[400];
// Kana texts as display bytes: 80 byte columns by 10 lines, (c, l) = c * 10 + l.
extern char kana_text[800];
extern std::int16_t drill_lines;   // 3..10
extern std::int16_t drill_length;  // cells or entries that make up the text; 0 for empty content

// The grid cell of column c, line l.
constexpr int grid_cell(int column, int line) { return column * TEXT_MAX_LINES + line; }
// The grid cell of text position p, read in line order (line p / 40, column p % 40).
constexpr int text_cell(int position) {
    return grid_cell(position % TEXT_COLUMNS, position / TEXT_COLUMNS);
}

// Lines for a best speed: ceil((b + 40) / 40), clamped to 3..10 (3 for NaN).
std::int16_t line_count_for(double best_speed);
// An index 0..n-1 from the next random value r: floor(n * r / 32768).
// Takes no draw and gives 0 when n < 1.
int draw_index(int n);

// Each sets drill_lines, drill_length and drill_text (the kana ones also
// kana_text). Null or empty content gives an empty text (drill_length 0).
void make_random_text(const char* key_set, double best_speed);
void make_word_text(const char* const* words, double best_speed);
void make_kana_text(const char* const* kana, double best_speed);
void make_kana_word_text(const char* const* words, double best_speed);

}  // namespace drills
