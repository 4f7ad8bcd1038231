// The results screen: every row and column, and ESC as the only way out.
#include <gtest/gtest.h>

#include <cstring>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "records/results_screen.h"
#include "testing/test_io.h"

namespace {

using testing_support::TestIo;

std::string sj(std::string_view utf8) { return testing_support::utf8_to_sjis(utf8); }

// The screen the bytes draw, byte by byte: a Shift-JIS character takes its two
// bytes in two columns, cursor moves and colours are followed, the rest of the
// control sequences are skipped.
class ByteScreen {
public:
    explicit ByteScreen(std::string_view bytes) {
        clear();
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\x1b') {
                put(bytes[i]);
                continue;
            }
            if (i + 1 >= bytes.size() || bytes[i + 1] != '[') continue;
            std::size_t j = i + 2;
            std::vector<int> params(1, 0);
            while (j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';' ||
                                        bytes[j] == '>')) {
                if (bytes[j] == ';') params.push_back(0);
                else if (bytes[j] != '>') params.back() = params.back() * 10 + (bytes[j] - '0');
                ++j;
            }
            if (j >= bytes.size()) break;
            const char final = bytes[j];
            if (final == 'H') {
                row_ = params[0] - 1;
                col_ = params.size() > 1 ? params[1] - 1 : 0;
            } else if (final == 'J') {
                clear();
            } else if (final == 'm') {
                for (int p : params)
                    if (p >= 30 && p <= 37) color_ = p - 30;
            }
            i = j;
        }
    }
    // The bytes in `n` columns from (row, col), 1-based.
    std::string text(int row, int col, int n) const { return grid_[row - 1].substr(col - 1, n); }
    // Whether every column of the range has this colour.
    bool colored(int row, int col, int n, int color) const {
        for (int c = col - 1; c < col - 1 + n; ++c)
            if (colors_[row - 1][c] != color) return false;
        return true;
    }

private:
    void clear() {
        for (auto& r : grid_) r.assign(80, ' ');
        for (auto& r : colors_) r.assign(80, -1);
    }
    void put(char b) {
        if (row_ < 0 || row_ >= 25 || col_ < 0 || col_ >= 80) return;
        grid_[row_][col_] = b;
        colors_[row_][col_] = color_;
        if (++col_ == 80) {
            col_ = 0;
            ++row_;
        }
    }
    std::string grid_[25];
    std::vector<int> colors_[25];
    int row_ = 0, col_ = 0, color_ = -1;
};

std::string duration(int h, int m, int s) {
    char b[64];
    std::snprintf(b, sizeof b, "%5d%s%2d%s%2d%s", h, sj("時間").c_str(), m, sj("分").c_str(), s, sj("秒").c_str());
    return b;
}

class ResultsScreen : public ::testing::Test {
protected:
    ResultsScreen() {
        records::reset_results_store();
        records::previous_total_seconds = 3723;
        records::run_start = TestIo::START - 65;
        records::position_total_seconds = 600;
        records::random_records[0] = {123.4, "92/03/25", 3723};
        std::memcpy(records::random_records[1].best_date, "ab\x1b[2Jxy", 9);  // never reaches the screen
        records::random_records[1].best_speed = 5.0;
        records::random_records[5] = {87.5, "05/01/02", 59};
        records::romaji_records[1].total_seconds = 125;  // practised, never a best
    }
    ~ResultsScreen() override {
        records::reset_results_store();
        console::terminal_variant = saved_variant;
    }
    TestIo io;
    console::TerminalVariant saved_variant = console::terminal_variant;
};

TEST_F(ResultsScreen, ShowsEveryItemInItsColumns) {
    io.key(0, 'x').key(1, console::KEY_RETURN).key(2, 'q').key(3, console::KEY_ESC);
    records::show_results_screen();
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);
    EXPECT_EQ(records::run_end, TestIo::START);  // drawn before the wait

    const ByteScreen s(io.output());
    EXPECT_EQ(s.text(1, 1, 37), sj("前回までの練習時間　") + duration(1, 2, 3));
    EXPECT_TRUE(s.colored(1, 1, 37, console::COLOR_WHITE));
    EXPECT_EQ(s.text(1, 45, 33), sj("ESCキーを押すとメニューに戻ります"));
    EXPECT_TRUE(s.colored(1, 45, 33, console::COLOR_CYAN));
    EXPECT_EQ(s.text(2, 1, 37), sj("今回の練習時間　　　") + duration(0, 1, 5));
    EXPECT_TRUE(s.colored(2, 1, 37, console::COLOR_WHITE));

    EXPECT_EQ(s.text(4, 2, 8), sj("練習項目"));
    EXPECT_EQ(s.text(4, 33, 8), sj("文字／分"));
    EXPECT_EQ(s.text(4, 48, 6), sj("達成日"));
    EXPECT_EQ(s.text(4, 61, 12), sj("累積練習時間"));
    EXPECT_TRUE(s.colored(4, 2, 71, console::COLOR_CYAN));

    struct Row {
        int row;
        const char* label;
        std::string speed, date, time;
    };
    const std::string blank5(5, ' '), blank8(8, ' ');
    const Row rows[] = {
        {5, "ポジション練習", blank5, blank8, duration(0, 10, 0)},
        {7, "ホームポジション", "123.4", "92/03/25", duration(1, 2, 3)},
        {8, "上一段", "  5.0", blank8, duration(0, 0, 0)},
        {12, "ホームポジション＋上一段＋下一段", " 87.5", "05/01/02", duration(0, 0, 59)},
        {14, "全段", "  0.0", blank8, duration(0, 0, 0)},
        {16, "基本英単語練習", "  0.0", blank8, duration(0, 0, 0)},
        {22, "８０８６アセンブラ練習", "  0.0", blank8, duration(0, 0, 0)},
        {23, "ローマ字ランダム練習", "  0.0", blank8, duration(0, 0, 0)},
        {24, "ローマ字単語練習", "  0.0", blank8, duration(0, 2, 5)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        const std::string label = sj(r.label);
        EXPECT_EQ(s.text(r.row, 2, 34), label + std::string(34 - label.size(), ' '));
        EXPECT_EQ(s.text(r.row, 36, 5), r.speed);
        EXPECT_EQ(s.text(r.row, 41, 5), blank5);
        EXPECT_EQ(s.text(r.row, 46, 8), r.date);
        EXPECT_EQ(s.text(r.row, 54, 2), "  ");
        EXPECT_EQ(s.text(r.row, 56, 17), r.time);
        EXPECT_TRUE(s.colored(r.row, 2, label.size(), console::COLOR_WHITE));
        EXPECT_TRUE(s.colored(r.row, 36, 5, console::COLOR_WHITE));
        EXPECT_TRUE(s.colored(r.row, 46, 8, console::COLOR_WHITE));
        EXPECT_TRUE(s.colored(r.row, 56, 17, console::COLOR_WHITE));
    }
    for (int row : {3, 6, 15, 25}) EXPECT_EQ(s.text(row, 1, 80), std::string(80, ' ')) << row;
    EXPECT_EQ(io.output().find("ab\x1b[2Jxy"), std::string::npos);
}

TEST_F(ResultsScreen, IsDrawnOnceAndCountsThisRunFromStartUp) {
    console::terminal_variant = console::VARIANT_PLAIN;
    io.key(90, 'x').key(90, console::KEY_ESC);
    records::show_results_screen();
    const std::string first = io.take_output();
    EXPECT_EQ(ByteScreen(first).text(2, 21, 17), duration(0, 1, 5));
    EXPECT_EQ(first.rfind("\x1b[2J"), 0u);  // one clear, at the start: nothing redrawn while waiting
    EXPECT_EQ(first.substr(first.size() - 6), "\x1b[1;1H");  // the cursor parked last

    io.key(95, console::KEY_ESC);
    records::show_results_screen();
    EXPECT_EQ(ByteScreen(io.take_output()).text(2, 21, 17), duration(0, 2, 35));
    EXPECT_EQ(records::previous_total_seconds, 3723);  // nothing but run_end changes
    EXPECT_EQ(records::run_end, TestIo::START + 90);
}

}  // namespace
