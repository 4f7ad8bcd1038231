// The menu loop, the program's main loop, and the dispatch by item id.
#pragma once

#include <cstdint>

#include "console/screen_item.h"

namespace menus {

using console::ScreenItem;

void run_menu(const ScreenItem* title, const ScreenItem* entries);
std::int16_t select_entry(const ScreenItem* entries, std::int16_t& choice);
void dispatch_item(const char* label, std::int16_t item_id);
void draw_menu_screen(const ScreenItem* title, const ScreenItem* entries);

}  // namespace menus
