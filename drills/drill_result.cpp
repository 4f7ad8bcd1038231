// The key tally of a drill.
#include "drills/drill_result.h"

#include <algorithm>
#include <limits>

namespace drills {
namespace {

// Keeps the per-key counts and the sorted list of confusions for one drill. Each judged key goes
// to the timing first and then to counters that stop at their maximum instead of wrapping to 0.
void count_up(std::uint32_t& n) {
    if (n < std::numeric_limits<std::uint32_t>::max()) ++n;
}

}  // namespace

void KeyTally::ask(std::uint8_t asked_key) {
    timing.accept(asked_key);
    if (asked_key < asked.size()) count_up(asked[asked_key]);
}

void KeyTally::miss(std::uint8_t asked_key, std::uint8_t typed) {
    timing.miss(asked_key);
    if (asked_key >= asked.size()) return;
    count_up(asked[asked_key]);
    count_up(missed[asked_key]);
    // The miss is already counted here; only the confusion is dropped.
    if (typed >= asked.size()) return;
    const auto before = [](const Confusion& c, std::pair<std::uint8_t, std::uint8_t> key) {
        return std::pair(c.asked, c.typed) < key;
    };
    const auto key = std::pair(asked_key, typed);
    // Finds the pair's place in order, so inserting there keeps the list sorted and each pair
    // appears once.
    auto at = std::lower_bound(confusions_.begin(), confusions_.end(), key, before);
    if (at != confusions_.end() && at->asked == asked_key && at->typed == typed) count_up(at->count);
    else confusions_.insert(at, Confusion{asked_key, typed, 1});
}

}  // namespace drills
