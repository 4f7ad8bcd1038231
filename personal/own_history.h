// What the history says for a drill of the command line: the keys of every
// drill for the weak-key choice, and the best speed of the drill's own lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/command_drills.h"
#include "drills/drill_result.h"
#include "drills/item_standing.h"
#include "history/history_entry.h"
#include "personal/weak_keys.h"
#include "platform/run_config.h"

namespace personal {

// The item field of the weak-key drill's history lines.
inline constexpr std::string_view WEAK_ITEM = catalogue::command_drill(catalogue::CommandDrillId::WEAK).item;
// The item field of the history lines of the Japanese word drill, `norpelix kana`.
inline constexpr std::string_view KANA_ITEM = catalogue::command_drill(catalogue::CommandDrillId::KANA).item;
// The item field of the history lines of the sentence drill, `norpelix bun`.
inline constexpr std::string_view BUN_ITEM = catalogue::command_drill(catalogue::CommandDrillId::BUN).item;

struct OwnHistory {
    RecentKeys keys;              // every drill's key counts, oldest first
    double best_speed = 0.0;      // the best speed of a finished drill of the item; 0.0 = none
    char best_date[9] = "        ";  // its date, YY/MM/DD, or 8 blanks
    std::uint64_t drills = 0;     // lines of the item
    std::int32_t limit_seconds = drills::DRILL_LIMIT_SECONDS;  // the limit the best is of: the drills' to come
};

// The history item whose best a romaji drill is shown: in kana input (`input`
// not ROMAJI) its kana-input item, kept apart from the romaji one.
std::string typed_item(platform::KanaInput input, std::string_view item);

// Reads the history file `name` once: every line's keys, and the item's best
// among its drills of the time limit `limit_seconds` (a best is a best at its
// limit), the limit the drills shown that best then run under. A missing or
// unreadable history gives an empty one.
void read_own_history(const char* name, std::string_view item, OwnHistory& out,
                      std::int32_t limit_seconds = drills::DRILL_LIMIT_SECONDS);

// The standing a drill of the command line starts from: the best of its
// history lines at its limit, and that limit.
drills::ItemStanding standing_from(const OwnHistory& history);

}  // namespace personal
