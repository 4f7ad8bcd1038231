// The catalogue: every item's id, place, label and content as the menus, the
// drills and the results promise them.
#include "catalogue/practice_items.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "testing/test_io.h"

namespace {

using catalogue::DrillKind;

// Every item stands in its sub-menu, numbered by the menu's digit and its place.
TEST(PracticeItems, EachSubMenuHoldsItsItemsInIdOrder) {
    std::size_t in_menus = 0;
    for (const catalogue::PracticeMenu& m : catalogue::practice_menus) {
        const auto items = catalogue::items_of_menu(m.number);
        ASSERT_FALSE(items.empty()) << "menu " << m.number;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].id, m.number * 10 + static_cast<std::int16_t>(i + 1));
            EXPECT_EQ(items[i].place, static_cast<std::int16_t>(i + 1));
            EXPECT_EQ(catalogue::find_item(items[i].id), &items[i]);
        }
        in_menus += items.size();
    }
    EXPECT_EQ(in_menus, catalogue::ITEM_COUNT) << "every item in one menu";
    EXPECT_TRUE(catalogue::items_of_menu(static_cast<std::int16_t>(std::size(catalogue::practice_menus) + 1)).empty());
    // The design's menus are there whatever is added to them.
    for (const std::int16_t id : std::initializer_list<std::int16_t>{11, 18, 21, 28, 31, 37, 41, 42}) EXPECT_NE(catalogue::find_item(id), nullptr) << id;
}

// Key set k serves items 10 + k and 20 + k under one label; word list k item 30 + k.
TEST(PracticeItems, ContentFollowsTheId) {
    for (int k = 1; k <= 8; ++k) {
        const auto& position = *catalogue::find_item(static_cast<std::int16_t>(10 + k));
        const auto& random = *catalogue::find_item(static_cast<std::int16_t>(20 + k));
        EXPECT_EQ(position.kind, DrillKind::POSITION);
        EXPECT_EQ(random.kind, DrillKind::TIMED_LETTERS);
        EXPECT_STREQ(position.key_set, catalogue::key_sets[k - 1]);
        EXPECT_STREQ(random.key_set, catalogue::key_sets[k - 1]);
        EXPECT_STREQ(position.label, random.label);
    }
    for (const auto& words : catalogue::items_of_menu(3)) {
        EXPECT_EQ(words.kind, DrillKind::TIMED_WORDS) << words.id;
        EXPECT_EQ(words.list, catalogue::word_lists[words.place - 1]) << words.id;
    }
    EXPECT_EQ(catalogue::find_item(41)->kind, DrillKind::ROMAJI_KANA);
    EXPECT_EQ(catalogue::find_item(41)->list, &catalogue::romaji_kana) << "the kana codes are places in this list";
    EXPECT_EQ(catalogue::find_item(42)->kind, DrillKind::ROMAJI_WORDS);
    EXPECT_EQ(catalogue::find_item(42)->list, &catalogue::hiragana_words);
    for (const auto& item : catalogue::practice_items) {  // each kind has its one kind of content
        const bool keys = item.kind == DrillKind::POSITION || item.kind == DrillKind::TIMED_LETTERS;
        EXPECT_EQ(item.key_set != nullptr, keys) << item.id;
        EXPECT_EQ(item.list != nullptr, !keys) << item.id;
    }
}

TEST(PracticeItems, LabelsFitTheFilesAndTheScreen) {
    for (const auto& item : catalogue::practice_items) {
        const std::string label = item.label;
        EXPECT_LE(label.size(), 32u) << "at least two blanks follow a label in its 34-byte field";
        EXPECT_EQ(label.find(' '), std::string::npos) << "the results file reads a label as one token";
    }
}

// Slots count the timed items in table order; rows run down the results
// screen menu by menu, with the menus' blank rows between.
TEST(PracticeItems, SlotsAndRowsFollowTheTable) {
    std::int16_t slot = 0;
    std::int16_t row = catalogue::POSITION_RESULTS_ROW;
    for (const auto& item : catalogue::practice_items) {
        SCOPED_TRACE(item.id);
        if (!catalogue::is_timed(item)) {
            EXPECT_EQ(item.slot, catalogue::NO_SLOT);
            EXPECT_EQ(item.results_row, catalogue::POSITION_RESULTS_ROW) << "position practice shares one row";
            EXPECT_EQ(item.file_line, catalogue::POSITION_FILE_LINE);
            continue;
        }
        EXPECT_EQ(item.slot, slot++);
        const std::int16_t gap =
            item.place == 1 ? catalogue::find_menu(catalogue::practice_menus, item.menu)->results_gap : 0;
        row = static_cast<std::int16_t>(row + 1 + gap);
        EXPECT_EQ(item.results_row, row);
    }
    EXPECT_EQ(static_cast<std::size_t>(slot), catalogue::SLOT_COUNT);
    // The design's screen: random practice on rows 7-14, words from row 16,
    // romaji right after the words.
    EXPECT_EQ(catalogue::find_item(21)->results_row, 7);
    EXPECT_EQ(catalogue::find_item(28)->results_row, 14);
    EXPECT_EQ(catalogue::find_item(31)->results_row, 16);
    EXPECT_EQ(catalogue::find_item(41)->results_row, catalogue::items_of_menu(3).back().results_row + 1);
}

// Older results files hold the design's items on these lines; they keep them
// whatever is added to the table.
TEST(PracticeItems, TheDesignsItemsKeepTheirResultsFileLines) {
    const std::int16_t design_ids[] = {21, 22, 23, 24, 25, 26, 27, 28, 31, 32, 33, 34, 35, 36, 37, 41, 42};
    std::int16_t line = catalogue::FIRST_ITEM_FILE_LINE;
    for (const std::int16_t id : design_ids) {
        ASSERT_NE(catalogue::find_item(id), nullptr) << id;
        EXPECT_EQ(catalogue::find_item(id)->file_line, line++) << id;
    }
}

// The main menu's headings are the catalogue's, for the menus and the report alike.
TEST(PracticeItems, EveryItemSitsUnderAHeading) {
    for (const auto& item : catalogue::practice_items) EXPECT_STRNE(catalogue::heading_of(item), "") << item.id;
    EXPECT_EQ(testing_support::sjis_to_utf8(catalogue::heading_of(*catalogue::find_item(31))), "英単語練習");
}

}  // namespace
