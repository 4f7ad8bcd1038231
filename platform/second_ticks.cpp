// The ticks: a POSIX timer on the program's clock that sends the first
// real-time signal at every whole second, whose handler wakes the sleeping read.
// A real-time signal, because the others all mean something already (SIGALRM
// sent to the program ends it, by its default action, which the ticks leave alone).
#include "platform/second_ticks.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/clock.h"
#include "platform/sleeping_read.h"

namespace platform {

#if defined(SIGRTMIN) && defined(_POSIX_TIMERS) && _POSIX_TIMERS > 0

namespace {

timer_t timer{};
bool created = false;      // the timer exists and the handler is installed
bool unavailable = false;  // the system refused it once: never asked again
bool running = false;
struct sigaction before{};  // the signal's action before ours
bool was_blocked = false;   // the signal was blocked when the program came

// The set of the one signal the ticks use.
sigset_t tick_signal() {
    sigset_t tick;
    sigemptyset(&tick);
    sigaddset(&tick, SIGRTMIN);
    return tick;
}

void on_tick(int) {
    const int saved_errno = errno;
    wake_sleeping_read();
    errno = saved_errno;
}

bool create() {
    struct sigaction action{};
    action.sa_handler = on_tick;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // only the sleeping read is to be cut short
    if (sigaction(SIGRTMIN, &action, &before) != 0) return false;
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGRTMIN;
    if (timer_create(awake_clock(), &event, &timer) != 0) {
        sigaction(SIGRTMIN, &before, nullptr);
        return false;
    }
    // A mask inherited from whoever started the program must not hold the
    // ticks back: the drill's clock would stand until a key.
    const sigset_t tick = tick_signal();
    sigset_t found;
    if (sigprocmask(SIG_UNBLOCK, &tick, &found) == 0) was_blocked = sigismember(&found, SIGRTMIN) == 1;
    created = true;
    return true;
}

}  // namespace

bool start_second_ticks() {
    if (running) return true;
    if (unavailable) return false;
    if (!created && !create()) {
        unavailable = true;
        return false;
    }
    timespec now{};
    clock_gettime(awake_clock(), &now);
    itimerspec every_second{};
    every_second.it_interval.tv_sec = 1;
    every_second.it_value.tv_sec = now.tv_sec + 1;  // the next whole second, then each one
    if (timer_settime(timer, TIMER_ABSTIME, &every_second, nullptr) != 0) {
        unavailable = true;
        return false;
    }
    running = true;
    return true;
}

void stop_second_ticks() {
    if (!running) return;
    const itimerspec none{};
    timer_settime(timer, 0, &none, nullptr);
    running = false;
}

void end_second_ticks() {
    stop_second_ticks();
    if (!created) return;
    // Deleted first: no tick is left to arrive under the action put back.
    timer_delete(timer);
    sigaction(SIGRTMIN, &before, nullptr);
    if (was_blocked) {
        const sigset_t tick = tick_signal();
        sigprocmask(SIG_BLOCK, &tick, nullptr);
    }
    created = false;
}

#else

// No POSIX timers (macOS): every wait of a drill has its timeout.
bool start_second_ticks() { return false; }
void stop_second_ticks() {}
void end_second_ticks() {}

#endif

}  // namespace platform
