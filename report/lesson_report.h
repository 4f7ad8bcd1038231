// The report's sections on the guided lessons (norpelix learn, norpelix
// learn kana): the letters (kana) opened, each one's mean time and misses
// against the target, the focus and the letter (row) opened next.
#pragma once

#include "lessons/kana_confidence.h"
#include "lessons/key_confidence.h"
#include "report/output.h"

namespace report {

// Whether the history says enough for the section: a lesson line, or every
// one of the first letters timed often enough to be judged. A history
// without either gets the report it always had.
bool lesson_worth_showing(const lessons::LessonState& state);

// The section, against the target of `target_wpm` words a minute.
void write_lesson(Output& out, const lessons::LessonState& state, int target_wpm);

// The kana lesson's section (norpelix learn kana), against `target_kpm` kana
// a minute: the rows open, each open kana's time and misses, the focus and
// the row opened next. Shown where the history has a kana lesson line.
void write_kana_lesson(Output& out, const lessons::KanaLessonState& state, int target_kpm);

}  // namespace report
