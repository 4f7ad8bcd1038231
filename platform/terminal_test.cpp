// The real terminal backend, run in a child process on a pseudo-terminal: raw
// mode taken and given back exactly, the alternate screen, keys as codes, the
// end of input and SIGTERM as ESC, the size refusal, fatal signals, suspend.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <algorithm>

#include "platform/io.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/terminfo.h"
#include "testing/forkpty.h"
#include "testing/process_info.h"
#include "testing/sanitizers.h"
#include "testing/terminal_settings.h"
#include "testing/test_io.h"

namespace {

using namespace std::chrono_literals;

// A terminal that shows and types is asked for its cursor shape first.
constexpr std::string_view ENTER = "\x1bP$q q\x1b\\\x1b[c\x1b[?1049h\x1b[?7l\x1b[3 q";
constexpr std::string_view ENTER_UNASKED = "\x1b[?1049h\x1b[?7l\x1b[3 q";
// The children's terminal has no terminfo entry and answers no question.
constexpr std::string_view LEAVE = "\x1b[0m\x1b[?25h\x1b[0 q\x1b[?7h\x1b[?1049l";
constexpr const char* UNKNOWN_TERMINAL = "norpelix-test-terminal";
constexpr int TIMEOUT_MS = 30000;  // generous: the machine may be busy

int report_fd = -1;  // in the child: where report() writes

// In the child: one line for the test to wait for.
[[gnu::format(printf, 1, 2)]] void report(const char* format, ...) {
    char line[200];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    if (n < 0) return;
    std::size_t length = static_cast<std::size_t>(n) < sizeof line - 1 ? static_cast<std::size_t>(n)
                                                                          : sizeof line - 2;
    line[length++] = '\n';
    const char* rest = line;
    while (length > 0) {
        const ssize_t w = ::write(report_fd, rest, length);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        rest += w;
        length -= static_cast<std::size_t>(w);
    }
}

// A child process on a new pseudo-terminal of rows x cols running `body` (its
// result is the exit status). The test reads what the child writes to the
// terminal and the lines it reports, types keys and sends signals.
class PtyChild {
public:
    PtyChild(int rows, int cols, const std::function<int()>& body) {
        int pipe_fds[2];
        if (pipe(pipe_fds) != 0) return;
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(cols);
        std::fflush(nullptr);  // nothing buffered may reach the child's terminal
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            close(pipe_fds[0]);
            report_fd = pipe_fds[1];
            setenv("TERM", UNKNOWN_TERMINAL, 1);
            _exit(body());
        }
        close(pipe_fds[1]);
        reports_fd_ = pipe_fds[0];
    }

    ~PtyChild() {
        if (pid_ > 0 && status_ == RUNNING) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (reports_fd_ >= 0) close(reports_fd_);
    }

    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    pid_t pid() const { return pid_; }
    const std::string& output() const { return output_; }
    const std::string& reports() const { return reports_; }

    // Waits for `text` in the terminal output at or after `from`.
    bool wait_output(std::string_view text, std::size_t from = 0) {
        return pump_until([&] { return output_.find(text, from) != std::string::npos; });
    }
    // Waits for a reported line.
    bool wait_report(std::string_view line) {
        const std::string whole = std::string(line) + "\n";
        return pump_until([&] { return reports_.find(whole) != std::string::npos; });
    }
    // Reads output for a while.
    void pump_for(std::chrono::milliseconds length) {
        const auto until = std::chrono::steady_clock::now() + length;
        pump_until([&] { return std::chrono::steady_clock::now() >= until; });
    }
    // The exit status, 128 + the signal that ended it, or -1 on timeout; all the
    // child wrote and reported has been read by then.
    int wait_exit() {
        pump_until([&] { return status_ != RUNNING && !master_open_ && !reports_open_; });
        return status_ == RUNNING ? -1 : status_;
    }

    void type(std::string_view bytes) {
        while (!bytes.empty() && master_ >= 0) {
            const ssize_t n = ::write(master_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    termios attributes() const {
        termios now{};
        tcgetattr(master_, &now);  // the terminal's side, as the child set it
        return now;
    }
    void resize(int rows, int cols) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(cols);
        ioctl(master_, TIOCSWINSZ, &size);
    }
    int master() const { return master_; }
    // Waits until the child is stopped.
    bool wait_stopped() {
        return pump_until([&] { return testing_support::process_state(pid_) == 'T'; });
    }
    // Closes the terminal: the child's side hangs up.
    void hang_up() {
        close(master_);
        master_ = -1;
        master_open_ = false;
    }

private:
    static constexpr int RUNNING = -2;

    bool pump_until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TIMEOUT_MS);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd fds[2] = {{master_open_ ? master_ : -1, POLLIN, 0},
                             {reports_open_ ? reports_fd_ : -1, POLLIN, 0}};
            poll(fds, 2, 50);
            if (fds[0].revents != 0) master_open_ = take(master_, output_);
            if (fds[1].revents != 0) reports_open_ = take(reports_fd_, reports_);
            if (status_ == RUNNING) {
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    status_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
                }
            }
        }
        return true;
    }
    // Reads what is there into `into`; false once the other side has gone.
    static bool take(int fd, std::string& into) {
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) into.append(chunk, static_cast<std::size_t>(n));
        return n > 0 || (n < 0 && errno == EINTR);
    }

    pid_t pid_ = -1;
    int master_ = -1;
    int reports_fd_ = -1;
    bool master_open_ = true;
    bool reports_open_ = true;
    int status_ = RUNNING;
    std::string output_;
    std::string reports_;
};

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The number a child reported after `label` ("empty reads 3"), if it did.
std::optional<long> reported_number(const std::string& reports, std::string_view label) {
    const std::size_t at = reports.find(label);
    if (at == std::string::npos) return std::nullopt;
    return std::strtol(reports.c_str() + at + label.size(), nullptr, 10);
}

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// In the child: start, say so, then report every key `count` reads give.
int start_and_report_keys(int count, bool polling) {
    if (!platform::start_terminal(25)) return 2;
    platform::io().write("hello");
    report("started");
    for (int i = 0; i < count; ++i) {
        std::int16_t key = 0;
        if (polling) {
            while ((key = platform::io().read_key()) == 0) {
            }
        } else {
            key = platform::io().wait_key();
        }
        report("key %d", key);
    }
    platform::stop_terminal();
    report("stopped");
    return 0;
}

TEST(Terminal, TakesRawModeAndGivesTheTerminalBackExactly) {
    struct Key { const char* bytes; int code; };
    const Key keys[] = {
        {"a", 97},      {"\x03", 3},   {"\r", 13},       {"\x13", 19},       {"\x11", 17},
        {"\x1a", 26},   {"\x1c", 28},  {"\x16", 22},     {"\x7f", 127},      {"\x1b[A" "q", 113},
        {"\x1bOP" "w", 119},           {"\xef\xbd\xb1", 177},                {"\x1b", 27},
    };
    const int count = static_cast<int>(std::size(keys));
    PtyChild child(25, 80, [&] { return start_and_report_keys(count, false); });
    ASSERT_TRUE(child.wait_report("started"));
    ASSERT_TRUE(child.wait_output("hello")) << "output is flushed before a key is awaited";
    EXPECT_EQ(child.output().substr(0, ENTER.size()), ENTER) << "alternate screen and autowrap off come first";

    const termios found = testing_support::fresh_terminal_settings();
    const termios raw = child.attributes();
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(raw.c_cc[VMIN], 1);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
    EXPECT_EQ(raw.c_oflag, found.c_oflag) << "output processing is left as found";

    for (const Key& key : keys) {
        SCOPED_TRACE(key.code);
        child.type(key.bytes);
        ASSERT_TRUE(child.wait_report("key " + std::to_string(key.code))) << child.reports();
    }
    ASSERT_TRUE(child.wait_report("stopped"));
    EXPECT_EQ(child.wait_exit(), 0);
    EXPECT_TRUE(testing_support::same_settings(child.attributes(), found));
    EXPECT_TRUE(ends_with(child.output(), LEAVE));
    EXPECT_EQ(child.reports().find("key 0"), std::string::npos);
}

TEST(Terminal, ReadKeyWithNothingWaitingSleepsInsteadOfSpinning) {
    PtyChild child(25, 80, [] {
#if defined(SIGRTMIN)
        // Started with the real-time signals blocked: the second still wakes it.
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGRTMIN);
        sigprocmask(SIG_BLOCK, &blocked, nullptr);
#endif
        if (!platform::start_terminal(25)) return 2;
        report("started");
        long empty_reads = 0;
        std::int16_t key = 0;
        while ((key = platform::io().read_key()) == 0) ++empty_reads;
        report("key %d", key);
        report("empty reads %ld", empty_reads);
        platform::stop_terminal();
        return 0;
    });
    ASSERT_TRUE(child.wait_report("started"));
    child.pump_for(2500ms);
    child.type("x");
    ASSERT_TRUE(child.wait_report("key 120"));
    EXPECT_EQ(child.wait_exit(), 0);
    // About one empty read per change of the second (a few in 2.5 s); a read
    // that spun would make millions, and one that the second did not wake
    // would leave a drill's clock standing.
    const std::optional<long> empty_reads = reported_number(child.reports(), "empty reads ");
    ASSERT_TRUE(empty_reads.has_value());
    EXPECT_GE(*empty_reads, 2);
    EXPECT_LE(*empty_reads, 20);
}

// The drill's read sleeps in read(2) and the second's tick cuts it short by
// the terminal's attributes: keys typed through several ticks all come, in
// order, and the attributes are the run's again afterwards (a read that
// returned at once would be taken for the end of the input).
TEST(Terminal, KeysTypedAcrossTheSecondsTicksAreAllReadInOrder) {
    constexpr int KEYS = 200;
    PtyChild child(25, 80, [] {
        if (!platform::start_terminal(25)) return 2;
        report("started");
        std::string keys;
        long empty_reads = 0;
        while (keys.size() < static_cast<std::size_t>(KEYS)) {
            const std::int16_t key = platform::io().read_key();
            if (key == 0) ++empty_reads;
            else if (key == 27) break;
            else keys += static_cast<char>(key);
        }
        std::string typed;
        for (int i = 0; i < KEYS; ++i) typed += static_cast<char>('a' + i % 26);
        report("keys %s", keys == typed ? "as typed" : keys.substr(0, 150).c_str());
        report("empty reads %ld", empty_reads);
        report("key %d", platform::io().wait_key());
        platform::stop_terminal();
        return 0;
    });
    ASSERT_TRUE(child.wait_report("started"));
    for (int i = 0; i < KEYS; ++i) {
        child.type(std::string(1, static_cast<char>('a' + i % 26)));
        std::this_thread::sleep_for(12ms);  // 2.4 s: two ticks at least
    }
    ASSERT_TRUE(child.wait_report("keys as typed")) << child.reports();
    EXPECT_EQ(child.attributes().c_cc[VMIN], 1);
    EXPECT_EQ(child.attributes().c_cc[VTIME], 0);
    child.type("z");
    ASSERT_TRUE(child.wait_report("key 122"));
    EXPECT_EQ(child.wait_exit(), 0);
    const std::optional<long> empty_reads = reported_number(child.reports(), "empty reads ");
    ASSERT_TRUE(empty_reads.has_value());
    EXPECT_GE(*empty_reads, 1) << "the ticks woke the read";
}

// Once a menu waits, the drill's ticks have stopped: nothing wakes the
// program until a key.
TEST(Terminal, AMenuAfterADrillSleepsUntilAKey) {
    PtyChild child(25, 80, [] {
        if (!platform::start_terminal(25)) return 2;
        while (platform::io().read_key() != 'd') {
        }
        report("menu");
        report("key %d", platform::io().wait_key());
        platform::stop_terminal();
        return 0;
    });
    child.type("d");
    ASSERT_TRUE(child.wait_report("menu"));
    child.pump_for(300ms);
    const long before = testing_support::voluntary_switches_of(child.pid());
    if (before < 0) GTEST_SKIP() << "this system does not count a process's wake-ups";
    child.pump_for(2500ms);
    const long after = testing_support::voluntary_switches_of(child.pid());
    EXPECT_LE(after - before, 1) << "woken in a menu with no key";
    child.type("m");
    ASSERT_TRUE(child.wait_report("key 109"));
    EXPECT_EQ(child.wait_exit(), 0);
}

// Input someone made non-blocking: a read would not wait, so poll does; the
// program neither spins nor loses the keys.
TEST(Terminal, NonBlockingInputIsWaitedForWithoutSpinning) {
    PtyChild child(25, 80, [] {
        fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
        return start_and_report_keys(2, true);
    });
    ASSERT_TRUE(child.wait_report("started"));
    child.pump_for(1500ms);
    child.type("a");
    ASSERT_TRUE(child.wait_report("key 97"));
    child.pump_for(1500ms);
    child.type("b");
    ASSERT_TRUE(child.wait_report("key 98"));
    const double cpu = testing_support::cpu_seconds_of(child.pid());
    EXPECT_EQ(child.wait_exit(), 0);
    if (cpu >= 0) {
        EXPECT_LT(cpu, 1.0) << "a wait that spun uses its whole time";
    }
}

TEST(Terminal, EndOfInputReadsEscFromThenOn) {
    // Standard input a pipe that ends: its keys first, then ESC at every read.
    PtyChild child(25, 80, [] {
        int fds[2];
        if (pipe(fds) != 0) return 3;
        const char keys[] = "ab\x1b[Ac";
        if (::write(fds[1], keys, sizeof keys - 1) != static_cast<ssize_t>(sizeof keys - 1)) return 3;
        close(fds[1]);
        dup2(fds[0], STDIN_FILENO);
        close(fds[0]);
        if (!platform::start_terminal(25)) return 2;
        report("key %d", platform::io().wait_key());
        report("key %d", platform::io().read_key());
        report("key %d", platform::io().wait_key());
        report("key %d", platform::io().wait_key());
        report("key %d", platform::io().read_key());
        platform::stop_terminal();
        return 0;
    });
    EXPECT_EQ(child.wait_exit(), 0);
    EXPECT_EQ(child.reports(), "key 97\nkey 98\nkey 99\nkey 27\nkey 27\n");
    EXPECT_TRUE(testing_support::same_settings(child.attributes(), testing_support::fresh_terminal_settings()))
        << "input that is not a terminal leaves the terminal's attributes alone";
    EXPECT_EQ(child.output().substr(0, ENTER_UNASKED.size()), ENTER_UNASKED) << "no answer could be read";
    EXPECT_TRUE(ends_with(child.output(), LEAVE));
}

TEST(Terminal, InputFromDevNullIsEscAtOnce) {
    PtyChild child(25, 80, [] {
        const int null = open("/dev/null", O_RDONLY);
        if (null < 0) return 3;
        dup2(null, STDIN_FILENO);
        close(null);
        if (!platform::start_terminal(25)) return 2;
        report("key %d", platform::io().wait_key());
        report("key %d", platform::io().read_key());
        platform::stop_terminal();
        return 0;
    });
    EXPECT_EQ(child.wait_exit(), 0);
    EXPECT_EQ(child.reports(), "key 27\nkey 27\n");
}

TEST(Terminal, TerminateAndHangUpSignalsReadAsEsc) {
    for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        SCOPED_TRACE(signal_number);
        PtyChild child(25, 80, [] { return start_and_report_keys(3, false); });
        ASSERT_TRUE(child.wait_report("started"));
        kill(child.pid(), signal_number);
        ASSERT_TRUE(child.wait_report("stopped"));
        EXPECT_EQ(child.wait_exit(), 0) << "the program ends through its own paths";
        EXPECT_EQ(child.reports(), "started\nkey 27\nkey 27\nkey 27\nstopped\n");
        EXPECT_TRUE(testing_support::same_settings(child.attributes(), testing_support::fresh_terminal_settings()));
        EXPECT_TRUE(ends_with(child.output(), LEAVE));
    }
}

TEST(Terminal, TerminateWhilePollingReadsEsc) {
    PtyChild child(25, 80, [] { return start_and_report_keys(2, true); });
    ASSERT_TRUE(child.wait_report("started"));
    kill(child.pid(), SIGTERM);
    EXPECT_EQ(child.wait_exit(), 0);
    EXPECT_EQ(child.reports(), "started\nkey 27\nkey 27\nstopped\n");
}

TEST(Terminal, HangUpReadsEscAndStopToleratesTheDeadTerminal) {
    PtyChild child(25, 80, [] { return start_and_report_keys(2, false); });
    ASSERT_TRUE(child.wait_report("started"));
    ASSERT_TRUE(child.wait_output("hello"));
    child.hang_up();
    ASSERT_TRUE(child.wait_report("stopped")) << child.reports();
    EXPECT_EQ(child.reports(), "started\nkey 27\nkey 27\nstopped\n");
    EXPECT_EQ(child.wait_exit(), 0) << "neither SIGHUP nor SIGPIPE nor EIO ends it";
}

TEST(Terminal, TooSmallTerminalIsRefusedWithOneLineBeforeAnythingIsWritten) {
    struct Size { int cols; int rows; int min_rows; bool accepted; };
    const Size sizes[] = {
        {60, 20, 25, false}, {80, 24, 25, false}, {79, 25, 24, false}, {79, 50, 25, false},
        {80, 25, 25, true},  {80, 24, 24, true},  {132, 50, 25, true},
    };
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.cols << "x" << size.rows << " needing " << size.min_rows);
        PtyChild child(size.rows, size.cols, [&] {
            unsetenv("LC_ALL");  // a user who does not read Japanese
            unsetenv("LC_MESSAGES");
            setenv("LANG", "C.UTF-8", 1);
            const bool started = platform::start_terminal(size.min_rows);
            report("%s", started ? "started" : "refused");
            if (started) platform::stop_terminal();
            return started ? 0 : 1;
        });
        EXPECT_EQ(child.wait_exit(), size.accepted ? 0 : 1);
        const std::string& out = child.output();
        if (size.accepted) {
            EXPECT_EQ(child.reports(), "started\n");
            EXPECT_EQ(out.substr(0, ENTER.size()), ENTER);
            continue;
        }
        EXPECT_EQ(child.reports(), "refused\n");
        // One line (the terminal turns its LF into CR LF), naming both sizes.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_TRUE(ends_with(out, "\r\n")) << out;
        EXPECT_EQ(out.find('\x1b'), std::string::npos) << "nothing but the line is written";
        for (int number : {size.cols, size.rows, 80, size.min_rows}) {
            EXPECT_NE(out.find(std::to_string(number)), std::string::npos) << out;
        }
        EXPECT_TRUE(testing_support::same_settings(child.attributes(), testing_support::fresh_terminal_settings()));
    }
}

// The refusal in the user's language: Japanese and English for a Japanese
// locale (in its codeset), English otherwise.
TEST(Terminal, RefusalSpeaksJapaneseToAJapaneseLocale) {
    struct Case {
        const char* lc_all;
        const char* lang;
        bool japanese;
    };
    const std::string english = "norpelix: please make the terminal at least 80 x 24 (it is now 60 x 20)\r\n";
    const std::string japanese = "norpelix: 端末を 80 x 24 以上に広げてください（いまは 60 x 20）\r\n";
    for (const Case& c : {Case{nullptr, "ja_JP.UTF-8", true}, Case{"ja_JP.UTF-8", "C", true},
                          Case{"C.UTF-8", "ja_JP.UTF-8", false}, Case{nullptr, "C.UTF-8", false},
                          Case{nullptr, "java", false}}) {
        SCOPED_TRACE(testing::Message() << "LC_ALL=" << (c.lc_all ? c.lc_all : "") << " LANG=" << c.lang);
        PtyChild child(20, 60, [&] {
            unsetenv("LC_MESSAGES");
            if (c.lc_all) setenv("LC_ALL", c.lc_all, 1);
            else unsetenv("LC_ALL");
            setenv("LANG", c.lang, 1);
            return platform::start_terminal(24) ? 0 : 1;
        });
        EXPECT_EQ(child.wait_exit(), 1);
        EXPECT_EQ(child.output(), c.japanese ? japanese + english : english);
    }
}

TEST(Terminal, OutputThatIsNotATerminalIsNotRefused) {
    char path[] = "/tmp/norpelix-terminal-out-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    PtyChild child(20, 60, [&] {
        dup2(file, STDOUT_FILENO);
        if (!platform::start_terminal(25)) return 2;
        platform::io().write("hello");
        report("started");
        report("key %d", platform::io().wait_key());
        platform::stop_terminal();
        return 0;
    });
    ASSERT_TRUE(child.wait_report("started"));
    EXPECT_EQ(child.attributes().c_lflag & (ECHO | ICANON), 0u) << "keys are still read raw";
    child.type("k");
    EXPECT_EQ(child.wait_exit(), 0);
    EXPECT_EQ(child.reports(), "started\nkey 107\n");
    std::string written;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = pread(file, chunk, sizeof chunk, static_cast<off_t>(written.size()))) > 0) {
        written.append(chunk, static_cast<std::size_t>(n));
    }
    close(file);
    unlink(path);
    EXPECT_EQ(written.substr(0, ENTER_UNASKED.size()), ENTER_UNASKED) << "nobody to answer a question";
    EXPECT_NE(written.find("hello"), std::string::npos);
    EXPECT_TRUE(ends_with(written, LEAVE));
}

TEST(Terminal, FatalSignalRestoresTheTerminalAndDiesOfIt) {
    std::vector<int> signals = {SIGABRT, SIGILL, SIGUSR1, SIGALRM};
#if !NORPELIX_ADDRESS_SANITIZER
    // Under AddressSanitizer these belong to the sanitizer's own handler.
    signals.insert(signals.end(), {SIGSEGV, SIGBUS, SIGFPE});
#endif
    for (int signal_number : signals) {
        SCOPED_TRACE(signal_number);
        PtyChild child(25, 80, [] { return start_and_report_keys(1, false); });
        ASSERT_TRUE(child.wait_report("started"));
        ASSERT_TRUE(child.wait_output("hello"));
        kill(child.pid(), signal_number);
        EXPECT_EQ(child.wait_exit(), 128 + signal_number);
        EXPECT_TRUE(ends_with(child.output(), platform::EMERGENCY_RESTORE));
        EXPECT_TRUE(testing_support::same_settings(child.attributes(), testing_support::fresh_terminal_settings()));
    }
}

TEST(Terminal, ExitWithoutStopStillGivesTheTerminalBack) {
    PtyChild child(25, 80, [] {
        if (!platform::start_terminal(25)) return 2;
        platform::io().write("hello");
        platform::io().flush();
        std::exit(0);
    });
    EXPECT_EQ(child.wait_exit(), 0);
    EXPECT_TRUE(ends_with(child.output(), LEAVE)) << child.output();
    EXPECT_TRUE(testing_support::same_settings(child.attributes(), testing_support::fresh_terminal_settings()));
}

TEST(Terminal, StartAndStopArePairedAndIdempotent) {
    PtyChild child(25, 80, [] {
        if (!platform::start_terminal(25) || !platform::start_terminal(25)) return 2;
        platform::stop_terminal();
        platform::stop_terminal();
        // Given back: the clock still runs, output goes nowhere, keys are ESC.
        platform::Io& io = platform::io();
        const std::int32_t before = io.calendar_seconds();
        io.pause(std::chrono::milliseconds(1100));
        report("clock %s", io.calendar_seconds() > before ? "runs" : "stands");
        io.write("after");
        io.flush();
        report("key %d", io.wait_key());
        report("key %d", io.read_key());
        return 0;
    });
    EXPECT_EQ(child.wait_exit(), 0);
    EXPECT_EQ(child.reports(), "clock runs\nkey 27\nkey 27\n");
    const std::string& out = child.output();
    EXPECT_EQ(out, std::string(ENTER) + std::string(LEAVE)) << "one enter, one leave, nothing after";
}

TEST(Terminal, ResizeRepaintsFromTheShadowAndIsNoKey) {
    PtyChild child(25, 80, [] { return start_and_report_keys(1, false); });
    ASSERT_TRUE(child.wait_report("started"));
    ASSERT_TRUE(child.wait_output("hello"));

    std::size_t mark = child.output().size();
    child.resize(30, 100);
    EXPECT_TRUE(child.wait_output("hello", mark)) << "a larger terminal is painted again";

    mark = child.output().size();
    child.resize(20, 60);
    ASSERT_TRUE(child.wait_output("60 x 20", mark)) << "a too-small terminal gets the notice with its size";
    child.pump_for(200ms);
    EXPECT_EQ(child.output().find("hello", mark), std::string::npos);

    mark = child.output().size();
    child.resize(25, 80);
    EXPECT_TRUE(child.wait_output("hello", mark)) << "large enough again: the screen comes back";

    child.type("x");
    ASSERT_TRUE(child.wait_report("stopped"));
    EXPECT_EQ(child.reports(), "started\nkey 120\nstopped\n") << "a resize is not a key";
    EXPECT_EQ(child.wait_exit(), 0);
}

TEST(Terminal, StopFromOutsideGivesTheTerminalBackAndContinueTakesItAgain) {
    // The child is a small job-control shell: the program runs as a job in its
    // own process group in the foreground, so that SIGTSTP really stops it.
    PtyChild child(25, 80, [] {
        const pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            while (tcgetpgrp(STDIN_FILENO) != getpgrp()) usleep(1000);
            _exit(start_and_report_keys(1, false));
        }
        setpgid(job, job);
        tcsetpgrp(STDIN_FILENO, job);
        report("job %d", static_cast<int>(job));
        int status = 0;
        for (;;) {
            if (waitpid(job, &status, WUNTRACED) < 0) return 3;
            if (!WIFSTOPPED(status)) break;
            report("job stopped");
        }
        report("job ended %d", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        return 0;
    });
    ASSERT_TRUE(child.wait_report("started"));
    ASSERT_TRUE(child.wait_output("hello"));
    const std::size_t at = child.reports().find("job ");
    ASSERT_NE(at, std::string::npos);
    const pid_t job = static_cast<pid_t>(std::strtol(child.reports().c_str() + at + 4, nullptr, 10));
    ASSERT_GT(job, 0);

    std::size_t mark = child.output().size();
    kill(job, SIGTSTP);
    ASSERT_TRUE(child.wait_report("job stopped"));
    ASSERT_TRUE(child.wait_output(LEAVE, mark)) << "the user's screen is back before the stop";
    EXPECT_TRUE(testing_support::same_settings(child.attributes(), testing_support::fresh_terminal_settings()));

    mark = child.output().size();
    kill(job, SIGCONT);
    ASSERT_TRUE(child.wait_output(ENTER, mark));
    EXPECT_TRUE(child.wait_output("hello", mark)) << "the screen is painted again from the shadow";
    EXPECT_EQ(child.attributes().c_lflag & (ECHO | ICANON | ISIG), 0u) << "raw mode again";

    child.type("x");
    ASSERT_TRUE(child.wait_report("job ended 0"));
    EXPECT_NE(child.reports().find("key 120\nstopped\n"), std::string::npos) << child.reports();
    EXPECT_EQ(child.wait_exit(), 0);
    EXPECT_TRUE(testing_support::same_settings(child.attributes(), testing_support::fresh_terminal_settings()));
    // Taken once: a second alternate-screen entry would save the program's
    // cursor over the user's, and the user's prompt would come back in the wrong place.
    EXPECT_EQ(count_of(child.output().substr(mark), ENTER), 1u);
}

TEST(Terminal, ContinueAfterAStopItCouldNotSeeRepaintsWithoutTakingTheTerminalAgain) {
    PtyChild child(25, 80, [] { return start_and_report_keys(1, false); });
    ASSERT_TRUE(child.wait_report("started"));
    ASSERT_TRUE(child.wait_output("hello"));

    kill(child.pid(), SIGSTOP);
    ASSERT_TRUE(child.wait_stopped());
    termios cooked = child.attributes();  // as a shell may leave them while the job is stopped
    cooked.c_lflag |= ECHO | ICANON | ISIG;
    ASSERT_EQ(tcsetattr(child.master(), TCSANOW, &cooked), 0);

    const std::size_t mark = child.output().size();
    kill(child.pid(), SIGCONT);
    ASSERT_TRUE(child.wait_output("hello", mark)) << "the screen is painted again from the shadow";
    child.type("x");
    ASSERT_TRUE(child.wait_report("stopped"));
    EXPECT_EQ(child.wait_exit(), 0);
    EXPECT_EQ(child.reports(), "started\nkey 120\nstopped\n") << "raw mode again: the key came alone";
    EXPECT_EQ(count_of(child.output().substr(mark), ENTER), 0u) << "the terminal was never given back";
    EXPECT_EQ(count_of(child.output().substr(mark), LEAVE), 1u);
}

// The terminal's answer to the shape question: no key, and the shape it names
// is the one given back; a terminal that answers only the device attributes,
// or answers nothing, gets the default; typed keys around the answer arrive.
TEST(Terminal, TheCursorShapeTheTerminalAnswersIsTheOneGivenBack) {
    struct Case {
        const char* name;
        const char* answer;   // what the terminal sends on the question
        const char* restore;  // the shape sequence at the end
    };
    const Case cases[] = {
        {"SteadyBar", "\x1bP1$r6 q\x1b\\\x1b[?64;1c", "\x1b[6 q"},
        {"BlinkingBlock", "\x1bP1$r1 q\x1b\\\x1b[?62c", "\x1b[1 q"},
        {"OldPolarity", "\x1bP0$r4 q\x1b\\\x1b[?62c", "\x1b[4 q"},
        {"Refused", "\x1bP0$r\x1b\\\x1b[?62c", "\x1b[0 q"},
        {"OnlyDeviceAttributes", "\x1b[?1;2c", "\x1b[0 q"},
        {"Nothing", "", "\x1b[0 q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyChild child(25, 80, [] { return start_and_report_keys(2, false); });
        ASSERT_TRUE(child.wait_report("started"));
        ASSERT_TRUE(child.wait_output(ENTER));
        child.type(std::string("a") + c.answer + "b");
        ASSERT_TRUE(child.wait_report("stopped"));
        EXPECT_EQ(child.wait_exit(), 0);
        EXPECT_EQ(child.reports(), "started\nkey 97\nkey 98\nstopped\n") << "the answer is no key";
        const std::string leave = std::string("\x1b[0m\x1b[?25h") + c.restore + "\x1b[?7h\x1b[?1049l";
        EXPECT_TRUE(ends_with(child.output(), leave)) << child.output();
    }
}

// A run that ends at once waits a moment for an answer that is on its way,
// and no longer than that for one that never comes.
TEST(Terminal, AnEarlyEndWaitsBrieflyForTheAnswer) {
    PtyChild late(25, 80, [] {
        if (!platform::start_terminal(25)) return 2;
        report("started");
        platform::stop_terminal();
        return 0;
    });
    ASSERT_TRUE(late.wait_output(ENTER));
    late.type("\x1bP1$r2 q\x1b\\\x1b[?62c");
    EXPECT_EQ(late.wait_exit(), 0);
    EXPECT_TRUE(ends_with(late.output(), "\x1b[0m\x1b[?25h\x1b[2 q\x1b[?7h\x1b[?1049l")) << late.output();

    const auto before = std::chrono::steady_clock::now();
    PtyChild silent(25, 80, [] {
        if (!platform::start_terminal(25)) return 2;
        platform::stop_terminal();
        return 0;
    });
    EXPECT_EQ(silent.wait_exit(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 20s) << "bounded";
    EXPECT_TRUE(ends_with(silent.output(), LEAVE));
}

// Without an answer the terminal's own default as its terminfo entry has it
// (Se), here from an entry in $TERMINFO.
TEST(Terminal, WithoutAnAnswerTheTerminfoDefaultShapeIsGivenBack) {
    // nx-se|test, Se=\E[2 q, (compiled; the extended part holds Se alone)
    const std::string entry(
        "\x1a\x01\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00"
        "nx-se|test\x00"
        "\x00"
        "\x00\x00\x00\x00\x01\x00\x02\x00\x09\x00"
        "\x00\x00\x00\x00"
        "\x1b[2 q\x00Se\x00",
        12 + 11 + 1 + 10 + 4 + 9);
    testing_support::TempDir dir;
    ASSERT_EQ(::mkdir((dir.path() + "/n").c_str(), 0755), 0);
    dir.write("n/nx-se", entry);
    ASSERT_EQ(platform::terminfo_extended_string(entry, "Se"), std::string("\x1b[2 q"));
    const std::string folder = dir.path();
    PtyChild child(25, 80, [&] {
        setenv("TERM", "nx-se", 1);
        setenv("TERMINFO", folder.c_str(), 1);
        return start_and_report_keys(1, false);
    });
    ASSERT_TRUE(child.wait_report("started"));
    child.type("\x1b[?62cq");
    EXPECT_EQ(child.wait_exit(), 0);
    EXPECT_TRUE(ends_with(child.output(), "\x1b[0m\x1b[?25h\x1b[2 q\x1b[?7h\x1b[?1049l")) << child.output();
}

}  // namespace
