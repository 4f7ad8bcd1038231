// What follows from a table of practice items: each item's record slot and
// results-screen row from its place in the table, the results file's lines,
// the ids the history may name, and the rules a table must keep for the
// design's screens and files to hold it. Everything here takes the table as an
// argument, so a test can ask it of a table with one item more than the
// program's (catalogue/practice_items.h applies it to the program's own).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "catalogue/practice_item.h"

namespace catalogue {

inline constexpr std::int16_t MAX_MENU_ITEMS = 8;      // a sub-menu: one digit each, 9 is the way back
inline constexpr std::int16_t POSITION_RESULTS_ROW = 5;  // the results screen's first row, under its heading
inline constexpr std::int16_t RESULTS_LAST_ROW = 24;    // the last row of an 80 x 24 screen
inline constexpr std::int16_t POSITION_FILE_LINE = 2;   // the results file's line for all position practice
inline constexpr std::int16_t FIRST_ITEM_FILE_LINE = 3; // the line of the first item with a best speed

// Whether the item keeps a best speed (every kind but position practice).
constexpr bool is_timed(const PracticeItem& item) { return item.kind != DrillKind::POSITION; }

// The item of `table` with this id; null for an id no item has.
constexpr const PracticeItem* find_item(std::span<const PracticeItem> table, std::int16_t id) {
    for (const PracticeItem& item : table)
        if (item.id == id) return &item;
    return nullptr;
}

// The place in `menus` of the menu with this number; menus.size() for none.
// (An index, not a pointer: the rules compare it at compile time, and a
// sanitizing build does not take an address compared with null as a constant.)
constexpr std::size_t menu_index(std::span<const PracticeMenu> menus, std::int16_t number) {
    for (std::size_t i = 0; i < menus.size(); ++i)
        if (menus[i].number == number) return i;
    return menus.size();
}

// The menu of `menus` with this number; null for none.
constexpr const PracticeMenu* find_menu(std::span<const PracticeMenu> menus, std::int16_t number) {
    const std::size_t i = menu_index(menus, number);
    return i == menus.size() ? nullptr : &menus[i];
}

// Items with a record of their own: the results store's slots, and the results
// file's item lines.
constexpr std::size_t slot_count(std::span<const PracticeItem> table) {
    std::size_t n = 0;
    for (const PracticeItem& item : table) n += is_timed(item) ? 1 : 0;
    return n;
}

// The timed item of `table` on results-file line `line`; null for none.
constexpr const PracticeItem* item_on_file_line(std::span<const PracticeItem> table, std::int16_t line) {
    for (const PracticeItem& item : table)
        if (is_timed(item) && item.file_line == line) return &item;
    return nullptr;
}

// A table with every item's slot and results row filled in.
template <std::size_t N>
struct PlacedItems {
    PracticeItem items[N];
};

// Slots count the timed items in table order. Rows run down the results
// screen from the position row: each menu starts after its blank rows, the
// position items share one row, every other item has a row of its own.
template <std::size_t N>
constexpr PlacedItems<N> place_items(std::span<const PracticeItem, N> table, std::span<const PracticeMenu> menus) {
    PlacedItems<N> placed{};
    std::int16_t slot = 0;
    std::int16_t row = POSITION_RESULTS_ROW - 1;
    std::int16_t menu = -1;
    bool shared_row = false;  // the position row of the current menu is taken
    for (std::size_t i = 0; i < N; ++i) {
        PracticeItem item = table[i];
        if (item.menu != menu) {
            menu = item.menu;
            const std::size_t m = menu_index(menus, menu);
            row = static_cast<std::int16_t>(row + (m == menus.size() ? 0 : menus[m].results_gap));
            shared_row = false;
        }
        if (is_timed(item)) {
            item.slot = slot++;
            item.results_row = ++row;
        } else {
            if (!shared_row) ++row;
            shared_row = true;
            item.slot = NO_SLOT;
            item.results_row = row;
        }
        placed.items[i] = item;
    }
    return placed;
}

template <std::size_t N>
constexpr PlacedItems<N> place_items(const PracticeItem (&table)[N], std::span<const PracticeMenu> menus) {
    return place_items(std::span<const PracticeItem, N>(table), menus);
}

template <std::size_t N>
constexpr PlacedItems<N> place_items(const std::array<PracticeItem, N>& table, std::span<const PracticeMenu> menus) {
    return place_items(std::span<const PracticeItem, N>(table), menus);
}

// Every id is below this: two digits, the menu's and the place's.
inline constexpr int ITEM_ID_LIMIT = 100;

// The ids of a table's items, as a set asked once per history line: a bit per
// number below ITEM_ID_LIMIT.
struct ItemIds {
    std::uint64_t bits[2] = {};

    constexpr bool contains(int id) const {
        return id >= 0 && id < ITEM_ID_LIMIT && ((bits[id >> 6] >> (id & 63)) & 1) != 0;
    }
};

constexpr ItemIds ids_of(std::span<const PracticeItem> table) {
    ItemIds ids;
    for (const PracticeItem& item : table)
        if (item.id >= 0 && item.id < ITEM_ID_LIMIT) ids.bits[item.id >> 6] |= std::uint64_t{1} << (item.id & 63);
    return ids;
}

// The rules a table keeps, one by one: practice_items.h asserts each with its
// reason, so a table the screens and files cannot hold does not build.
namespace rules {

// An id is the menu's digit and the item's place: the menus' keys, two digits.
constexpr bool ids_are_menu_and_place(std::span<const PracticeItem> table) {
    for (const PracticeItem& item : table)
        if (item.menu < 1 || item.menu > 9 || item.id != item.menu * 10 + item.place) return false;
    return true;
}

// A sub-menu has eight digits for its items; the ninth entry is the way back.
constexpr bool menus_hold_at_most_8_items(std::span<const PracticeItem> table) {
    for (const PracticeItem& item : table)
        if (item.place < 1 || item.place > MAX_MENU_ITEMS) return false;
    return true;
}

// A menu's items stand together in the table, in their places from 1.
constexpr bool menus_stand_together_in_place_order(std::span<const PracticeItem> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const bool continues = i > 0 && table[i - 1].menu == table[i].menu;
        if (table[i].place != (continues ? table[i - 1].place + 1 : 1)) return false;
        if (!continues)
            for (std::size_t j = 0; j < i; ++j)
                if (table[j].menu == table[i].menu) return false;
    }
    return true;
}

// Every item's menu is one the main menu offers.
constexpr bool items_sit_in_practice_menus(std::span<const PracticeItem> table, std::span<const PracticeMenu> menus) {
    for (const PracticeItem& item : table)
        if (menu_index(menus, item.menu) == menus.size()) return false;
    return true;
}

// Position practice is the first menu, all of it and nothing else: its items
// share the results screen's first row and the results file's second line.
constexpr bool position_practice_is_the_first_menu(std::span<const PracticeItem> table) {
    for (const PracticeItem& item : table)
        if ((item.menu == table.front().menu) != !is_timed(item) ||
            (!is_timed(item) && item.file_line != POSITION_FILE_LINE))
            return false;
    return true;
}

// Every item with a best speed has a results-file line of its own after the
// position line, and the lines run on without a gap.
constexpr bool file_lines_are_own_and_follow_on(std::span<const PracticeItem> table) {
    const std::size_t slots = slot_count(table);
    for (std::size_t line = 0; line < slots; ++line) {
        std::size_t on_line = 0;
        for (const PracticeItem& item : table)
            on_line += is_timed(item) && item.file_line == static_cast<std::int16_t>(FIRST_ITEM_FILE_LINE + line);
        if (on_line != 1) return false;
    }
    return true;
}

// The results screen's rows fit an 80 x 24 screen.
template <std::size_t N>
constexpr bool results_screen_ends_by_row_24(const PlacedItems<N>& placed) {
    for (const PracticeItem& item : placed.items)
        if (item.results_row > RESULTS_LAST_ROW) return false;
    return true;
}

}  // namespace rules

}  // namespace catalogue
