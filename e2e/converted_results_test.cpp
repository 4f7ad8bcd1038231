// A results file an editor converted to UTF-8: the results screen shows no
// best and no time the file did not hold (none of the values a reader would
// take out of place), the file is kept aside whole, and the new file holds
// this run alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/flow_support.h"
#include "records/results_store.h"

namespace flows {
namespace {

using ConvertedResults = Flow;

// The results screen's row of a never-practised item, as the user reads it.
std::string empty_item_row(int slot) {
    const std::size_t label_cols = sj(RESULT_LABELS[slot]).size();  // two bytes, two columns
    return " " + RESULT_LABELS[slot] + std::string(34 - label_cols, ' ') + "  0.0" + std::string(5 + 8 + 2, ' ') +
           "    0時間 0分 0秒";
}

TEST_F(ConvertedResults, ShowNoValueTheFileDidNotHold) {
    // 20 s of position practice, a best of 1785.0 with its date and time, and
    // bests on the other items, converted to UTF-8.
    std::vector<Slot> slots(SLOT_COUNT);
    slots[0] = {1785.0, "26/11/03", 95};
    for (int n = 1; n < SLOTS; ++n) slots[static_cast<std::size_t>(n)] = {100.0 + n, "26/11/04", 60 * n};
    const std::string converted = testing_support::sjis_to_utf8(results_file(7200, 20, slots));
    dir.write("norpelix.sei", converted);

    start();
    open_main_menu();
    s->send("5");
    ASSERT_TRUE(wait_until([&] { return s->row_text(4).find("累積練習時間") != std::string::npos; })) << screen();
    s->settle(200, WAIT_MS);
    EXPECT_TRUE(shows_at(1, 1, "前回までの練習時間　    0時間 0分 0秒")) << screen();
    EXPECT_TRUE(shows_at(5, 56, "    0時間 0分 0秒")) << "not 20 s read as hours" << screen();
    for (int n = 0; n < SLOTS; ++n) EXPECT_EQ(s->row_text(RESULT_ROWS[n]), empty_item_row(n)) << screen();

    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    EXPECT_EQ(exit_status, 0);
    const std::string now = dir.read("norpelix.sei");
    ASSERT_TRUE(records::is_results_layout(now));
    EXPECT_EQ(now.substr(29), results_file(0, 0, {}).substr(29)) << "only this run, which practised nothing";
    std::string kept;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("norpelix.sei.broken-", 0) == 0) kept = e.path().filename().string();
    ASSERT_FALSE(kept.empty()) << "the converted file is kept aside";
    EXPECT_EQ(dir.read(kept), converted);
    EXPECT_NE(s->output().find("norpelix: kept the unreadable results file as "), std::string::npos);
    EXPECT_NE(s->output().find(kept), std::string::npos) << "the name it is kept under is told";
}

}  // namespace
}  // namespace flows
