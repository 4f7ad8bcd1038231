// The look back over the latest drills, the smoothed miss rates, the choice of
// the weakest keys and the key set that aims a random drill at them.
#include "personal/weak_keys.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "keyboard_guide/key_geometry.h"

namespace personal {
namespace {

constexpr double WEAK_SHARE = 0.7;  // of the draws, those that fall on weak keys

std::uint32_t capped(std::uint64_t n) { return n > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(n); }

// The miss rate of all the keys together, 0 when none was asked.
double average_rate(const KeyCounts& counts) {
    const std::uint64_t asked = std::accumulate(counts.asked.begin(), counts.asked.end(), std::uint64_t{0});
    const std::uint64_t missed = std::accumulate(counts.missed.begin(), counts.missed.end(), std::uint64_t{0});
    return asked == 0 ? 0.0 : static_cast<double>(missed) / static_cast<double>(asked);
}

// The keyboard row (0..3) a target key sits in, -1 if none.
int row_of(char key) {
    for (int row = 0; row < keyboard_guide::KEYBOARD_ROWS; ++row)
        if (std::string_view(keyboard_guide::keyboard_rows[row]).find(key) != std::string_view::npos) return row;
    return -1;
}

}  // namespace

int target_index(unsigned char key) {
    if (key >= 'a' && key <= 'z') key = static_cast<unsigned char>(key - 'a' + 'A');
    const std::size_t at = TARGET_KEYS.find(static_cast<char>(key));
    return at == std::string_view::npos || key == 0 ? -1 : static_cast<int>(at);
}

KeyCounts& RecentKeys::begin_drill() {
    if (ring_.size() < RECENT_DRILLS) {
        ring_.emplace_back();
        ++drills_;
        return ring_.back();
    }
    KeyCounts& slot = ring_[next_];
    next_ = (next_ + 1) % RECENT_DRILLS;
    slot = KeyCounts();
    ++drills_;
    return slot;
}

void RecentKeys::count(KeyCounts& drill, unsigned key, std::uint64_t asked, std::uint64_t missed) {
    const int at = key > 0xFF ? -1 : target_index(static_cast<unsigned char>(key));
    if (at < 0) return;
    const auto i = static_cast<std::size_t>(at);
    // A miss is one of the key's presentations: more misses than presentations
    // are not counts a drill can have.
    missed = std::min(missed, asked);
    drill.asked[i] = capped(drill.asked[i] + asked);
    drill.missed[i] = capped(drill.missed[i] + missed);
    total_asked_ += asked;
}

KeyCounts RecentKeys::latest(std::uint32_t presentations) const {
    KeyCounts sum;
    const std::size_t n = ring_.size();
    if (n == 0) return sum;
    // Newest first: the slot before next_ once the ring is full, else the back.
    const std::size_t newest = n < RECENT_DRILLS ? n - 1 : (next_ + n - 1) % n;
    for (std::size_t back = 0; back < n; ++back) {
        const KeyCounts& drill = ring_[(newest + n - back) % n];
        for (std::size_t k = 0; k < TARGET_KEY_COUNT; ++k) {
            if (sum.asked[k] >= presentations) continue;
            sum.asked[k] = capped(std::uint64_t{sum.asked[k]} + drill.asked[k]);
            sum.missed[k] = capped(std::uint64_t{sum.missed[k]} + drill.missed[k]);
        }
    }
    return sum;
}

std::array<double, TARGET_KEY_COUNT> smoothed_rates(const KeyCounts& counts) {
    const double average = average_rate(counts);
    std::array<double, TARGET_KEY_COUNT> rates{};
    for (std::size_t k = 0; k < TARGET_KEY_COUNT; ++k)
        rates[k] = (counts.missed[k] + PRIOR_PRESENTATIONS * average) / (counts.asked[k] + PRIOR_PRESENTATIONS);
    return rates;
}

std::vector<WeakKey> weakest_keys(const KeyCounts& counts) {
    const std::array<double, TARGET_KEY_COUNT> rates = smoothed_rates(counts);
    std::vector<WeakKey> keys;
    for (std::size_t k = 0; k < TARGET_KEY_COUNT; ++k)
        keys.push_back(WeakKey{TARGET_KEYS[k], rates[k], counts.asked[k], counts.missed[k]});
    // stable_sort keeps keyboard order among full ties.
    std::stable_sort(keys.begin(), keys.end(), [](const WeakKey& a, const WeakKey& b) {
        if (a.rate != b.rate) return a.rate > b.rate;
        if (a.missed != b.missed) return a.missed > b.missed;
        return a.asked < b.asked;
    });
    const double average = average_rate(counts);
    std::size_t take = FEWEST_WEAK_KEYS;
    while (take < MOST_WEAK_KEYS && keys[take].rate > average) ++take;
    keys.resize(take);
    return keys;
}

std::string weak_key_set(const std::vector<WeakKey>& weak) {
    std::string weak_keys, others;
    bool row_used[keyboard_guide::KEYBOARD_ROWS] = {};
    for (const WeakKey& w : weak) {
        const bool target = target_index(static_cast<unsigned char>(w.key)) >= 0;
        if (!target || weak_keys.find(w.key) != std::string::npos) continue;
        weak_keys += w.key;
        const int row = row_of(w.key);
        if (row >= 0) row_used[row] = true;
    }
    if (weak_keys.empty()) return std::string();
    for (char key : TARGET_KEYS) {
        const int row = row_of(key);
        if (row >= 0 && row_used[row] && weak_keys.find(key) == std::string::npos) others += key;
    }
    // Each weak key `repeat` times and each other key once: the weak keys take
    // k × repeat of k × repeat + m draws, about WEAK_SHARE.
    const double k = static_cast<double>(weak_keys.size());
    const double m = static_cast<double>(others.size());
    const std::size_t repeat =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(WEAK_SHARE * m / ((1.0 - WEAK_SHARE) * k))));
    std::string set;
    for (std::size_t r = 0; r < repeat; ++r) set += weak_keys;
    return set + others;
}

}  // namespace personal
