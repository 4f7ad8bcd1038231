// Position practice for kana input: one key of a row of the JIS kana keyboard
// (or of all four) asked at a time by the kana on it, 60 to a drill, on the
// on-screen keyboard labelled with the kana and the finger strips.
#pragma once

#include <cstdint>

#include "catalogue/command_drills.h"
#include "catalogue/kana_layout.h"
#include "console/screen_item.h"
#include "drills/drill_result.h"
#include "drills/item_standing.h"

namespace drills {

// The key sets: a keyboard row, or all the keys.
enum class KanaKeySet : std::uint8_t { ROW_1 = 1, ROW_2 = 2, ROW_3 = 3, ROW_4 = 4, ALL = 5 };

// The order the sets are learnt in: the home row, the row above, the row
// below, the top row, then all of them.
KanaKeySet next_kana_key_set(KanaKeySet set);
// The set's drill of the command line: its history item and its name.
const catalogue::CommandDrill& kana_key_set_drill(KanaKeySet set);
// The name shown on row 3 (Shift-JIS): "かなキー　中段" and the like.
const char* kana_key_set_name(KanaKeySet set);

// One drill of the set, keys typed on `layout` (the keyboard shown is the JIS
// one; a US keyboard is typed by position). Nonzero `hide_labels`: no labels
// and no hints. As run_position_drill otherwise.
DrillResult run_kana_position_drill(KanaKeySet set, const catalogue::KanaLayout& layout,
                                    const ItemStanding& standing, std::int16_t hide_labels);

// Drills of `set` until ESC after one, the host recording each (while `set`
// is the drill's). Unless `stay`, a drill run to its end then moves `set` on
// to the next set, labels shown again; labels are hidden and brought back as
// in position practice.
void run_kana_position_practice(KanaKeySet& set, bool stay, const catalogue::KanaLayout& layout, DrillHost& host,
                                const console::ScreenItem* footer);

}  // namespace drills
