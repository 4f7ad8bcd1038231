// Two trainers in one directory, in two terminals: each sets a best on an item
// of its own and quits, in either order; the results file keeps both bests
// with their dates and both runs' practice times, and the history both drills.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/flow_support.h"
#include "records/results_store.h"

namespace flows {
namespace {

class SharedFolder : public Flow, public ::testing::WithParamInterface<bool> {
protected:
    // Opens the trainer's menu and types one drill of the menu entry `entry`
    // of the main menu's entry `menu`; the drill's seconds.
    int one_best(const char* menu, const char* entry) {
        open_main_menu();
        s->send(menu);
        EXPECT_TRUE(wait_until([&] { return shows_at(23, 30, MENU_PROMPT) && !text_from(4, 21).empty(); }))
            << screen();
        s->send(entry);
        EXPECT_TRUE(wait_timed_drill()) << screen();
        return type_timed_text(shown_text(), 1);
    }
    // Back to the main menu and out of the program; its exit status.
    int quit() {
        s->send("\x1b");
        EXPECT_TRUE(wait_until([&] { return shows_at(23, 30, MENU_PROMPT); })) << screen();
        EXPECT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
        s->send("\x1b");
        return s->wait_exit(WAIT_MS);
    }
};

TEST_P(SharedFolder, BothBestsAndBothTimesAreKept) {
    const bool first_quits_first = GetParam();
    constexpr int EARLIER = 3600;  // an hour of earlier runs
    dir.write("norpelix.sei", results_file(EARLIER, 0, std::vector<Slot>(17)));

    start();  // the first terminal: random letters, home row (slot 0)
    const int first_seconds = one_best("2", "1");
    std::unique_ptr<testing_support::PtySession> first = std::move(s);

    start();  // the second: basic English words (slot 8)
    const int second_seconds = one_best("3", "1");
    std::unique_ptr<testing_support::PtySession> second = std::move(s);

    s = std::move(first_quits_first ? first : second);
    EXPECT_EQ(quit(), 0);
    s = std::move(first_quits_first ? second : first);
    EXPECT_EQ(quit(), 0);

    records::ResultsStore file;
    const std::string bytes = dir.read("norpelix.sei");
    ASSERT_TRUE(records::is_results_layout(bytes));
    records::load_results_from(file, bytes);
    EXPECT_GT(file.items[0].best_speed, 0.0) << "the first run's best";
    EXPECT_NE(std::string(file.items[0].best_date), "        ");
    EXPECT_EQ(file.items[0].total_seconds, first_seconds);
    EXPECT_GT(file.items[8].best_speed, 0.0) << "the second run's best";
    EXPECT_NE(std::string(file.items[8].best_date), "        ");
    EXPECT_EQ(file.items[8].total_seconds, second_seconds);
    // Both runs' lengths on line 1, each once: at least their drills, at most
    // the time since the first started.
    const int ran = static_cast<int>(std::time(nullptr) - started_at);
    EXPECT_GE(file.previous_total_seconds, EARLIER + first_seconds + second_seconds);
    EXPECT_LE(file.previous_total_seconds, EARLIER + 2 * (ran + 60) + 2);
    EXPECT_EQ(crlf_lines(dir.read("norpelix.log")).size(), 2u);
    EXPECT_EQ(crlf_lines(dir.read("norpelix.spd")).size(), 2u);
    const std::string history = dir.read("norpelix.his");
    EXPECT_EQ(std::count(history.begin(), history.end(), '\n'), 3) << "the header and both drills:\n" << history;
    EXPECT_FALSE(dir.exists(".norpelix.sei.lock")) << "the lock file is gone once nobody saves";
}

INSTANTIATE_TEST_SUITE_P(Orders, SharedFolder, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             return std::string(row.param ? "FirstQuitsFirst" : "SecondQuitsFirst");
                         });

}  // namespace
}  // namespace flows
