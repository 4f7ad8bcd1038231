// The dispatcher hands each action exactly the content and the records of the
// entry's id, and the menu comes back with the entry marked.
#include <gtest/gtest.h>

#include <string>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "menus/menu_loop.h"
#include "menus/screen_items.h"
#include "records/results_store.h"
#include "testing/test_io.h"

namespace {

using namespace console;

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        records::reset_results_store();
        terminal_variant = VARIANT_PLAIN;
    }
    void TearDown() override {
        records::reset_results_store();
        terminal_variant = saved_variant;
    }
    TerminalVariant saved_variant = terminal_variant;
    testing_support::TempDir dir;
};

TEST_F(Dispatch, PositionEntryPractisesItsOwnKeySet) {
    testing_support::TestIo io;
    testing_support::ScriptedRandom random({0});  // the keys come in the order of the set
    io.key(0, '1').key(1, '2');                   // position practice, "上一段"
    std::string keys;
    for (int i = 0; i < 6; ++i) keys += "qwertyuiop";
    io.type(10, keys.substr(0, 59)).type(70, keys.substr(59));  // one whole drill, 60 s from its first key
    io.key(71, KEY_ESC).key(72, KEY_ESC).key(73, KEY_ESC);      // footer, position menu, main menu
    menus::run_menu(menus::title_line_items, menus::main_menu_items);
    EXPECT_EQ(records::practice_count(12), 1);
    EXPECT_EQ(records::practice_count(11), 0);
    EXPECT_EQ(records::position_total_seconds, 60);
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);
    // The position menu is redrawn with "上一段" marked.
    const std::string out = io.output();
    const std::string mark = "\x1b[0;4;32m\x1b[6;17H\x82\x51  \x1b[6;21H" + std::string("上一段"_sj);
    EXPECT_NE(out.find(mark), std::string::npos);
}

}  // namespace
