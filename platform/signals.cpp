// The signal handlers of the real backend and the state they record.
#include "platform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "platform/sleeping_read.h"
#include "platform/write_fully.h"

namespace platform {
namespace {

static_assert(std::atomic<int>::is_always_lock_free, "flags set from signal handlers");
static_assert(std::string_view(EMERGENCY_RESTORE).substr(EMERGENCY_CURSOR_AT, EMERGENCY_CURSOR_SHAPE.size()) ==
                  EMERGENCY_CURSOR_SHAPE,
              "the cursor shape's place in the restore string");

std::atomic<int> end_flag{0};        // SIGTERM, SIGHUP, SIGINT or SIGQUIT arrived
std::atomic<int> resized_flag{0};    // SIGWINCH since the last look
std::atomic<int> stop_flag{0};       // SIGTSTP since the last look
std::atomic<int> continued_flag{0};  // SIGCONT since the last look
std::atomic<int> woken_flag{0};      // a handler has run since the last look
int wake_read = -1;                  // self-pipe: a byte per recorded signal
int wake_write = -1;
bool installed = false;              // install_signal_handlers has run

// What the fatal handler puts back; armed only while the terminal is ours.
std::atomic<int> emergency_armed{0};
int emergency_out = -1;
int emergency_tty = -1;
termios emergency_termios{};
// The restore string, with the cursor shape of the run: written into the
// buffer not in use, then made the one in use, so a handler never reads one
// half-written.
constexpr std::size_t RESTORE_ROOM = 96;
char emergency_restore[2][RESTORE_ROOM];
std::size_t emergency_length[2] = {0, 0};
std::atomic<int> emergency_current{0};

// The signals that end the process by default. Real faults among them return
// from the handler and fault again under the previous action, which keeps the
// fault's own address for a debugger; sent ones are raised again.
const int fatal_signals[] = {
    SIGABRT, SIGALRM, SIGBUS,  SIGFPE,    SIGILL,  SIGSEGV,
    SIGSYS,  SIGTRAP, SIGUSR1, SIGUSR2,   SIGVTALRM, SIGPROF, SIGXCPU,
};
constexpr std::size_t FATAL_COUNT = sizeof fatal_signals / sizeof fatal_signals[0];
struct sigaction fatal_before[FATAL_COUNT];  // the action each had before ours

// SIGWINCH, SIGTSTP, SIGCONT while the terminal is watched.
const int terminal_signals[] = {SIGWINCH, SIGTSTP, SIGCONT};
constexpr std::size_t TERMINAL_COUNT = sizeof terminal_signals / sizeof terminal_signals[0];
struct sigaction terminal_before[TERMINAL_COUNT];
bool terminal_taken[TERMINAL_COUNT] = {};

// Room for the fatal handler after a stack overflow, taken from the heap at
// start: in static storage its 64 KiB would stand between the variables a
// key touches and put them on pages of their own.
constexpr std::size_t ALTERNATE_STACK_SIZE = 64 * 1024;

void wake() {
    woken_flag.store(1);
    wake_sleeping_read();
    if (wake_write < 0) return;
    const char byte = 0;
    if (write(wake_write, &byte, 1) < 0) {
        // Full pipe: a wake-up is already waiting.
    }
}

void on_end(int) {
    const int saved_errno = errno;
    end_flag.store(1);
    wake();
    errno = saved_errno;
}

void on_terminal_event(int signal_number) {
    const int saved_errno = errno;
    if (signal_number == SIGWINCH) resized_flag.store(1);
    if (signal_number == SIGTSTP) stop_flag.store(1);
    if (signal_number == SIGCONT) continued_flag.store(1);
    wake();
    errno = saved_errno;
}

void on_fatal(int signal_number, siginfo_t* info, void*) {
    if (emergency_armed.exchange(0) != 0) {
        const int current = emergency_current.load();
        write_fully(emergency_out, std::string_view(emergency_restore[current], emergency_length[current]));
        if (emergency_tty >= 0) tcsetattr(emergency_tty, TCSANOW, &emergency_termios);
    }
    for (std::size_t i = 0; i < FATAL_COUNT; ++i) {
        if (fatal_signals[i] == signal_number) sigaction(signal_number, &fatal_before[i], nullptr);
    }
    const bool fault = info != nullptr && !signal_was_sent(info->si_code) &&
                       (signal_number == SIGSEGV || signal_number == SIGBUS ||
                        signal_number == SIGFPE || signal_number == SIGILL);
    if (!fault) raise(signal_number);  // delivered as soon as this handler returns
}

bool at_default(int signal_number) {
    struct sigaction current{};
    if (sigaction(signal_number, nullptr, &current) != 0) return false;
    return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
}

void set_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

void make_wake_pipe() {
    int fds[2];
    if (pipe(fds) != 0) return;
    for (int fd : fds) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    wake_read = fds[0];
    wake_write = fds[1];
}

void use_alternate_stack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
    static void* const alternate_stack = std::malloc(ALTERNATE_STACK_SIZE);  // kept for the whole run
    if (alternate_stack == nullptr) return;
    stack_t ours{};
    ours.ss_sp = alternate_stack;
    ours.ss_size = ALTERNATE_STACK_SIZE;
    sigaltstack(&ours, nullptr);
}

}  // namespace

// The codes of sent signals differ: Linux gives them zero or less (SI_USER 0,
// SI_QUEUE -1, SI_TKILL -6), FreeBSD and macOS values from 0x10001 up (SI_USER,
// SI_QUEUE, SI_TIMER, SI_LWP...). Only the processor's own codes (SEGV_MAPERR,
// BUS_ADRERR, FPE_INTDIV, ILL_ILLOPC..., small positive numbers everywhere)
// and the kernel's (Linux's SI_KERNEL) mean a fault.
bool signal_was_sent(int si_code) {
    if (si_code <= 0) return true;
    if (si_code == SI_USER || si_code == SI_QUEUE || si_code == SI_TIMER || si_code == SI_MESGQ ||
        si_code == SI_ASYNCIO)
        return true;
#if defined(SI_TKILL)
    if (si_code == SI_TKILL) return true;
#endif
#if defined(SI_LWP)
    if (si_code == SI_LWP) return true;  // FreeBSD's thr_kill, pthread_kill
#endif
    return false;
}

void install_signal_handlers() {
    if (installed) return;
    installed = true;
    make_wake_pipe();
    use_alternate_stack();

    if (at_default(SIGPIPE)) set_handler(SIGPIPE, SIG_IGN);
    // A write past the file-size limit then fails with EFBIG, which the file
    // layer reports, instead of killing the run before its files are safe.
    if (at_default(SIGXFSZ)) set_handler(SIGXFSZ, SIG_IGN);
    // The requests to end: the run unwinds through its own paths and writes
    // its files. SIGINT and SIGQUIT come only from outside (the keys that
    // would send them are read as keys in raw mode), from someone who wants
    // the run over, not its practice lost.
    for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT})
        if (at_default(signal_number)) set_handler(signal_number, on_end);

    for (std::size_t i = 0; i < FATAL_COUNT; ++i) {
        const int signal_number = fatal_signals[i];
        if (!at_default(signal_number)) continue;
        struct sigaction action{};
        action.sa_sigaction = on_fatal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigaction(signal_number, &action, &fatal_before[i]);
    }
}

void watch_terminal_signals(bool on) {
    for (std::size_t i = 0; i < TERMINAL_COUNT; ++i) {
        const int signal_number = terminal_signals[i];
        if (on && !terminal_taken[i]) {
            struct sigaction action{};
            action.sa_handler = on_terminal_event;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            if (sigaction(signal_number, &action, &terminal_before[i]) != 0) continue;
            if ((terminal_before[i].sa_flags & SA_SIGINFO) == 0 &&
                terminal_before[i].sa_handler == SIG_IGN) {
                // Ignored by whoever started the program (no job control): leave it so.
                sigaction(signal_number, &terminal_before[i], nullptr);
                continue;
            }
            terminal_taken[i] = true;
        } else if (!on && terminal_taken[i]) {
            sigaction(signal_number, &terminal_before[i], nullptr);
            terminal_taken[i] = false;
        }
    }
}

int signal_wake_fd() { return wake_read; }

bool end_requested() { return end_flag.load() != 0; }

SignalEvents take_signal_events() {
    // No handler since the last look (the common case, every key): nothing to
    // drain, and no system call on the way from a key to its answer.
    if (woken_flag.exchange(0) == 0) return {};
    // Empty the pipe before looking at the flags: a signal after the look
    // leaves both its flag and its byte for the next round.
    if (wake_read >= 0) {
        char drain[64];
        while (read(wake_read, drain, sizeof drain) > 0) {
        }
    }
    SignalEvents events;
    events.resized = resized_flag.exchange(0) != 0;
    events.stop = stop_flag.exchange(0) != 0;
    events.continued = continued_flag.exchange(0) != 0;
    return events;
}

void stop_process() {
    struct sigaction stop_default{};
    stop_default.sa_handler = SIG_DFL;
    sigemptyset(&stop_default.sa_mask);
    struct sigaction ours{};
    sigaction(SIGTSTP, &stop_default, &ours);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}

void forget_continued() { continued_flag.store(0); }

void arm_emergency_restore(int out_fd, int tty_fd, const termios& saved) {
    emergency_armed.store(0);
    emergency_out = out_fd;
    emergency_tty = tty_fd;
    emergency_termios = saved;
    if (emergency_length[emergency_current.load()] == 0) set_emergency_cursor_restore(EMERGENCY_CURSOR_SHAPE);
    emergency_armed.store(1);  // seq_cst: the fields above are in place first
}

void set_emergency_cursor_restore(std::string_view shape) {
    const std::string_view before(EMERGENCY_RESTORE, EMERGENCY_CURSOR_AT);
    const std::string_view after(EMERGENCY_RESTORE + EMERGENCY_CURSOR_AT + EMERGENCY_CURSOR_SHAPE.size());
    if (before.size() + shape.size() + after.size() > RESTORE_ROOM) shape = EMERGENCY_CURSOR_SHAPE;
    const int spare = 1 - emergency_current.load();
    char* out = emergency_restore[spare];
    std::size_t n = 0;
    for (std::string_view part : {before, shape, after})
        for (char c : part) out[n++] = c;
    emergency_length[spare] = n;
    emergency_current.store(spare);  // seq_cst: the buffer is whole first
}

void disarm_emergency_restore() { emergency_armed.store(0); }

}  // namespace platform
