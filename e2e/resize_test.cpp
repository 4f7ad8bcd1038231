// The real program in a pseudo-terminal that changes size and is stopped and
// continued: the drill comes back cell for cell after every resize, the size
// notice stands in while the terminal is too small, keys typed meanwhile still
// count, the drill's clock runs on; a stopped program leaves the user's
// terminal cooked and takes it again, with its screen, when continued.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/flow_support.h"
#include "testing/forkpty.h"
#include "testing/process_info.h"
#include "testing/pty_session.h"
#include "testing/test_io.h"
#include "testing/terminal_settings.h"

namespace {

using testing_support::own_arguments;
using testing_support::process_state;
using testing_support::PtySession;
using Clock = std::chrono::steady_clock;
// What the end-to-end flows share (waits, texts, the keys of full-width characters).
using flows::ascii_of;
using flows::EXIT_MS;
using flows::MENU_PROMPT;
using flows::STEP_MS;
using flows::TITLE_HINT;

constexpr const char* RANDOM_MENU_ENTRY = "ホームポジション＋上一段＋下一段";
constexpr const char* DRILL_LIMIT = "制限時間60秒";
constexpr const char* DRILL_ESC_HINT = "ESCキーを押すと中断します";
constexpr const char* AGAIN_HINT = "もう一度練習するときはリターンキーを押してください";

constexpr const char* ENTER_ALTERNATE = "\x1b[?1049h";  // the terminal taken
constexpr const char* LEAVE_ALTERNATE = "\x1b[?1049l";  // the terminal given back

constexpr int TEXT_TOP_ROW = 8;   // row of the practice text's first line
constexpr int TEXT_COLUMNS = 40;  // characters to a line
constexpr int STATUS_ROW = 6;     // elapsed time, speed and misses
constexpr int COLS = 80;          // the console the program draws

constexpr int COLOR_RED = 1;
constexpr int COLOR_GREEN = 2;

PtySession::Options program_in(const testing_support::TempDir& dir, std::vector<std::string> args, int rows,
                               int cols) {
    PtySession::Options o;
    o.program = NORPELIX_BINARY;
    o.args = std::move(args);
    o.dir = dir.path();
    o.rows = rows;
    o.cols = cols;
    o.env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    return o;
}

// ---------------------------------------------------------------------------
// What the user sees.

// The screen's 80 columns of `rows` rows, and the cursor.
struct Screen {
    int rows = 0;
    std::vector<PtySession::Cell> cells;  // row by row
    int cursor_row = 0;
    int cursor_col = 0;
    bool cursor_visible = false;

    PtySession::Cell& at(int row, int col) { return cells[static_cast<std::size_t>((row - 1) * COLS + col - 1)]; }
    const PtySession::Cell& at(int row, int col) const {
        return cells[static_cast<std::size_t>((row - 1) * COLS + col - 1)];
    }
};

Screen capture(const PtySession& s, int rows) {
    Screen screen;
    screen.rows = rows;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= COLS; ++c) screen.cells.push_back(s.cell(r, c));
    screen.cursor_row = s.cursor_row();
    screen.cursor_col = s.cursor_col();
    screen.cursor_visible = s.cursor_visible();
    return screen;
}

std::string describe(const PtySession::Cell& c) {
    std::ostringstream out;
    out << (c.continuation ? "<right half>" : "'" + c.text + "'") << " fg " << c.fg << " bg " << c.bg
        << (c.underline ? " underlined" : "");
    return out.str();
}

bool same_look(const PtySession::Cell& a, const PtySession::Cell& b) {
    return a.fg == b.fg && a.bg == b.bg && a.underline == b.underline && a.continuation == b.continuation;
}

// A blank the program wrote and one its clear left look the same.
std::string shown_text(const PtySession::Cell& c) { return c.text.empty() && !c.continuation ? " " : c.text; }

bool same_cell(const PtySession::Cell& a, const PtySession::Cell& b) {
    return same_look(a, b) && shown_text(a) == shown_text(b) && a.width == b.width;
}

// The digits of the elapsed time and of the speed change with the clock; the
// rest of the screen stays as it was.
bool moves_with_the_clock(int row, int col) {
    return row == STATUS_ROW && ((col >= 13 && col <= 14) || (col >= 33 && col <= 37));
}

// Every cell as expected (the clock's digits only in their look), the cursor
// in the same place.
::testing::AssertionResult same_screen(const Screen& want, const Screen& got) {
    std::ostringstream diff;
    int differences = 0;
    for (int r = 1; r <= want.rows; ++r) {
        for (int c = 1; c <= COLS; ++c) {
            const PtySession::Cell& w = want.at(r, c);
            const PtySession::Cell& g = got.at(r, c);
            if (moves_with_the_clock(r, c) ? same_look(w, g) : same_cell(w, g)) continue;
            if (++differences <= 8)
                diff << "\n  row " << r << ", column " << c << ": " << describe(g) << ", expected " << describe(w);
        }
    }
    if (got.cursor_row != want.cursor_row || got.cursor_col != want.cursor_col)
        diff << "\n  cursor at " << got.cursor_row << "," << got.cursor_col << ", expected " << want.cursor_row
             << "," << want.cursor_col;
    if (got.cursor_visible != want.cursor_visible) diff << "\n  cursor visibility differs";
    if (diff.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " cells differ:" << diff.str();
}

int text_row(int position) { return TEXT_TOP_ROW + position / TEXT_COLUMNS; }
int text_col(int position) { return 2 * (position % TEXT_COLUMNS) + 1; }

// The practice text as keys, read off the screen.
std::string practice_text(const PtySession& s) {
    std::string text;
    for (int p = 0; p < 10 * TEXT_COLUMNS; ++p) {
        const char k = ascii_of(s.cell(text_row(p), text_col(p)).text);
        if (k == 0) break;
        text += k;
    }
    return text;
}

// A key that is not `expected` in either case.
char wrong_key_for(char expected) {
    return std::toupper(static_cast<unsigned char>(expected)) == 'Q' ? 'z' : 'q';
}

// The elapsed seconds on row 6, or -1 while the field is not shown.
int shown_elapsed(const PtySession& s) {
    if (s.row_text(STATUS_ROW).find("経過時間") == std::string::npos) return -1;
    std::string digits = s.cell(STATUS_ROW, 13).text + s.cell(STATUS_ROW, 14).text;
    digits.erase(std::remove(digits.begin(), digits.end(), ' '), digits.end());
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(digits);
}

std::string shown_misses(const PtySession& s) {
    const std::string row = s.row_text(STATUS_ROW);
    const std::size_t at = row.find("ミスタッチ");
    return at == std::string::npos ? "" : row.substr(at);
}

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

int seconds_since(Clock::time_point t) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - t).count());
}

// ---------------------------------------------------------------------------
// The program as a process.

// Bytes typed that the program has not read yet (the terminal's input queue).
int unread_input(const PtySession& s) {
    const char* name = ptsname(s.master_fd());
    if (name == nullptr) return -1;
    const int fd = open(name, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    int n = -1;
    if (ioctl(fd, FIONREAD, &n) != 0) n = -1;
    close(fd);
    return n;
}

// Waits until the program has read every key typed and sleeps again: it has
// then handled them.
bool wait_until_keys_taken(PtySession& s) {
    return s.wait_for([&] { return unread_input(s) == 0 && process_state(s.pid()) == 'S'; }, STEP_MS);
}

// ---------------------------------------------------------------------------
// A job-control parent. A program that leads its own session (as it does in a
// bare pseudo-terminal) is an orphaned process group, whose SIGTSTP the kernel
// discards. Under a shell it runs as a job: its own process group in the
// foreground, its parent in the same session waiting for it. This test binary
// plays that shell when started with JOB_PARENT set: it runs the program
// (the arguments after its own name) as such a job, passes SIGTSTP and SIGCONT
// on to the job's process group as the terminal would, stays when the job
// stops, and ends with the job's status.

constexpr const char* JOB_PARENT = "NORPELIX_TEST_JOB_PARENT";

pid_t job_group = -1;  // in the job parent: the job's process group

void pass_on_to_job(int sig) {
    if (job_group > 0) kill(-job_group, sig);
}


[[noreturn]] void run_job_parent() {
    std::vector<std::string> args = own_arguments();
    if (args.size() < 2) _exit(126);
    unsetenv(JOB_PARENT);
    const pid_t job = fork();
    if (job < 0) _exit(126);
    if (job == 0) {
        setpgid(0, 0);
        while (tcgetpgrp(STDIN_FILENO) != getpgrp()) usleep(1000);
        std::vector<char*> argv;
        for (std::size_t i = 1; i < args.size(); ++i) argv.push_back(args[i].data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    setpgid(job, job);
    job_group = job;
    // The line a shell leaves on the user's screen before the program starts.
    const char prompt[] = "$ norpelix\r\n";
    if (write(STDOUT_FILENO, prompt, sizeof prompt - 1) < 0) _exit(126);
    struct sigaction pass{};
    pass.sa_handler = pass_on_to_job;
    sigemptyset(&pass.sa_mask);
    pass.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &pass, nullptr);
    sigaction(SIGCONT, &pass, nullptr);
    signal(SIGTTOU, SIG_IGN);  // the parent is in the background from here
    tcsetpgrp(STDIN_FILENO, job);
    int status = 0;
    for (;;) {
        const pid_t r = waitpid(job, &status, WUNTRACED);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) _exit(125);
        if (!WIFSTOPPED(status)) break;
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

// Before main: the test binary started as the job parent does nothing else.
[[maybe_unused]] const bool started_as_job_parent = [] {
    if (std::getenv(JOB_PARENT) != nullptr) run_job_parent();
    return false;
}();

// The program in `dir` as a job under the job parent; its pid is the
// terminal's foreground process group.
PtySession::Options program_as_job(const testing_support::TempDir& dir, std::vector<std::string> args,
                                   int rows, int cols) {
    PtySession::Options o = program_in(dir, std::move(args), rows, cols);
    o.wrapper = {testing_support::own_executable()};
    o.env.push_back(std::string(JOB_PARENT) + "=1");
    return o;
}

pid_t job_of(const PtySession& s) { return tcgetpgrp(s.master_fd()); }

bool cooked(const termios& t) { return (t.c_lflag & ICANON) != 0 && (t.c_lflag & ECHO) != 0; }
bool raw(const termios& t) { return (t.c_lflag & (ICANON | ECHO | ISIG)) == 0; }

// Title, main menu.
void open_main_menu(PtySession& s) {
    ASSERT_TRUE(s.wait_for_text(TITLE_HINT, STEP_MS)) << s.screen_text();
    s.send("x");
    ASSERT_TRUE(s.wait_for_text(MENU_PROMPT, STEP_MS)) << s.screen_text();
    s.settle(200, STEP_MS);
}

// Title, main menu "2" (random practice), "1" (home row): the drill screen.
void open_home_row_drill(PtySession& s) {
    ASSERT_NO_FATAL_FAILURE(open_main_menu(s));
    s.send("2");
    ASSERT_TRUE(s.wait_for_text(RANDOM_MENU_ENTRY, STEP_MS)) << s.screen_text();
    s.settle(200, STEP_MS);
    s.send("1");
    ASSERT_TRUE(s.wait_for_text(DRILL_ESC_HINT, STEP_MS)) << s.screen_text();
    ASSERT_TRUE(s.wait_for_text(DRILL_LIMIT, STEP_MS)) << s.screen_text();
    s.settle(200, STEP_MS);
}

// Types the character at `position` and waits until it shows as typed.
void type_correct(PtySession& s, const std::string& text, int position) {
    s.send(std::string(1, text[static_cast<std::size_t>(position)]));
    ASSERT_TRUE(s.wait_for([&] { return s.cell(text_row(position), text_col(position)).underline; }, STEP_MS))
        << "position " << position << "\n" << s.screen_text();
}

// Resizes and waits for the program's repaint (it begins with a clear), then
// for the screen to settle.
void resize_and_wait_for_repaint(PtySession& s, int rows, int cols) {
    const std::size_t before = s.output().size();
    s.resize(rows, cols);
    ASSERT_TRUE(s.wait_for([&] { return s.output().find("\x1b[2J", before) != std::string::npos; }, STEP_MS))
        << "no repaint after the resize to " << cols << " x " << rows;
    s.settle(200, STEP_MS);
}

// Only the size notice on a rows x cols screen: its lines centred, the
// required and the current size in them, nothing else.
::testing::AssertionResult shows_only_the_notice(const PtySession& s, int rows, int cols, int min_rows) {
    std::vector<int> lines;
    for (int r = 1; r <= rows; ++r)
        if (!s.row_text(r).empty()) lines.push_back(r);
    const std::string text = s.screen_text();
    if (text.find("80 x " + std::to_string(min_rows)) == std::string::npos)
        return ::testing::AssertionFailure() << "no required size in\n" << text;
    if (text.find(std::to_string(cols) + " x " + std::to_string(rows)) == std::string::npos)
        return ::testing::AssertionFailure() << "no current size in\n" << text;
    if (lines.empty() || lines.back() - lines.front() + 1 != static_cast<int>(lines.size()))
        return ::testing::AssertionFailure() << "not one block of lines:\n" << text;
    const int above = lines.front() - 1;
    const int below = rows - lines.back();
    if (std::abs(above - below) > 1) return ::testing::AssertionFailure() << "not centred in height:\n" << text;
    for (int r : lines) {
        const std::string row = s.row_text(r);
        const int left = static_cast<int>(row.find_first_not_of(' '));
        const int right = cols - static_cast<int>(row.size());
        if (std::abs(left - right) > 1)
            return ::testing::AssertionFailure() << "row " << r << " not centred: '" << row << "'";
    }
    return ::testing::AssertionSuccess();
}

// From the random practice menu on screen: ESC to the main menu, ESC to end
// the run, which ends normally and leaves the alternate screen.
void leave_random_menu_and_program(PtySession& s) {
    ASSERT_TRUE(s.wait_for_text(RANDOM_MENU_ENTRY, STEP_MS)) << s.screen_text();
    s.settle(200, STEP_MS);
    s.send("\x1b");
    ASSERT_TRUE(s.wait_for([&] { return s.screen_text().find(RANDOM_MENU_ENTRY) == std::string::npos; }, STEP_MS));
    ASSERT_TRUE(s.wait_for_text(MENU_PROMPT, STEP_MS)) << s.screen_text();
    s.settle(200, STEP_MS);
    s.send("\x1b");
    EXPECT_EQ(s.wait_exit(EXIT_MS), 0);
    EXPECT_FALSE(s.alternate_screen());
}

// Leaves the drill, the sub-menu and the main menu: the run ends normally.
void leave_drill_and_program(PtySession& s) {
    s.send("\x1b");
    ASSERT_TRUE(s.wait_for_text(AGAIN_HINT, STEP_MS)) << s.screen_text();
    s.send("\x1b");
    leave_random_menu_and_program(s);
}

// ---------------------------------------------------------------------------

// Mid-drill, 80x24 -> 132x43 -> 60x20 -> 80x24: the drill is back as it was
// after each step, the notice stands in while too small, keys typed meanwhile
// count, and a resize is neither a key nor a miss nor a pause of the clock.
TEST(Resize, DrillSurvivesEveryResizeWithItsTextMarksCountsAndClock) {
    testing_support::TempDir dir;
    PtySession s(program_in(dir, {}, 24, 80));
    ASSERT_NO_FATAL_FAILURE(open_home_row_drill(s));
    const std::string text = practice_text(s);
    ASSERT_GE(text.size(), 8u) << s.screen_text();
    ASSERT_EQ(text[5], ' ') << "groups of five letters: " << text;

    // Three typed, one miss on the fourth; the clock runs.
    const Clock::time_point first_key_sent = Clock::now();
    ASSERT_NO_FATAL_FAILURE(type_correct(s, text, 0));
    const Clock::time_point first_key_seen = Clock::now();
    ASSERT_NO_FATAL_FAILURE(type_correct(s, text, 1));
    ASSERT_NO_FATAL_FAILURE(type_correct(s, text, 2));
    s.send(std::string(1, wrong_key_for(text[3])));
    ASSERT_TRUE(s.wait_for([&] { return shown_misses(s) == "ミスタッチ  1回"; }, STEP_MS)) << s.screen_text();
    ASSERT_TRUE(s.wait_for([&] { return shown_elapsed(s) >= 0; }, STEP_MS)) << s.screen_text();
    s.settle(200, STEP_MS);

    const Screen before = capture(s, 24);
    const PtySession::Cell typed = before.at(text_row(0), text_col(0));
    const PtySession::Cell missed = before.at(text_row(3), text_col(3));
    EXPECT_TRUE(typed.underline);
    EXPECT_EQ(typed.fg, COLOR_GREEN);
    EXPECT_FALSE(missed.underline);
    EXPECT_EQ(missed.fg, COLOR_RED);
    EXPECT_EQ(before.cursor_row, text_row(3));
    EXPECT_EQ(before.cursor_col, text_col(3));
    EXPECT_EQ(s.bells(), 1);

    // Larger: the same 80 x 24 in the top left corner, nothing beyond it.
    ASSERT_NO_FATAL_FAILURE(resize_and_wait_for_repaint(s, 43, 132));
    EXPECT_EQ(s.bells(), 1) << "a resize does not beep";
    EXPECT_TRUE(same_screen(before, capture(s, 24))) << s.screen_text();
    for (int r = 1; r <= 43; ++r) {
        for (int c = r <= 24 ? COLS + 1 : 1; c <= 132; ++c) {
            const std::string t = s.cell(r, c).text;
            ASSERT_TRUE(t.empty() || t == " ") << "row " << r << ", column " << c << ": '" << t << "'";
        }
    }

    // Too small: the notice alone. Keys typed now are handled all the same:
    // the missed letter and the next one, then a miss on the space.
    s.resize(20, 60);
    ASSERT_TRUE(s.wait_for([&] { return shows_only_the_notice(s, 20, 60, 24); }, STEP_MS))
        << shows_only_the_notice(s, 20, 60, 24);
    const Clock::time_point small_since = Clock::now();
    s.send(std::string(1, text[3]));
    s.send(std::string(1, text[4]));
    s.send(std::string(1, wrong_key_for(text[5])));
    ASSERT_TRUE(wait_until_keys_taken(s));
    // Long enough that a clock held while the notice is up would show.
    while (seconds_since(small_since) < 3) s.pump(100);
    EXPECT_TRUE(shows_only_the_notice(s, 20, 60, 24));

    // Large enough again: the drill as before, with the keys typed meanwhile.
    ASSERT_NO_FATAL_FAILURE(resize_and_wait_for_repaint(s, 24, 80));
    ASSERT_TRUE(s.wait_for_text(DRILL_LIMIT, STEP_MS)) << s.screen_text();
    Screen expected = before;
    for (int p : {3, 4}) {  // typed now, in the look of the first typed character
        for (int half = 0; half < 2; ++half) {
            PtySession::Cell& cell = expected.at(text_row(p), text_col(p) + half);
            const std::string character = cell.text;
            cell = before.at(text_row(0), text_col(0) + half);
            cell.text = character;
        }
    }
    for (int half = 0; half < 2; ++half) {  // the missed space: a red block two columns wide
        const PtySession::Cell block = s.cell(text_row(5), text_col(5) + half);
        EXPECT_EQ(block.bg, COLOR_RED) << "a missed space is a red block: " << describe(block);
        EXPECT_FALSE(block.underline);
        EXPECT_EQ(shown_text(block), " ");
        expected.at(text_row(5), text_col(5) + half) = block;
    }
    expected.cursor_col = text_col(5);
    EXPECT_EQ(shown_misses(s), "ミスタッチ  2回");
    {
        // The count's digit in the look the count had.
        PtySession::Cell& digit = expected.at(STATUS_ROW, 62);
        ASSERT_EQ(digit.text, "1");
        digit.text = "2";
    }
    EXPECT_TRUE(same_screen(expected, capture(s, 24))) << s.screen_text();

    // The clock went on through it all: the elapsed time catches up with the
    // time since the first key and never runs ahead of it.
    ASSERT_TRUE(s.wait_for([&] { return shown_elapsed(s) >= seconds_since(first_key_seen) - 1; }, STEP_MS))
        << "elapsed " << shown_elapsed(s) << " after " << seconds_since(first_key_seen) << " s";
    EXPECT_LE(shown_elapsed(s), seconds_since(first_key_sent) + 1);

    // Typing goes on where it was, with the same counts.
    ASSERT_NO_FATAL_FAILURE(type_correct(s, text, 5));
    ASSERT_NO_FATAL_FAILURE(type_correct(s, text, 6));
    s.settle(200, STEP_MS);
    EXPECT_EQ(shown_misses(s), "ミスタッチ  2回");
    EXPECT_EQ(s.cursor_row(), text_row(7));
    EXPECT_EQ(s.cursor_col(), text_col(7));
    EXPECT_LE(s.bells(), 2) << "at most one beep per miss, none for a resize";

    ASSERT_NO_FATAL_FAILURE(leave_drill_and_program(s));
}

// With -m the program uses row 25: 80 x 24 is too small for it, and 80 x 25
// brings the drill back as it was, row 25 included.
TEST(Resize, TwentyFiveRowVariantNoticesTheMissingRow) {
    testing_support::TempDir dir;
    PtySession s(program_in(dir, {"-m"}, 25, 80));
    ASSERT_NO_FATAL_FAILURE(open_home_row_drill(s));
    const std::string text = practice_text(s);
    ASSERT_GE(text.size(), 2u) << s.screen_text();
    ASSERT_NO_FATAL_FAILURE(type_correct(s, text, 0));
    s.send(std::string(1, wrong_key_for(text[1])));
    ASSERT_TRUE(s.wait_for([&] { return shown_misses(s) == "ミスタッチ  1回"; }, STEP_MS)) << s.screen_text();
    ASSERT_TRUE(s.wait_for([&] { return shown_elapsed(s) >= 0; }, STEP_MS)) << s.screen_text();
    s.settle(200, STEP_MS);
    const Screen before = capture(s, 25);

    s.resize(24, 80);
    ASSERT_TRUE(s.wait_for([&] { return shows_only_the_notice(s, 24, 80, 25); }, STEP_MS))
        << shows_only_the_notice(s, 24, 80, 25);

    ASSERT_NO_FATAL_FAILURE(resize_and_wait_for_repaint(s, 25, 80));
    ASSERT_TRUE(s.wait_for_text(DRILL_LIMIT, STEP_MS)) << s.screen_text();
    EXPECT_TRUE(same_screen(before, capture(s, 25))) << s.screen_text();
    ASSERT_NO_FATAL_FAILURE(type_correct(s, text, 1));
    EXPECT_EQ(shown_misses(s), "ミスタッチ  1回");

    ASSERT_NO_FATAL_FAILURE(leave_drill_and_program(s));
}

// SIGTSTP in the main menu: the user's terminal back as it was (cooked, the
// main screen) while stopped; SIGCONT: raw mode, the alternate screen and the
// menu again, and it still answers keys.
TEST(Suspend, StopInTheMenuGivesTheTerminalBackAndContinueBringsTheMenuBack) {
    testing_support::TempDir dir;
    PtySession s(program_as_job(dir, {}, 24, 80));
    ASSERT_NO_FATAL_FAILURE(open_main_menu(s));
    const pid_t job = job_of(s);
    ASSERT_GT(job, 0);
    ASSERT_NE(job, s.pid()) << "the program runs as a job of its own";
    ASSERT_TRUE(raw(s.tty_settings()));
    ASSERT_TRUE(s.alternate_screen());
    const Screen menu = capture(s, 24);

    s.signal(SIGTSTP);
    ASSERT_TRUE(s.wait_for([&] { return process_state(job) == 'T'; }, STEP_MS)) << "not stopped";
    s.settle(200, STEP_MS);
    EXPECT_TRUE(cooked(s.tty_settings()));
    EXPECT_TRUE(testing_support::same_settings(s.tty_settings(), testing_support::fresh_terminal_settings())) << "not the attributes it found";
    EXPECT_FALSE(s.alternate_screen());
    EXPECT_TRUE(s.cursor_visible());
    EXPECT_EQ(s.row_text(1), "$ norpelix") << "the user's own screen, not the menu:\n" << s.screen_text();
    EXPECT_EQ(s.screen_text().find(MENU_PROMPT), std::string::npos);

    const std::size_t mark = s.output().size();
    s.signal(SIGCONT);
    ASSERT_TRUE(s.wait_for(
        [&] { return s.alternate_screen() && s.screen_text().find(MENU_PROMPT) != std::string::npos; }, STEP_MS))
        << s.screen_text();
    s.settle(200, STEP_MS);
    EXPECT_TRUE(raw(s.tty_settings()));
    EXPECT_NE(process_state(job), 'T');
    EXPECT_TRUE(same_screen(menu, capture(s, 24))) << s.screen_text();
    EXPECT_EQ(count_of(s.output().substr(mark), ENTER_ALTERNATE), 1u)
        << "taken once: a second entry would save the program's cursor over the user's";

    // The menu answers keys as before.
    s.send("2");
    ASSERT_NO_FATAL_FAILURE(leave_random_menu_and_program(s));
    EXPECT_TRUE(testing_support::same_settings(s.tty_settings(), testing_support::fresh_terminal_settings()));
    EXPECT_EQ(s.row_text(1), "$ norpelix");
    EXPECT_EQ(s.cursor_row(), 2) << "the user's cursor where the shell left it";
    EXPECT_EQ(s.cursor_col(), 1);
}

// Alone in its session (no shell to continue it) the program cannot stop: the
// kernel drops the stop, and the program takes the terminal again at once and
// goes on with the menu instead of waiting in the user's cooked terminal.
TEST(Suspend, WithoutJobControlTheStopIsDroppedAndTheMenuGoesOn) {
    testing_support::TempDir dir;
    PtySession s(program_in(dir, {}, 24, 80));
    ASSERT_NO_FATAL_FAILURE(open_main_menu(s));
    const Screen menu = capture(s, 24);

    const std::size_t mark = s.output().size();
    s.signal(SIGTSTP);
    ASSERT_TRUE(s.wait_for(
        [&] {
            const std::size_t left = s.output().find(LEAVE_ALTERNATE, mark);
            return left != std::string::npos && s.output().find(ENTER_ALTERNATE, left) != std::string::npos;
        },
        STEP_MS))
        << "the terminal was not given back and taken again";
    ASSERT_TRUE(s.wait_for_text(MENU_PROMPT, STEP_MS)) << s.screen_text();
    s.settle(200, STEP_MS);
    EXPECT_NE(process_state(s.pid()), 'T');
    EXPECT_TRUE(s.alternate_screen());
    EXPECT_TRUE(raw(s.tty_settings()));
    EXPECT_TRUE(same_screen(menu, capture(s, 24))) << s.screen_text();

    s.send("\x1b");
    EXPECT_EQ(s.wait_exit(EXIT_MS), 0);
    EXPECT_FALSE(s.alternate_screen());
}

}  // namespace
