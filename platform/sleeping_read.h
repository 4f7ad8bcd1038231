// A read of the input terminal that sleeps in read(2) itself, as a program
// that only echoes keys would, and that the program's signal handlers (the
// requests to end, the terminal's events, the second's tick) cut short.
//
// Sleeping in poll(2) and then reading costs a key two system calls and the
// poll's own set-up; sleeping in the read costs one. A handler cuts the read
// short by making the terminal's reads return at once (VMIN 0): a read that is
// asleep returns as soon as the handler has run (the handlers restart system
// calls, and the restarted read finds nothing to wait for), and a read that
// has not yet begun does not wait either. Nothing read is ever dropped: a
// handler never leaves the read by a jump, so bytes the read has taken are
// the caller's whatever arrives meanwhile.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>

namespace platform {

// The terminal the sleeping read reads, with its attributes for the run (raw, a
// read waiting for one byte); until then, and after forget_sleeping_read, the
// handlers touch no terminal.
void prepare_sleeping_read(int tty_fd, const termios& raw);
void forget_sleeping_read();

struct SleepingRead {
    ssize_t count = 0;       // as read(2) answers: bytes, 0 at the end of input, -1 with errno
    bool cut_short = false;  // a wake-up came before or during the read (then 0 means no bytes)
};

// Reads what the terminal has, sleeping until a byte comes or a wake-up is
// noted. A wake-up noted since the last read returns at once without reading.
SleepingRead sleeping_read(char* buffer, std::size_t size);

// Notes a wake-up: the sleeping read in progress, or the next one, returns.
// Async-signal-safe; the signal handlers call it.
void wake_sleeping_read();

}  // namespace platform
