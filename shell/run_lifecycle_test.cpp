// One whole run on the test backend: the bytes that prepare and restore the
// screen per variant, the title key, the clock readings, the usage log line,
// and the results file carried from one run to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "drills/drill_result.h"
#include "platform/random.h"
#include "records/results_store.h"
#include "shell/run_lifecycle.h"
#include "testing/catalogue_fixture.h"
#include "testing/test_io.h"

namespace {

using namespace console;

constexpr const char* TITLE_START = "\x1b[5;13H";  // the first move of the title screen

// Restores the run-wide state a session changes.
class RunLifecycle : public ::testing::Test {
protected:
    int count(const std::string& s, const std::string& part) const {
        int n = 0;
        for (std::size_t p = s.find(part); p != std::string::npos; p = s.find(part, p + 1)) ++n;
        return n;
    }

    testing_support::TempDir dir;
};

TEST_F(RunLifecycle, StartAndShutDownBytesPerVariant) {
    struct Case {
        TerminalVariant variant;
        const char* start;     // before the title screen
        const char* shutdown;  // after the main menu's last park
    };
    const Case cases[] = {
        {VARIANT_M, "\x1b[>1h\x1b[>5h\x1b[2J", "\x1b[2J\x1b[>1l\x1b[0;37m\x1b[>5l"},
        {VARIANT_F, "\x1b[1v\x1b[2J", "\x1b[2J\x1b[0;37m\x1b[0v"},
        {VARIANT_PLAIN, "\x1b[2J", "\x1b[1;1H\x1b[2J\x1b[0;7m\x1b[40m\x1b[0;37m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        testing_support::TestIo io(c.variant);
        io.key(0, ' ').key(1, KEY_ESC);
        EXPECT_EQ(shell::run_session(nullptr, platform::DataFolder(), menus::MenuOptions{}), 0);
        const std::string out = io.output();
        const std::string start = std::string(c.start) + TITLE_START;
        const std::string shutdown = c.shutdown;
        EXPECT_EQ(out.substr(0, start.size()), start);
        ASSERT_GE(out.size(), shutdown.size());
        EXPECT_EQ(out.substr(out.size() - shutdown.size()), shutdown);
        EXPECT_EQ(io.reads_past_end(), 0);
    }
}

TEST_F(RunLifecycle, TerminalIsReleasedOnceTheScreenIsRestored) {
    static testing_support::TestIo* io;
    static testing_support::TempDir* files;
    static std::string seen;
    static int calls;
    static bool files_written;
    testing_support::TestIo backend;
    io = &backend;
    files = &dir;
    seen.clear();
    calls = 0;
    backend.key(0, ' ').key(30, KEY_ESC);
    shell::run_session([] {
        ++calls;
        seen = io->output();
        files_written = files->exists("norpelix.sei") || files->exists("norpelix.log");
    }, platform::DataFolder(), menus::MenuOptions{});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(files_written) << "the files are written after the terminal is given back";
    EXPECT_EQ(seen, backend.output()) << "nothing written after the release";
    EXPECT_TRUE(seen.ends_with("\x1b[2J\x1b[0;7m\x1b[40m\x1b[0;37m"));
    EXPECT_EQ(testing_support::sjis_to_utf8(dir.read("norpelix.log")), "92/03/25 10:20:30 練習時間  0時間 0分30秒\r\n");
}

TEST_F(RunLifecycle, TitleKeyIsDiscarded) {
    testing_support::TestIo io;
    io.key(0, '1').key(1, KEY_ESC);  // the digit closes the title; ESC leaves the main menu
    shell::run_session(nullptr, platform::DataFolder(), menus::MenuOptions{});
    const std::string out = io.output();
    EXPECT_EQ(out.find("ホームポジション"_sj), std::string::npos);  // the position menu never opened
    EXPECT_EQ(count(out, "\x1b[2J"), 3);                            // start, main menu, shut-down
    EXPECT_EQ(count(out, "\x1b[0;4;"), 0);                          // no entry marked
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);
}

// Clock texts that move on after every reading, so a later reading shows.
class MovingClockIo : public testing_support::TestIo {
public:
    void date_text(char out[9]) override {
        TestIo::date_text(out);
        date = "12/31/99";
    }
    void time_text(char out[9]) override {
        TestIo::time_text(out);
        time = "23:59:59";
    }
};

TEST_F(RunLifecycle, UsageLogCarriesTheStartAndTheLengthOfTheRun) {
    MovingClockIo io;
    io.date = "03/25/92";
    io.time = "10:20:30";
    io.key(5, ' ').key(3723, KEY_ESC);  // the menu is left 1 h 2 min 3 s after start-up
    shell::run_session(nullptr, platform::DataFolder(), menus::MenuOptions{});
    EXPECT_EQ(testing_support::sjis_to_utf8(dir.read("norpelix.log")),
              "92/03/25 10:20:30 練習時間  1時間 2分 3秒\r\n");
    // The run counts from the first clock reading to the last, in the results file too.
    const std::string file = dir.read("norpelix.sei");
    EXPECT_EQ(file.substr(0, file.find('\n') + 1), "練習時間　    1時間 2分 3秒\r\n"_sj);
}

TEST_F(RunLifecycle, FirstRunCreatesTheResultsFileAndTheNextRunLoadsIt) {
    {
        testing_support::TestIo io;
        io.key(0, ' ').key(90, KEY_ESC);
        EXPECT_FALSE(dir.exists("norpelix.sei"));
        EXPECT_EQ(shell::run_session(nullptr, platform::DataFolder(), menus::MenuOptions{}), 0);
        const std::string file = dir.read("norpelix.sei");
        EXPECT_EQ(file.size(), testing_support::RESULTS_FILE_SIZE);
        EXPECT_EQ(file.substr(0, file.find('\n') + 1), "練習時間　    0時間 1分30秒\r\n"_sj);
    }
    {
        testing_support::TestIo io;
        io.key(0, ' ').key(10, KEY_ESC);
        EXPECT_EQ(shell::run_session(nullptr, platform::DataFolder(), menus::MenuOptions{}), 0);
        // Earlier runs (90 s, as loaded) plus this one.
        const std::string file = dir.read("norpelix.sei");
        EXPECT_EQ(file.substr(0, file.find('\n') + 1), "練習時間　    0時間 1分40秒\r\n"_sj);
    }
}

TEST_F(RunLifecycle, UnwritableResultsFileGivesStatus255) {
    // A directory in the file's place can be neither read as it nor replaced.
    ASSERT_TRUE(std::filesystem::create_directory("norpelix.sei"));
    testing_support::TestIo io;
    io.key(0, ' ').key(1, KEY_ESC);
    EXPECT_EQ(shell::run_session(nullptr, platform::DataFolder(), menus::MenuOptions{}), 255);
    EXPECT_TRUE(dir.exists("norpelix.log"));  // the usage log is still written
}

TEST_F(RunLifecycle, RandomGeneratorIsSeededFromTheStartAndStirred) {
    testing_support::TestIo io;
    io.key(0, ' ').key(1, KEY_ESC);
    shell::run_session(nullptr, platform::DataFolder(), menus::MenuOptions{});
    const int after_run = platform::next_random();
    platform::seed_random(testing_support::TestIo::START & 0x7FFF);
    for (int i = 0; i < 100; ++i) platform::next_random();
    EXPECT_EQ(platform::next_random(), after_run);
}

}  // namespace
