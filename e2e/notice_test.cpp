// The terminal made too small while the program runs: the request for a
// larger one in Japanese, as every other text of the screen, centred in the
// columns the terminal has; the screen back when it is large enough again.
#include <gtest/gtest.h>

#include <string>

#include "e2e/flow_support.h"

namespace flows {
namespace {

using Notice = Flow;

// The notice's lines: where each starts and how many columns it takes.
struct Line {
    int row = 0, first = 0, columns = 0;
    std::string text;
};

std::vector<Line> notice_lines(const PtySession& s, int rows, int cols) {
    std::vector<Line> lines;
    for (int r = 1; r <= rows; ++r) {
        Line line;
        line.row = r;
        for (int c = 1; c <= cols; ++c) {
            const PtySession::Cell cell = s.terminal_cell(r, c);
            if (cell.continuation || cell.text.empty() || (cell.text == " " && line.first == 0)) continue;
            if (line.first == 0) line.first = c;
            line.columns = c + cell.width - line.first;
        }
        line.text = s.terminal_row_text(r);
        line.text.erase(0, line.text.find_first_not_of(' '));
        if (line.first != 0) lines.push_back(line);
    }
    return lines;
}

TEST_F(Notice, InJapaneseAndCentredAt60x20And79x24) {
    start({}, 24, 80);
    open_main_menu();
    s->settle(100, WAIT_MS);
    struct Size {
        int rows, cols;
        const char* now;
    };
    for (const Size& size : {Size{20, 60, "（いまは 60 x 20）"}, Size{24, 79, "（いまは 79 x 24）"}}) {
        SCOPED_TRACE(testing::Message() << size.cols << "x" << size.rows);
        s->resize(size.rows, size.cols);
        ASSERT_TRUE(wait_until([&] { return s->screen_text().find(size.now) != std::string::npos; })) << screen();
        s->settle(100, WAIT_MS);
        const std::vector<Line> lines = notice_lines(*s, size.rows, size.cols);
        ASSERT_EQ(lines.size(), 2u) << screen();
        EXPECT_EQ(lines[0].text, "端末を 80 x 24 以上に広げてください");
        EXPECT_EQ(lines[1].text, size.now);
        EXPECT_EQ(lines[1].row, lines[0].row + 1);
        const int above = lines[0].row - 1, below = size.rows - lines[1].row;
        EXPECT_LE(std::abs(above - below), 1) << "centred in height";
        for (const Line& line : lines) {
            const int left = line.first - 1, right = size.cols - (line.first + line.columns - 1);
            EXPECT_LE(std::abs(left - right), 1) << "row " << line.row << " centred: " << left << " / " << right;
        }
        EXPECT_FALSE(s->cursor_visible());
    }
    s->resize(24, 80);
    ASSERT_TRUE(wait_menu(MAIN_MENU, 6)) << screen();
    s->settle(100, WAIT_MS);
    expect_menu(MAIN_MENU, 6, 0);
    exit_program();
    EXPECT_EQ(exit_status, 0);
}

}  // namespace
}  // namespace flows
