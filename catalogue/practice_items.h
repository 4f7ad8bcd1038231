// The practice items: one row per item the sub-menus offer, with all that the
// menus, the dispatch, the drills, the results store, the results file and
// screen and the record log know of it. A new item is a new row here (and, for
// a new kind of drill, a case in the drill driver); its slot and results row
// follow from its place, its results-file line is the next after the last one,
// and the rules at the end of this file refuse what the screens cannot hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "catalogue/content.h"
#include "catalogue/item_layout.h"
#include "catalogue/practice_item.h"
#include "console/sjis_text.h"

namespace catalogue {

// The labels that two items share: a key set's position item and random item.
inline constexpr const char* HOME_ROW = "ホームポジション"_sj;
inline constexpr const char* UPPER_ROW = "上一段"_sj;
inline constexpr const char* HOME_UPPER = "ホームポジション＋上一段"_sj;
inline constexpr const char* LOWER_ROW = "下一段"_sj;
inline constexpr const char* HOME_LOWER = "ホームポジション＋下一段"_sj;
inline constexpr const char* HOME_UPPER_LOWER = "ホームポジション＋上一段＋下一段"_sj;
inline constexpr const char* DIGITS = "数字"_sj;
inline constexpr const char* ALL_ROWS = "全段"_sj;


// The main-menu entries that open a sub-menu of items: the position row, a
// blank row, the random items, a blank row, then the word and romaji items.
inline constexpr PracticeMenu practice_menus[] = {
    // number heading                 blank rows before it on the results screen
    {1, "ポジション練習"_sj, 0},
    {2, "ランダム練習"_sj,   1},
    {3, "英単語練習"_sj,     1},
    {4, "ローマ字練習"_sj,   0},
};

using enum DrillKind;

// clang-format off
inline constexpr PracticeItem item_table[] = {
    // id menu place label                        kind           key set       list              file line
    {11, 1, 1, HOME_ROW,                          POSITION,      key_sets[0],  nullptr,            2},
    {12, 1, 2, UPPER_ROW,                         POSITION,      key_sets[1],  nullptr,            2},
    {13, 1, 3, HOME_UPPER,                        POSITION,      key_sets[2],  nullptr,            2},
    {14, 1, 4, LOWER_ROW,                         POSITION,      key_sets[3],  nullptr,            2},
    {15, 1, 5, HOME_LOWER,                        POSITION,      key_sets[4],  nullptr,            2},
    {16, 1, 6, HOME_UPPER_LOWER,                  POSITION,      key_sets[5],  nullptr,            2},
    {17, 1, 7, DIGITS,                            POSITION,      key_sets[6],  nullptr,            2},
    {18, 1, 8, ALL_ROWS,                          POSITION,      key_sets[7],  nullptr,            2},
    {21, 2, 1, HOME_ROW,                          TIMED_LETTERS, key_sets[0],  nullptr,            3},
    {22, 2, 2, UPPER_ROW,                         TIMED_LETTERS, key_sets[1],  nullptr,            4},
    {23, 2, 3, HOME_UPPER,                        TIMED_LETTERS, key_sets[2],  nullptr,            5},
    {24, 2, 4, LOWER_ROW,                         TIMED_LETTERS, key_sets[3],  nullptr,            6},
    {25, 2, 5, HOME_LOWER,                        TIMED_LETTERS, key_sets[4],  nullptr,            7},
    {26, 2, 6, HOME_UPPER_LOWER,                  TIMED_LETTERS, key_sets[5],  nullptr,            8},
    {27, 2, 7, DIGITS,                            TIMED_LETTERS, key_sets[6],  nullptr,            9},
    {28, 2, 8, ALL_ROWS,                          TIMED_LETTERS, key_sets[7],  nullptr,           10},
    {31, 3, 1, "基本英単語練習"_sj,               TIMED_WORDS,   nullptr,      &english_words,    11},
    {32, 3, 2, "ＭＳＤＯＳコマンド練習"_sj,       TIMED_WORDS,   nullptr,      &msdos_commands,   12},
    {33, 3, 3, "Ｃ言語練習"_sj,                   TIMED_WORDS,   nullptr,      &c_keywords,       13},
    {34, 3, 4, "パスカル練習"_sj,                 TIMED_WORDS,   nullptr,      &pascal_keywords,  14},
    {35, 3, 5, "フォートラン練習"_sj,             TIMED_WORDS,   nullptr,      &fortran_keywords, 15},
    {36, 3, 6, "ＢＡＳＩＣ練習"_sj,               TIMED_WORDS,   nullptr,      &basic_keywords,   16},
    {37, 3, 7, "８０８６アセンブラ練習"_sj,       TIMED_WORDS,   nullptr,      &asm_keywords,     17},
    {41, 4, 1, "ローマ字ランダム練習"_sj,         ROMAJI_KANA,   nullptr,      &romaji_kana,      18},
    {42, 4, 2, "ローマ字単語練習"_sj,             ROMAJI_WORDS,  nullptr,      &hiragana_words,   19},
};
// clang-format on

// The items with their slots and results rows.
inline constexpr PlacedItems<std::size(item_table)> placed_items = place_items(item_table, practice_menus);
inline constexpr const PracticeItem (&practice_items)[std::size(item_table)] = placed_items.items;

inline constexpr std::size_t ITEM_COUNT = std::size(practice_items);
inline constexpr std::size_t SLOT_COUNT = slot_count(practice_items);  // items with a record of their own

// The item with this id; null for an id no item has.
constexpr const PracticeItem* find_item(std::int16_t id) { return find_item(practice_items, id); }

// The item's place in practice_items (0 .. ITEM_COUNT - 1).
constexpr std::size_t index_of(const PracticeItem& item) {
    return static_cast<std::size_t>(&item - practice_items);
}

// The ids of the practice items: what a history line may name as a menu item.
inline constexpr ItemIds item_ids = ids_of(practice_items);

// Whether a practice item has this id.
constexpr bool is_item_id(int id) { return item_ids.contains(id); }

// The main-menu heading (Shift-JIS) of the sub-menu that holds the item.
constexpr const char* heading_of(const PracticeItem& item) {
    const PracticeMenu* menu = find_menu(practice_menus, item.menu);
    return menu == nullptr ? "" : menu->heading;
}

// The items of a sub-menu (main-menu entry 1..4), in their menu order.
constexpr std::span<const PracticeItem> items_of_menu(std::int16_t menu) {
    std::size_t first = ITEM_COUNT;
    std::size_t count = 0;
    for (std::size_t i = 0; i < ITEM_COUNT; ++i) {
        if (practice_items[i].menu != menu) continue;
        if (first == ITEM_COUNT) first = i;
        ++count;
    }
    return std::span<const PracticeItem>(practice_items).subspan(first == ITEM_COUNT ? 0 : first, count);
}

// What the screens and files need of the table, checked when the program is
// built, each rule on its own. (That each kind has its content is a test: an
// extern list's address is not a constant every compiler mode may compare
// with null.)
static_assert(rules::ids_are_menu_and_place(item_table),
              "an item's id is its menu's digit and its place in that menu");
static_assert(rules::menus_hold_at_most_8_items(item_table),
              "a menu holds at most 8 items (its ninth entry is the way back)");
static_assert(rules::menus_stand_together_in_place_order(item_table),
              "a menu's items stand together in the table, in their places from 1");
static_assert(rules::items_sit_in_practice_menus(item_table, practice_menus),
              "an item's menu is one of practice_menus");
static_assert(rules::position_practice_is_the_first_menu(item_table),
              "position practice is the first menu, and shares results-file line 2");
static_assert(rules::file_lines_are_own_and_follow_on(item_table),
              "every timed item has a results-file line of its own, from line 3 on without a gap "
              "(a new item takes the line after the last)");
static_assert(rules::results_screen_ends_by_row_24(placed_items), "the results screen ends by row 24");

}  // namespace catalogue
