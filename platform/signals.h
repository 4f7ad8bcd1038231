// Signals while the program runs on the terminal. The handlers only record what
// arrived and wake the key-read path (the sleeping read, and a self-pipe for a
// wait in poll); the key-read path acts on it. The one exception are the
// fatal signals: they put the user's terminal back with one fixed string and
// then die as they would have.
#pragma once

#include <termios.h>

#include <cstddef>
#include <string_view>

namespace platform {

// Terminal events recorded since the last look.
struct SignalEvents {
    bool resized = false;    // SIGWINCH: the terminal has a new size
    bool stop = false;       // SIGTSTP: give the terminal back, then stop
    bool continued = false;  // SIGCONT: the process runs again
};

// Installs the process-wide handlers, once: SIGTERM, SIGHUP, SIGINT and SIGQUIT
// are recorded as a request to end, SIGPIPE is ignored (a write to a dead terminal fails instead),
// and the fatal signals restore the terminal. Only signals still at their
// default action are taken over, so an ignored SIGHUP (nohup) stays ignored.
void install_signal_handlers();
// While `on`, SIGWINCH, SIGTSTP and SIGCONT are recorded; off puts back what
// they did before.
void watch_terminal_signals(bool on);
// Readable whenever a signal has been recorded and not yet taken.
int signal_wake_fd();
// True once SIGTERM, SIGHUP, SIGINT or SIGQUIT has arrived; stays true.
bool end_requested();
// The terminal events recorded since the last call; empties the wake pipe.
SignalEvents take_signal_events();
// Stops the process as SIGTSTP's default action does; returns once continued.
void stop_process();
// Drops a recorded SIGCONT: the one that ended stop_process has been answered.
void forget_continued();

// What a fatal signal puts back: `out_fd` receives the restore string and,
// if `tty_fd` >= 0, `saved` becomes its terminal attributes again.
void arm_emergency_restore(int out_fd, int tty_fd, const termios& saved);
void disarm_emergency_restore();
// The cursor shape sequence in the restore string (EMERGENCY_CURSOR_SHAPE
// until set): the user's own, once the terminal has told it.
void set_emergency_cursor_restore(std::string_view shape);

// Whether a signal's si_code says it was sent (kill, sigqueue, raise, a timer)
// rather than raised by the processor at a faulting instruction. A sent fatal
// signal is raised again by the handler; a fault is left to happen again.
bool signal_was_sent(int si_code);

// The string a fatal signal writes: cancel any sequence cut short, reset
// attributes, show the cursor in the terminal's own shape (the one given by
// set_emergency_cursor_restore in place of the default here), autowrap on,
// back to the main screen.
inline constexpr char EMERGENCY_RESTORE[] = "\x18\x1b[0m\x1b[?25h\x1b[0 q\x1b[?7h\x1b[?1049l";
inline constexpr std::string_view EMERGENCY_CURSOR_SHAPE = "\x1b[0 q";
inline constexpr std::size_t EMERGENCY_CURSOR_AT = 11;  // where it stands in EMERGENCY_RESTORE

}  // namespace platform
