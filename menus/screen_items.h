// Every fixed text and menu of the program as constant ScreenItem lists, each
// ended by an item whose label is null.
#pragma once

#include "console/screen_item.h"

namespace menus {

using console::ScreenItem;

extern const ScreenItem main_menu_items[];
extern const ScreenItem position_menu_items[];
extern const ScreenItem random_menu_items[];
extern const ScreenItem word_menu_items[];
extern const ScreenItem romaji_menu_items[];
extern const ScreenItem title_line_items[];
extern const ScreenItem menu_prompt_items[];
extern const ScreenItem again_or_back_items[];
extern const ScreenItem new_record_items[];
extern const ScreenItem title_name_items[];
extern const ScreenItem results_header[];
extern const ScreenItem results_position_items[];
extern const ScreenItem results_random_items[];
extern const ScreenItem results_word_items[];
extern const ScreenItem results_romaji_items[];

}  // namespace menus
