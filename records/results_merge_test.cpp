// Saves when runs share a directory: every order of two runs' saves and quits
// keeps both runs' bests and times; a run alone writes what it always wrote; a
// file not of the layout is kept aside; what dead runs left is cleared.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "records/results_store.h"
#include "records/write_troubles.h"
#include "testing/test_io.h"

namespace {

using records::ResultsStore;
using testing_support::TempDir;
using testing_support::TestIo;

constexpr const char* FILE_NAME = records::RESULTS_FILE_NAME;

std::vector<std::string> entries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The file's store, as a run would load it.
ResultsStore on_disk(const TempDir& dir) {
    ResultsStore s;
    records::load_results_from(s, dir.read(FILE_NAME));
    return s;
}

// An earlier file: 1000 s of runs, 500 s of position practice, a best of
// 100.0 on slot 0 with 300 s of practice.
std::string earlier_file() {
    ResultsStore s;
    s.position_total_seconds = 500;
    s.items[0].best_speed = 100.0;
    std::memcpy(s.items[0].best_date, "26/12/01", 8);
    s.items[0].total_seconds = 300;
    return records::format_results(s, 1000);
}

// One trainer: its store, and what it does between start and quit.
struct Trainer {
    ResultsStore store;
    void start(std::int32_t now, std::int32_t ran) {
        store.run_start = now - ran;  // the runs started at different times
        records::open_results(store);
    }
    // A drill that sets a best of `speed` on `slot` after `seconds`, saved at once.
    void best(std::size_t slot, double speed, const char* date, std::int32_t seconds) {
        store.items[slot].total_seconds += seconds;
        store.items[slot].best_speed = speed;
        std::memcpy(store.items[slot].best_date, date, 8);
        ASSERT_EQ(records::save_results(store), 0);
    }
    void practise(std::size_t slot, std::int32_t seconds) { store.items[slot].total_seconds += seconds; }
    void position(std::int32_t seconds) { store.position_total_seconds += seconds; }
    void quit() { ASSERT_EQ(records::save_results(store), 0); }
};

// The four events of two runs, A and B: each sets a best (and saves), then
// quits (and saves); every interleaving that keeps a run's own order.
struct Order {
    const char* name;
    const char* events;  // 'a' A's best, 'A' A's quit, 'b' and 'B' the same for B
};

void PrintTo(const Order& o, std::ostream* os) { *os << o.name; }

class TwoRuns : public ::testing::TestWithParam<Order> {};

TEST_P(TwoRuns, KeepBothBestsAndBothTimes) {
    TempDir dir;
    TestIo io;
    dir.write(FILE_NAME, earlier_file());
    const std::int32_t now = io.calendar_seconds();
    Trainer a, b;
    a.start(now, 100);  // A has run 100 s, B 50 s, when they save
    b.start(now, 50);
    for (const char* e = GetParam().events; *e != '\0'; ++e) {
        switch (*e) {
        case 'a':
            a.position(60);
            a.practise(1, 5);
            a.best(0, 150.0, "26/12/20", 30);
            break;
        case 'A': a.quit(); break;
        case 'b':
            b.practise(0, 10);
            b.best(1, 200.0, "26/12/19", 20);
            break;
        case 'B': b.quit(); break;
        }
    }
    const ResultsStore file = on_disk(dir);
    EXPECT_EQ(file.previous_total_seconds, 1000 + 100 + 50) << "both runs' time, once each";
    EXPECT_EQ(file.position_total_seconds, 500 + 60);
    EXPECT_DOUBLE_EQ(file.items[0].best_speed, 150.0);
    EXPECT_STREQ(file.items[0].best_date, "26/12/20");
    EXPECT_EQ(file.items[0].total_seconds, 300 + 30 + 10);
    EXPECT_DOUBLE_EQ(file.items[1].best_speed, 200.0);
    EXPECT_STREQ(file.items[1].best_date, "26/12/19");
    EXPECT_EQ(file.items[1].total_seconds, 5 + 20);
    EXPECT_EQ(entries(dir), std::vector<std::string>{FILE_NAME}) << "no lock or temporary file left";
}

INSTANTIATE_TEST_SUITE_P(
    EveryOrder, TwoRuns,
    ::testing::Values(Order{"AQuitsFirst", "aAbB"}, Order{"AQuitsBeforeBSaves", "abAB"},
                      Order{"AQuitsAfterBSaves", "baAB"}, Order{"BQuitsFirst", "bBaA"},
                      Order{"BQuitsBeforeASaves", "baBA"}, Order{"BQuitsAfterASaves", "abBA"}),
    [](const ::testing::TestParamInfo<Order>& row) { return row.param.name; });

// The higher best wins with its own date, whichever run saves last; the store
// takes the other run's higher best, so a later drill must beat it.
TEST(TwoRunsSameItem, TheHigherBestStaysWithItsDate) {
    TempDir dir;
    TestIo io;
    const std::int32_t now = io.calendar_seconds();
    Trainer a, b;
    a.start(now, 0);
    b.start(now, 0);
    a.best(3, 180.0, "26/12/20", 60);
    b.best(3, 120.0, "26/12/21", 60);
    const ResultsStore file = on_disk(dir);
    EXPECT_DOUBLE_EQ(file.items[3].best_speed, 180.0);
    EXPECT_STREQ(file.items[3].best_date, "26/12/20");
    EXPECT_EQ(file.items[3].total_seconds, 120);
    EXPECT_DOUBLE_EQ(b.store.items[3].best_speed, 180.0) << "B's store has A's best now";
}

// Alone in its directory a run writes what it always wrote: the store, with
// earlier runs plus this one on line 1, however often it saves.
TEST(OneRun, WritesTheStoreAsAlways) {
    TempDir dir;
    TestIo io;
    dir.write(FILE_NAME, earlier_file());
    Trainer a;
    a.start(io.calendar_seconds(), 70);
    a.best(2, 123.46, "26/12/20", 40);  // kept with one decimal in the file
    a.position(15);
    a.quit();
    a.quit();
    EXPECT_EQ(dir.read(FILE_NAME), records::format_results(a.store, 1000 + 70));
    EXPECT_DOUBLE_EQ(a.store.items[2].best_speed, 123.46) << "the run keeps its own speed's precision";
}

// A save that fails keeps this run's changes for the next one.
TEST(OneRun, AFailedSaveLosesNothingForTheNext) {
    TempDir dir;
    TestIo io;
    dir.write(FILE_NAME, earlier_file());
    Trainer a;
    a.start(io.calendar_seconds(), 10);
    ASSERT_EQ(::mkdir(".norpelix.sei.lock", 0755), 0);  // the lock file cannot be made
    a.store.items[0].total_seconds += 25;
    int error = 0;
    EXPECT_EQ(records::save_results(a.store, error), -1);
    EXPECT_NE(error, 0);
    EXPECT_TRUE(records::results_unsaved());
    EXPECT_EQ(records::write_trouble_status(), 255);
    EXPECT_EQ(dir.read(FILE_NAME), earlier_file()) << "the old file, whole";
    ASSERT_EQ(::rmdir(".norpelix.sei.lock"), 0);
    EXPECT_EQ(records::save_results(a.store, error), 0);
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(records::results_unsaved());
    EXPECT_EQ(on_disk(dir).items[0].total_seconds, 325);
    records::forget_write_troubles();
}

// A results file that is a link to one elsewhere: the file there is read and
// replaced, the link stays, the lock is taken beside the file itself.
TEST(OneRun, ALinkedResultsFileIsUpdatedWhereItIs) {
    TempDir dir;
    TestIo io;
    ASSERT_EQ(::mkdir("shared", 0755), 0);
    dir.write("shared/norpelix.sei", earlier_file());
    ASSERT_EQ(::chmod("shared/norpelix.sei", 0600), 0);
    ASSERT_EQ(::symlink("shared/norpelix.sei", FILE_NAME), 0);
    Trainer a;
    a.start(io.calendar_seconds(), 30);
    EXPECT_EQ(a.store.previous_total_seconds, 1000) << "read through the link";
    a.best(4, 99.5, "26/12/20", 45);
    struct stat st;
    ASSERT_EQ(::lstat(FILE_NAME, &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is kept";
    ASSERT_EQ(::stat("shared/norpelix.sei", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "the file keeps its mode";
    ResultsStore there;
    records::load_results_from(there, dir.read("shared/norpelix.sei"));
    EXPECT_DOUBLE_EQ(there.items[4].best_speed, 99.5);
    EXPECT_EQ(there.previous_total_seconds, 1030);
    EXPECT_EQ(entries(dir), (std::vector<std::string>{FILE_NAME, "shared"}));
}

// ---------------------------------------------------------------------------
// The layout.

struct LayoutCase {
    const char* name;
    std::string bytes;
    bool layout;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

std::string without_cr(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

std::vector<LayoutCase> layout_cases() {
    const std::string good = earlier_file();
    std::string wrong_unit = good;
    wrong_unit.replace(wrong_unit.find(testing_support::utf8_to_sjis("分")), 2, "mn");
    std::string bad_date = good;
    bad_date.replace(good.find("26/12/01"), 8, "26-12-01");
    std::string control = good;
    control[100] = '\x1b';
    return {
        {"AsWritten", good, true},
        {"LfLineEnds", without_cr(good), true},
        {"NoLastLineEnd", good.substr(0, good.size() - 2), true},
        {"ConvertedToUtf8", testing_support::sjis_to_utf8(good), false},
        {"EighteenLines", good.substr(0, good.rfind('\n', good.size() - 2) + 1), false},
        {"TwentyLines", good + good.substr(good.find('\n') + 1, good.find('\n', good.find('\n') + 1) - good.find('\n')), false},
        {"WrongUnitWord", wrong_unit, false},
        {"DateNotADate", bad_date, false},
        {"ControlByte", control, false},
        {"Empty", "", false},
    };
}

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, IsTheWritersOrNot) { EXPECT_EQ(records::is_results_layout(GetParam().bytes), GetParam().layout); }

INSTANTIATE_TEST_SUITE_P(Files, Layout, ::testing::ValuesIn(layout_cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& row) { return row.param.name; });

// A file converted to UTF-8 is read as far as the reader takes it, then kept
// whole under a dated name before the new file is written, and the typist is
// told at exit.
TEST(BrokenFile, IsKeptAsideBeforeTheNewOne) {
    TempDir dir;
    TestIo io;
    const std::string converted = testing_support::sjis_to_utf8(earlier_file());
    dir.write(FILE_NAME, converted);
    Trainer a;
    a.store.run_start = io.calendar_seconds();
    EXPECT_EQ(records::open_results(a.store), records::ResultsFound::BROKEN);
    a.quit();
    const std::vector<std::string> names = entries(dir);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], FILE_NAME);
    ASSERT_EQ(names[1].rfind("norpelix.sei.broken-", 0), 0u) << names[1];
    EXPECT_EQ(names[1].size(), std::strlen("norpelix.sei.broken-YYYYMMDD-HHMMSS"));
    EXPECT_EQ(dir.read(names[1]), converted);
    EXPECT_TRUE(records::is_results_layout(dir.read(FILE_NAME)));
    EXPECT_EQ(records::write_trouble_lines(false),
              "norpelix: kept the unreadable results file as " + names[1] + "\n");
    EXPECT_EQ(records::write_trouble_status(), 0) << "nothing was lost";
    records::forget_write_troubles();
}

// ---------------------------------------------------------------------------
// What dead runs leave.

pid_t dead_pid() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(DeadRuns, TheirTemporariesGoAndNothingElse) {
    TempDir dir;
    const std::string dead = std::to_string(dead_pid());
    const std::string alive = std::to_string(::getppid());
    dir.write(".norpelix.sei." + dead + ".0.tmp", "torn");
    dir.write(".norpelix.sei." + dead + ".17.tmp", "torn");
    dir.write(".norpelix.sei." + alive + ".0.tmp", "being written");
    dir.write(".norpelix.sei." + std::to_string(::getpid()) + ".0.tmp", "this run's own");
    dir.write(".norpelix.sei.x" + dead + ".0.tmp", "not the pattern");
    dir.write(".norpelix.sei." + dead + ".0.tmp.keep", "not the pattern");
    dir.write(".other." + dead + ".0.tmp", "another file's");
    ASSERT_EQ(::mkdir((".norpelix.sei." + dead + ".1.tmp").c_str(), 0755), 0);
    EXPECT_EQ(platform::remove_dead_temporaries(FILE_NAME), 2);
    EXPECT_FALSE(dir.exists(".norpelix.sei." + dead + ".0.tmp"));
    EXPECT_FALSE(dir.exists(".norpelix.sei." + dead + ".17.tmp"));
    EXPECT_EQ(entries(dir).size(), 6u);
}

TEST(DeadRuns, ALockFileLeftIsClearedButAHeldOneIsNot) {
    TempDir dir;
    dir.write(".norpelix.sei.lock", "");
    platform::FileLock::clear_stale(FILE_NAME);
    EXPECT_FALSE(dir.exists(".norpelix.sei.lock"));

    // Held by another process: left alone, and a second run waits for it.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        platform::FileLock lock;
        char c = lock.acquire(FILE_NAME) == 0 ? 'y' : 'n';
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        if (::read(done[0], &c, 1) != 1) ::_exit(1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    platform::FileLock::clear_stale(FILE_NAME);
    EXPECT_TRUE(dir.exists(".norpelix.sei.lock"));
    platform::FileLock lock;
    EXPECT_EQ(lock.acquire(FILE_NAME, 50), ETIMEDOUT);
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(lock.acquire(FILE_NAME, 1000), 0) << "free once the other run let go";
    lock.release();
    EXPECT_FALSE(dir.exists(".norpelix.sei.lock"));
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
