// What a lesson adds to the timed drill's screen: every letter coloured by its
// confidence with the focus in brackets, a line with the letters opened, the
// focus and the target; after a drill, the letters that became confident and
// the letter that opens next.
//
//   row 18   ［Ｅ］Ｔ Ａ Ｏ Ｉ Ｎ Ｓ Ｈ ...   each letter by its confidence:
//            colour      without colour
//            red         reverse, bold   unsure (slow, missed, too few presses)
//            yellow, underlined  underline   nearly there
//            green       bold            confident
//            blue        plain           not opened yet
//   row 19   "6/26 キー  注目 Ｒ  目標 35WPM"
//   row 12   after a drill: "目標に達したキー Ｅ Ｔ"
//   row 13   after a drill: "新しいキー Ｓ" (just opened) or "つぎに入るキー Ｓ"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lessons/key_confidence.h"

namespace lessons {

inline constexpr std::int16_t KEYS_ROW = 18;
inline constexpr std::int16_t LESSON_LINE_ROW = 19;
inline constexpr std::int16_t BECAME_ROW = 12;
inline constexpr std::int16_t NEXT_ROW = 13;
inline constexpr std::int16_t LESSON_LINE_COL = 5;

// The column of letter k (0-based, in LETTER_ORDER) on KEYS_ROW; its
// brackets, when it is the focus, stand just left and right of it.
constexpr std::int16_t key_col(std::size_t k) { return static_cast<std::int16_t>(3 * k + 2); }

// Blanks over a row from `col` to column 79, in white.
void blank_row(std::int16_t row, std::int16_t col);

// A lesson's line, Shift-JIS: what is open, the focus and the target,
// "<open>  注目 <focus>  目標 <target>".
std::string lesson_line(std::string_view open, std::string_view focus, std::string_view target);

// The line of row 19, Shift-JIS: "6/26 キー  注目 Ｒ  目標 35WPM".
std::string lesson_line(const LessonState& state, int target_wpm);

// Rows 18 and 19.
void show_lesson_state(const LessonState& state, int target_wpm);

// The letters confident in `after` and not in `before`.
std::string became_confident(const LessonState& before, const LessonState& after);

// Rows 12 and 13 after a drill (rows 18 to 20 hold its end screen).
void show_after_drill(const LessonState& before, const LessonState& after);

}  // namespace lessons
