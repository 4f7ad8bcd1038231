// A drill's score and level: one number for speed and accuracy together, and
// the name of the step it reaches on a ladder from a first try to a champion.
// Both come from the counts a history line keeps, so any drill, old or new,
// has them.
#pragma once

#include <cstdint>

#include "console/sjis_text.h"

namespace standing {

// What a drill's counts give.
struct DrillScore {
    std::int32_t right = 0;        // correct keystrokes: keystrokes less misses, never below 0
    double keys_per_minute = 0.0;  // right × 60 ÷ seconds (a drill under a second counts one)
    double accuracy = 0.0;         // right ÷ keystrokes, 0 to 1; 0 without a keystroke
    std::int32_t score = 0;        // keys_per_minute × accuracy³, to the nearest whole number
};

// The score of a drill of `keystrokes` judged keys, `misses` of them wrong, in
// `seconds` as the drill counted them. Counts out of range (negative, more
// misses than keys) are taken as the nearest that make sense.
DrillScore score_of(std::int32_t keystrokes, std::int32_t misses, std::int32_t seconds);

// One step of the ladder: a score from `from` up to the next step's.
struct Level {
    std::int32_t from;  // the lowest score of the step
    const char* name;   // Shift-JIS, at most LEVEL_NAME_WIDTH columns
};

inline constexpr int LEVEL_NAME_WIDTH = 12;

// The ladder, lowest first. A typist new to the keyboard scores below 100;
// 750 and more is a champion's.
inline constexpr Level LEVELS[] = {
    // from  name
    {     0, "タマゴ"_sj       },  // egg: the first drills
    {   100, "ビギナー"_sj     },  // beginner
    {   150, "ルーキー"_sj     },  // rookie
    {   200, "レギュラー"_sj   },  // regular
    {   275, "ベテラン"_sj     },  // veteran
    {   350, "エキスパート"_sj },  // expert
    {   450, "マスター"_sj     },  // master
    {   575, "レジェンド"_sj   },  // legend
    {   750, "チャンピオン"_sj },  // champion
};

inline constexpr std::size_t LEVEL_COUNT = sizeof LEVELS / sizeof LEVELS[0];

consteval bool levels_ascend() {
    if (LEVELS[0].from != 0) return false;
    for (std::size_t i = 1; i < LEVEL_COUNT; ++i)
        if (LEVELS[i].from <= LEVELS[i - 1].from) return false;
    return true;
}
static_assert(levels_ascend(), "the ladder starts at 0 and every step is higher than the one below");

// The step a score reaches (the highest whose `from` it is at or above).
const Level& level_of(std::int32_t score);

}  // namespace standing
