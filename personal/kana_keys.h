// `norpelix kana-keys [ROW]`: position practice on the JIS kana keyboard,
// row by row and then all keys, recorded in the history alone.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/shared_texts.h"
#include "console/screen_item.h"
#include "drills/kana_position_practice.h"
#include "platform/data_folder.h"

namespace personal {

// The set named on the command line: "1" to "4" for a row, "all" for every
// key. False, with one line (no line end) in `message`, for anything else.
bool kana_key_set_of(std::string_view named, drills::KanaKeySet& set, std::string& message);

// The item field of a set's history lines: "kana-keys:3", "kana-keys:all".
std::string kana_keys_item(drills::KanaKeySet set);

// Drills until ESC after one, from `first` on (the home row when no set was
// named, then the next set after each drill run to its end; `stay` keeps to
// the set named), the keys read on the run's kana layout (JIS unless
// --kana-input=us), each drill's history line in `folder`, the run's data
// folder; `footer` after each drill says where ESC leads.
void run_kana_key_drills(drills::KanaKeySet first, bool stay, const platform::DataFolder& folder,
                         const console::ScreenItem* footer = catalogue::again_or_end_items);

}  // namespace personal
