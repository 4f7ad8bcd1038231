// The practice items: one row per item the sub-menus offer, with all that the
// menus, the dispatch, the drills, the results store, the results file and
// screen and the record log know of it. A new item is a new row here (and, for
// a new kind of drill, a case in the drill driver).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "catalogue/content.h"
#include "console/sjis_text.h"

namespace catalogue {

// Which drill an item runs, on what content.
enum class DrillKind : std::uint8_t {
    POSITION,       // position practice: single keys of a key set
    TIMED_LETTERS,  // random letters of a key set in groups of five, timed
    TIMED_WORDS,    // words of a word list, timed
    ROMAJI_KANA,    // random kana of the romaji table, typed as romaji
    ROMAJI_WORDS,   // hiragana words, typed as romaji
};

inline constexpr std::int16_t NO_SLOT = -1;

struct PracticeItem {
    std::int16_t id;           // menu action number; the history names the item by it
    std::int16_t menu;         // main-menu entry (1..4) whose sub-menu holds the item
    std::int16_t place;        // entry number in that sub-menu, from 1
    const char* label;         // Shift-JIS: the menu entry, the results row and file line, the record log
    DrillKind kind;
    const char* key_set;       // POSITION and TIMED_LETTERS: the keys; else null
    WordList list;             // TIMED_WORDS, ROMAJI_KANA, ROMAJI_WORDS: the list drawn from; else null
    std::int16_t slot;         // its record in the results store; NO_SLOT: position practice, one shared time
    std::int16_t results_row;  // its row on the results screen
    std::int16_t file_line;    // its line in the results file
};

// The labels that two items share: a key set's position item and random item.
inline constexpr const char* HOME_ROW = "ホームポジション"_sj;
inline constexpr const char* UPPER_ROW = "上一段"_sj;
inline constexpr const char* HOME_UPPER = "ホームポジション＋上一段"_sj;
inline constexpr const char* LOWER_ROW = "下一段"_sj;
inline constexpr const char* HOME_LOWER = "ホームポジション＋下一段"_sj;
inline constexpr const char* HOME_UPPER_LOWER = "ホームポジション＋上一段＋下一段"_sj;
inline constexpr const char* DIGITS = "数字"_sj;
inline constexpr const char* ALL_ROWS = "全段"_sj;

// The position items share one line of the results file and one row of the
// results screen, with a label of their own (see records/results_texts.h).
inline constexpr std::int16_t POSITION_RESULTS_ROW = 5;
inline constexpr std::int16_t POSITION_FILE_LINE = 2;

using enum DrillKind;

// clang-format off
inline constexpr PracticeItem practice_items[] = {
    // id menu place label                        kind           key set       list             slot     row line
    {11, 1, 1, HOME_ROW,                          POSITION,      key_sets[0],  nullptr,         NO_SLOT,  5,  2},
    {12, 1, 2, UPPER_ROW,                         POSITION,      key_sets[1],  nullptr,         NO_SLOT,  5,  2},
    {13, 1, 3, HOME_UPPER,                        POSITION,      key_sets[2],  nullptr,         NO_SLOT,  5,  2},
    {14, 1, 4, LOWER_ROW,                         POSITION,      key_sets[3],  nullptr,         NO_SLOT,  5,  2},
    {15, 1, 5, HOME_LOWER,                        POSITION,      key_sets[4],  nullptr,         NO_SLOT,  5,  2},
    {16, 1, 6, HOME_UPPER_LOWER,                  POSITION,      key_sets[5],  nullptr,         NO_SLOT,  5,  2},
    {17, 1, 7, DIGITS,                            POSITION,      key_sets[6],  nullptr,         NO_SLOT,  5,  2},
    {18, 1, 8, ALL_ROWS,                          POSITION,      key_sets[7],  nullptr,         NO_SLOT,  5,  2},
    {21, 2, 1, HOME_ROW,                          TIMED_LETTERS, key_sets[0],  nullptr,          0,       7,  3},
    {22, 2, 2, UPPER_ROW,                         TIMED_LETTERS, key_sets[1],  nullptr,          1,       8,  4},
    {23, 2, 3, HOME_UPPER,                        TIMED_LETTERS, key_sets[2],  nullptr,          2,       9,  5},
    {24, 2, 4, LOWER_ROW,                         TIMED_LETTERS, key_sets[3],  nullptr,          3,      10,  6},
    {25, 2, 5, HOME_LOWER,                        TIMED_LETTERS, key_sets[4],  nullptr,          4,      11,  7},
    {26, 2, 6, HOME_UPPER_LOWER,                  TIMED_LETTERS, key_sets[5],  nullptr,          5,      12,  8},
    {27, 2, 7, DIGITS,                            TIMED_LETTERS, key_sets[6],  nullptr,          6,      13,  9},
    {28, 2, 8, ALL_ROWS,                          TIMED_LETTERS, key_sets[7],  nullptr,          7,      14, 10},
    {31, 3, 1, "基本英単語練習"_sj,               TIMED_WORDS,   nullptr,      english_words,    8,      16, 11},
    {32, 3, 2, "ＭＳＤＯＳコマンド練習"_sj,       TIMED_WORDS,   nullptr,      msdos_commands,   9,      17, 12},
    {33, 3, 3, "Ｃ言語練習"_sj,                   TIMED_WORDS,   nullptr,      c_keywords,      10,      18, 13},
    {34, 3, 4, "パスカル練習"_sj,                 TIMED_WORDS,   nullptr,      pascal_keywords, 11,      19, 14},
    {35, 3, 5, "フォートラン練習"_sj,             TIMED_WORDS,   nullptr,      fortran_keywords,12,      20, 15},
    {36, 3, 6, "ＢＡＳＩＣ練習"_sj,               TIMED_WORDS,   nullptr,      basic_keywords,  13,      21, 16},
    {37, 3, 7, "８０８６アセンブラ練習"_sj,       TIMED_WORDS,   nullptr,      asm_keywords,    14,      22, 17},
    {41, 4, 1, "ローマ字ランダム練習"_sj,         ROMAJI_KANA,   nullptr,      romaji_kana,     15,      23, 18},
    {42, 4, 2, "ローマ字単語練習"_sj,             ROMAJI_WORDS,  nullptr,      hiragana_words,  16,      24, 19},
};
// clang-format on

inline constexpr std::size_t ITEM_COUNT = std::size(practice_items);
inline constexpr std::size_t SLOT_COUNT = 17;  // items with a record of their own

// The item with this id; null for an id no item has.
constexpr const PracticeItem* find_item(std::int16_t id) {
    for (const PracticeItem& item : practice_items)
        if (item.id == id) return &item;
    return nullptr;
}

// The item's place in practice_items (0 .. ITEM_COUNT - 1).
constexpr std::size_t index_of(const PracticeItem& item) {
    return static_cast<std::size_t>(&item - practice_items);
}

// The ids of a table's items, as a set asked once per history line: ids are
// two digits (menu number and place), so a bit per number below 100.
struct ItemIds {
    std::uint64_t bits[2] = {};

    constexpr bool contains(int id) const {
        return id >= 0 && id < 100 && ((bits[id >> 6] >> (id & 63)) & 1) != 0;
    }
};

constexpr ItemIds ids_of(std::span<const PracticeItem> table) {
    ItemIds ids;
    for (const PracticeItem& item : table)
        if (item.id >= 0 && item.id < 100) ids.bits[item.id >> 6] |= std::uint64_t{1} << (item.id & 63);
    return ids;
}

// The ids of the practice items: what a history line may name as a menu item.
inline constexpr ItemIds item_ids = ids_of(practice_items);

// Whether a practice item has this id.
constexpr bool is_item_id(int id) { return item_ids.contains(id); }

// Whether the item keeps a best speed (every kind but position practice).
constexpr bool is_timed(const PracticeItem& item) { return item.kind != POSITION; }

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

// What the rows promise each other, checked when the program is built.
namespace checks {

constexpr bool well_formed() {
    std::size_t slots = 0;
    std::int16_t last_row = 0;  // results row of the item in the slot before
    for (std::size_t i = 0; i < ITEM_COUNT; ++i) {
        const PracticeItem& item = practice_items[i];
        // Ids are the menu number times ten plus the place; a menu's items stand together, in place order.
        if (item.id != item.menu * 10 + item.place) return false;
        if (item.place < 1 || item.place > 8) return false;
        if (i > 0 && practice_items[i - 1].menu == item.menu && practice_items[i - 1].place + 1 != item.place)
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (practice_items[j].id == item.id) return false;
        // Position practice: one shared time. Every other item: its own slot, in
        // table order, which is the order of its results-screen rows and file lines.
        // (That each kind has its content is a test: an extern list's address is
        // not a constant every compiler mode may compare with null.)
        if (item.kind == POSITION) {
            if (item.slot != NO_SLOT || item.results_row != POSITION_RESULTS_ROW ||
                item.file_line != POSITION_FILE_LINE)
                return false;
            continue;
        }
        if (item.slot != static_cast<std::int16_t>(slots++)) return false;
        if (item.file_line != item.slot + 3) return false;
        if (item.results_row <= last_row) return false;
        last_row = item.results_row;
    }
    return slots == SLOT_COUNT;
}
static_assert(well_formed(), "practice items: ids, places, slots, rows or content do not agree");

}  // namespace checks

}  // namespace catalogue
