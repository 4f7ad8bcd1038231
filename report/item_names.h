// What the report calls a practice item: its place in the catalogue and the
// heading of the menu it sits in, both the catalogue's.
#pragma once

#include "catalogue/practice_items.h"

namespace report {

// The item's place in the catalogue; -1 for an id no item has.
inline int item_index(int id) {
    const catalogue::PracticeItem* item = catalogue::find_item(static_cast<std::int16_t>(id));
    return item == nullptr ? -1 : static_cast<int>(catalogue::index_of(*item));
}

// The main-menu heading (Shift-JIS) whose sub-menu holds the item.
using catalogue::heading_of;

}  // namespace report
