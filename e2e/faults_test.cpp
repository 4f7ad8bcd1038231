// Faults the real program has to come through whole: a kill in the middle of a
// save, the end of the session by signal or hang-up, input at its end from the
// start, a results file that cannot be written, failing system calls, and
// hostile results files. Every test runs in a fresh directory and judges what
// the program leaves behind: the files, the exit status and the terminal.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "menus/screen_items.h"
#include "platform/files.h"
#include "records/results_store.h"
#include "testing/pty_session.h"
#include "testing/test_io.h"

namespace {

using testing_support::PtySession;
using Clock = std::chrono::steady_clock;

// Generous: the suite runs under ASan on a loaded two-core machine.
constexpr int STEP_MS = 20000;  // a screen to appear
constexpr int EXIT_MS = 20000;  // the program to end once told to

const std::string RESULTS = records::RESULTS_FILE_NAME;
const std::string USAGE_LOG = "norpelix.log";

// What the user sees, as the tests wait for it.
constexpr const char* TITLE_HINT = "キーをどれか押すとメニューを表示します";
constexpr const char* MENU_PROMPT = "番号キーを押して下さい";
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

// ---------------------------------------------------------------------------
// Results files.

// A store whose every value follows from `n`, so that versions differ.
void fill_store(int n) {
    records::reset_results_store();
    records::previous_total_seconds = n;
    records::position_total_seconds = (n * 7) % 360000;
    auto fill = [n](records::ItemRecord* group, int count, int offset) {
        for (int i = 0; i < count; ++i) {
            records::ItemRecord& r = group[i];
            r.best_speed = static_cast<double>((n * 13 + (i + offset) * 101) % 99999) / 10.0;
            const unsigned u = static_cast<unsigned>(n + i);
            std::snprintf(r.best_date, sizeof r.best_date, "%02u/%02u/%02u", u % 100, u % 12 + 1, u % 28 + 1);
            r.total_seconds = (n * 61 + (i + offset) * 3607) % 36000000;
        }
    };
    fill(records::random_records, 8, 0);
    fill(records::word_records, 7, 8);
    fill(records::romaji_records, 2, 15);
}

// The file save_results writes for the store of `n`: line 1 carries the earlier
// runs (n) plus the run so far, which the clock of a process without a terminal
// (always 0) makes 0.
std::string results_for(int n) {
    fill_store(n);
    return records::format_results(n);
}

// A results file is whole when it has the 19 lines of 1289 bytes and loads
// back into the very bytes it holds.
::testing::AssertionResult is_whole_results_file(const std::string& bytes) {
    if (bytes.size() != 1289) return ::testing::AssertionFailure() << "size " << bytes.size() << ", not 1289";
    if (std::count(bytes.begin(), bytes.end(), '\n') != 19)
        return ::testing::AssertionFailure() << "not 19 lines";
    records::reset_results_store();
    records::load_results_from(bytes);
    if (records::format_results(records::previous_total_seconds) != bytes)
        return ::testing::AssertionFailure() << "does not load back into the same bytes";
    return ::testing::AssertionSuccess();
}

// ---------------------------------------------------------------------------
// A kill at any moment of a save leaves the old file or the new one.

// Runs saves in a child process, kills it at random moments, and after every
// kill checks the file against the versions written. A child reports the
// number of each save it finished through a pipe; the one it was killed in may
// or may not have reached the rename.
void kill_during_saves(const std::string& base, std::chrono::milliseconds budget) {
    ScratchDir dir(base);
    const std::string path = dir.file(RESULTS);
    std::string current = results_for(0);
    ASSERT_TRUE(platform::replace_file(path.c_str(), current));

    const unsigned seed = static_cast<unsigned>(Clock::now().time_since_epoch().count());
    std::mt19937 random(seed);
    SCOPED_TRACE("random seed " + std::to_string(seed) + " in " + dir.path());

    int next = 1;            // the first save of the next child
    int rounds = 0;
    int saves = 0;           // saves finished in all
    int changed = 0;         // rounds after which the file held a newer version
    double save_us = 2000;   // estimated time of one save, for the kill delays
    const auto deadline = Clock::now() + budget;
    while (rounds < 1000 && Clock::now() < deadline) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (chdir(dir.path().c_str()) != 0) _exit(3);
            const int ready = next - 1;
            if (write(fds[1], &ready, sizeof ready) != sizeof ready) _exit(4);
            for (int n = next;; ++n) {
                fill_store(n);
                if (records::save_results() != 0) _exit(2);
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        close(fds[1]);
        int value = 0;
        pollfd p{fds[0], POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, STEP_MS), 1) << "the saving child never started";
        ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));

        const int max_delay = static_cast<int>(std::clamp(save_us * 4, 200.0, 50000.0));
        const int delay = std::uniform_int_distribution<int>(0, max_delay)(random);
        const auto killed_at = Clock::now();
        usleep(static_cast<useconds_t>(delay));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const double ran_us =
            std::chrono::duration<double, std::micro>(Clock::now() - killed_at).count();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child ended by itself, status " << status;

        int last = next - 1;  // the last save reported finished
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
        close(fds[0]);

        const std::string bytes = read_bytes(path);
        const std::string older = last >= next ? results_for(last) : current;
        const std::string newer = results_for(last + 1);
        ASSERT_TRUE(bytes == older || bytes == newer)
            << "round " << rounds << ", killed " << delay << " us in after " << (last - next + 1)
            << " saves: the file is neither version (" << bytes.size() << " bytes)";
        ASSERT_TRUE(is_whole_results_file(bytes));

        if (bytes != current) ++changed;
        saves += last - next + 1;
        if (last >= next) save_us = ran_us / (last - next + 1);
        current = bytes;
        next = last + 2;
        ++rounds;
    }
    std::printf("[ kill    ] %s: %d rounds, %d saves finished, file changed after %d rounds, ~%.0f us a save\n",
                base.empty() ? "temp dir" : base.c_str(), rounds, saves, changed, save_us);
    EXPECT_GE(rounds, 10) << "too few rounds to mean anything";
    EXPECT_GT(changed, 0) << "no kill came after a finished save";
}

TEST(FaultKill, ResultsFileIsOldOrNewAfterKillsDuringSaves) {
    kill_during_saves("", std::chrono::milliseconds(2500));
}

// On a memory file system a save takes microseconds, so the kills fall inside
// writes far more often than on a disk that syncs.
TEST(FaultKill, ResultsFileIsOldOrNewAfterKillsDuringFastSaves) {
    struct stat st;
    if (::stat("/dev/shm", &st) != 0 || !S_ISDIR(st.st_mode) || access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no writable /dev/shm";
    kill_during_saves("/dev/shm", std::chrono::milliseconds(2500));
}

}  // namespace
