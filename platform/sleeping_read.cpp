// The sleeping read and the handlers' side of it.
#include "platform/sleeping_read.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {
namespace {

static_assert(std::atomic<int>::is_always_lock_free, "flags set from signal handlers");

// All of these are read by handlers. A handler runs between two instructions
// of the program's one thread and to its end before the program goes on, so
// a flag set or cleared by the program is seen by the next handler whole.
std::atomic<int> tty{-1};       // the terminal read, -1 when none is prepared
termios waiting{};              // the run's attributes: a read waits for a byte
termios returning{};            // the same with VMIN 0: a read returns at once
std::atomic<int> reading{0};    // from before the look at `pending` to the read's end
std::atomic<int> pending{0};    // a wake-up noted and not yet answered
std::atomic<int> returning_set{0};  // a handler set `returning` on the terminal

// Puts the waiting attributes back after a handler made reads return.
void put_waiting_back() {
    if (returning_set.exchange(0) == 0) return;
    const int fd = tty.load();
    if (fd < 0) return;
    while (tcsetattr(fd, TCSANOW, &waiting) != 0 && errno == EINTR) {
    }
}

}  // namespace

void prepare_sleeping_read(int tty_fd, const termios& raw) {
    tty.store(-1);  // no handler uses the attributes while they are written
    waiting = raw;
    returning = raw;
    returning.c_cc[VMIN] = 0;
    returning.c_cc[VTIME] = 0;
    tty.store(tty_fd);
}

void forget_sleeping_read() {
    put_waiting_back();
    tty.store(-1);
}

SleepingRead sleeping_read(char* buffer, std::size_t size) {
    SleepingRead result;
    reading.store(1);
    if (pending.load() == 0) result.count = ::read(tty.load(), buffer, size);
    const int read_errno = errno;
    // Ended before the look below: a handler from here on only notes its
    // wake-up, which this read then answers, and leaves the terminal alone.
    reading.store(0);
    result.cut_short = pending.exchange(0) != 0;
    put_waiting_back();
    errno = read_errno;
    return result;
}

void wake_sleeping_read() {
    pending.store(1);
    const int fd = tty.load();
    if (reading.load() == 0 || fd < 0 || returning_set.load() != 0) return;
    const int saved_errno = errno;
    if (tcsetattr(fd, TCSANOW, &returning) == 0) returning_set.store(1);
    errno = saved_errno;
}

}  // namespace platform
