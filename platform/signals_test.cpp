// Which fatal signals the handler takes for faults and which for sent ones.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/signals.h"
#include "testing/sanitizers.h"

namespace {

// Each row pairs a code with the verdict expected of signal_was_sent, which needs no signal to be
// raised. Codes that not every system defines are compiled in only where the macro exists.
TEST(Signals, SentCodesAreToldFromFaultCodes) {
    struct Case {
        const char* name;
        int code;
        bool sent;
    };
    const Case cases[] = {
        {"SI_USER", SI_USER, true},         {"SI_QUEUE", SI_QUEUE, true},
        {"SI_TIMER", SI_TIMER, true},       {"SI_MESGQ", SI_MESGQ, true},
        {"SI_ASYNCIO", SI_ASYNCIO, true},
#if defined(SI_TKILL)
        {"SI_TKILL", SI_TKILL, true},
#endif
#if defined(SI_LWP)
        {"SI_LWP", SI_LWP, true},
#endif
        {"SEGV_MAPERR", SEGV_MAPERR, false}, {"SEGV_ACCERR", SEGV_ACCERR, false},
        {"BUS_ADRALN", BUS_ADRALN, false},   {"BUS_ADRERR", BUS_ADRERR, false},
        {"BUS_OBJERR", BUS_OBJERR, false},   {"FPE_INTDIV", FPE_INTDIV, false},
        {"FPE_FLTDIV", FPE_FLTDIV, false},   {"ILL_ILLOPC", ILL_ILLOPC, false},
        {"ILL_PRVOPC", ILL_PRVOPC, false},
#if defined(SI_KERNEL)
        {"SI_KERNEL", SI_KERNEL, false},
#endif
    };
    for (const Case& c : cases) EXPECT_EQ(platform::signal_was_sent(c.code), c.sent) << c.name;
}

// In a child: the si_code of the SIGSEGV that `cause` brings, told as sent (1)
// or a fault (2) in the exit status.
int told_in_child(void (*cause)()) {
    // The signal is taken in a forked child, so its handler can end that process and leave the
    // test runner alive.
    const pid_t pid = fork();
    if (pid == 0) {
        struct sigaction action{};
        // Without SA_SIGINFO the handler would get no siginfo_t, and so no si_code to judge.
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        action.sa_sigaction = [](int, siginfo_t* info, void*) {
            // Leaving by _exit, which a signal handler may call, also keeps a real fault from
            // returning to the same instruction and faulting again.
            _exit(platform::signal_was_sent(info->si_code) ? 1 : 2);
        };
        sigaction(SIGSEGV, &action, nullptr);
        cause();
        // Reached only if `cause` returned without the handler running; 3 matches neither verdict,
        // so the expectation fails.
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit status and gives -1, again neither verdict.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Signals, ARealFaultAndASentSignalAreToldApart) {
    EXPECT_EQ(told_in_child([] { kill(getpid(), SIGSEGV); }), 1);
    EXPECT_EQ(told_in_child([] {
                  union sigval value{};
                  sigqueue(getpid(), SIGSEGV, value);
              }),
              1);
    // The skip ends the test here, after both sent cases have been checked; only the deliberate
    // fault is left out.
    if (NORPELIX_ADDRESS_SANITIZER) GTEST_SKIP() << "AddressSanitizer owns the faults";
    EXPECT_EQ(told_in_child([] {
                  // A write to a page that allows none: the processor's fault.
                  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANON, -1, 0);
                  // A failed mapping exits with 4, so it can't pass for a fault.
                  if (page == MAP_FAILED) _exit(4);
                  *static_cast<volatile char*>(page) = 1;
              }),
              2);
}

}  // namespace
