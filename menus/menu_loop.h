// The menu loop, the program's main loop, and the dispatch by item id.
#pragma once

#include <cstdint>

#include "console/screen_item.h"
#include "records/results_store.h"

namespace menus {

using console::ScreenItem;

// Runs a menu until the user leaves it; its actions work on the run's store,
// its drills under the run's time limit `limit_seconds`.
void run_menu(records::ResultsStore& store, const ScreenItem* title, const ScreenItem* entries,
              std::int32_t limit_seconds);
std::int16_t select_entry(const ScreenItem* entries, std::int16_t& choice);
// Starts the action of a menu entry: a sub-menu, the results screen, or the
// drills of a practice item. Any other id starts nothing.
void dispatch_item(records::ResultsStore& store, std::int16_t item_id, std::int32_t limit_seconds);
void draw_menu_screen(const ScreenItem* title, const ScreenItem* entries);

}  // namespace menus
