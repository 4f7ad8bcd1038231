// Starts the program under forkpty and keeps a libvterm screen of what it writes.
#include "testing/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "testing/forkpty.h"
#include "testing/utf8.h"
#include "testing/vterm_terminal.h"

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// An indexed colour's number; -1 for the terminal's own colours and direct ones.
int colour_of(const VtermTerminal::Colour& c) { return !c.is_default && c.indexed ? c.index : -1; }

// The rows the program draws with these arguments: 25 when the last of -m
// and -f (either case) is -m, else 24.
int console_rows_for(const std::vector<std::string>& args) {
    int rows = 24;
    for (const std::string& a : args) {
        if (a == "-m" || a == "-M") rows = 25;
        if (a == "-f" || a == "-F") rows = 24;
    }
    return rows;
}

constexpr int CONSOLE_COLS = 80;

}  // namespace

// The emulator exists before the program starts, so the first bytes read already have a screen to
// land on. The constructor does not wait for the program: a failed start shows up later as exit
// status 126 or 127 from wait_exit.
PtySession::PtySession(const Options& options)
    : rows_(options.rows),
      cols_(options.cols),
      console_rows_(options.console_rows > 0 ? options.console_rows : console_rows_for(options.args)) {
    term_ = std::make_unique<VtermTerminal>(rows_, cols_, true);
    // The emulator appends its answers to answers_ while it handles output, and feed() then writes
    // them to the program.
    if (options.answers) term_->set_answer_sink(&answers_);

    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows_);
    ws.ws_col = static_cast<unsigned short>(cols_);
    // A wrapper comes first and is therefore what execvp runs, with the program and its arguments
    // as its own arguments. These strings must live until the exec, since argv holds pointers into
    // them.
    std::vector<std::string> argv_s = options.wrapper;
    argv_s.push_back(options.program);
    for (const auto& a : options.args) argv_s.push_back(a);

    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
        // The child leaves through _exit so that it neither runs the exit handlers nor flushes the
        // stdio buffers it copied from the test process.
        if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) _exit(126);
        // Only descriptor 0 is replaced; output and errors still go to the pseudo-terminal.
        if (options.stdin_null) {
            int fd = open("/dev/null", O_RDONLY);
            if (fd >= 0) {
                dup2(fd, 0);
                close(fd);
            }
        }
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        // These come after the defaults above, so an entry such as TERM=... overrides them. putenv
        // keeps the pointer itself, which stays valid here until the exec.
        for (const auto& e : options.env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (auto& a : argv_s) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // With a non-blocking master, read_once() can come back empty-handed and send() can read
    // output when the terminal takes no more input.
    if (master_ >= 0) fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
    // A status other than -2 means wait_exit() has already reaped the process, and its number may
    // by now belong to another one. The waitpid after the kill leaves no zombie behind.
    if (pid_ > 0 && exit_status_ == -2) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

void PtySession::feed(const char* bytes, std::size_t n) {
    output_.append(bytes, n);
    term_->write(std::string_view(bytes, n));
    // The answers go back as a terminal sends them, after what they answer.
    std::size_t done = 0;
    // When the terminal is full this sleeps 1 ms instead of pumping as send() does, because
    // pumping would enter feed() again and clear answers_ in mid-write. The limit of 1000 tries
    // keeps a program that reads no input from hanging the test; what is left over is dropped.
    for (int tries = 0; done < answers_.size() && master_ >= 0 && tries < 1000; ++tries) {
        const ssize_t w = ::write(master_, answers_.data() + done, answers_.size() - done);
        if (w > 0) done += static_cast<std::size_t>(w);
        else if (w < 0 && (errno == EAGAIN || errno == EINTR)) poll(nullptr, 0, 1);
        else break;
    }
    answers_.clear();
}

void PtySession::send(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size() && master_ >= 0) {
        ssize_t w = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
        } else if (w < 0 && (errno == EAGAIN || errno == EINTR)) {
            // The program may itself be blocked on output nobody has read, and then would never
            // get to its input. Reading here lets both sides move on.
            pump(1);
        } else {
            break;
        }
    }
}

std::size_t PtySession::read_once(int timeout_ms) {
    if (master_ < 0) {  // hung up: nothing more to read, but still wait as asked
        if (timeout_ms > 0) poll(nullptr, 0, timeout_ms);
        return 0;
    }
    pollfd p{master_, POLLIN, 0};
    // A timeout and a poll interrupted by a signal both count as nothing read, so the wait can end
    // early; the callers with a deadline work out the time left and call again.
    if (poll(&p, 1, timeout_ms) <= 0) return 0;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            last_read_at_ = Clock::now();
            feed(buf, static_cast<std::size_t>(n));
            return static_cast<std::size_t>(n);
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return 0;
        eof_ = true;  // EIO: every writer of the terminal has gone
        return 0;
    }
}

std::size_t PtySession::pump(int ms) {
    std::size_t total = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    // Once the time is up the reads no longer wait, but they go on until one finds nothing. So
    // pump(0) collects everything already written, more than one buffer if need be.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const std::size_t n = read_once(left > 0 ? static_cast<int>(left) : 0);
        total += n;
        if (eof_ || (n == 0 && left <= 0)) return total;
    }
}

bool PtySession::wait_for(const std::function<bool()>& done, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    // The condition is tested before any reading, so one that already holds returns at once, and
    // once more at the end for what the last chunk brought.
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || eof_) return done();
        // Waits are cut to 50 ms so that a condition that does not depend on output is tested
        // again too.
        read_once(static_cast<int>(left < 50 ? left : 50));
    }
    return true;
}

bool PtySession::wait_for_text(std::string_view utf8, int timeout_ms) {
    return wait_for([&] { return screen_text().find(utf8) != std::string::npos; }, timeout_ms);
}

void PtySession::settle(int quiet_ms, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline) {
        // A pump that read anything starts a new quiet period. The deadline is looked at only
        // between pumps, so the last one may run past it.
        if (pump(quiet_ms) == 0) return;
    }
}

int PtySession::origin_row() const {
    if (!alternate_screen() || rows_ < console_rows_ || cols_ < CONSOLE_COLS) return 0;
    // The odd row is left at the bottom: 24 console rows in 30 or in 31 terminal rows both give 3.
    // A terminal too small in either direction gives 0 here and in origin_col(), so the two agree
    // on whether the screen is centred.
    return (rows_ - console_rows_) / 2;
}

int PtySession::origin_col() const {
    if (!alternate_screen() || rows_ < console_rows_ || cols_ < CONSOLE_COLS) return 0;
    return (cols_ - CONSOLE_COLS) / 2;
}

PtySession::Cell PtySession::cell(int row, int col) const {
    // In a terminal of 30 rows and 100 columns with a 24-row console, cell(1, 1) reads terminal
    // row 4, column 11.
    return terminal_cell(row + origin_row(), col + origin_col());
}

std::string PtySession::row_text(int row) const {
    std::string s;
    // The row runs to the terminal's right edge, so it also takes in anything standing beyond the
    // console's last column.
    for (int col = 1 + origin_col(); col <= cols_; ++col) {
        const Cell c = terminal_cell(row + origin_row(), col);
        if (c.continuation) continue;
        // An empty cell counts as a blank, which keeps the text after it in its place.
        s += c.text.empty() ? std::string(" ") : c.text;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string PtySession::screen_text() const {
    std::string s;
    // The rows above the console are left out, while those below it down to the terminal's last
    // row are included.
    for (int row = 1; row <= rows_ - origin_row(); ++row) {
        s += row_text(row);
        s += '\n';
    }
    return s;
}

int PtySession::cursor_row() const { return terminal_cursor_row() - origin_row(); }
int PtySession::cursor_col() const { return terminal_cursor_col() - origin_col(); }

PtySession::Cell PtySession::terminal_cell(int row, int col) const {
    Cell out;
    // A place outside the terminal gives an empty cell in default colours.
    if (!term_->inside(row, col)) return out;
    const VtermTerminal::Cell c = term_->cell(row, col);
    out.continuation = c.continuation;
    out.text = c.text;
    out.width = c.width;
    int fg = colour_of(c.fg);
    int bg = colour_of(c.bg);
    // With both colours at their default the swap changes nothing (-1 and -1), so the reverse flag
    // is passed on as well.
    if (c.reverse) std::swap(fg, bg);
    out.fg = fg;
    out.bg = bg;
    out.underline = c.underline;
    out.reverse = c.reverse;
    out.bold = c.bold;
    return out;
}

std::string PtySession::terminal_row_text(int row) const {
    std::string s;
    for (int col = 1; col <= cols_; ++col) {
        const Cell c = terminal_cell(row, col);
        if (c.continuation) continue;
        s += c.text.empty() ? std::string(" ") : c.text;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

int PtySession::terminal_cursor_row() const { return term_->cursor_row(); }
int PtySession::terminal_cursor_col() const { return term_->cursor_col(); }

PtySession::CursorShape PtySession::cursor_shape() const {
    switch (term_->props().cursor_shape) {
    case VtermTerminal::CursorShape::Underline: return CursorShape::Underline;
    case VtermTerminal::CursorShape::Bar: return CursorShape::Bar;
    case VtermTerminal::CursorShape::Block: break;
    }
    return CursorShape::Block;
}
bool PtySession::cursor_blinks() const { return term_->props().cursor_blink; }
bool PtySession::alternate_screen() const { return term_->props().altscreen; }
bool PtySession::cursor_visible() const { return term_->props().cursor_visible; }
int PtySession::bells() const { return term_->props().bells; }

termios PtySession::tty_settings() const {
    // If the call fails, as it does after hang_up(), the caller gets these zeroed settings.
    termios t{};
    tcgetattr(master_, &t);
    return t;
}

void PtySession::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    // The emulator takes the new size before the program is told of it, so that what the program
    // redraws lands on a screen of that size. The origin follows from rows_ and cols_, which
    // change at the same time.
    term_->resize(rows, cols);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
}

void PtySession::signal(int sig) const {
    if (pid_ > 0) kill(pid_, sig);
}

void PtySession::hang_up() {
    if (master_ >= 0) close(master_);
    // The -1 tells the reading and writing methods and the destructor that the descriptor is gone;
    // its number could soon be used for another file.
    master_ = -1;
}

int PtySession::wait_exit(int timeout_ms) {
    // A process can be reaped only once, so later calls return the status kept from the first
    // success.
    if (exit_status_ != -2) return exit_status_;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int status = 0;
        rusage usage{};
        const pid_t r = wait4(pid_, &status, WNOHANG, &usage);
        if (r == pid_) {
            cpu_seconds_ = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            // Output written just before the end may still wait in the terminal; it is read now so
            // that the screen and output() are complete when the status is returned.
            pump(0);
            // Exit status 3 stays 3, and an end by SIGKILL (9) becomes 137.
            exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exit_status_;
        }
        if (Clock::now() >= deadline) return -1;
        // Reading goes on during the wait, since a program blocked on a full terminal would never
        // reach its end.
        pump(10);
    }
}

// One look without waiting; -1 cannot be mistaken for an exit status, which is never negative. If
// the program has ended, this call reaps it and stores its status and CPU time.
bool PtySession::running() { return wait_exit(0) == -1; }

}  // namespace testing_support
