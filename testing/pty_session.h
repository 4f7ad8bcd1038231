// The real program in a pseudo-terminal, seen through a terminal emulator
// (libvterm): start it, type as a user would, read what the user sees.
//
// While the program has the alternate screen, rows and columns are the
// console's: in a terminal larger than the console's 80 columns and 24 rows
// (25 with -m) the program centres its screen, and cell(1, 1) is where the
// console's row 1, column 1 stands. The terminal_* accessors read the
// terminal itself.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


namespace testing_support {

class VtermTerminal;

class PtySession {
public:
    struct Options {
        std::string program;                 // path of the executable
        std::vector<std::string> args;       // arguments after the program name
        std::string dir;                     // working directory ("" = current)
        int rows = 25;
        int cols = 80;
        std::vector<std::string> env;        // extra NAME=value entries
        bool stdin_null = false;             // standard input from /dev/null
        std::vector<std::string> wrapper;    // e.g. {"strace", "-f", ...} put in front
        int console_rows = 0;                // rows the program draws (0: 25 with -m, else 24)
        bool answers = false;                // the emulator answers the program's questions
                                             // (cursor shape, device attributes, cursor position)
    };

    // What the user sees in one cell.
    struct Cell {
        std::string text;       // UTF-8; "" for an empty cell
        int width = 1;          // 2 for a full-width character's first cell
        bool continuation = false;  // second cell of a full-width character
        int fg = -1;            // 0-7, -1 = the terminal's default colour
        int bg = -1;
        bool underline = false;
        bool reverse = false;   // reverse video (fg and bg above already swapped)
        bool bold = false;
    };

    explicit PtySession(const Options& options);
    ~PtySession();  // kills the program if it still runs
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    pid_t pid() const { return pid_; }
    int master_fd() const { return master_; }

    // Writes bytes to the terminal as typed keys.
    void send(std::string_view bytes);
    // Reads what the program writes for up to `ms` milliseconds (returns at once
    // when it exits); returns the number of bytes read.
    std::size_t pump(int ms);
    // Waits up to `timeout_ms` for output and reads one chunk of it; returns its size.
    std::size_t read_once(int timeout_ms);
    // Pumps until `done()` holds (checked after every chunk read) or `timeout_ms` passes; the result of done().
    bool wait_for(const std::function<bool()>& done, int timeout_ms);
    // Pumps until the text appears anywhere on the screen.
    bool wait_for_text(std::string_view utf8, int timeout_ms);
    // Pumps until nothing has been written for `quiet_ms`.
    void settle(int quiet_ms, int timeout_ms);

    // Screen contents, 1-based rows and columns of the console.
    Cell cell(int row, int col) const;
    // The row's text, a full-width character once, trailing blanks removed.
    std::string row_text(int row) const;
    // All rows joined with '\n'.
    std::string screen_text() const;
    int cursor_row() const;
    int cursor_col() const;
    // The same, in rows and columns of the terminal.
    Cell terminal_cell(int row, int col) const;
    std::string terminal_row_text(int row) const;
    int terminal_cursor_row() const;
    int terminal_cursor_col() const;
    // Terminal row and column of the console's row 1, column 1, less one
    // (0 while the program does not have the alternate screen).
    int origin_row() const;
    int origin_col() const;
    // The cursor's shape as the program last set it (DECSCUSR): block,
    // underline or bar; blinking or steady.
    enum class CursorShape { Block, Underline, Bar };
    CursorShape cursor_shape() const;
    bool cursor_blinks() const;
    bool alternate_screen() const;
    bool cursor_visible() const;
    int bells() const;

    // When the latest bytes were read from the terminal (before the emulator saw them).
    std::chrono::steady_clock::time_point last_read_at() const { return last_read_at_; }

    // Every byte the program wrote.
    const std::string& output() const { return output_; }
    // Terminal settings of the pseudo-terminal as the program left them.
    termios tty_settings() const;
    // Changes the terminal size (the program gets SIGWINCH).
    void resize(int rows, int cols);
    // Sends a signal to the program.
    void signal(int sig) const;
    // Closes the terminal (a hang-up for the program).
    void hang_up();
    // Waits for the program to end: its exit status, 128 + signal number for a
    // signal, or -1 on timeout.
    int wait_exit(int timeout_ms);
    bool running();
    // CPU time (user and system, in seconds) the program used, once it has ended.
    double cpu_seconds() const { return cpu_seconds_; }

private:
    void feed(const char* bytes, std::size_t n);

    pid_t pid_ = -1;
    int master_ = -1;
    int rows_;
    int cols_;
    int console_rows_;
    std::unique_ptr<VtermTerminal> term_;  // what the user sees
    std::string output_;
    std::string answers_;  // the emulator's answers not yet written to the program
    int exit_status_ = -2;  // -2: still running
    double cpu_seconds_ = 0.0;
    std::chrono::steady_clock::time_point last_read_at_{};
    bool eof_ = false;      // the program's side of the terminal is closed
};

}  // namespace testing_support
