// The program itself in a pseudo-terminal: the size it needs per variant, and
// one whole run from the title to the files it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/catalogue_fixture.h"
#include "testing/pty_session.h"
#include "testing/test_io.h"

namespace {

using testing_support::PtySession;

// Builds the options both tests start the program with: the binary under test, a fresh folder for
// its files, the window height under test, and a UTF-8 locale fixed for the Japanese text looked
// for on the screen.
PtySession::Options program_in(const testing_support::TempDir& dir, std::vector<std::string> args, int rows) {
    PtySession::Options o;
    o.program = NORPELIX_BINARY;
    o.args = std::move(args);
    o.dir = dir.path();
    o.rows = rows;
    o.env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    return o;
}

TEST(Program, TooSmallTerminalEndsWithStatusOneAndNoFile) {
    struct Case {
        std::vector<std::string> args;
        int rows;
    };
    // Each height is one row short: 23 where the plain variant runs in 24, and 24 where -m runs in
    // 25, as the next test shows.
    for (const Case& c : {Case{{}, 23}, Case{{"-f"}, 23}, Case{{"-m"}, 24}}) {
        SCOPED_TRACE(c.rows);
        testing_support::TempDir dir;
        PtySession s(program_in(dir, c.args, c.rows));
        // The refusal comes before the session starts, so the status is 1 and neither the results
        // file nor the usage log is created.
        EXPECT_EQ(s.wait_exit(5000), 1);
        EXPECT_FALSE(s.alternate_screen());
        EXPECT_FALSE(dir.exists("norpelix.sei"));
        EXPECT_FALSE(dir.exists("norpelix.log"));
    }
}

TEST(Program, WholeRunLeavesTheResultsFileAndTheUsageLog) {
    struct Case {
        std::vector<std::string> args;
        int rows;  // the least the variant needs
    };
    for (const Case& c : {Case{{}, 24}, Case{{"-m"}, 25}}) {
        SCOPED_TRACE(c.rows);
        testing_support::TempDir dir;
        PtySession s(program_in(dir, c.args, c.rows));
        ASSERT_TRUE(s.wait_for_text("キーをどれか押すとメニューを表示します", 5000)) << s.screen_text();
        EXPECT_TRUE(s.alternate_screen());
        s.send("1");  // closes the title; chooses nothing
        ASSERT_TRUE(s.wait_for_text("番号キーを押して下さい", 5000)) << s.screen_text();
        // Waits for the output to go quiet, so that the row checked next belongs to a finished
        // screen and not to one still being drawn.
        s.settle(200, 2000);
        EXPECT_EQ(s.row_text(4), "                １  ポジション練習") << "the main menu, not the position menu";
        // Escape at the main menu ends the run normally; the files are read only after the exit,
        // when they are complete.
        s.send("\x1b");
        EXPECT_EQ(s.wait_exit(5000), 0);
        EXPECT_FALSE(s.alternate_screen());
        EXPECT_TRUE(s.cursor_visible());
        EXPECT_EQ(dir.read("norpelix.sei").size(), testing_support::RESULTS_FILE_SIZE);
        EXPECT_EQ(dir.read("norpelix.log").size(), 43u) << "one usage line of 41 bytes and CR LF";
    }
}

}  // namespace
