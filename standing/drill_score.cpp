// The score arithmetic and the ladder's lookup.
#include "standing/drill_score.h"

#include <algorithm>
#include <cmath>

namespace standing {

// Turns raw counts into a score and finds the ladder step it reaches. Counts are brought into
// range before use, so neither division can meet a zero.
DrillScore score_of(std::int32_t keystrokes, std::int32_t misses, std::int32_t seconds) {
    DrillScore s;
    if (keystrokes <= 0) return s;
    s.right = std::clamp(keystrokes - std::max(misses, 0), 0, keystrokes);
    const double minutes = static_cast<double>(std::max(seconds, 1)) / 60.0;
    s.keys_per_minute = static_cast<double>(s.right) / minutes;
    s.accuracy = static_cast<double>(s.right) / static_cast<double>(keystrokes);
    const double score = std::floor(s.keys_per_minute * s.accuracy * s.accuracy * s.accuracy + 0.5);
    // The limit is tested while the value is still a double, because casting one beyond the int32
    // range is undefined.
    s.score = score >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(score);
    return s;
}

const Level& level_of(std::int32_t score) {
    const Level* at = &LEVELS[0];
    // Ascending order makes the last match the highest: 300 passes 275 but not 350.
    for (const Level& l : LEVELS)
        if (score >= l.from) at = &l;
    return *at;
}

}  // namespace standing
