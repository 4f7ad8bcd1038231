// What the trainer cannot serve, found before the terminal is touched:
// standard input or output that is no terminal, or a terminal that says it
// cannot move the cursor.
#pragma once

#include <string>

namespace shell {

// The one line (with its line end, in the locale's codeset: Japanese when
// `japanese`) that refuses to start on these, or "" when the trainer can run:
// both standard input and output terminals, and TERM not "dumb" (an unset or
// empty TERM runs).
std::string terminal_refusal(bool input_is_terminal, bool output_is_terminal, const char* term, bool japanese);

}  // namespace shell
