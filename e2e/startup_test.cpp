// A first run as a user meets it: the title screen, every menu and sub-menu
// with the mark of the last choice, the results screen, and the way out with
// its files and the terminal given back.
#include <gtest/gtest.h>

#include "e2e/flow_support.h"

namespace flows {
namespace {

using StartUp = Flow;

TEST_F(StartUp, TitleMenusResultsAndExit) {
    start();
    ASSERT_TRUE(wait_at(24, 40, "キーをどれか押すとメニューを表示します")) << screen();
    ASSERT_TRUE(wait_until([&] { return s->cell(19, 65).text == "●"; })) << screen();
    expect_title_screen();
    EXPECT_TRUE(s->alternate_screen());
    EXPECT_FALSE(s->cursor_visible());  // hidden while the program waits for a key, parked top left
    EXPECT_EQ(s->cursor_row(), 1);
    EXPECT_EQ(s->cursor_col(), 1);

    // A digit closes the title screen and chooses nothing.
    s->send("1");
    ASSERT_TRUE(wait_menu(MAIN_MENU, 6)) << screen();
    expect_menu(MAIN_MENU, 6, 0);
    EXPECT_EQ(s->row_text(24), "");

    // Keys a menu does not take change nothing: 0, 9, Return, letters, space.
    s->send("09\rax ");
    s->send("1");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    expect_menu(KEY_SET_MENU, 9, 0);
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(4, 17); })) << screen();
    expect_menu(MAIN_MENU, 6, 1);

    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    expect_menu(KEY_SET_MENU, 9, 0);  // a sub-menu entered again starts unmarked
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(6, 17); })) << screen();
    expect_menu(MAIN_MENU, 6, 2);

    s->send("3");
    ASSERT_TRUE(wait_menu(WORD_MENU, 8)) << screen();
    expect_menu(WORD_MENU, 8, 0);
    s->send("8");  // its last entry leaves, like ESC
    ASSERT_TRUE(wait_until([&] { return wait_menu(MAIN_MENU, 6) && underlined(8, 17); })) << screen();
    expect_menu(MAIN_MENU, 6, 3);

    s->send("4");
    ASSERT_TRUE(wait_menu(ROMAJI_MENU, 3)) << screen();
    expect_menu(ROMAJI_MENU, 3, 0);
    s->send("4567893");  // only 1-3 count here; 3 leaves
    ASSERT_TRUE(wait_until([&] { return wait_menu(MAIN_MENU, 6) && underlined(10, 17); })) << screen();
    expect_menu(MAIN_MENU, 6, 4);

    // The results screen of a first run.
    s->send("5");
    ASSERT_TRUE(wait_at(24, 2, "ローマ字単語練習")) << screen();
    ASSERT_TRUE(wait_until([&] { return shows_at(24, 56, "    0時間 0分 0秒"); })) << screen();
    EXPECT_TRUE(shows_at(1, 1, "前回までの練習時間　    0時間 0分 0秒")) << screen();
    EXPECT_EQ(fg(1, 1), WHITE);
    EXPECT_TRUE(shows_at(1, 45, "ESCキーを押すとメニューに戻ります"));
    EXPECT_EQ(fg(1, 45), CYAN);
    EXPECT_TRUE(shows_at(2, 1, "今回の練習時間　　　    0時間 0分"));
    EXPECT_EQ(fg(2, 1), WHITE);
    const double run_seconds = number_after(2, 34, "");
    EXPECT_GE(run_seconds, 0);
    EXPECT_TRUE(shows_at(2, 36, "秒")) << screen();
    EXPECT_TRUE(shows_at(4, 2, "練習項目           タイプ速度　文字／分       達成日       累積練習時間"));
    EXPECT_EQ(fg(4, 2), CYAN);
    EXPECT_TRUE(shows_at(5, 2, "ポジション練習"));
    EXPECT_TRUE(shows_at(5, 16, std::string(40, ' '))) << "no speed, no date" << screen();
    EXPECT_TRUE(shows_at(5, 56, "    0時間 0分 0秒"));
    for (int i = 0; i < SLOTS; ++i) {
        const int row = RESULT_ROWS[i];
        SCOPED_TRACE(RESULT_LABELS[i]);
        EXPECT_TRUE(shows_at(row, 2, RESULT_LABELS[i])) << screen();
        EXPECT_EQ(fg(row, 2), WHITE);
        EXPECT_TRUE(shows_at(row, 36, "  0.0")) << screen();
        EXPECT_TRUE(shows_at(row, 41, "             ")) << "a blank date, columns 46-53";
        EXPECT_TRUE(shows_at(row, 56, "    0時間 0分 0秒")) << screen();
        EXPECT_EQ(fg(row, 40), WHITE);
    }
    for (int row : {3, 6, 15}) EXPECT_EQ(s->row_text(row), "") << "row " << row;
    s->send("\r 1");  // only ESC leaves the results screen
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(12, 17); })) << screen();
    expect_menu(MAIN_MENU, 6, 5);

    exit_program();
    const int run_length = expect_clean_exit();
    EXPECT_EQ(dir.read("norpelix.sei").size(), RESULTS_FILE_SIZE);
    expect_results(run_length, 0, std::vector<Slot>(SLOT_COUNT));
    EXPECT_FALSE(dir.exists("norpelix.spd"));  // no drill, no record
}

// "終了", the main menu's last entry, ends the run like ESC.
TEST_F(StartUp, LastEntryOfTheMainMenuEndsTheRun) {
    start();
    open_main_menu();
    s->send("6");
    exit_status = s->wait_exit(WAIT_MS);
    finished_at = std::time(nullptr);
    const int run_length = expect_clean_exit();
    expect_results(run_length, 0, std::vector<Slot>(SLOT_COUNT));
}

}  // namespace
}  // namespace flows
