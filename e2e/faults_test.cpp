// Faults the real program has to come through whole: a kill in the middle of a
// save, the end of the session by signal or hang-up, input at its end from the
// start, a results file that cannot be written, failing system calls, and
// hostile results files. Every test runs in a fresh directory and judges what
// the program leaves behind: the files, the exit status and the terminal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#if __has_include(<sys/prctl.h>)
#include <sys/prctl.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/practice_items.h"
#include "e2e/flow_support.h"
#include "platform/files.h"
#include "records/results_store.h"
#include "records/results_texts.h"
#include "testing/forkpty.h"
#include "testing/process_info.h"
#include "testing/pty_session.h"
#include "testing/test_io.h"
#include "testing/terminal_settings.h"

namespace {

using testing_support::cpu_seconds_of;
using testing_support::PtySession;
using Clock = std::chrono::steady_clock;
// What the end-to-end flows share (waits, texts, the keys of full-width characters).
using flows::ascii_of;
using flows::RESULTS_FILE_SIZE;
using flows::RESULTS_LINES;
using flows::EXIT_MS;
using flows::MENU_PROMPT;
using flows::STEP_MS;
using flows::TITLE_HINT;

const std::string RESULTS = records::RESULTS_FILE_NAME;
const std::string USAGE_LOG = "norpelix.log";
const std::string HISTORY = "norpelix.his";

// What the user sees, as the tests wait for it.
constexpr const char* POSITION_PROMPT = "のキーを打ちましょうね";
constexpr const char* TIMED_LIMIT = "制限時間60秒";
constexpr const char* RESULTS_HEADING = "累積練習時間";

// ---------------------------------------------------------------------------
// Files and directories.

// A fresh directory, removed with everything in it at the end of the test.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& base = "") {
        std::string pattern = (base.empty() ? std::filesystem::temp_directory_path().string() : base) +
                              "/norpelix-faults-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed in " << pattern;
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The names in a directory, sorted, without "." and "..".
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string listing(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += " [" + n + "]";
    return s;
}

// A file as it stands: identity, size, time of last change and content.
struct FileState {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    long long mtime_ns = 0;
    std::string bytes;

    bool operator==(const FileState&) const = default;
};

FileState state_of(const std::string& path) {
    FileState f;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return f;
    f.dev = st.st_dev;
    f.ino = st.st_ino;
    f.size = st.st_size;
    f.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    f.bytes = read_bytes(path);
    return f;
}

// ---------------------------------------------------------------------------
// Results files.

// The store the results files of these tests are made from and read into.
records::ResultsStore store;

// A store whose every value follows from `n`, so that versions differ.
void fill_store(int n) {
    store = records::ResultsStore{};
    store.previous_total_seconds = n;
    store.position_total_seconds = (n * 7) % 360000;
    // i counts within the item's group (random, words, romaji), as the file's lines do.
    auto fill = [n](records::ItemRecord& r, int i, int offset) {
        r.best_speed = static_cast<double>((n * 13 + (i + offset) * 101) % 99999) / 10.0;
        const unsigned u = static_cast<unsigned>(n + i);
        std::snprintf(r.best_date, sizeof r.best_date, "%02u/%02u/%02u", u % 100, u % 12 + 1, u % 28 + 1);
        r.total_seconds = (n * 61 + (i + offset) * 3607) % 36000000;
    };
    for (const catalogue::PracticeItem& item : catalogue::practice_items) {
        records::ItemRecord* r = store.record_of(item);
        if (r == nullptr) continue;
        const int offset = item.menu == 2 ? 0 : item.menu == 3 ? 8 : 15;
        fill(*r, item.place - 1, offset);
    }
}

// The file save_results writes for the store of `n`: line 1 carries the earlier
// runs (n) plus the run so far, which the clock of a process without a terminal
// (always 0) makes 0.
std::string results_for(int n) {
    fill_store(n);
    return records::format_results(store, n);
}

// A results file is whole when it has its RESULTS_LINES lines of
// RESULTS_FILE_SIZE bytes and loads back into the very bytes it holds.
::testing::AssertionResult is_whole_results_file(const std::string& bytes) {
    if (bytes.size() != RESULTS_FILE_SIZE)
        return ::testing::AssertionFailure() << "size " << bytes.size() << ", not " << RESULTS_FILE_SIZE;
    if (std::count(bytes.begin(), bytes.end(), '\n') != static_cast<std::ptrdiff_t>(RESULTS_LINES))
        return ::testing::AssertionFailure() << "not " << RESULTS_LINES << " lines";
    store = records::ResultsStore{};
    records::load_results_from(store, bytes);
    if (records::format_results(store, store.previous_total_seconds) != bytes)
        return ::testing::AssertionFailure() << "does not load back into the same bytes";
    return ::testing::AssertionSuccess();
}

// Lines 2 to the last of a results file: everything but the total, which a run adds to.
std::string after_first_line(const std::string& bytes) {
    const std::size_t end = bytes.find('\n');
    return end == std::string::npos ? std::string() : bytes.substr(end + 1);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Text of the shape `shape` (both UTF-8): '#' stands for a digit, a run of '_'
// for a number right-aligned in that many characters (blanks, then at least
// one digit), and every other byte for itself.
bool has_shape(std::string_view text, std::string_view shape) {
    std::size_t t = 0;
    for (std::size_t p = 0; p < shape.size();) {
        if (shape[p] == '_') {
            std::size_t width = 0;
            while (p + width < shape.size() && shape[p + width] == '_') ++width;
            if (text.size() - t < width) return false;
            std::size_t i = t;
            while (i < t + width && text[i] == ' ') ++i;
            if (i == t + width) return false;
            for (; i < t + width; ++i)
                if (!is_digit(text[i])) return false;
            t += width;
            p += width;
            continue;
        }
        if (t >= text.size()) return false;
        if (shape[p] == '#' ? !is_digit(text[t]) : shape[p] != text[t]) return false;
        ++t;
        ++p;
    }
    return t == text.size();
}

// One line of the usage log, whole.
::testing::AssertionResult is_one_usage_line(const std::string& log) {
    const std::string text = testing_support::sjis_to_utf8(log);
    if (!has_shape(text, "##/##/## ##:##:## 練習時間___時間__分__秒\r\n"))
        return ::testing::AssertionFailure() << "usage log is [" << text << "]";
    return ::testing::AssertionSuccess();
}

// Only the results file, the usage log and (after a drill whose clock started)
// the history may be left: no temporary file, nothing half-written beside them.
::testing::AssertionResult only_program_files(const std::string& dir) {
    for (const auto& name : entries(dir)) {
        if (name == HISTORY) {
            const std::string history = read_bytes(dir + "/" + name);
            if (history.rfind("norpelix-history ", 0) == 0 && history.back() == '\n') continue;
            return ::testing::AssertionFailure() << "a history that is not whole: [" << history << "]";
        }
        if (name != RESULTS && name != USAGE_LOG)
            return ::testing::AssertionFailure() << "left behind: [" << name << "]; all:" << listing(entries(dir));
    }
    return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------
// The program in a terminal.

PtySession::Options program_in(const ScratchDir& dir) {
    PtySession::Options o;
    o.program = NORPELIX_BINARY;
    o.dir = dir.path();
    return o;
}

::testing::AssertionResult shows(PtySession& s, const std::function<bool()>& done, const char* what) {
    if (s.wait_for(done, STEP_MS)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no " << what << " on the screen:\n" << s.screen_text();
}

bool main_menu_shown(const PtySession& s) {
    return s.row_text(12).find("成績") != std::string::npos && s.row_text(23).find(MENU_PROMPT) != std::string::npos;
}

// From the start to the main menu: the title screen, then any key.
::testing::AssertionResult open_main_menu(PtySession& s) {
    auto title = shows(s, [&] { return s.screen_text().find(TITLE_HINT) != std::string::npos; }, "title screen");
    if (!title) return title;
    s.send("\r");
    return shows(s, [&] { return main_menu_shown(s); }, "main menu");
}

enum class Place { MAIN_MENU, POSITION_DRILL, TIMED_DRILL };

const char* place_name(Place p) {
    switch (p) {
        case Place::MAIN_MENU: return "MainMenu";
        case Place::POSITION_DRILL: return "PositionDrill";
        case Place::TIMED_DRILL: return "TimedDrill";
    }
    return "?";
}

// From the main menu into a drill, the drill's clock running where it has one.
::testing::AssertionResult go_to(PtySession& s, Place place) {
    if (place == Place::MAIN_MENU) return ::testing::AssertionSuccess();
    const bool position = place == Place::POSITION_DRILL;
    s.send(position ? "1" : "2");
    auto menu = shows(s, [&] { return s.row_text(20).find("メニューに戻る") != std::string::npos; }, "sub-menu");
    if (!menu) return menu;
    s.send("1");
    if (position) {
        return shows(s, [&] { return s.screen_text().find(POSITION_PROMPT) != std::string::npos; },
                     "position practice");
    }
    auto drill = shows(s, [&] { return s.screen_text().find(TIMED_LIMIT) != std::string::npos; }, "timed drill");
    if (!drill) return drill;
    // The first character of the text, typed right: the drill is under way.
    auto typed = shows(s, [&] { return ascii_of(s.cell(8, 1).text) > ' '; }, "drill text");
    if (!typed) return typed;
    s.send(std::string(1, ascii_of(s.cell(8, 1).text)));
    return shows(s, [&] { return s.cell(8, 1).underline; }, "first character typed");
}

// The terminal as the program found it: termios, main screen, cursor shown.
void expect_terminal_restored(const PtySession& s) {
    EXPECT_TRUE(testing_support::same_settings(testing_support::fresh_terminal_settings(), s.tty_settings()));
    EXPECT_FALSE(s.alternate_screen()) << "left on the alternate screen";
    EXPECT_TRUE(s.cursor_visible()) << "cursor left hidden";
}

// Runs `command` through the shell, quietly; true when it succeeded.
bool shell_succeeds(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string shell_quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// ---------------------------------------------------------------------------
// A kill at any moment of a save leaves the old file or the new one.

// The seed of the kill moments: NORPELIX_KILL_SEED when set (to repeat a run
// a failure names), a fresh one otherwise.
unsigned kill_seed() {
    if (const char* set = std::getenv("NORPELIX_KILL_SEED"); set != nullptr && *set != '\0') {
        char* end = nullptr;
        const unsigned long value = std::strtoul(set, &end, 10);
        if (*end == '\0') return static_cast<unsigned>(value);
        ADD_FAILURE() << "NORPELIX_KILL_SEED is not a number: " << set;
    }
    return static_cast<unsigned>(Clock::now().time_since_epoch().count());
}

// Runs saves in a child process and kills it, and after every kill checks the
// file against the versions written. A child reports the number of each save
// it finished through a pipe; the one it was killed in may or may not have
// reached the rename. Each round waits for none, one or two finished saves in
// turn, so a kill before the first save and kills after finished ones both
// come in every run whatever the machine's speed, and then kills at a random
// moment within about the next two saves.
void kill_during_saves(const std::string& base, int round_count) {
    ScratchDir dir(base);
    const std::string path = dir.file(RESULTS);
    std::string current = results_for(0);
    ASSERT_TRUE(platform::replace_file(path.c_str(), current));

    const unsigned seed = kill_seed();
    std::mt19937 random(seed);
    SCOPED_TRACE("random seed " + std::to_string(seed) + " (NORPELIX_KILL_SEED) in " + dir.path());

    int next = 1;            // the first save of the next child
    int rounds = 0;
    int saves = 0;           // saves finished in all
    int changed = 0;         // rounds after which the file held a newer version
    double save_us = 2000;   // estimated time of one save, for the kill delays
    while (rounds < round_count) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const auto started = Clock::now();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
#if defined(PR_SET_PDEATHSIG)
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // Linux: gone with the test at once
#endif
            // Elsewhere the child goes at its next report, when the pipe has no reader.
            if (chdir(dir.path().c_str()) != 0) _exit(3);
            const int ready = next - 1;
            if (write(fds[1], &ready, sizeof ready) != sizeof ready) _exit(4);
            for (int n = next;; ++n) {
                fill_store(n);
                if (records::save_results(store) != 0) _exit(2);
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        close(fds[1]);
        int value = 0;
        pollfd p{fds[0], POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, STEP_MS), 1) << "the saving child never started";
        ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));

        int last = next - 1;  // the last save reported finished
        const int wait_for = rounds % 3;
        while (last - next + 1 < wait_for) {
            ASSERT_EQ(poll(&p, 1, STEP_MS), 1) << "the saving child finished no save";
            ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
            last = value;
        }

        const int max_delay = static_cast<int>(std::clamp(save_us * 2, 200.0, 25000.0));
        const int delay = std::uniform_int_distribution<int>(0, max_delay)(random);
        usleep(static_cast<useconds_t>(delay));
        kill(child, SIGKILL);
        const auto killed_at = Clock::now();
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child ended by itself, status " << status;

        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
        close(fds[0]);

        const std::string bytes = read_bytes(path);
        const std::string older = last >= next ? results_for(last) : current;
        const std::string newer = results_for(last + 1);
        ASSERT_TRUE(bytes == older || bytes == newer)
            << "round " << rounds << ", killed " << delay << " us after " << (last - next + 1)
            << " saves: the file is neither version (" << bytes.size() << " bytes)";
        ASSERT_TRUE(is_whole_results_file(bytes));
        if (last >= next) {
            EXPECT_NE(bytes, current) << "round " << rounds << ": a finished save left the old file";
        }

        if (bytes != current) ++changed;
        const int finished = last - next + 1;
        saves += finished;
        // The time a save takes here (with the child's start), from the
        // rounds that finished one.
        if (finished > 0) {
            save_us = std::chrono::duration<double, std::micro>(killed_at - started).count() / finished;
        }
        current = bytes;
        next = last + 2;
        ++rounds;
    }
    std::printf("[ kill    ] %s: seed %u, %d rounds, %d saves finished, file changed after %d rounds, ~%.0f us a save\n",
                base.empty() ? "temp dir" : base.c_str(), seed, rounds, saves, changed, save_us);
    EXPECT_GT(changed, 0) << "no kill came after a finished save";
}

TEST(FaultKill, ResultsFileIsOldOrNewAfterKillsDuringSaves) {
    kill_during_saves("", 90);
}

// On a memory file system a save takes microseconds, so the kills fall inside
// writes far more often than on a disk that syncs.
TEST(FaultKill, ResultsFileIsOldOrNewAfterKillsDuringFastSaves) {
    struct stat st;
    if (::stat("/dev/shm", &st) != 0 || !S_ISDIR(st.st_mode) || access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no writable /dev/shm";
    kill_during_saves("/dev/shm", 300);
}

// ---------------------------------------------------------------------------
// SIGTERM, SIGHUP and a closed terminal end the run in order.

enum class Ending { SIGTERM_SENT, SIGHUP_SENT, SIGINT_SENT, SIGQUIT_SENT, TERMINAL_CLOSED };

const char* ending_name(Ending e) {
    switch (e) {
        case Ending::SIGTERM_SENT: return "Sigterm";
        case Ending::SIGHUP_SENT: return "Sighup";
        case Ending::SIGINT_SENT: return "Sigint";
        case Ending::SIGQUIT_SENT: return "Sigquit";
        case Ending::TERMINAL_CLOSED: return "HangUp";
    }
    return "?";
}

struct EndingCase {
    Ending ending;
    Place place;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << ending_name(c.ending) << " in " << place_name(c.place); }

class FaultEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(FaultEnding, RunEndsInOrder) {
    const EndingCase c = GetParam();
    ScratchDir dir;
    constexpr int EARLIER = 3723;  // 1 hour 2 minutes 3 seconds of earlier runs
    write_bytes(dir.file(RESULTS), results_for(EARLIER));
    const auto started = Clock::now();
    PtySession s(program_in(dir));
    ASSERT_TRUE(open_main_menu(s));
    ASSERT_TRUE(go_to(s, c.place));

    switch (c.ending) {
        case Ending::SIGTERM_SENT: s.signal(SIGTERM); break;
        case Ending::SIGHUP_SENT: s.signal(SIGHUP); break;
        case Ending::SIGINT_SENT: s.signal(SIGINT); break;
        case Ending::SIGQUIT_SENT: s.signal(SIGQUIT); break;
        case Ending::TERMINAL_CLOSED: s.hang_up(); break;
    }
    const int status = s.wait_exit(EXIT_MS);
    ASSERT_NE(status, -1) << "still running after the " << ending_name(c.ending) << ":\n" << s.screen_text();
    EXPECT_EQ(status, 0) << "not an orderly exit (128 + n is death by signal n)";

    if (c.ending != Ending::TERMINAL_CLOSED) expect_terminal_restored(s);
    EXPECT_TRUE(is_one_usage_line(read_bytes(dir.file(USAGE_LOG))));
    const std::string saved = read_bytes(dir.file(RESULTS));
    ASSERT_TRUE(is_whole_results_file(saved));
    // The total: the earlier runs and this one, no less and no more.
    const auto ran = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
    store = records::ResultsStore{};
    records::load_results_from(store, saved);
    EXPECT_GE(store.previous_total_seconds, EARLIER);
    EXPECT_LE(store.previous_total_seconds, EARLIER + ran + 2);
    EXPECT_TRUE(only_program_files(dir.path()));
}

std::vector<EndingCase> ending_cases() {
    std::vector<EndingCase> cases;
    for (Ending e : {Ending::SIGTERM_SENT, Ending::SIGHUP_SENT, Ending::SIGINT_SENT, Ending::SIGQUIT_SENT,
                     Ending::TERMINAL_CLOSED})
        for (Place p : {Place::MAIN_MENU, Place::POSITION_DRILL, Place::TIMED_DRILL}) cases.push_back({e, p});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultEnding, ::testing::ValuesIn(ending_cases()),
                         [](const ::testing::TestParamInfo<EndingCase>& test_info) {
                             return std::string(ending_name(test_info.param.ending)) + "In" +
                                    place_name(test_info.param.place);
                         });

// Any other signal that ends the program gives the terminal back first; the
// run dies as the signal says, and the results file stays as it was.
class FaultFatalSignal : public ::testing::TestWithParam<int> {};

TEST_P(FaultFatalSignal, TerminalIsGivenBackBeforeTheProgramDies) {
    const int sig = GetParam();
    ScratchDir dir;
    write_bytes(dir.file(RESULTS), results_for(2345));
    const FileState before = state_of(dir.file(RESULTS));
    PtySession::Options o = program_in(dir);
    o.wrapper = {"prlimit", "--core=0", "--"};  // no core file for the quitting signals
    if (!shell_succeeds("prlimit --core=0 true")) o.wrapper.clear();
    PtySession s(o);
    ASSERT_TRUE(open_main_menu(s));
    s.signal(sig);
    const int status = s.wait_exit(EXIT_MS);
    ASSERT_NE(status, -1) << "still running after signal " << sig;
    EXPECT_EQ(status, 128 + sig);
    expect_terminal_restored(s);
    EXPECT_TRUE(state_of(dir.file(RESULTS)) == before) << "the results file was changed";
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultFatalSignal, ::testing::Values(SIGABRT, SIGUSR1, SIGALRM),
                         [](const ::testing::TestParamInfo<int>& test_info) {
                             switch (test_info.param) {
                                 case SIGINT: return std::string("Sigint");
                                 case SIGQUIT: return std::string("Sigquit");
                                 case SIGABRT: return std::string("Sigabrt");
                                 case SIGUSR1: return std::string("Sigusr1");
                                 case SIGALRM: return std::string("Sigalrm");
                                 default: return "Signal" + std::to_string(test_info.param);
                             }
                         });

// ---------------------------------------------------------------------------
// Standard input that is no terminal (at its end from the start): refused at
// once, before the terminal or a file is touched.

TEST(FaultInput, InputThatIsNoTerminalIsRefusedAtOnce) {
    ScratchDir dir;
    PtySession::Options o = program_in(dir);
    o.stdin_null = true;
    PtySession s(o);
    const int status = s.wait_exit(10000);
    ASSERT_NE(status, -1) << "still running 10 s after start with input at its end:\n" << s.screen_text();
    EXPECT_EQ(status, 1);
    EXPECT_LT(s.cpu_seconds(), 2.0);
    EXPECT_FALSE(s.alternate_screen());
    EXPECT_TRUE(entries(dir.path()).empty()) << "nothing is written:" << listing(entries(dir.path()));
}

// ---------------------------------------------------------------------------
// Writes that fail: the exit status says so, the old file stays as it was and
// nothing is left half-written.

// Starts the program (behind `wrapper`) over an old results file, goes to the
// main menu and leaves it; the exit status.
int run_to_exit(const ScratchDir& dir, const std::vector<std::string>& wrapper,
                const std::vector<std::string>& env = {}, const std::string& program = NORPELIX_BINARY) {
    PtySession::Options o = program_in(dir);
    o.program = program;
    o.wrapper = wrapper;
    o.env = env;
    PtySession s(o);
    EXPECT_TRUE(open_main_menu(s));
    s.send("\x1b");
    const int status = s.wait_exit(EXIT_MS);
    EXPECT_NE(status, -1) << "still running after ESC in the main menu:\n" << s.screen_text();
    if (status != -1) expect_terminal_restored(s);
    return status;
}

// The user a root test runs the program as, so that permission bits hold; empty
// when the tests already run unprivileged.
std::vector<std::string> unprivileged() {
    if (geteuid() != 0) return {};
    return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
}

TEST(FaultWrite, DirectoryThatCannotBeWritten) {
    ScratchDir dir;
    const std::vector<std::string> wrapper = unprivileged();
    std::string as_user;
    for (const auto& w : wrapper) as_user += w + " ";
    if (!wrapper.empty() && !shell_succeeds(as_user + "true"))
        GTEST_SKIP() << "running as root and setpriv cannot drop to user 65534";
    // A checkout under a private home (as root's is) keeps the dropped user from
    // the built program: run a copy of it from a directory open to everyone.
    ScratchDir bin;
    std::string program = NORPELIX_BINARY;
    if (!wrapper.empty() && !shell_succeeds(as_user + "test -x " + shell_quoted(program))) {
        program = bin.file("norpelix");
        std::error_code ec;
        std::filesystem::copy_file(NORPELIX_BINARY, program, ec);
        chmod(program.c_str(), 0755);
        chmod(bin.path().c_str(), 0755);
        if (!shell_succeeds(as_user + "test -x " + shell_quoted(program)))
            GTEST_SKIP() << "user 65534 cannot run " << NORPELIX_BINARY << " nor a copy of it";
    }

    write_bytes(dir.file(RESULTS), results_for(4321));
    chmod(dir.file(RESULTS).c_str(), 0644);
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    // The premise: the program's user cannot create a file there.
    ASSERT_FALSE(shell_succeeds(as_user + "touch " + shell_quoted(dir.file("probe"))))
        << "the directory is writable for the program's user";
    const FileState before = state_of(dir.file(RESULTS));

    EXPECT_EQ(run_to_exit(dir, wrapper, {}, program), 255);
    EXPECT_TRUE(state_of(dir.file(RESULTS)) == before) << "the old results file was changed";
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{RESULTS}) << listing(entries(dir.path()));
}

// Sets what a signal does for the life of the object, and so for a program
// started meanwhile (an ignored signal stays ignored across exec).
class SignalDisposition {
public:
    SignalDisposition(int sig, void (*handler)(int)) : sig_(sig) {
        struct sigaction action{};
        action.sa_handler = handler;
        sigaction(sig_, &action, &before_);
    }
    ~SignalDisposition() { sigaction(sig_, &before_, nullptr); }
    SignalDisposition(const SignalDisposition&) = delete;
    SignalDisposition& operator=(const SignalDisposition&) = delete;

private:
    int sig_;
    struct sigaction before_{};
};

// A file-size limit of one block (512 or 1024 bytes, as the shell counts):
// room for a usage log line, none for a results file.
void expect_save_fails_past_the_size_limit() {
    ScratchDir dir;
    write_bytes(dir.file(RESULTS), results_for(5432));
    const FileState before = state_of(dir.file(RESULTS));
    EXPECT_EQ(run_to_exit(dir, {"sh", "-c", "ulimit -f 1 && exec \"$@\"", "sh"}), 255);
    EXPECT_TRUE(state_of(dir.file(RESULTS)) == before) << "the old results file was changed";
    EXPECT_TRUE(is_one_usage_line(read_bytes(dir.file(USAGE_LOG))));
    EXPECT_TRUE(only_program_files(dir.path()));
}

// SIGXFSZ as a shell leaves it: a write past the limit must fail, not kill the run.
TEST(FaultWrite, FileSizeLimitMakesTheSaveFail) {
    SignalDisposition sigxfsz(SIGXFSZ, SIG_DFL);
    expect_save_fails_past_the_size_limit();
}

TEST(FaultWrite, FileSizeLimitMakesTheSaveFailWithSigxfszIgnored) {
    SignalDisposition sigxfsz(SIGXFSZ, SIG_IGN);
    expect_save_fails_past_the_size_limit();
}

// A usage log that reaches the limit within the new line: the part that was
// written is cut back off, so the log holds whole lines only.
TEST(FaultWrite, UsageLogLineIsWholeOrAbsentAtTheSizeLimit) {
    if (!shell_succeeds("prlimit --fsize=1000 true")) GTEST_SKIP() << "no prlimit to set a limit in bytes";
    ScratchDir dir;
    const std::string line = testing_support::utf8_to_sjis("24/01/02 10:20:30 練習時間  0時間 1分 2秒\r\n");
    std::string earlier;
    while (earlier.size() < 950) earlier += line;
    write_bytes(dir.file(USAGE_LOG), earlier);
    write_bytes(dir.file(RESULTS), results_for(7654));
    const FileState results_before = state_of(dir.file(RESULTS));
    // 20 bytes beyond the log as it is: room for less than a line.
    const std::string limit = "--fsize=" + std::to_string(earlier.size() + 20);
    EXPECT_EQ(run_to_exit(dir, {"prlimit", limit, "--"}), 255);
    EXPECT_TRUE(read_bytes(dir.file(USAGE_LOG)) == earlier) << "the usage log holds a part of a line";
    EXPECT_TRUE(state_of(dir.file(RESULTS)) == results_before) << "the old results file was changed";
    EXPECT_TRUE(only_program_files(dir.path()));
}

// ---------------------------------------------------------------------------
// System calls that fail, injected with strace.

struct InjectionCase {
    const char* name;
    // strace options that choose the calls and the error; "{dir}" stands for
    // the program's directory.
    std::vector<std::string> options;
    bool old_file_stays;  // false: the rename happened before the fault
};

bool strace_usable() {
    static const bool usable = shell_succeeds("strace -f -D -o /dev/null true");
    return usable;
}

void PrintTo(const InjectionCase& c, std::ostream* os) { *os << c.name; }

class FaultInjection : public ::testing::TestWithParam<InjectionCase> {};

TEST_P(FaultInjection, OldFileStaysAndTheExitSaysSo) {
    if (!strace_usable()) GTEST_SKIP() << "strace is missing or may not trace here";
    const InjectionCase& c = GetParam();
    ScratchDir dir;
    ScratchDir log_dir;
    write_bytes(dir.file(RESULTS), results_for(6543));
    const FileState before = state_of(dir.file(RESULTS));

    // -D keeps the program the direct child, and its process id known to the
    // shell that starts it; a path in the program's directory is left to that
    // shell to expand.
    std::string options;
    for (std::string o : c.options) {
        const std::size_t at = o.find("{dir}");
        if (at == std::string::npos) {
            options += " " + shell_quoted(o);
        } else {
            o.replace(at, 5, "$(pwd -P)");
            options += " \"" + o + "\"";
        }
    }
    const std::string trace = log_dir.file("trace");
    const std::string command = "exec strace -f -D -o " + shell_quoted(trace) + options + " -- \"$@\"";
    // The leak checker stops the world with ptrace, which a traced program
    // cannot; it is no part of what is tested here.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asan_options = "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0";
    const int status = run_to_exit(dir, {"sh", "-c", command, "sh"}, {asan_options});

    // The tracer outlives the program by a moment: wait for its last line.
    std::string log;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    do {
        log = read_bytes(trace);
        if (log.find("+++ exited") != std::string::npos) break;
        usleep(20000);
    } while (Clock::now() < deadline);
    // Without this the test would prove nothing. (The write fault finds the
    // temporary file by its name: .norpelix.sei.<process id>.<count>.tmp.)
    ASSERT_NE(log.find("(INJECTED)"), std::string::npos) << "the fault was never injected; trace:\n" << log;

    EXPECT_EQ(status, 255) << "trace:\n" << log;
    if (c.old_file_stays) {
        EXPECT_TRUE(state_of(dir.file(RESULTS)) == before) << "the old results file was changed";
    } else {
        EXPECT_TRUE(is_whole_results_file(read_bytes(dir.file(RESULTS))));
    }
    // The fault is the results file's alone: the usage log line is written.
    EXPECT_TRUE(is_one_usage_line(read_bytes(dir.file(USAGE_LOG))));
    EXPECT_TRUE(only_program_files(dir.path()));
}

// The temporary file's names for the first few saves of the process: the write
// fault must hit it and nothing else (the terminal, the usage log).
std::vector<std::string> write_fault_options() {
    std::vector<std::string> o = {"-e", "trace=write", "-e", "inject=write:error=ENOSPC"};
    for (int n = 0; n < 4; ++n) {
        o.push_back("-P");
        o.push_back("{dir}/." + RESULTS + ".$$." + std::to_string(n) + ".tmp");
    }
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultInjection,
    ::testing::Values(
        InjectionCase{"FsyncFails", {"-e", "trace=/^f(data)?sync$", "-e", "inject=/^f(data)?sync$:error=EIO"}, true},
        InjectionCase{"RenameFails", {"-e", "trace=/^rename", "-e", "inject=/^rename:error=EXDEV"}, true},
        InjectionCase{"DiskFullOnResultsFile", write_fault_options(), true},
        InjectionCase{"DirectorySyncFails",
                      {"-e", "trace=/^f(data)?sync$", "-e", "inject=/^f(data)?sync$:error=EIO:when=2"},
                      false}),
    [](const ::testing::TestParamInfo<InjectionCase>& test_info) { return std::string(test_info.param.name); });

// ---------------------------------------------------------------------------
// Hostile results files: the program starts, the results screen shows only
// the program's own texts and numbers, and the exit is orderly.

std::string utf8(const char* sjis) { return testing_support::sjis_to_utf8(sjis); }

std::string duration_text(std::int32_t seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%5d時間%2d分%2d秒", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

// The results screen as the store holds it, row by row (rows 1-25, blanks at
// the end dropped); row 2 (this run's time) is left to the shape check.
std::vector<std::string> expected_results_rows() {
    std::vector<std::string> rows(26);
    rows[1] = "前回までの練習時間　" + duration_text(store.previous_total_seconds) + "       " +
              "ESCキーを押すとメニューに戻ります";
    rows[4] = " " + utf8(records::results_header[0].label);
    rows[5] = " " + utf8(records::results_position_items[0].label) + std::string(40, ' ') +
              duration_text(store.position_total_seconds);
    for (const catalogue::PracticeItem& item : catalogue::practice_items) {
        const records::ItemRecord* slot = store.record_of(item);
        if (slot == nullptr) continue;
        const records::ItemRecord& r = *slot;
        char speed[32];
        std::snprintf(speed, sizeof speed, "%5.1f", r.best_speed);
        const std::size_t label_cols = std::strlen(item.label);  // two bytes, two columns
        rows[static_cast<std::size_t>(item.results_row)] =
            " " + utf8(item.label) + std::string(34 - label_cols, ' ') + speed +
            std::string(10 - std::strlen(speed), ' ') + std::string(r.best_date, 8) + "  " +
            duration_text(r.total_seconds);
    }
    return rows;
}

// The text of columns `from` to `to` of a row, a blank for an empty cell, a
// full-width character once.
std::string columns(const PtySession& s, int row, int from, int to) {
    std::string text;
    for (int col = from; col <= to; ++col) {
        const PtySession::Cell c = s.cell(row, col);
        if (!c.continuation) text += c.text.empty() ? std::string(" ") : c.text;
    }
    return text;
}

bool all_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A speed as "%5.1lf" writes it, then blanks: blanks, digits, a point, one digit.
bool is_speed_field(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t digits = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    if (i == digits || i + 2 > text.size() || text[i] != '.' || !is_digit(text[i + 1])) return false;
    return all_blank(text.substr(i + 2));
}

// What any results screen may show, whatever the file held: the program's own
// labels in their places, and in the value columns only digits, blanks, one
// decimal point, slashes and the unit words where they belong.
void expect_clean_results_screen(const PtySession& s) {
    const char* const duration = "_____時間__分__秒";
    EXPECT_EQ(columns(s, 1, 1, 20), "前回までの練習時間　");
    EXPECT_TRUE(has_shape(columns(s, 1, 21, 37), duration)) << "row 1: [" << s.row_text(1) << "]";
    const std::string back = "ESCキーを押すとメニューに戻ります";
    const std::string right = columns(s, 1, 38, 80);
    EXPECT_TRUE(right.substr(0, 7 + back.size()) == "       " + back && all_blank(right.substr(7 + back.size())))
        << "row 1: [" << s.row_text(1) << "]";
    EXPECT_EQ(columns(s, 2, 1, 20), "今回の練習時間　　　");
    EXPECT_TRUE(has_shape(columns(s, 2, 21, 37), duration)) << "row 2: [" << s.row_text(2) << "]";
    EXPECT_TRUE(all_blank(columns(s, 2, 38, 80))) << "row 2: [" << s.row_text(2) << "]";
    for (int row : {3, 6, 15, 25}) EXPECT_EQ(s.row_text(row), "") << "row " << row;
    EXPECT_EQ(s.row_text(4), " " + utf8(records::results_header[0].label));
    EXPECT_EQ(columns(s, 5, 1, 55), " " + utf8(records::results_position_items[0].label) + std::string(40, ' '));
    EXPECT_TRUE(has_shape(columns(s, 5, 56, 72), duration)) << "row 5: [" << s.row_text(5) << "]";
    EXPECT_TRUE(all_blank(columns(s, 5, 73, 80))) << "row 5: [" << s.row_text(5) << "]";
    for (const catalogue::PracticeItem& item : catalogue::practice_items) {
        if (!catalogue::is_timed(item)) continue;
        const int row = item.results_row;
        const std::string seen = "row " + std::to_string(row) + ": [" + s.row_text(row) + "]";
        const std::string date = columns(s, row, 46, 53);
        const std::size_t label_cols = std::strlen(item.label);  // two bytes, two columns
        EXPECT_EQ(columns(s, row, 1, 35), " " + utf8(item.label) + std::string(34 - label_cols, ' '));
        EXPECT_TRUE(is_speed_field(columns(s, row, 36, 45))) << seen;
        EXPECT_TRUE(all_blank(date) || has_shape(date, "##/##/##")) << seen;
        EXPECT_TRUE(all_blank(columns(s, row, 54, 55))) << seen;
        EXPECT_TRUE(has_shape(columns(s, row, 56, 72), duration)) << seen;
        EXPECT_TRUE(all_blank(columns(s, row, 73, 80))) << seen;
    }
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const std::string t = s.cell(row, col).text;
            EXPECT_TRUE(t.empty() || static_cast<unsigned char>(t[0]) >= 0x20) << "control at " << row << "," << col;
            EXPECT_NE(t, "\xEF\xBF\xBD") << "a replacement character (a stray byte) at " << row << "," << col;
        }
    }
    EXPECT_TRUE(s.alternate_screen()) << "the screen was switched away";
    EXPECT_EQ(s.bells(), 0) << "the bell rang";
}

// Byte sequences a results file may plant and the program never writes while
// it shows the results screen.
const char* const PLANTED[] = {"PWNED", "\x1b]", "\x1b[6n", "\x1b[?1049l", "\x1b\x63", "\x0e", "\x07"};

enum class Kind { FILE_BYTES, DIRECTORY, FIFO };

struct HostileCase {
    std::string name;
    Kind kind;
    std::string bytes;           // for FILE_BYTES
    bool base_values = false;    // the screen must show the values of the base store
    int status = 0;              // the exit status
};

// The file every hostile case starts from, and the store it holds.
std::string base_file() { return results_for(1234); }

// The offsets where a line of the base file starts (0-based, one per line).
std::vector<std::size_t> line_starts(const std::string& bytes) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == '\n') starts.push_back(i + 1);
    return starts;
}

// The base file with bytes [from, from + count) of line `line` (1-based)
// replaced by `with`.
std::string planted(std::string bytes, int line, std::size_t from, std::size_t count, const std::string& with) {
    const std::size_t at = line_starts(bytes)[static_cast<std::size_t>(line - 1)] + from;
    return bytes.replace(at, count, with);
}

std::vector<HostileCase> hostile_cases() {
    const std::string base = base_file();
    std::vector<HostileCase> cases;
    cases.push_back({"Directory", Kind::DIRECTORY, "", false, 255});
    // A FIFO is no file to replace: it is written to, and with nothing reading
    // from it the save fails.
    cases.push_back({"Fifo", Kind::FIFO, "", false, 255});
    cases.push_back({"Empty", Kind::FILE_BYTES, "", false, 0});
    // Cut inside the first label's kanji, inside its hours and unit, after line
    // 1, inside line 2, inside a speed, a date, a duration, before the last line end.
    const std::size_t cuts[] = {5, 13, 17, 29, 60, 136, 144, 152, 157, RESULTS_FILE_SIZE - 2, RESULTS_FILE_SIZE - 1};
    for (std::size_t cut : cuts)
        cases.push_back({"CutAfter" + std::to_string(cut), Kind::FILE_BYTES, base.substr(0, cut), false, 0});

    std::string lf;
    for (char c : base)
        if (c != '\r') lf += c;
    cases.push_back({"LfLineEnds", Kind::FILE_BYTES, lf, true, 0});

    // Control bytes and escape sequences in every field: a label, a speed, the
    // dates (8 bytes each), hours, minutes; a full-width date that is not one.
    std::string hostile = base;
    hostile = planted(hostile, 3, 0, 16, "\x1b]2;PWNED\x07\x1b[2J");
    hostile = planted(hostile, 4, 34, 7, "\x1b[6n99");
    hostile = planted(hostile, 5, 42, 8, "\x1b[?1049l");
    hostile = planted(hostile, 6, 42, 8, "\x9b" "6n\x1b" "c\x07\x0e/");
    hostile = planted(hostile, 7, 42, 8, "\x82\x51\x82\x53\x81\x5e\x82\x4f");  // "２４／０" in Shift-JIS
    hostile = planted(hostile, 8, 51, 5, "\x1b[2J\x07");
    hostile = planted(hostile, 9, 60, 2, "\x07\x0e");
    hostile = planted(hostile, 1, 0, 10, "\x1b]0;PWNED\x07");
    cases.push_back({"ControlBytesAndEscapes", Kind::FILE_BYTES, hostile, false, 0});

    std::string huge = base;
    huge = planted(huge, 1, 10, 5, "99999");
    huge = planted(huge, 2, 51, 5, "-9999");
    huge = planted(huge, 3, 34, 7, "9999999");
    huge = planted(huge, 4, 34, 7, "99999.9");
    huge = planted(huge, 5, 34, 7, "1e30800");
    huge = planted(huge, 6, 34, 7, "-5.0   ");
    huge = planted(huge, 7, 51, 5, "32768");
    huge = planted(huge, 8, 60, 2, "99");
    huge = planted(huge, 9, 64, 2, "99");
    huge = planted(huge, 10, 34, 7, "99999999999999999999999999999999");
    cases.push_back({"HugeNumbers", Kind::FILE_BYTES, huge, false, 0});

    std::mt19937 random(20240101);
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>(random() & 0xFF);
    cases.push_back({"RandomBytes", Kind::FILE_BYTES, noise, false, 0});

    std::string overlong = base;
    while (overlong.size() < 300 * 1024) overlong += "\x1b]2;PWNED\x07\x1b[2J 99999 99999.9 \r\n";
    cases.push_back({"OverlongFile", Kind::FILE_BYTES, overlong, true, 0});
    return cases;
}

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class FaultResultsFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(FaultResultsFile, StartsShowsOnlyItsOwnTextsAndEndsInOrder) {
    const HostileCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.file(RESULTS);
    switch (c.kind) {
        case Kind::DIRECTORY: ASSERT_EQ(mkdir(path.c_str(), 0755), 0); break;
        case Kind::FIFO: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
        case Kind::FILE_BYTES: write_bytes(path, c.bytes); break;
    }
    // The values the screen must show: the store the file holds as this
    // program reads it, or the base store it was made from.
    store = records::ResultsStore{};
    if (c.base_values) fill_store(1234);
    else if (c.kind == Kind::FILE_BYTES) records::load_results_from(store, c.bytes);
    const std::vector<std::string> expected = expected_results_rows();
    const std::string expected_lines = after_first_line(records::format_results(store, 0));

    PtySession s(program_in(dir));
    ASSERT_TRUE(open_main_menu(s));
    s.send("5");
    ASSERT_TRUE(shows(
        s, [&] { return s.row_text(4).find(RESULTS_HEADING) != std::string::npos && s.cell(24, 71).text == "秒"; },
        "results screen"));
    s.settle(200, 2000);
    const std::string output = s.output();

    expect_clean_results_screen(s);
    for (int row = 1; row <= 25; ++row) {
        if (row == 2) continue;
        EXPECT_EQ(s.row_text(row), expected[static_cast<std::size_t>(row)]) << "row " << row;
    }
    for (const char* p : PLANTED)
        EXPECT_EQ(output.find(p), std::string::npos) << "the program wrote a planted sequence";

    s.send("\x1b");
    ASSERT_TRUE(shows(s, [&] { return main_menu_shown(s); }, "main menu"));
    s.send("\x1b");
    const int status = s.wait_exit(EXIT_MS);
    EXPECT_EQ(status, c.status);
    if (status != -1) expect_terminal_restored(s);

    if (c.kind == Kind::DIRECTORY) {
        EXPECT_TRUE(std::filesystem::is_directory(path)) << "the directory in the file's place was replaced";
    } else if (c.kind == Kind::FIFO) {
        EXPECT_TRUE(std::filesystem::is_fifo(path)) << "the FIFO in the file's place was replaced";
    } else {
        const std::string now = read_bytes(path);
        EXPECT_TRUE(is_whole_results_file(now));
        EXPECT_EQ(after_first_line(now), expected_lines) << "the file written is not what the screen showed";
    }
    // A file that is not of the layout is kept, whole, under a dated name.
    if (c.kind == Kind::FILE_BYTES && !c.bytes.empty() && !records::is_results_layout(c.bytes)) {
        std::string kept;
        for (const auto& name : entries(dir.path()))
            if (name.rfind(std::string(RESULTS) + ".broken-", 0) == 0) kept = name;
        ASSERT_FALSE(kept.empty()) << "the old file was not kept:" << listing(entries(dir.path()));
        EXPECT_EQ(read_bytes(dir.file(kept)), c.bytes) << "the kept file is not the old one";
        std::filesystem::remove(dir.file(kept));
    }
    EXPECT_TRUE(only_program_files(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultResultsFile, ::testing::ValuesIn(hostile_cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& test_info) { return test_info.param.name; });

}  // namespace
