// What the kana lesson adds to the romaji drill's screen (that of `norpelix
// kana`: the prompt on row 3, the reading from row 9):
//
//   row 8    the lesson's line above the reading, in the place of a page's
//            shown line: "あ行 か行  注目 き  目標 100字/分" (once the rows'
//            names do not fit, the first and the last: "あ行〜しゃ行 16/28行")
//   row 14   after a drill: "目標に達した行 か行" (rows whose every kana reached it)
//   row 15   after a drill: "新しい行 た行" (just opened) or "つぎに入る行 た行..."
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lessons/kana_confidence.h"

namespace lessons {

inline constexpr std::int16_t KANA_LINE_ROW = 8;
inline constexpr std::int16_t KANA_BECAME_ROW = 14;
inline constexpr std::int16_t KANA_NEXT_ROW = 15;
inline constexpr std::size_t KANA_OPEN_COLUMNS = 50;  // the rows' names at most, before the focus and target

// The line of row 8, Shift-JIS, at most 80 columns.
std::string kana_lesson_line(const KanaLessonState& state, int target_kpm);

// The rows open in `before` that are confident in `after` and were not in `before`.
std::vector<std::size_t> rows_became_confident(const KanaLessonState& before, const KanaLessonState& after);

// Rows 14 and 15 after a drill, and row 8 anew.
void show_after_kana_drill(const KanaLessonState& before, const KanaLessonState& after, int target_kpm);

}  // namespace lessons
