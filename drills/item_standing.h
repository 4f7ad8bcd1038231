// What a drill is told of its item before it starts, and the side of its
// caller that a driver of several drills talks to.
#pragma once

#include <cstdint>

#include "drills/drill_result.h"

namespace drills {

// The item's standing as the caller's records hold it.
struct ItemStanding {
    double best_speed = 0.0;          // characters (kana) per minute; 0.0 = no best yet
    char best_date[9] = "        ";   // YY/MM/DD or 8 blanks, zero-terminated
    std::int16_t practice_count = 0;  // drills of the item finished in this run
    std::int32_t limit_seconds = DRILL_LIMIT_SECONDS;  // the time limit of the drill, of which the best is
};

// A speed that becomes the new best: strictly above the old one.
constexpr bool beats_best(double best_speed, double speed) { return best_speed < speed; }

// The caller of a driver that runs drill after drill of one item.
class DrillHost {
public:
    virtual ~DrillHost() = default;
    // The item's standing now, asked before every drill.
    virtual ItemStanding standing() = 0;
    // Records what a drill did; called once after every drill, before the
    // footer that offers another.
    virtual void record(const DrillResult& result) = 0;
};

}  // namespace drills
