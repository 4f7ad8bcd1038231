// Another run holds the results file's lock (stopped, or on a slow disk): a
// drill's new best is told at once under the drill as not saved, and nothing
// is lost, the exit's save writing it once the other run has let go; the
// save at exit says on standard error that it waits while it waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/flow_support.h"
#include "platform/file_lock.h"
#include "records/results_store.h"

namespace flows {
namespace {

constexpr const char* NOT_SAVED = "結果を保存できません：ほかの実行が使用中です";
constexpr const char* WAITING = "norpelix: waiting for another run to save the results...";

class LockHeldByAnotherRun : public Flow {
protected:
    // The other run: the lock the program takes around its saves.
    void hold_lock() { ASSERT_EQ(other.acquire(dir.path() + "/norpelix.sei"), 0); }
    // The results file as the program would load it.
    records::ResultsStore saved() const {
        records::ResultsStore file;
        const std::string bytes = dir.read("norpelix.sei");
        EXPECT_TRUE(records::is_results_layout(bytes));
        records::load_results_from(file, bytes);
        return file;
    }

    platform::FileLock other;
};

TEST_F(LockHeldByAnotherRun, ADrillsBestIsToldAtOnceAndSavedAtExit) {
    constexpr int EARLIER = 3600;
    const std::string old = results_file(EARLIER, 0, std::vector<Slot>(SLOT_COUNT));
    dir.write("norpelix.sei", old);
    hold_lock();
    start();
    open_main_menu();
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const int seconds = type_timed_text(shown_text(), 1);
    ASSERT_GT(seconds, 0);
    EXPECT_TRUE(wait_until([&] { return shows_at(22, 21, NOT_SAVED); })) << "the notice under the drill" << screen();
    EXPECT_EQ(fg(22, 21), RED);
    EXPECT_EQ(dir.read("norpelix.sei"), old) << "the old file, whole, while the other run holds it";

    other.release();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    EXPECT_EQ(exit_status, 0) << "the save at exit wrote what the drill's could not";
    const records::ResultsStore file = saved();
    EXPECT_GT(file.items[0].best_speed, 0.0) << "the drill's best";
    EXPECT_NE(std::string(file.items[0].best_date), "        ");
    EXPECT_EQ(file.items[0].total_seconds, seconds);
    EXPECT_GE(file.previous_total_seconds, EARLIER + seconds);
    EXPECT_EQ(s->output().find(WAITING), std::string::npos) << "nobody held the lock at exit";
    EXPECT_FALSE(dir.exists(".norpelix.sei.lock"));
}

TEST_F(LockHeldByAnotherRun, TheSaveAtExitSaysItWaitsThenSaves) {
    constexpr int EARLIER = 3600;
    dir.write("norpelix.sei", results_file(EARLIER, 25, std::vector<Slot>(SLOT_COUNT)));
    hold_lock();
    start();
    open_main_menu();
    s->send("\x1b");
    EXPECT_TRUE(wait_until([&] { return s->output().find(WAITING) != std::string::npos; }))
        << "said while the other run holds the lock:\n"
        << s->output().substr(s->output().size() > 400 ? s->output().size() - 400 : 0);
    other.release();
    EXPECT_EQ(s->wait_exit(WAIT_MS), 0) << "saved once the other run let go";
    EXPECT_EQ(s->output().find("could not write"), std::string::npos);
    const records::ResultsStore file = saved();
    EXPECT_GE(file.previous_total_seconds, EARLIER);
    EXPECT_EQ(file.position_total_seconds, 25);
    EXPECT_FALSE(dir.exists(".norpelix.sei.lock"));
}

}  // namespace
}  // namespace flows
