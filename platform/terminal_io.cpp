// The real backend. What it writes of its own, around the renderer's output:
//   ESC P $ q SP q ESC \  enter: what is the cursor's shape? (DECRQSS for
//   ESC [c                DECSCUSR, then the device attributes, which every
//                         terminal answers: the end of the answers)
//   ESC [?1049h   enter: the alternate screen (the cursor saved)
//   ESC [?7l      enter: autowrap off (the renderer makes every wrap explicit)
//   ESC [3 SP q   enter: a blinking underline cursor, the console's (DECSCUSR;
//                 a terminal that does not know it ignores it)
//   ESC [0m       leave: attributes reset
//   ESC [?25h     leave: cursor shown
//   ESC [n SP q   leave: the user's cursor shape as the terminal answered, or
//                 where it did not, the terminfo entry's Se, else ESC [0 SP q
//   ESC [?7h      leave: autowrap on
//   ESC [?1049l   leave: the main screen (the cursor restored)
// The answers come in with the keys and are no keys. They are waited for only
// when the run ends within CURSOR_ANSWER_WAIT of the question.
// The cursor shows only where the typist types: hidden while the program
// waits for a key (wait_key: title, menus, position practice, footers, the
// results screen), shown while a drill polls (read_key), and never while the
// program has switched it off.
// Output is gathered and written with one write(2) per flush. Input from a
// terminal is read in chunks by a read(2) that sleeps until a key (the sleeping
// read: signals and the drill's second ticks cut it short), as a program that
// only echoes keys reads them; a wait with a deadline of its own (the end of
// an escape sequence), a system without the ticks, and input that is no
// terminal wait in poll(2) and then read. Nothing ever waits busily.
#include "platform/terminal_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/clock.h"
#include "platform/cursor_shape.h"
#include "platform/second_ticks.h"
#include "platform/signals.h"
#include "platform/sleeping_read.h"
#include "platform/write_fully.h"

namespace platform {
namespace {

constexpr std::int16_t KEY_ESC = 27;
constexpr std::string_view ENTER_SEQUENCE = "\x1b[?1049h\x1b[?7l\x1b[3 q";
constexpr std::string_view LEAVE_BEFORE_SHAPE = "\x1b[0m\x1b[?25h";
constexpr std::string_view LEAVE_AFTER_SHAPE = "\x1b[?7h\x1b[?1049l";
// A terminal that answers at all answers within this; a run that ends sooner
// waits for the rest of it, never longer.
constexpr std::chrono::milliseconds CURSOR_ANSWER_WAIT(200);
// The bytes one read takes: a key is one to a few; a paste or a burst of
// answers is taken in several reads. Small, as the read's buffer is on the
// stack below every frame a key runs through.
constexpr std::size_t READ_CHUNK = 512;

// The input terminal's attributes for reading single keys: no echo, no line
// editing, no signals from keys (Ctrl-C reads 3, Ctrl-Z 26), no flow control
// (Ctrl-S reads 19), CR not turned into LF (Return reads 13), eight clean bits.
// A read returns as soon as one byte is there.
// Output processing stays as the user had it.
termios raw_attributes(const termios& cooked) {
    termios raw = cooked;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

void set_attributes(int fd, const termios& attributes) {
    while (tcsetattr(fd, TCSANOW, &attributes) != 0 && errno == EINTR) {
    }
}

// Milliseconds from `now` until `when`, rounded up so that a wake-up is never
// early (an early one would only poll again).
int milliseconds_until(std::chrono::nanoseconds when, std::chrono::nanoseconds now) {
    if (when <= now) return 0;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(when - now);
    return wait.count() > 1000000 ? 1000000 : static_cast<int>(wait.count());
}

}  // namespace

TerminalIo::TerminalIo(int in_fd, int out_fd, emulator::Renderer::Mode mode, KeyDecoder::Charset charset,
                       int min_rows)
    : in_fd_(in_fd), out_fd_(out_fd), renderer_(mode, min_rows), decoder_(charset) {
    in_tty_ = isatty(in_fd_) && tcgetattr(in_fd_, &saved_) == 0;
    out_tty_ = isatty(out_fd_);
    if (in_tty_) raw_ = raw_attributes(saved_);
    cursor_restore_ = default_cursor_restore(std::getenv("TERM"));
}

void TerminalIo::enter() {
    if (entered_) return;
    entered_ = true;
    take_terminal();
    tell_size();
    send();
}

void TerminalIo::leave() {
    if (!entered_) return;
    give_back_terminal(true);
    end_second_ticks();
    entered_ = false;
}

// Raw mode, and the alternate screen queued for the next send(); a fatal
// signal from now on puts both back.
void TerminalIo::take_terminal() {
    termios none{};
    arm_emergency_restore(out_fd_, in_tty_ ? in_fd_ : -1, in_tty_ ? saved_ : none);
    set_emergency_cursor_restore(cursor_restore_);
    if (in_tty_) {
        set_attributes(in_fd_, raw_);
        prepare_sleeping_read(in_fd_, raw_);
    }
    // Asked before the program's own shape is set, so the answer is the user's;
    // only a terminal that both shows and types can answer.
    if (in_tty_ && out_tty_) {
        terminal_out_.append(CURSOR_SHAPE_QUESTION);
        cursor_asked_at_ = monotonic_now();
        cursor_awaited_ = true;
    }
    terminal_out_.append(ENTER_SEQUENCE);
}

// The program's last output and the leave sequence in one write, then the
// input terminal's attributes as found.
void TerminalIo::give_back_terminal(bool drop_typeahead) {
    renderer_.paint(terminal_out_);
    await_cursor_answer();
    terminal_out_.append(LEAVE_BEFORE_SHAPE);
    terminal_out_.append(cursor_restore_);
    terminal_out_.append(LEAVE_AFTER_SHAPE);
    send();
    stop_second_ticks();
    forget_sleeping_read();
    if (in_tty_) {
        // Keys meant for the trainer must not run as shell commands.
        if (drop_typeahead) tcflush(in_fd_, TCIFLUSH);
        set_attributes(in_fd_, saved_);
    }
    disarm_emergency_restore();
}

// The terminal's answers that have come with the keys: a shape becomes the
// one given back; the device attributes say that no other answer is coming.
void TerminalIo::note_answers() {
    if (const std::optional<std::string> answer = decoder_.take_control_string()) {
        if (const std::optional<int> style = cursor_style_of_answer(*answer)) {
            cursor_restore_ = cursor_style_sequence(*style);
            set_emergency_cursor_restore(cursor_restore_);
        }
        cursor_awaited_ = false;
    }
    if (decoder_.take_device_attributes()) cursor_awaited_ = false;
}

// At the end of a run that began a moment ago: the rest of the answer's
// time waited for (input alone; a signal does not cut it short), what comes
// meanwhile read as keys are.
void TerminalIo::await_cursor_answer() {
    while (cursor_awaited_ && !input_ended_ && !output_dead_) {
        const int left = milliseconds_until(cursor_asked_at_ + CURSOR_ANSWER_WAIT, monotonic_now());
        if (left <= 0) break;
        pollfd fd{in_fd_, POLLIN, 0};
        const int ready = poll(&fd, 1, left);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (fd.revents & (POLLIN | POLLHUP | POLLERR)) == 0) break;
        read_input();
    }
    cursor_awaited_ = false;
}

// Tells the renderer the output terminal's size; what it draws in answer (a
// repaint, the size notice) is queued for the next send().
void TerminalIo::tell_size() {
    winsize size{};
    if (!out_tty_ || ioctl(out_fd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return;
    renderer_.resize(size.ws_row, size.ws_col, terminal_out_);
}

// The program's output goes into the screen model as it is written, and a
// flush paints what changed. Once the terminal is the user's again, the
// program's output has no place on it.
void TerminalIo::write(std::string_view bytes) {
    if (entered_) renderer_.take(bytes, terminal_out_);
}

// A sequence the console gives parsed goes straight into the screen model,
// sparing the digits written only to be read back.
bool TerminalIo::apply_parsed_sequence(const ScreenSequence& sequence) {
    if (!entered_) return true;
    if (sequence.count > 3) return false;
    const int values[3] = {sequence.values[0], sequence.values[1], sequence.values[2]};
    return renderer_.apply_parsed_sequence(static_cast<unsigned char>(sequence.final_byte), values, sequence.count);
}

void TerminalIo::flush() {
    renderer_.paint(terminal_out_);
    if (!terminal_out_.empty()) send();
}

// Writes what is queued for the terminal with one write(2). A terminal that
// has gone away (EIO after a hang-up, EPIPE) gets nothing more; the program
// carries on and ends in order.
void TerminalIo::send() {
    if (!output_dead_ && !write_fully(out_fd_, terminal_out_)) output_dead_ = true;
    terminal_out_.clear();
}

std::int16_t TerminalIo::read_key() {
    if (!entered_) return KEY_ESC;
    renderer_.want_cursor(true);  // a drill polls: the typist types at the cursor
    flush();
    service_signals();
    if (const std::int16_t key = take_key()) return key;
    // Nothing yet: sleep until a key, the clock's next second or the end of
    // the escape timeout, whichever comes first. Without an escape timeout the
    // second is the ticks' (started once for the whole drill).
    const auto deadline = decoder_.deadline();
    if (!deadline && sleeping_read_usable() && start_second_ticks()) {
        sleep_in_read();
    } else {
        const auto now = monotonic_now();
        std::chrono::nanoseconds until =
            std::chrono::floor<std::chrono::seconds>(now) + std::chrono::seconds(1);
        if (deadline && *deadline < until) until = *deadline;
        wait_for_input(milliseconds_until(until, now));
    }
    service_signals();
    return take_key();
}

std::int16_t TerminalIo::wait_key() {
    if (!entered_) return KEY_ESC;
    renderer_.want_cursor(false);  // a menu, a footer, position practice: nothing is typed at it
    stop_second_ticks();           // nothing here shows the second: no wake-ups
    for (;;) {
        flush();
        service_signals();
        if (const std::int16_t key = take_key()) return key;
        if (const auto deadline = decoder_.deadline()) {
            wait_for_input(milliseconds_until(*deadline, monotonic_now()));
        } else if (sleeping_read_usable()) {
            sleep_in_read();
        } else {
            wait_for_input(-1);
        }
    }
}

// The next key already read, or ESC once the run is asked to end or the input
// is over and used up, else 0.
std::int16_t TerminalIo::take_key() {
    if (end_requested()) return KEY_ESC;
    for (;;) {
        const KeyDecoder::Step step = decoder_.next(monotonic_now());
        if (step.outcome == KeyDecoder::Outcome::Key) return step.key;
        if (step.outcome != KeyDecoder::Outcome::Discard) break;
    }
    return input_ended_ ? KEY_ESC : 0;
}

// Sleeps in poll(2) until input arrives, a signal is recorded or the timeout
// (milliseconds, -1 for none) passes, then reads what arrived.
void TerminalIo::wait_for_input(int timeout_ms) {
    if (poll_refused_) {
        select_for_input(timeout_ms);
        return;
    }
    pollfd fds[2] = {
        {input_ended_ ? -1 : in_fd_, POLLIN, 0},
        {signal_wake_fd(), POLLIN, 0},
    };
    if (poll(fds, 2, timeout_ms) <= 0) return;  // timeout, or a signal (EINTR)
    if (fds[0].revents & POLLNVAL) {
        // POLLNVAL means "not an open descriptor", but macOS's poll also gives
        // it for terminal devices (/dev/tty) that are open and readable. Only
        // a descriptor that is really closed ends the input; an open one is
        // waited for with select(2) from now on, and read now.
        if (fcntl(in_fd_, F_GETFD) == -1) {
            end_input();
        } else {
            poll_refused_ = true;
            select_for_input(0);
        }
    } else if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        read_input();
    }
}

// What wait_for_input does where poll(2) refuses the input descriptor.
void TerminalIo::select_for_input(int timeout_ms) {
    const int wake = signal_wake_fd();
    const int in = input_ended_ ? -1 : in_fd_;
    if (in >= FD_SETSIZE || wake >= FD_SETSIZE) {
        // Beyond what an fd_set holds: try the read (it waits for a key).
        if (in >= 0) read_input();
        return;
    }
    fd_set readable;
    FD_ZERO(&readable);
    if (in >= 0) FD_SET(in, &readable);
    if (wake >= 0) FD_SET(wake, &readable);
    timeval timeout{timeout_ms / 1000, static_cast<suseconds_t>(timeout_ms % 1000) * 1000};
    const int n = select((in > wake ? in : wake) + 1, &readable, nullptr, nullptr,
                         timeout_ms < 0 ? nullptr : &timeout);
    if (n < 0 && errno == EBADF) {
        end_input();
    } else if (n > 0 && in >= 0 && FD_ISSET(in, &readable)) {
        read_input();
    }
}

// The sleeping read is the terminal's own: a handler cuts it short through the
// input terminal's attributes.
bool TerminalIo::sleeping_read_usable() const { return in_tty_ && !input_ended_ && !read_never_blocks_; }

// Sleeps in the read until a key, a recorded signal or a tick, and takes
// what it read.
void TerminalIo::sleep_in_read() {
    char chunk[READ_CHUNK];
    const SleepingRead read = sleeping_read(chunk, sizeof chunk);
    // Someone made the terminal's reads non-blocking: a read would not wait,
    // so poll waits from now on.
    if (read.count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) read_never_blocks_ = true;
    take_read(chunk, read.count, read.cut_short);
}

void TerminalIo::read_input() {
    char chunk[READ_CHUNK];
    take_read(chunk, ::read(in_fd_, chunk, sizeof chunk), false);
}

// What a read of the input answered (`n` as read(2) gives it, errno with -1):
// keys and answers to decode, or the end of the input. A read a wake-up cut
// short answers 0 for no bytes, which is no end.
void TerminalIo::take_read(const char* chunk, ssize_t n, bool cut_short) {
    if (n > 0) {
        decoder_.add(std::string_view(chunk, static_cast<std::size_t>(n)), monotonic_now());
        note_answers();
    } else if (n == 0 ? !cut_short : (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
        end_input();  // end of file, or EIO once the terminal has hung up
    }
}

// No more input: what is half read resolves (a lone ESC is ESC), and every read
// from now on answers ESC.
void TerminalIo::end_input() {
    input_ended_ = true;
    decoder_.finish();
}

void TerminalIo::service_signals() {
    SignalEvents events = take_signal_events();
    if (!entered_) return;
    if (events.stop) {
        suspend();
        events.continued = true;
    }
    if (events.continued) {
        resume();
    } else if (events.resized) {
        tell_size();
        send();
    }
}

// Gives the user the terminal back, stops, and takes it again when continued.
void TerminalIo::suspend() {
    give_back_terminal(false);
    suspended_ = true;
    stop_process();
    // The SIGCONT that ended the stop was recorded on the way back; the resume
    // that follows answers it, so it must not bring a second one.
    forget_continued();
}

// After our own stop: raw mode and the alternate screen again. After a stop we
// could not see (SIGSTOP) the terminal is still ours and only its modes may have
// been changed meanwhile: entering the alternate screen a second time would
// overwrite the user's saved cursor with ours. Then the screen painted from the
// renderer's shadow (a new size is painted, or noticed, by the resize itself).
void TerminalIo::resume() {
    if (suspended_) {
        take_terminal();
        suspended_ = false;
    } else if (in_tty_) {
        set_attributes(in_fd_, raw_);
    }
    const std::size_t queued = terminal_out_.size();
    tell_size();
    if (terminal_out_.size() == queued) renderer_.repaint(terminal_out_);
    send();
}

std::int32_t TerminalIo::calendar_seconds() { return monotonic_seconds(); }
std::int64_t TerminalIo::monotonic_milliseconds() { return platform::monotonic_milliseconds(); }

void TerminalIo::date_text(char out[9]) { local_date_text(out); }
void TerminalIo::full_date_text(char out[11]) { local_full_date_text(out); }

void TerminalIo::time_text(char out[9]) { local_time_text(out); }

void TerminalIo::pause(std::chrono::milliseconds length) {
    flush();  // what the program drew before the pause is seen during it
    sleep_for(length);
}

}  // namespace platform
