// Saves when runs share a directory: every order of two runs' saves and quits
// keeps both runs' bests and times; a run alone writes what it always wrote; a
// file not of the layout is kept aside; what dead runs left is cleared.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "records/results_store.h"
#include "records/write_troubles.h"
#include "testing/message_locale.h"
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

// A results file that is another user's link in a shared folder (sticky and
// world-writable): neither read nor replaced through, the file it points to
// kept byte for byte, the save refused with EACCES and told; the user's own
// link there is followed as any other, keeping the file's mode.
TEST(OneRun, AResultsFileLinkInASharedFolderIsFollowedOnlyWhenItIsTheUsers) {
    for (const bool others : {false, true}) {
        SCOPED_TRACE(others ? "another user's link" : "the user's own link");
        if (others && ::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
        TempDir dir;
        TestIo io;
        ASSERT_EQ(::mkdir("private", 0700), 0);
        dir.write("private/norpelix.sei", earlier_file());
        ASSERT_EQ(::chmod("private/norpelix.sei", 0600), 0);
        ASSERT_EQ(::mkdir("shared", 0700), 0);
        ASSERT_EQ(::symlink("../private/norpelix.sei", "shared/norpelix.sei"), 0);
        if (others) {
            ASSERT_EQ(::lchown("shared/norpelix.sei", 54321, 54321), 0);
        }
        ASSERT_EQ(::chmod("shared", 01777), 0);
        records::forget_write_troubles();

        ResultsStore store;
        store.folder = platform::DataFolder("shared");
        store.run_start = io.calendar_seconds() - 30;
        records::open_results(store);
        EXPECT_EQ(store.previous_total_seconds, others ? 0 : 1000);
        store.items[4].best_speed = 99.5;
        std::memcpy(store.items[4].best_date, "26/12/20", 8);
        int error = -1;
        EXPECT_EQ(records::save_results(store, error), others ? -1 : 0);
        EXPECT_EQ(error, others ? EACCES : 0);
        EXPECT_EQ(records::results_unsaved(), others);
        if (others) {
            EXPECT_EQ(dir.read("private/norpelix.sei"), earlier_file());
        } else {
            ResultsStore there;
            records::load_results_from(there, dir.read("private/norpelix.sei"));
            EXPECT_DOUBLE_EQ(there.items[4].best_speed, 99.5);
        }
        struct stat st;
        ASSERT_EQ(::stat("private/norpelix.sei", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        ASSERT_EQ(::lstat("shared/norpelix.sei", &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(entries(dir), (std::vector<std::string>{"private", "shared"}));
        ::chmod("shared", 0700);
        records::forget_write_troubles();
    }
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
    std::string off_calendar = good;
    off_calendar.replace(good.find("26/12/01"), 8, "26/02/29");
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
        {"DateOffTheCalendar", off_calendar, false},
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

// A file of every kind of value: 1000 s of runs, 20 s of position practice,
// and on every item a best with its date and a time of its own (slot 0: 1785.0).
ResultsStore golden_store() {
    ResultsStore s;
    s.previous_total_seconds = 1000;
    s.position_total_seconds = 20;
    for (std::size_t n = 0; n < s.items.size(); ++n) {
        s.items[n].best_speed = n == 0 ? 1785.0 : 100.0 + static_cast<double>(n);
        std::snprintf(s.items[n].best_date, sizeof s.items[n].best_date, "26/11/%02d", static_cast<int>(n + 1));
        s.items[n].total_seconds = 60 * static_cast<std::int32_t>(n + 1);
    }
    return s;
}

// The file's lines (each with its line end); the file is their sum.
std::vector<std::string> lines_of(const std::string& file) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t end = file.find('\n', at);
        lines.push_back(file.substr(at, end - at + 1));
        at = end + 1;
    }
    return lines;
}

// Converted to UTF-8 by an editor, the file holds nothing a run may take: the
// run starts with the initial values, shows and writes none of the values
// read out of place, and keeps the file aside whole.
TEST(BrokenFile, ConvertedToUtf8GivesNoValueItDidNotHold) {
    TempDir dir;
    TestIo io;
    const ResultsStore golden = golden_store();
    const std::string converted = testing_support::sjis_to_utf8(records::format_results(golden, 1000));
    dir.write(FILE_NAME, converted);
    Trainer a;
    a.store.run_start = io.calendar_seconds();
    EXPECT_EQ(records::open_results(a.store), records::ResultsFound::BROKEN);
    const ResultsStore fresh;
    EXPECT_EQ(a.store.previous_total_seconds, 0);
    EXPECT_EQ(a.store.position_total_seconds, 0) << "not 20 s read as hours";
    EXPECT_EQ(records::format_results(a.store, 0), records::format_results(fresh, 0)) << "no best, no time";
    a.quit();
    EXPECT_EQ(dir.read(FILE_NAME), records::format_results(fresh, 0));
    bool kept = false;
    for (const std::string& name : entries(dir)) kept = kept || (name != FILE_NAME && dir.read(name) == converted);
    EXPECT_TRUE(kept) << "the converted file is kept whole";
    records::forget_write_troubles();
}

// Spoilt in some lines only, the file gives the values of the lines that
// still match their layout; the others start as new.
TEST(BrokenFile, TheLinesThatStillMatchKeepTheirValues) {
    TempDir dir;
    TestIo io;
    const ResultsStore golden = golden_store();
    std::vector<std::string> lines = lines_of(records::format_results(golden, 1000));
    ASSERT_EQ(lines.size(), records::RESULTS_LINE_COUNT);
    const std::size_t spoilt_item_line = 5;  // 1-based: the item of file line 5
    lines[1] = testing_support::sjis_to_utf8(lines[1]);
    lines[spoilt_item_line - 1] = testing_support::sjis_to_utf8(lines[spoilt_item_line - 1]);
    lines[6].replace(42, 8, "27/13/45");  // line 7: a date that is no date, the rest sound
    std::string file;
    for (const std::string& l : lines) file += l;
    dir.write(FILE_NAME, file);

    Trainer a;
    a.store.run_start = io.calendar_seconds();
    EXPECT_EQ(records::open_results(a.store), records::ResultsFound::BROKEN);
    EXPECT_EQ(a.store.previous_total_seconds, 1000) << "line 1 matches";
    EXPECT_EQ(a.store.position_total_seconds, 0) << "line 2 is spoilt";
    for (const catalogue::PracticeItem& item : catalogue::practice_items) {
        const records::ItemRecord* want = golden.record_of(item);
        if (want == nullptr) continue;
        SCOPED_TRACE(item.file_line);
        const records::ItemRecord& got = *a.store.record_of(item);
        if (item.file_line == static_cast<std::int16_t>(spoilt_item_line)) {
            EXPECT_EQ(got.best_speed, 0.0);
            EXPECT_STREQ(got.best_date, "        ");
            EXPECT_EQ(got.total_seconds, 0);
            continue;
        }
        EXPECT_EQ(got.best_speed, want->best_speed);
        EXPECT_STREQ(got.best_date, item.file_line == 7 ? "        " : want->best_date);
        EXPECT_EQ(got.total_seconds, want->total_seconds);
    }
    records::forget_write_troubles();
}

// ---------------------------------------------------------------------------
// Another run that holds the lock (stopped, or on a slow disk).

std::string file_text(const std::string& path) {
    std::string text;
    platform::read_file(path.c_str(), text, 4096);
    return text;
}

// A child process that takes the results file's lock and holds it until it
// is let go, or, given a file and a text, until the text is in the file.
class OtherRunHoldsTheLock {
public:
    explicit OtherRunHoldsTheLock(std::string watched = {}, std::string text = {}) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(go_) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            platform::FileLock lock;
            const char held = lock.acquire(FILE_NAME) == 0 ? 'y' : 'n';
            if (::write(ready[1], &held, 1) != 1) ::_exit(1);
            if (watched.empty()) {
                char c;
                if (::read(go_[0], &c, 1) != 1) ::_exit(1);
            } else {
                // Lets go once the text is there (at most after half a minute).
                for (int i = 0; i < 3000 && file_text(watched).find(text) == std::string::npos; ++i) ::usleep(10000);
            }
            ::_exit(0);
        }
        char c = 0;
        held_ = ::read(ready[0], &c, 1) == 1 && c == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~OtherRunHoldsTheLock() { let_go(); }
    bool held() const { return held_; }
    // Tells the child to let go, and waits for it to end.
    void let_go() {
        if (child_ <= 0) return;
        if (::write(go_[1], "x", 1) != 1) ADD_FAILURE() << "the other run is not told";
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
        ::close(go_[0]);
        ::close(go_[1]);
    }

private:
    pid_t child_ = -1;
    int go_[2] = {-1, -1};
    bool held_ = false;
};

// Standard error into a file for as long as it lives.
class StderrInto {
public:
    explicit StderrInto(const char* name) : saved_(::dup(STDERR_FILENO)) {
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrInto() {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

// At a drill's end the save gives up soon (about a second, not the ten of the
// last save) and leaves the old file; the changes stay in the store, and the
// next save, once the other run has let go, writes them with the later ones.
TEST(LockHeld, ADrillsSaveGivesUpAndTheNextWritesEverything) {
    TempDir dir;
    TestIo io;
    dir.write(FILE_NAME, earlier_file());
    Trainer a;
    a.start(io.calendar_seconds(), 40);
    OtherRunHoldsTheLock other;
    ASSERT_TRUE(other.held());
    a.store.items[0].total_seconds += 30;
    a.store.items[0].best_speed = 150.0;
    std::memcpy(a.store.items[0].best_date, "26/12/20", 8);
    a.position(20);
    int error = 0;
    EXPECT_EQ(records::save_results(a.store, error), -1);
    EXPECT_EQ(error, ETIMEDOUT);
    EXPECT_TRUE(records::results_unsaved());
    EXPECT_EQ(dir.read(FILE_NAME), earlier_file()) << "the old file, whole";
    EXPECT_DOUBLE_EQ(a.store.items[0].best_speed, 150.0) << "kept in the store";

    a.practise(1, 5);  // a later drill
    other.let_go();
    EXPECT_EQ(records::save_results(a.store, error), 0);
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(records::results_unsaved());
    const ResultsStore file = on_disk(dir);
    EXPECT_EQ(file.previous_total_seconds, 1000 + 40);
    EXPECT_EQ(file.position_total_seconds, 500 + 20);
    EXPECT_DOUBLE_EQ(file.items[0].best_speed, 150.0);
    EXPECT_STREQ(file.items[0].best_date, "26/12/20");
    EXPECT_EQ(file.items[0].total_seconds, 300 + 30);
    EXPECT_EQ(file.items[1].total_seconds, 5);
    records::forget_write_troubles();
}

struct LanguageCase {
    const char* name;
    const char* lang;
    bool japanese;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class LastSaveWaits : public ::testing::TestWithParam<LanguageCase> {};

// The last save, at exit, says on standard error that it waits for the other
// run while it waits, and saves once the other run lets go.
TEST_P(LastSaveWaits, SaysSoThenSaves) {
    TempDir dir;
    TestIo io;
    testing_support::MessageLocale locale(GetParam().lang);
    dir.write(FILE_NAME, earlier_file());
    Trainer a;
    a.start(io.calendar_seconds(), 40);
    a.practise(2, 25);
    const std::string said = records::lock_wait_line(GetParam().japanese);
    OtherRunHoldsTheLock other(dir.path() + "/said", said);
    ASSERT_TRUE(other.held());
    {
        StderrInto capture("said");
        EXPECT_EQ(records::save_results(a.store, records::LockWait::TOLD), 0);
    }
    EXPECT_EQ(dir.read("said"), said);
    EXPECT_EQ(on_disk(dir).items[2].total_seconds, 25);
    EXPECT_EQ(on_disk(dir).previous_total_seconds, 1000 + 40);
    EXPECT_FALSE(records::results_unsaved());
}

INSTANTIATE_TEST_SUITE_P(Languages, LastSaveWaits,
                         ::testing::Values(LanguageCase{"English", "C.UTF-8", false},
                                           LanguageCase{"Japanese", "ja_JP.UTF-8", true}),
                         [](const ::testing::TestParamInfo<LanguageCase>& row) { return row.param.name; });

TEST(LockWaitLine, SaysWhatTheRunWaitsFor) {
    testing_support::MessageLocale locale("C.UTF-8");
    EXPECT_EQ(records::lock_wait_line(false), "norpelix: waiting for another run to save the results...\n");
    EXPECT_EQ(records::lock_wait_line(true), "norpelix: ほかの実行が保存を終えるのを待っています…\n");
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
