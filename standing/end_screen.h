// What a drill of the command line shows when it ends, beside its counters and
// above the again-or-end footer: its speed, keys a minute, score and level, the
// best of its item and limit and whether it was beaten, its accuracy, and the
// keys it missed most. One routine for every such drill.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "drills/drill_result.h"
#include "drills/item_standing.h"

namespace standing {

// The drill screen the lines go on, which says where its free rows are.
enum class DrillScreen : std::uint8_t {
    TEXT,      // a timed or romaji drill: its text on rows 8-17, rows 18-20 free
    KEYBOARD,  // position practice on the on-screen keyboard: rows 4 and 20 free
};

inline constexpr std::int16_t SCORE_ROW = 18;     // speed, keys a minute, score and level (TEXT)
inline constexpr std::int16_t BEST_ROW = 19;      // the best and the keys missed most (TEXT)
inline constexpr std::int16_t ACCURACY_ROW = 20;  // right keys per keystroke and both counts (both screens)
inline constexpr std::int16_t KEYBOARD_SCORE_ROW = 4;  // keys a minute, score, level, keys missed (KEYBOARD)
inline constexpr std::int16_t END_COL = 21;       // the column of the TEXT lines and of the accuracy
inline constexpr std::int16_t KEYBOARD_SCORE_COL = 5;

// The keys a drill missed most: up to three, the most missed first, ties in
// key order; keys never missed are not among them.
struct MissedKeys {
    std::array<std::uint8_t, 3> keys{};
    std::size_t count = 0;
};
MissedKeys most_missed_keys(const drills::KeyTally& tally);

// Draws the end of a drill that started (one with a keystroke) on `screen`.
// `before` is the item's standing before this drill: the best of its item at
// its time limit, 0.0 for none (a drill without a speed of its own, such as
// position practice, passes none and shows no best). Nothing for a drill
// without a keystroke.
void show_drill_end(const drills::DrillResult& result, const drills::ItemStanding& before, DrillScreen screen);

}  // namespace standing
