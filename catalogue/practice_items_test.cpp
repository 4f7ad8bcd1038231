// The catalogue: every item's id, place, label and content as the menus, the
// drills and the results promise them.
#include "catalogue/practice_items.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/test_io.h"

namespace {

using catalogue::DrillKind;

TEST(PracticeItems, EachSubMenuHoldsItsItemsInIdOrder) {
    const struct {
        std::int16_t menu;
        std::size_t items;
        std::int16_t first_id;
    } menus[] = {{1, 8, 11}, {2, 8, 21}, {3, 7, 31}, {4, 2, 41}};
    for (const auto& m : menus) {
        const auto items = catalogue::items_of_menu(m.menu);
        ASSERT_EQ(items.size(), m.items) << "menu " << m.menu;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].id, m.first_id + static_cast<std::int16_t>(i));
            EXPECT_EQ(items[i].place, static_cast<std::int16_t>(i + 1));
            EXPECT_EQ(catalogue::find_item(items[i].id), &items[i]);
        }
    }
    EXPECT_TRUE(catalogue::items_of_menu(5).empty());
    EXPECT_EQ(catalogue::ITEM_COUNT, 25u);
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
    for (int k = 1; k <= 7; ++k) {
        const auto& words = *catalogue::find_item(static_cast<std::int16_t>(30 + k));
        EXPECT_EQ(words.kind, DrillKind::TIMED_WORDS);
        EXPECT_EQ(words.list, catalogue::word_lists[k - 1]);
    }
    EXPECT_EQ(catalogue::find_item(41)->kind, DrillKind::ROMAJI_KANA);
    EXPECT_EQ(catalogue::find_item(41)->list, catalogue::romaji_kana) << "the kana codes are places in this list";
    EXPECT_EQ(catalogue::find_item(42)->kind, DrillKind::ROMAJI_WORDS);
    EXPECT_EQ(catalogue::find_item(42)->list, catalogue::hiragana_words);
    for (const auto& item : catalogue::practice_items) {  // each kind has its one kind of content
        const bool keys = item.kind == DrillKind::POSITION || item.kind == DrillKind::TIMED_LETTERS;
        EXPECT_EQ(item.key_set != nullptr, keys) << item.id;
        EXPECT_EQ(item.list != nullptr, !keys) << item.id;
    }
}

TEST(PracticeItems, LabelsFitTheFilesAndTheScreen) {
    const char* const expected[] = {
        "ホームポジション", "上一段", "ホームポジション＋上一段", "下一段", "ホームポジション＋下一段",
        "ホームポジション＋上一段＋下一段", "数字", "全段", "基本英単語練習", "ＭＳＤＯＳコマンド練習",
        "Ｃ言語練習", "パスカル練習", "フォートラン練習", "ＢＡＳＩＣ練習", "８０８６アセンブラ練習",
        "ローマ字ランダム練習", "ローマ字単語練習",
    };
    int slot = 0;
    for (const auto& item : catalogue::practice_items) {
        const std::string label = item.label;
        EXPECT_LE(label.size(), 32u) << "at least two blanks follow a label in its 34-byte field";
        EXPECT_EQ(label.find(' '), std::string::npos) << "the results file reads a label as one token";
        if (!catalogue::is_timed(item)) continue;
        EXPECT_EQ(testing_support::sjis_to_utf8(label), expected[slot]) << item.id;
        EXPECT_EQ(item.slot, slot);
        EXPECT_EQ(item.file_line, slot + 3);
        ++slot;
    }
    EXPECT_EQ(slot, 17);
    EXPECT_EQ(catalogue::find_item(21)->results_row, 7);
    EXPECT_EQ(catalogue::find_item(28)->results_row, 14);
    EXPECT_EQ(catalogue::find_item(31)->results_row, 16);
    EXPECT_EQ(catalogue::find_item(42)->results_row, 24);
}

}  // namespace
