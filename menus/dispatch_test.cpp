// The dispatcher hands each action exactly the content and the records of the
// entry's id, and the menu comes back with the entry marked.
#include <gtest/gtest.h>

#include <string>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "drills/drill_result.h"
#include "menus/menu_loop.h"
#include "menus/screen_items.h"
#include "records/results_store.h"
#include "testing/screen.h"
#include "testing/test_io.h"

namespace {

using namespace console;

class Dispatch : public ::testing::Test {
protected:
    std::int16_t count_of(std::int16_t id) const { return store.practice_count(*catalogue::find_item(id)); }

    testing_support::TempDir dir;
    records::ResultsStore store;
};

TEST_F(Dispatch, PositionEntryPractisesItsOwnKeySet) {
    testing_support::TestIo io;
    testing_support::ScriptedRandom random({0});  // the keys come in the order of the set
    io.key(0, '1').key(1, '2');                   // position practice, "上一段"
    std::string keys;
    for (int i = 0; i < 6; ++i) keys += "qwertyuiop";
    io.type(10, keys.substr(0, 59)).type(70, keys.substr(59));  // one whole drill, 60 s from its first key
    io.key(71, KEY_ESC).key(72, KEY_ESC).key(73, KEY_ESC);      // footer, position menu, main menu
    menus::run_menu(store, menus::title_line_items, menus::main_menu_items, menus::MenuOptions{});
    EXPECT_EQ(count_of(12), 1);
    EXPECT_EQ(count_of(11), 0);
    EXPECT_EQ(count_of(22), 0) << "the random item of the same row counts apart";
    EXPECT_EQ(store.position_total_seconds, 60);
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);
    // The position menu is redrawn with "上一段" marked.
    const std::string out = io.output();
    std::string mark = "\x1b[0;4;32m\x1b[6;17H\x82\x51  \x1b[6;21H";
    mark += "上一段"_sj;  // appended: clang 14 with libstdc++ 12 crashes on a literal + std::string(..._sj)
    EXPECT_NE(out.find(mark), std::string::npos);
}

// The full-width form in which a drill shows an ASCII text (a space as two blanks).
std::string full_width(std::string_view ascii) {
    std::string out;
    for (char c : ascii) {
        if (c == ' ') {
            out += "  ";
        } else {  // U+FF01..U+FF5E as UTF-8
            const unsigned cp = 0xFF00u + static_cast<unsigned char>(c) - 0x20u;
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

struct DrillCase {
    const char* name;
    char menu;                 // main-menu digit
    char entry;                // sub-menu digit
    std::int16_t item_id;
    const char* first_key;     // a correct start of the text when every draw is 0
    std::string text_start;    // how the text's first line begins on the screen (UTF-8)
    int text_cells;            // columns of text_start
    const menus::ScreenItem* entries;
};

void PrintTo(const DrillCase& c, std::ostream* os) { *os << c.name; }

class DrillDispatch : public Dispatch, public ::testing::WithParamInterface<DrillCase> {};

// One drill: the first key typed, then nothing until the 60-second limit ends it
// with a first best, which writes the entry's label to the record log.
TEST_P(DrillDispatch, DrillRunsOnTheEntrysContentAndRecord) {
    const DrillCase& c = GetParam();
    testing_support::TestIo io;
    testing_support::ScriptedRandom random({0});
    io.key(0, c.menu).key(1, c.entry).type(2, c.first_key);
    io.key(99, KEY_ESC).key(100, KEY_ESC).key(101, KEY_ESC);  // footer, sub-menu, main menu
    menus::run_menu(store, menus::title_line_items, menus::main_menu_items, menus::MenuOptions{});
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);

    const records::ItemRecord& record = *store.record_of(*catalogue::find_item(c.item_id));
    EXPECT_GT(record.best_speed, 0.0);
    EXPECT_EQ(record.total_seconds, 60);
    EXPECT_EQ(count_of(c.item_id), 1);
    std::int32_t all_seconds = store.position_total_seconds;
    for (const auto& r : store.items) all_seconds += r.total_seconds;
    EXPECT_EQ(all_seconds, 60) << "no other item was touched";

    const char* label = c.entries[c.entry - '1'].label;
    EXPECT_NE(dir.read("norpelix.spd").find(label), std::string::npos) << "the record log names the entry";

    // The drill screen: everything from its clear up to the menu's redraw.
    const std::string out = io.output();
    const std::size_t drill_start = out.find("\x1b[2J", out.find("\x1b[2J", 1) + 1);
    const std::size_t drill_end = out.find("\x1b[2J", drill_start + 1);
    const auto screen = testing_support::Screen::from_program_output(out.substr(drill_start, drill_end - drill_start));
    EXPECT_EQ(screen.text_at(8, 1, c.text_cells), c.text_start) << screen.dump();
}

INSTANTIATE_TEST_SUITE_P(
    EveryDrillGroup, DrillDispatch,
    ::testing::Values(
        DrillCase{"home_row", '2', '1', 21, "A", full_width("AAAAA "), 12, menus::random_menu_items},
        DrillCase{"upper_row", '2', '2', 22, "Q", full_width("QQQQQ "), 12, menus::random_menu_items},
        DrillCase{"digits", '2', '7', 27, "1", full_width("11111 "), 12, menus::random_menu_items},
        DrillCase{"all_rows", '2', '8', 28, "A", full_width("AAAAA "), 12, menus::random_menu_items},
        DrillCase{"english", '3', '1', 31, "A", full_width("America "), 16, menus::word_menu_items},
        DrillCase{"msdos", '3', '2', 32, "A", full_width("ASSIGN "), 14, menus::word_menu_items},
        DrillCase{"c", '3', '3', 33, "a", full_width("auto "), 10, menus::word_menu_items},
        DrillCase{"fortran", '3', '5', 35, "G", full_width("GO "), 6, menus::word_menu_items},
        DrillCase{"assembler", '3', '7', 37, "A", full_width("AAA "), 8, menus::word_menu_items},
        DrillCase{"kana", '4', '1', 41, "a", "ああああ", 8, menus::romaji_menu_items},
        DrillCase{"kana_words", '4', '2', 42, "a", "あいかわらず", 12, menus::romaji_menu_items}),
    [](const ::testing::TestParamInfo<DrillCase>& test_info) { return test_info.param.name; });

}  // namespace
