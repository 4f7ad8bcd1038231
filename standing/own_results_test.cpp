// The second results page: the drills beyond the menus from the history, one
// row each, turned to with Space, scrolled with Space or Return, left with ESC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "history/history_line.h"
#include "history/history_writer.h"
#include "platform/text_conversion.h"
#include "records/results_store.h"
#include "standing/own_results.h"
#include "testing/screen.h"
#include "testing/test_io.h"

namespace {

using testing_support::Screen;
using testing_support::TempDir;
using testing_support::TestIo;

// Follows history entries to the second results page: add_own_result sums them into rows,
// own_item_label names the rows, and show_results_pages draws them while scripted keys turn the
// pages. The first two tests stay in memory; the last two run the page loop in a scratch
// directory, created before the store so that no earlier history is found. Console output and
// labels are Shift-JIS, so they are converted or read back through a Screen before being compared
// with UTF-8 text. This helper makes one entry of a minute's drill in December 2026.
history::Entry line(std::string_view item, int day, int tenths, history::Outcome outcome = history::Outcome::DONE) {
    history::Entry e;
    e.end = {2026, 12, static_cast<std::int8_t>(day), 10, 0, 0};
    e.item = item;
    e.outcome = outcome;
    e.seconds = 60;
    // In one minute the characters typed equal the speed: 1500 tenths are 150.0 a minute, so 150
    // characters, and the keystrokes are one more for the single miss.
    e.chars = tenths / 10;
    e.keystrokes = e.chars + 1;
    e.misses = 1;
    e.speed_tenths = tenths;
    return e;
}

std::string utf8(const std::string& sjis) { return platform::sjis_to_utf8(sjis); }

TEST(OwnResults, BestDateDrillsAndTimeOfEachItemBeyondTheMenus) {
    std::vector<standing::OwnResult> r;
    standing::add_own_result(r, line("weak", 1, 1500));
    history::Entry menu = line("21", 2, 9990);
    // A nonzero id marks a menu item; its speed of 999.0 must leave no row behind.
    menu.item_id = 21;
    standing::add_own_result(r, menu);  // the first page's
    standing::add_own_result(r, line("words:a.txt", 3, 800));
    standing::add_own_result(r, line("weak", 4, 2000));
    standing::add_own_result(r, line("weak", 5, 2000));                             // equalled: the first date stays
    standing::add_own_result(r, line("weak", 6, 3000, history::Outcome::BROKEN_OFF));  // broken off: no best
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].item, "weak");
    EXPECT_EQ(r[0].best_tenths, 2000);
    EXPECT_STREQ(r[0].best_date, "26/12/04");
    EXPECT_EQ(r[0].drills, 4u);
    // Four lines of 60 seconds, the one broken off among them.
    EXPECT_EQ(r[0].seconds, 240);
    EXPECT_EQ(r[1].item, "words:a.txt");
}

TEST(OwnResults, EveryKindOfItemIsNamed) {
    const struct {
        const char* item;
        const char* label;
    } cases[] = {
        {"weak", "苦手キー練習"},
        {"kana", "かな単語練習"},
        {"words:my%20list.txt", "単語ファイル練習 my list.txt"},
        {"keys:FJDK", "キー練習 FJDK"},
        {"kana-keys:3", "かなキー　中段"},
        {"kana:%E6%97%A5.txt", "かなファイル ???.txt"},
        {"41@kana", "ローマ字ランダム練習 かな入力"},
        {"kana@kana", "かな単語練習 かな入力"},
        {"words:%1B%5B2J.txt", "単語ファイル練習 ?[2J.txt"},
        {"", "ほかの練習"},
    };
    // The blank label of the empty item and the question marks for control or non-ASCII bytes are
    // compared as text here, hence the conversion.
    for (const auto& c : cases) EXPECT_EQ(utf8(standing::own_item_label(c.item, 32)), c.label) << c.item;
    const std::string long_name = standing::own_item_label("words:" + std::string(60, 'x') + ".txt", 32);
    // Size equals columns in Shift-JIS: the drill's name and a blank take 17, which leaves 15 for
    // three dots and the last 12 characters of the name.
    EXPECT_EQ(long_name.size(), 32u) << "within its columns";
    EXPECT_EQ(long_name.substr(long_name.size() - 7), "xxx.txt") << "the end of the name kept";
}

// 20 items: the page shows 18 (a wave dash reads back as the full-width
// tilde CP932 makes of it), Space the last 2, Space again the results
// screen, and from there Space the page once more; ESC ends it all.
TEST(OwnResults, TwentyItemsScrollAndTurnBack) {
    TempDir dir;
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i) items.push_back("keys:K" + std::to_string(i));
    // Entry i has day 1 + i and speed 100 + i, so each row can be told from its neighbours by its
    // date and its best.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(history::append_entry(line(items[static_cast<std::size_t>(i)], 1 + i, 1000 + 10 * i),
                                          history::HISTORY_FILE_NAME));
    records::ResultsStore store;
    TestIo io;
    // x and Return must be passed over on the results screen; the Space opens the page at its
    // first row.
    io.key(0, 'x').key(0, console::KEY_RETURN).key(0, ' ');  // the results screen: only Space turns
    io.key(1, 'q').key(1, ' ');                                 // the page: the next rows
    // `first` goes from 18 to 36, beyond the 20 items, so the page hands back to the results
    // screen.
    io.key(2, console::KEY_RETURN);                             // past the last: the results screen
    // The page opens once more from its first row, which makes the third title in the output, and
    // ESC leaves the whole loop.
    io.key(3, ' ').key(3, console::KEY_ESC);
    standing::show_results_pages(store);
    // Together with the next check this shows the loop ended exactly at that ESC: no key left over
    // and none asked for beyond it.
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);

    const std::string out = io.output();
    const std::string title = "コマンドラインからの練習"_sj;
    std::vector<std::string> pages;  // each from its title to the next clear
    for (std::size_t at = out.find(title); at != std::string::npos; at = out.find(title, at + 1))
        pages.push_back(out.substr(out.rfind("\x1b[2J", at)));
    ASSERT_EQ(pages.size(), 3u);
    // Each piece runs on to the end of the output, so it is cut at the next clear. The search
    // starts at 4 to step over the piece's own clear sequence, which is four bytes long.
    const Screen first = Screen::from_program_output(pages[0].substr(0, pages[0].find("\x1b[2J", 4)));
    for (int i = 0; i < standing::ROWS_SHOWN; ++i) {
        SCOPED_TRACE(i);
        const int row = standing::FIRST_ROW + i;
        // The blank after the number matters: without it K1 would also match the label of K10.
        EXPECT_EQ(first.text_at(row, 2, 32).find("キー練習 K" + std::to_string(i) + " "), 0u) << first.row_text(row);
        EXPECT_EQ(first.text_at(row, 36, 5), std::to_string(100 + i) + ".0");
        EXPECT_EQ(first.text_at(row, 46, 8), "26/12/" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1));
        EXPECT_EQ(first.text_at(row, 56, 17), "    0時間 1分 0秒");
        EXPECT_EQ(first.text_at(row, 74, 5), "    1");
    }
    EXPECT_EQ(first.row_text(24), " 1～18／20");
    const Screen second = Screen::from_program_output(pages[1].substr(0, pages[1].find("\x1b[2J", 4)));
    EXPECT_EQ(second.text_at(5, 2, 12), "キー練習 K18");
    EXPECT_EQ(second.text_at(6, 2, 12), "キー練習 K19");
    // Only two items are left for this page, so row 7 must be empty and not keep an item of the
    // page before.
    EXPECT_EQ(second.row_text(7), "");
    EXPECT_EQ(second.row_text(24), " 19～20／20");
    // This piece begins after the first results screen was drawn, so the heading found in it can
    // only come from the later one.
    EXPECT_NE(pages[1].find("前回までの練習時間"_sj), std::string::npos) << "Return after the last rows: the results screen";
}

TEST(OwnResults, WithoutAHistoryThePageSaysSo) {
    TempDir dir;
    records::ResultsStore store;
    TestIo io;
    io.key(0, ' ').key(1, console::KEY_ESC);
    standing::show_results_pages(store);
    const std::string out = io.output();
    // Replays from the last clear on, which is the page's own, since ESC ends the loop without
    // another screen.
    const Screen s = Screen::from_program_output(out.substr(out.rfind("\x1b[2J")));
    // Seven full-width characters take 14 columns.
    EXPECT_EQ(s.text_at(5, 2, 14), "まだありません");
    EXPECT_EQ(s.row_text(24), "");
}

}  // namespace
