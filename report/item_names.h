// What the report calls a practice item: its place in the catalogue and the
// main-menu entry it sits under, as the menus show it.
#pragma once

#include "catalogue/practice_items.h"
#include "menus/screen_items.h"

namespace report {

// The item's place in the catalogue; -1 for an id no item has.
inline int item_index(int id) {
    const catalogue::PracticeItem* item = catalogue::find_item(static_cast<std::int16_t>(id));
    return item == nullptr ? -1 : static_cast<int>(catalogue::index_of(*item));
}

// The main-menu entry (Shift-JIS) whose sub-menu holds the item.
inline const char* heading_of(const catalogue::PracticeItem& item) {
    for (const menus::ScreenItem* entry = menus::main_menu_items; entry->label != nullptr; ++entry)
        if (entry->item_id == item.menu) return entry->label;
    return "";
}

}  // namespace report
