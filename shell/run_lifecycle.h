// One run of the program on the current I/O backend: start-up, the title
// screen, the main menu, shut-down, the usage log and the last save.
#pragma once

#include "console/screen_control.h"

namespace shell {

// Rows the terminal must have: VARIANT_M draws on row 25, the others stop at 24.
int terminal_rows_needed(console::TerminalVariant variant);

// Runs from the clock readings at start-up to the saved results file, with
// the run configuration already on the seam. `release_terminal` (may be null) runs
// once the screen has been restored, before the clock is read for the end of
// the run; the backend must still tell the time after it. Returns the exit
// status: 0 when the results file was written, 255 when it was not.
int run_session(void (*release_terminal)());

}  // namespace shell
