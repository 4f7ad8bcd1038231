// The results screen: every row and column, and ESC as the only way out.
#include <gtest/gtest.h>

#include <cstring>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "records/results_screen.h"
#include "records/results_texts.h"
#include "testing/screen.h"
#include "testing/test_io.h"

namespace {

using testing_support::Screen;
using testing_support::TestIo;
using namespace console;

// "%5d時間%2d分%2d秒" as the user reads it.
std::string duration(int h, int m, int s) {
    char b[64];
    // The field widths pad with blanks, so duration(1, 2, 3) gives "    1時間 2分 3秒", which takes 17
    // columns on the screen.
    std::snprintf(b, sizeof b, "%5d時間%2d分%2d秒", h, m, s);
    return b;
}

// Google Test builds a new fixture for each test, so every test starts from the constructor's
// values and may change the store freely.
class ResultsScreen : public ::testing::Test {
protected:
    ResultsScreen() {
        store.previous_total_seconds = 3723;
        // With the clock at START this run has lasted 65 seconds, shown as 0時間 1分 5秒.
        store.run_start = TestIo::START - 65;
        store.position_total_seconds = 600;
        record(21) = {123.4, "92/03/25", 3723};
        // Eight bytes and the terminator fill the date field. The first letter already fails
        // is_stored_date, so the row gets a blank date while its speed is still drawn.
        std::memcpy(record(22).best_date, "ab\x1b[2Jxy", 9);  // never reaches the screen
        record(22).best_speed = 5.0;
        record(26) = {87.5, "05/01/02", 59};
        record(42).total_seconds = 125;  // practised, never a best
    }
    // Both lookups are dereferenced unchecked, so `id` must be in the catalogue and have a record.
    // The reference lets a test edit the store in place.
    records::ItemRecord& record(std::int16_t id) { return *store.record_of(*catalogue::find_item(id)); }

    records::ResultsStore store;
    TestIo io;
};

TEST_F(ResultsScreen, ShowsEveryItemInItsColumns) {
    // The three keys before ESC must be read and ignored by the waiting loop.
    io.key(0, 'x').key(1, KEY_RETURN).key(2, 'q').key(3, KEY_ESC);
    records::show_results_screen(store);
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);
    EXPECT_EQ(store.run_end, TestIo::START);  // drawn before the wait

    const Screen s = Screen::from_program_output(io.output());
    EXPECT_TRUE(s.shows(1, 1, "前回までの練習時間　" + duration(1, 2, 3), COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(s.shows(1, 45, "ESCキーを押すとメニューに戻ります", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(s.shows(2, 1, "今回の練習時間　　　" + duration(0, 1, 5), COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(s.shows(4, 2, "練習項目           タイプ速度　文字／分       達成日       累積練習時間", COLOR_CYAN,
                        COLOR_BLACK));
    EXPECT_EQ(s.text_at(4, 33, 8), "文字／分");
    EXPECT_EQ(s.text_at(4, 48, 6), "達成日");
    EXPECT_EQ(s.text_at(4, 61, 12), "累積練習時間");

    // Each item on the row the catalogue gives it.
    const auto row_of = [](std::int16_t id) { return static_cast<int>(catalogue::find_item(id)->results_row); };
    struct Row {
        int row;
        std::string label, speed, date, time;
    };
    const std::string blank5(5, ' '), blank8(8, ' ');
    // Position practice is drawn without a record, so its speed is blank. An untouched item still
    // has a record and shows "  0.0" with no date.
    const Row rows[] = {
        {5, "ポジション練習", blank5, blank8, duration(0, 10, 0)},
        {row_of(21), "ホームポジション", "123.4", "92/03/25", duration(1, 2, 3)},
        {row_of(22), "上一段", "  5.0", blank8, duration(0, 0, 0)},
        {row_of(26), "ホームポジション＋上一段＋下一段", " 87.5", "05/01/02", duration(0, 0, 59)},
        {row_of(28), "全段", "  0.0", blank8, duration(0, 0, 0)},
        {row_of(31), "基本英単語練習", "  0.0", blank8, duration(0, 0, 0)},
        {row_of(37), "８０８６アセンブラ練習", "  0.0", blank8, duration(0, 0, 0)},
        {row_of(41), "ローマ字ランダム練習", "  0.0", blank8, duration(0, 0, 0)},
        {row_of(42), "ローマ字単語練習", "  0.0", blank8, duration(0, 2, 5)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_TRUE(s.shows(r.row, 2, r.label, COLOR_WHITE, COLOR_BLACK));
        // The whole row is compared, so stray text in a gap fails too: 1 + 34 + 5 + 5 + 8 + 2 + 17
        // + 8 = 80 columns. The label is measured in Shift-JIS bytes, which match its columns as
        // UTF-8 bytes would not, and must not exceed 34 or the unsigned subtraction wraps.
        EXPECT_EQ(s.text_at(r.row, 1, 80), " " + r.label + std::string(34 - testing_support::utf8_to_sjis(r.label).size(), ' ') +
                                              r.speed + blank5 + r.date + "  " + r.time + std::string(8, ' '));
        EXPECT_TRUE(s.shows(r.row, 36, r.speed, COLOR_WHITE, COLOR_BLACK));
        EXPECT_TRUE(s.shows(r.row, 46, r.date, COLOR_WHITE, COLOR_BLACK));
        EXPECT_TRUE(s.shows(r.row, 56, r.time, COLOR_WHITE, COLOR_BLACK));
    }
    // Blank: under the top lines, under position practice, the menus' gaps, and below the last row.
    for (int row : {3, 6, row_of(31) - 1, catalogue::RESULTS_LAST_ROW + 1}) EXPECT_EQ(s.row_text(row), "") << row;
    EXPECT_EQ(io.output().find("ab\x1b[2Jxy"), std::string::npos);
}

TEST_F(ResultsScreen, TopLinesAreDrawnInTheirOrder) {
    io.key(0, KEY_ESC);
    records::show_results_screen(store);
    // Each text: its place, then its colour, then the text; the header in cyan.
    const std::string top = std::string("\x1b[2J\x1b[0;37m\x1b[1;1H") + "前回までの練習時間　    1時間 2分 3秒"_sj +
                            "\x1b[1;45H\x1b[0;36m" + "ESCキーを押すとメニューに戻ります"_sj + "\x1b[2;1H\x1b[0;37m" +
                            "今回の練習時間　　　    0時間 1分 5秒"_sj + "\x1b[0;36m\x1b[4;2H" +
                            records::results_header[0].label + "\x1b[0;37m\x1b[5;2H";
    // Raw bytes are compared because the finished picture cannot show the order of drawing. The
    // prefix ends at the cursor move to row 5, before any item text.
    EXPECT_EQ(io.output().substr(0, top.size()), top);
}

TEST_F(ResultsScreen, IsDrawnOnceAndCountsThisRunFromStartUp) {
    // The first argument is a time counted from START, not a delay after the previous key: both
    // keys come at second 90, and the clock stands there for the second drawing.
    io.key(90, 'x').key(90, KEY_ESC);
    records::show_results_screen(store);
    const std::string first = io.take_output();
    // The label's ten double-width characters fill columns 1 to 20, so the duration begins at 21.
    EXPECT_EQ(Screen::from_program_output(first).text_at(2, 21, 17), duration(0, 1, 5));
    EXPECT_EQ(first.rfind("\x1b[2J"), 0u);  // one clear, at the start: nothing redrawn while waiting
    EXPECT_EQ(first.substr(first.size() - 6), "\x1b[1;1H");  // the cursor parked last

    io.key(95, KEY_ESC);
    records::show_results_screen(store);
    // The second drawing takes the clock again: 65 + 90 = 155 seconds, or 2 minutes 35.
    EXPECT_EQ(Screen::from_program_output(io.take_output()).text_at(2, 21, 17), duration(0, 2, 35));
    EXPECT_EQ(store.previous_total_seconds, 3723);  // nothing but run_end changes
    // ESC came at second 95, but run_end keeps the time of drawing.
    EXPECT_EQ(store.run_end, TestIo::START + 90);
}

}  // namespace
