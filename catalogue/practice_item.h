// What one practice item is, and what one practice menu is: the records the
// catalogue's table is written in (catalogue/practice_items.h) and that the
// derivations of catalogue/item_layout.h read.
#pragma once

#include <cstdint>

#include "catalogue/content.h"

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

// One item of a sub-menu. The first eight fields are written in the table; the
// last two follow from the item's place in it (place_items, item_layout.h).
struct PracticeItem {
    std::int16_t id;           // menu action number; the history names the item by it
    std::int16_t menu;         // main-menu entry (1..4) whose sub-menu holds the item
    std::int16_t place;        // entry number in that sub-menu, from 1
    const char* label;         // Shift-JIS: the menu entry, the results row and file line, the record log
    DrillKind kind;
    const char* key_set;       // POSITION and TIMED_LETTERS: the keys; else null
    const WordList* list;      // TIMED_WORDS, ROMAJI_KANA, ROMAJI_WORDS: the list drawn from; else null
    // Its line in the results file. Lines are what older files hold, so an item
    // keeps its line for good and a new item takes the line after the last one.
    std::int16_t file_line;
    // Derived: its record in the results store, in table order among the items
    // with a best speed (NO_SLOT: position practice, one shared time) ...
    std::int16_t slot = NO_SLOT;
    // ... and its row on the results screen.
    std::int16_t results_row = 0;
};

// One entry of the main menu that opens a sub-menu of practice items.
struct PracticeMenu {
    std::int16_t number;           // the main-menu entry (its digit), the items' `menu`
    const char* heading;           // Shift-JIS: the main menu's entry, the report's heading
    std::int16_t results_gap;      // blank rows on the results screen before the menu's first row
};

}  // namespace catalogue
