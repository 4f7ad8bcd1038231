// The user's cursor shape, given back at the end of a run: asked of the
// terminal when the program takes it, or, where the terminal does not say,
// the terminal's own default as its terminfo entry or the DEC sequence
// gives it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The question, written before the program sets a shape of its own: DECRQSS
// for DECSCUSR (ESC P $ q SP q ESC \), then the primary device attributes
// (ESC [ c), which every terminal answers, after it: an answer to the second
// without one to the first says that none is coming.
inline constexpr std::string_view CURSOR_SHAPE_QUESTION = "\x1bP$q q\x1b\\\x1b[c";

// The shape a DECRQSS answer gives (the text between ESC P and ESC \): the
// DECSCUSR number 0..6, from "1$r" (or "0$r", as some terminals put it) and
// "Ps q". None for an answer that is no shape (the request refused).
std::optional<int> cursor_style_of_answer(std::string_view answer);

// ESC [ style SP q.
std::string cursor_style_sequence(int style);

// What gives the terminal its default shape back where it has not told the
// user's: the terminfo entry's Se for `term` when it is a plain DECSCUSR or
// similar short sequence, else ESC [0 SP q.
std::string default_cursor_restore(const char* term);

}  // namespace platform
