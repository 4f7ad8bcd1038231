// The real backend: the process's terminal behind the seam of platform/io.h.
#pragma once

namespace platform {

// Checks that the terminal has at least 80 columns and `min_rows` rows (before
// anything is written), enters raw mode and the alternate screen, installs the
// signal handling and makes io() the terminal. Returns false, after one line on
// standard error naming both sizes, when the terminal is too small.
bool start_terminal(int min_rows);

// Puts the user's terminal back as it was found. Idempotent; safe after a
// hang-up and from an exit path.
void stop_terminal();

}  // namespace platform
