// The timing of a drill's keys and pairs.
#include "drills/key_timing.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace drills {
namespace {

// Stops at the largest value instead of wrapping. The room left is compared before adding: with
// room for 1 and 3 to add, `n` becomes the maximum.
void add_to(std::uint32_t& n, std::uint32_t more) {
    n = more > std::numeric_limits<std::uint32_t>::max() - n ? std::numeric_limits<std::uint32_t>::max() : n + more;
}

}  // namespace

// Finds the pair's entry or inserts a zeroed one where the sort order puts it. An insertion can
// move the entries, so the reference is good only until the next call.
PairCount& KeyTiming::pair(std::uint8_t first, std::uint8_t second) {
    const auto key = std::pair(first, second);
    const auto before = [](const PairCount& p, std::pair<std::uint8_t, std::uint8_t> k) {
        return std::pair(p.first, p.second) < k;
    };
    auto at = std::lower_bound(pairs_.begin(), pairs_.end(), key, before);
    if (at == pairs_.end() || at->first != first || at->second != second)
        at = pairs_.insert(at, PairCount{first, second, 0, 0, 0});
    return *at;
}

void KeyTiming::accept(std::uint8_t asked) {
    // A reading serves one judgement. It is cleared before the range check, so a rejected code
    // cannot leave its time to a later key.
    const bool timed_now = has_reading_;
    has_reading_ = false;
    if (asked >= keys_.size()) return;
    if (has_previous_ && previous_timed_ && timed_now) {
        const std::int64_t gap = reading_ - previous_at_;
        if (gap >= 0 && gap <= LONGEST_TIMED_GAP_MS) {
            const auto ms = static_cast<std::uint64_t>(gap);
            KeyTime& k = keys_[asked];
            add_to(k.presses, 1);
            k.ms += ms;
            if (misses_since_ > 0) {
                PairCount& m = pair(previous_, missed_key_);
                // Misses raise both counts, which keeps presses - misses equal to the accepted
                // presses.
                add_to(m.presses, misses_since_);
                add_to(m.misses, misses_since_);
            }
            PairCount& p = pair(previous_, asked);
            add_to(p.presses, 1);
            p.ms += ms;
        }
    }
    // An untimed key or one after a pause still becomes the previous key, so timing can resume
    // from it.
    has_previous_ = true;
    previous_timed_ = timed_now;
    previous_ = asked;
    previous_at_ = reading_;
    misses_since_ = 0;
}

void KeyTiming::miss(std::uint8_t asked) {
    // The time of a miss is dropped, so the gap keeps running from the last accepted key.
    has_reading_ = false;
    if (asked >= keys_.size() || !has_previous_) return;
    // The engines keep asking one key until it is typed; a change of it would
    // start the count again.
    if (misses_since_ > 0 && missed_key_ != asked) misses_since_ = 0;
    missed_key_ = asked;
    add_to(misses_since_, 1);
}

}  // namespace drills
