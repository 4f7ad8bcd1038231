// A table with one item more than the catalogue's, as a newcomer would add it:
// a second English word list at the end of the word menu (or of the first
// menu after it with room). Everything that
// follows from a table is asked of it: the new item's slot and results row, its
// results-file line after all the older ones, its history line read, and a
// results file of the older table loading every best where it was. (The test
// stands in the history's folder, the highest of the layers it asks.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/item_layout.h"
#include "catalogue/practice_items.h"
#include "history/history_line.h"
#include "records/results_store.h"
#include "testing/test_io.h"

namespace {

using catalogue::PracticeItem;

// The menu the scratch item joins: the word menu, or while it is full the
// first menu of timed items after it with room for one more.
constexpr std::int16_t SCRATCH_MENU = [] {
    for (const catalogue::PracticeMenu& menu : catalogue::practice_menus) {
        if (menu.number >= 3 && catalogue::items_of_menu(menu.number).size() < catalogue::MAX_MENU_ITEMS)
            return menu.number;
    }
    return std::int16_t{0};
}();
static_assert(SCRATCH_MENU != 0, "a menu of timed items has room for one more");
// The item it follows: its menu's last.
constexpr const PracticeItem& BEFORE_SCRATCH = catalogue::items_of_menu(SCRATCH_MENU).back();
constexpr std::int16_t SCRATCH_ID = BEFORE_SCRATCH.id + 1;
constexpr std::int16_t SCRATCH_LINE = catalogue::FIRST_ITEM_FILE_LINE + catalogue::SLOT_COUNT;  // the next free line

// The catalogue's table with the scratch item after the last of its menu.
constexpr std::array<PracticeItem, catalogue::ITEM_COUNT + 1> scratch_table = [] {
    std::array<PracticeItem, catalogue::ITEM_COUNT + 1> table{};
    std::size_t n = 0;
    for (const PracticeItem& item : catalogue::item_table) {
        table[n++] = item;
        if (item.id == BEFORE_SCRATCH.id)
            table[n++] = {SCRATCH_ID, SCRATCH_MENU, static_cast<std::int16_t>(BEFORE_SCRATCH.place + 1),
                          "英単語練習２"_sj, catalogue::TIMED_WORDS, nullptr, &catalogue::english_words, SCRATCH_LINE};
    }
    return table;
}();
constexpr auto scratch = catalogue::place_items(scratch_table, catalogue::practice_menus);
constexpr std::span<const PracticeItem> scratch_items(scratch.items);

const PracticeItem& in_scratch(std::int16_t id) { return *catalogue::find_item(scratch_items, id); }

TEST(ScratchItem, TakesTheSlotAndRowAfterItsMenuAndTheLineAfterAllOthers) {
    const PracticeItem& added = in_scratch(SCRATCH_ID);
    EXPECT_EQ(added.slot, BEFORE_SCRATCH.slot + 1);
    EXPECT_EQ(added.results_row, BEFORE_SCRATCH.results_row + 1);
    EXPECT_EQ(catalogue::slot_count(scratch_items), catalogue::SLOT_COUNT + 1);
    EXPECT_EQ(catalogue::item_on_file_line(scratch_items, SCRATCH_LINE), &added);
    // Every older item keeps its file line; those after it move down a slot and a row.
    for (const PracticeItem& old : catalogue::practice_items) {
        SCOPED_TRACE(old.id);
        const PracticeItem& now = in_scratch(old.id);
        EXPECT_EQ(now.file_line, old.file_line);
        const int moved = catalogue::is_timed(old) && old.id > SCRATCH_ID ? 1 : 0;
        EXPECT_EQ(now.slot, old.slot + moved);
        EXPECT_EQ(now.results_row, old.results_row + moved);
    }
}

// The table keeps every rule but, on a full results screen (the design's has
// no row left), the last row's: the build then refuses it with that reason.
TEST(ScratchItem, KeepsEveryRuleButTheResultsScreensLastRow) {
    namespace rules = catalogue::rules;
    EXPECT_TRUE(rules::ids_are_menu_and_place(scratch_items));
    EXPECT_TRUE(rules::menus_hold_at_most_8_items(scratch_items));
    EXPECT_TRUE(rules::menus_stand_together_in_place_order(scratch_items));
    EXPECT_TRUE(rules::items_sit_in_practice_menus(scratch_items, catalogue::practice_menus));
    EXPECT_TRUE(rules::position_practice_is_the_first_menu(scratch_items));
    EXPECT_TRUE(rules::file_lines_are_own_and_follow_on(scratch_items));
    const auto last_row = [](std::span<const PracticeItem> items) {
        std::int16_t last = 0;
        for (const PracticeItem& item : items) last = std::max(last, item.results_row);
        return last;
    };
    const std::int16_t scratch_last_row = last_row(scratch_items);
    EXPECT_EQ(scratch_last_row, last_row(catalogue::practice_items) + 1);
    EXPECT_EQ(rules::results_screen_ends_by_row_24(scratch), scratch_last_row <= catalogue::RESULTS_LAST_ROW);
}

TEST(ScratchItem, ItsHistoryLineIsRead) {
    const std::string id_text = std::to_string(SCRATCH_ID);
    history::Entry drill;
    drill.end = {2026, 12, 20, 10, 57, 3};
    drill.item = id_text;
    drill.item_id = SCRATCH_ID;
    drill.seconds = 60;
    drill.chars = 250;
    drill.keystrokes = 262;
    drill.misses = 12;
    drill.speed_tenths = 2500;
    const std::string written = history::format_line(drill);
    const std::string_view line = std::string_view(written).substr(0, written.size() - 1);
    history::Entry e;
    ASSERT_TRUE(history::parse_line(line, e, history::FORMAT_VERSION, catalogue::ids_of(scratch_items))) << written;
    EXPECT_EQ(e.item_id, SCRATCH_ID);
    EXPECT_EQ(e.item, id_text);
    EXPECT_EQ(e.speed_tenths, 2500);
    EXPECT_FALSE(history::parse_line(line, e)) << "the catalogue's own table has no item " << SCRATCH_ID;
}

// A results file written for the older table loads every best where it was,
// the new item starts empty, and the newer file keeps the older lines as they
// were, its own line after them.
TEST(ScratchItem, AnOlderResultsFileLoadsEveryBestWhereItWas) {
    records::ResultsStore old_store;
    old_store.position_total_seconds = 4321;
    for (const PracticeItem& item : catalogue::practice_items) {
        records::ItemRecord* r = old_store.record_of(item);
        if (r == nullptr) continue;
        r->best_speed = 100.0 + item.id;
        const unsigned id = static_cast<unsigned>(item.id);
        std::snprintf(r->best_date, sizeof r->best_date, "92/%02u/%02u", id % 12 + 1, id % 28 + 1);
        r->total_seconds = item.id * 61;
    }
    const std::string old_file = records::format_results(old_store, 1000);

    std::vector<records::ItemRecord> loaded(catalogue::slot_count(scratch_items));
    std::int32_t previous = 0, position = 0;
    records::load_results_of(scratch_items, loaded, previous, position, old_file);
    EXPECT_EQ(previous, 1000);
    EXPECT_EQ(position, 4321);
    for (const PracticeItem& item : catalogue::practice_items) {
        const records::ItemRecord* was = old_store.record_of(item);
        if (was == nullptr) continue;
        SCOPED_TRACE(item.id);
        const records::ItemRecord& now = loaded[static_cast<std::size_t>(in_scratch(item.id).slot)];
        EXPECT_EQ(now.best_speed, was->best_speed);
        EXPECT_STREQ(now.best_date, was->best_date);
        EXPECT_EQ(now.total_seconds, was->total_seconds);
    }
    const records::ItemRecord& added = loaded[static_cast<std::size_t>(in_scratch(SCRATCH_ID).slot)];
    EXPECT_EQ(added.best_speed, 0.0);
    EXPECT_STREQ(added.best_date, "        ");
    EXPECT_EQ(added.total_seconds, 0);

    loaded[static_cast<std::size_t>(in_scratch(SCRATCH_ID).slot)].best_speed = 55.5;
    const std::string new_file = records::format_results_of(scratch_items, loaded, position, previous);
    ASSERT_EQ(new_file.size(), old_file.size() + 70);
    EXPECT_EQ(new_file.substr(0, old_file.size()), old_file);
    EXPECT_EQ(testing_support::sjis_to_utf8(new_file.substr(old_file.size(), 34)),
              "英単語練習２" + std::string(34 - 12, ' '));
    EXPECT_EQ(new_file.substr(old_file.size() + 34, 7), "   55.5");

    // And the older table reads the newer file as its own, the added line left over.
    records::ResultsStore back;
    records::load_results_from(back, new_file);
    EXPECT_EQ(records::format_results(back, back.previous_total_seconds), old_file);
}

}  // namespace
