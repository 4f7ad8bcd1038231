// The report's section on the guided lessons (norpelix learn): the letters
// opened, each one's mean time and misses against the target, the focus and
// the letter opened next.
#pragma once

#include "lessons/key_confidence.h"
#include "report/output.h"

namespace report {

// Whether the history says enough for the section: a lesson line, or every
// one of the first letters timed often enough to be judged. A history
// without either gets the report it always had.
bool lesson_worth_showing(const lessons::LessonState& state);

// The section, against the target of `target_wpm` words a minute.
void write_lesson(Output& out, const lessons::LessonState& state, int target_wpm);

}  // namespace report
