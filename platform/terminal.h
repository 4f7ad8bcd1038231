// The real backend: the process's terminal behind the seam of platform/io.h.
#pragma once

namespace platform {

// Checks that the terminal has at least 80 columns and `min_rows` rows (before
// anything is written), enters raw mode and the alternate screen, installs the
// signal handling and makes io() the terminal. Returns false, after one line on
// standard error naming both sizes, when the terminal is too small.
//
// The locale's character set (LC_CTYPE only) chooses the rendering: a
// Shift-JIS terminal gets the program's bytes unchanged, any other the UTF-8
// translation. Output that is not a terminal is written the same way, without
// a size check; input that is not a terminal is read as it is, and its end
// reads as ESC. From the end of input, SIGTERM, SIGHUP, SIGINT or
// SIGQUIT on, every key read is
// ESC, so the program unwinds through its own paths. `monochrome`: the
// screen's colours shown as bold, underline and reverse video, no colour byte.
bool start_terminal(int min_rows, bool monochrome = false);

// Puts the user's terminal back as it was found. io() stays the real backend
// for the clock and the pause; output to it is dropped from then on and every
// key read is ESC. Idempotent; safe after a hang-up, after SIGTERM and from
// atexit (start_terminal registers it there).
void stop_terminal();

}  // namespace platform
