// The look back over the latest drills, the smoothed miss rates, the choice of
// the weakest keys and the key set that aims a random drill at them.
#include "personal/weak_keys.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "keyboard_guide/key_geometry.h"

namespace personal {
namespace {

// Gathers key and pair counts drill by drill in a ring of the latest drills, and turns them into
// the weakest keys and pairs. A caller begins a drill, then adds its counts, times and pairs.
// latest and latest_pairs sum the ring, the smoothing pulls thinly sampled keys towards the
// average, and the scores weigh misses and times against that average. weakest_keys ranks and cuts
// the list, and weak_key_set turns it into a string of keys in which repetition sets how often a
// key is drawn.
constexpr double WEAK_SHARE = 0.7;  // of the draws, those that fall on weak keys

// Sums are made in 64 bits and held at the 32-bit maximum, since a wrapped count would make a much
// used key look hardly used.
std::uint32_t capped(std::uint64_t n) { return n > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(n); }

// The miss rate of all the keys together, 0 when none was asked.
double average_rate(const KeyCounts& counts) {
    // The 64-bit start value sets the type accumulate adds in; a plain 0 would add in int.
    const std::uint64_t asked = std::accumulate(counts.asked.begin(), counts.asked.end(), std::uint64_t{0});
    const std::uint64_t missed = std::accumulate(counts.missed.begin(), counts.missed.end(), std::uint64_t{0});
    return asked == 0 ? 0.0 : static_cast<double>(missed) / static_cast<double>(asked);
}

// The keyboard row (0..3) a target key sits in, -1 if none.
int row_of(char key) {
    // The first row whose string holds the key wins.
    for (int row = 0; row < keyboard_guide::KEYBOARD_ROWS; ++row)
        if (std::string_view(keyboard_guide::keyboard_rows[row]).find(key) != std::string_view::npos) return row;
    return -1;
}

}  // namespace

// Lower case is folded to capitals, so a and A share one index; a key outside TARGET_KEYS, or 0,
// gives -1.
int target_index(unsigned char key) {
    if (key >= 'a' && key <= 'z') key = static_cast<unsigned char>(key - 'a' + 'A');
    const std::size_t at = TARGET_KEYS.find(static_cast<char>(key));
    return at == std::string_view::npos || key == 0 ? -1 : static_cast<int>(at);
}

// The ring grows until it holds RECENT_DRILLS drills, then each new drill overwrites the oldest.
// The returned slot belongs to the drill just begun; fill it before the next call, which may reuse
// it.
KeyCounts& RecentKeys::begin_drill() {
    if (ring_.size() < RECENT_DRILLS) {
        ring_.emplace_back();
        ring_pairs_.emplace_back();
        ++drills_;
        return ring_.back();
    }
    // Once the ring is full, next_ is the oldest drill. Its pairs are cleared with its counts, so
    // that ring_ and ring_pairs_ keep describing the same drill at the same index.
    KeyCounts& slot = ring_[next_];
    ring_pairs_[next_].clear();
    next_ = (next_ + 1) % RECENT_DRILLS;
    slot = KeyCounts();
    ++drills_;
    return slot;
}

void RecentKeys::time(KeyCounts& drill, unsigned key, std::uint64_t presses, std::uint64_t ms) {
    // The range is tested before the cast, which would otherwise turn 0x141 into 0x41, an A.
    const int at = key > 0xFF ? -1 : target_index(static_cast<unsigned char>(key));
    if (at < 0) return;
    const auto i = static_cast<std::size_t>(at);
    drill.timed[i] = capped(drill.timed[i] + presses);
    drill.ms[i] += ms;
}

// Takes no slot as time and count do, but finds the last one begun, so begin_drill must come
// first. With a full ring of 10 and next_ at 0, that is slot (0 + 9) % 10 = 9.
void RecentKeys::pair(unsigned first, unsigned second, std::uint64_t presses, std::uint64_t misses, std::uint64_t ms) {
    const int a = first > 0xFF ? -1 : target_index(static_cast<unsigned char>(first));
    const int b = second > 0xFF ? -1 : target_index(static_cast<unsigned char>(second));
    if (a < 0 || b < 0 || presses == 0) return;
    // The drill's slot: the last one begun.
    const std::size_t slot = ring_.size() < RECENT_DRILLS ? ring_.size() - 1 : (next_ + RECENT_DRILLS - 1) % RECENT_DRILLS;
    // Misses are held to the presses because weakest_pairs subtracts them unsigned to get the
    // timed presses.
    ring_pairs_[slot].push_back(PairCounts{TARGET_KEYS[static_cast<std::size_t>(a)], TARGET_KEYS[static_cast<std::size_t>(b)],
                                           capped(presses), capped(std::min(misses, presses)), ms});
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
    // This total is not reduced when the ring drops a drill, so it covers drills that latest no
    // longer sees.
    total_asked_ += asked;
}

// Adds whole drills, newest first, until a key has enough. The test comes before the adding, so a
// sum may overshoot: with a limit of 100 and 60 a drill, a key stops at 120 after two drills. Each
// key stops by itself, so a rare key reaches further back than a common one.
KeyCounts RecentKeys::latest(std::uint32_t presentations, std::uint32_t timed_presses) const {
    KeyCounts sum;
    const std::size_t n = ring_.size();
    // An empty ring has no newest slot to start from.
    if (n == 0) return sum;
    // Newest first: the slot before next_ once the ring is full, else the back.
    const std::size_t newest = n < RECENT_DRILLS ? n - 1 : (next_ + n - 1) % n;
    for (std::size_t back = 0; back < n; ++back) {
        // Adding n before taking back away keeps the unsigned index from wrapping: with n = 5,
        // newest = 1 and back = 3 it is slot 3.
        const KeyCounts& drill = ring_[(newest + n - back) % n];
        for (std::size_t k = 0; k < TARGET_KEY_COUNT; ++k) {
            if (sum.asked[k] < presentations) {
                sum.asked[k] = capped(std::uint64_t{sum.asked[k]} + drill.asked[k]);
                sum.missed[k] = capped(std::uint64_t{sum.missed[k]} + drill.missed[k]);
            }
            // Times have their own limit, so they may come from more or fewer drills than the miss
            // counts.
            if (sum.timed[k] < timed_presses) {
                sum.timed[k] = capped(std::uint64_t{sum.timed[k]} + drill.timed[k]);
                sum.ms[k] += drill.ms[k];
            }
        }
    }
    return sum;
}

// Sums the pairs of the whole ring, without the limits of latest. The order of the two keys
// matters: A then B is not B then A.
std::vector<PairCounts> RecentKeys::latest_pairs() const {
    std::vector<PairCounts> sum;
    for (const std::vector<PairCounts>& drill : ring_pairs_) {
        for (const PairCounts& p : drill) {
            auto at = std::find_if(sum.begin(), sum.end(),
                                   [&](const PairCounts& q) { return q.first == p.first && q.second == p.second; });
            if (at == sum.end()) {
                sum.push_back(p);
            } else {
                at->presses = capped(std::uint64_t{at->presses} + p.presses);
                at->misses = capped(std::uint64_t{at->misses} + p.misses);
                at->ms += p.ms;
            }
        }
    }
    return sum;
}

// Adds PRIOR_PRESENTATIONS imaginary presentations at the average rate to each key. If the prior
// were 20 and the average 0.05, one miss in 2 would give (1 + 1) / 22, about 0.09 instead of 0.5.
// A key never asked gets the average itself.
std::array<double, TARGET_KEY_COUNT> smoothed_rates(const KeyCounts& counts) {
    const double average = average_rate(counts);
    std::array<double, TARGET_KEY_COUNT> rates{};
    for (std::size_t k = 0; k < TARGET_KEY_COUNT; ++k)
        rates[k] = (counts.missed[k] + PRIOR_PRESENTATIONS * average) / (counts.asked[k] + PRIOR_PRESENTATIONS);
    return rates;
}

std::array<double, TARGET_KEY_COUNT> smoothed_times(const KeyCounts& counts) {
    const std::uint64_t timed = std::accumulate(counts.timed.begin(), counts.timed.end(), std::uint64_t{0});
    const std::uint64_t ms = std::accumulate(counts.ms.begin(), counts.ms.end(), std::uint64_t{0});
    std::array<double, TARGET_KEY_COUNT> times{};
    // With nothing timed there is no mean to pull towards, and the times stay 0.
    if (timed == 0) return times;
    const double mean = static_cast<double>(ms) / static_cast<double>(timed);
    for (std::size_t k = 0; k < TARGET_KEY_COUNT; ++k)
        times[k] = (static_cast<double>(counts.ms[k]) + PRIOR_TIMED_PRESSES * mean) / (counts.timed[k] + PRIOR_TIMED_PRESSES);
    return times;
}

namespace {

// (rate ÷ average rate + time ÷ mean time) ÷ 2, each part 1 where its average
// is 0, and the time part left out where nothing is timed.
double score_of(double rate, double average_rate, double time, double mean_time) {
    // A rate of 0.10 against 0.05 and a time of 300 against 200 give (2 + 1.5) / 2 = 1.75; 1 is an
    // average key.
    const double miss_part = average_rate > 0.0 ? rate / average_rate : 1.0;
    if (!(mean_time > 0.0)) return miss_part;
    return (miss_part + time / mean_time) / 2.0;
}

}  // namespace

std::array<double, TARGET_KEY_COUNT> weakness_scores(const KeyCounts& counts) {
    const std::array<double, TARGET_KEY_COUNT> rates = smoothed_rates(counts);
    const std::array<double, TARGET_KEY_COUNT> times = smoothed_times(counts);
    const double average = average_rate(counts);
    const std::uint64_t timed = std::accumulate(counts.timed.begin(), counts.timed.end(), std::uint64_t{0});
    const std::uint64_t ms = std::accumulate(counts.ms.begin(), counts.ms.end(), std::uint64_t{0});
    // A mean of 0 tells score_of to leave the time part out.
    const double mean = timed == 0 ? 0.0 : static_cast<double>(ms) / static_cast<double>(timed);
    std::array<double, TARGET_KEY_COUNT> scores{};
    for (std::size_t k = 0; k < TARGET_KEY_COUNT; ++k) scores[k] = score_of(rates[k], average, times[k], mean);
    return scores;
}

bool rankable(const KeyCounts& counts, std::size_t key) {
    return key < TARGET_KEY_COUNT && counts.asked[key] >= history::FEW_PRESENTATIONS;
}

std::size_t rankable_keys(const KeyCounts& counts) {
    std::size_t n = 0;
    for (std::size_t k = 0; k < TARGET_KEY_COUNT; ++k) n += rankable(counts, k) ? 1 : 0;
    return n;
}

std::vector<WeakKey> weakest_keys(const KeyCounts& counts) {
    const std::array<double, TARGET_KEY_COUNT> rates = smoothed_rates(counts);
    const std::array<double, TARGET_KEY_COUNT> times = smoothed_times(counts);
    const std::array<double, TARGET_KEY_COUNT> scores = weakness_scores(counts);
    std::vector<WeakKey> keys;
    // A key the look back holds too little of would rank by the average its
    // rate is smoothed towards, above every key typed well: it is left out.
    for (std::size_t k = 0; k < TARGET_KEY_COUNT; ++k)
        if (rankable(counts, k))
            keys.push_back(WeakKey{TARGET_KEYS[k], rates[k], counts.asked[k], counts.missed[k], scores[k], times[k]});
    // Where nothing is timed the score is the rate over a constant: the rates
    // themselves rank the keys, exactly as misses alone always have.
    const bool any_timed = std::any_of(counts.timed.begin(), counts.timed.end(), [](std::uint32_t t) { return t > 0; });
    const auto weakness = [any_timed](const WeakKey& w) { return any_timed ? w.score : w.rate; };
    // stable_sort keeps keyboard order among full ties.
    std::stable_sort(keys.begin(), keys.end(), [&](const WeakKey& a, const WeakKey& b) {
        if (weakness(a) != weakness(b)) return weakness(a) > weakness(b);
        if (a.missed != b.missed) return a.missed > b.missed;
        return a.asked < b.asked;
    });
    const double above = any_timed ? 1.0 : average_rate(counts);
    std::size_t take = std::min(FEWEST_WEAK_KEYS, keys.size());
    while (take < MOST_WEAK_KEYS && take < keys.size() && weakness(keys[take]) > above) ++take;
    keys.resize(take);
    return keys;
}

std::vector<WeakPair> weakest_pairs(const std::vector<PairCounts>& pairs) {
    std::uint64_t presses = 0, misses = 0, timed = 0, ms = 0;
    for (const PairCounts& p : pairs) {
        presses += p.presses;
        misses += p.misses;
        // Only presses without a miss count as timed, so they are what ms is divided by.
        timed += p.presses - p.misses;
        ms += p.ms;
    }
    std::vector<WeakPair> weak;
    // Past this point presses is above 0 too, being at least timed, so both divisions below hold.
    if (timed == 0) return weak;
    const double average = static_cast<double>(misses) / static_cast<double>(presses);
    const double mean = static_cast<double>(ms) / static_cast<double>(timed);
    for (const PairCounts& p : pairs) {
        const double rate = (p.misses + PRIOR_PAIR_PRESSES * average) / (p.presses + PRIOR_PAIR_PRESSES);
        const double time = (static_cast<double>(p.ms) + PRIOR_PAIR_PRESSES * mean) / ((p.presses - p.misses) + PRIOR_PAIR_PRESSES);
        const double score = score_of(rate, average, time, mean);
        // Unlike the keys, pairs have no minimum number: the result is empty when none is worse
        // than average.
        if (score > 1.0) weak.push_back(WeakPair{p.first, p.second, score});
    }
    std::stable_sort(weak.begin(), weak.end(), [](const WeakPair& a, const WeakPair& b) { return a.score > b.score; });
    if (weak.size() > MOST_WEAK_PAIRS) weak.resize(MOST_WEAK_PAIRS);
    return weak;
}

std::string weak_key_set(const std::vector<WeakKey>& weak) {
    std::string weak_keys, others;
    bool row_used[keyboard_guide::KEYBOARD_ROWS] = {};
    for (const WeakKey& w : weak) {
        // Keys that are no target and repeats are skipped, since a repeat would raise k and upset
        // the share worked out below.
        const bool target = target_index(static_cast<unsigned char>(w.key)) >= 0;
        if (!target || weak_keys.find(w.key) != std::string::npos) continue;
        weak_keys += w.key;
        const int row = row_of(w.key);
        if (row >= 0) row_used[row] = true;
    }
    if (weak_keys.empty()) return std::string();
    // Only the rows that hold a weak key supply the other keys.
    for (char key : TARGET_KEYS) {
        const int row = row_of(key);
        if (row >= 0 && row_used[row] && weak_keys.find(key) == std::string::npos) others += key;
    }
    // Each weak key `repeat` times and each other key once: the weak keys take
    // k × repeat of k × repeat + m draws, about WEAK_SHARE.
    const double k = static_cast<double>(weak_keys.size());
    const double m = static_cast<double>(others.size());
    // With 3 weak keys and 7 others, 0.7 × 7 / (0.3 × 3) is about 5.4, rounded up to 6: 18 of 25
    // draws, or 72 %. With no others the quotient is 0, and the minimum of 1 keeps the weak keys
    // in the set.
    const std::size_t repeat =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(WEAK_SHARE * m / ((1.0 - WEAK_SHARE) * k))));
    std::string set;
    for (std::size_t r = 0; r < repeat; ++r) set += weak_keys;
    return set + others;
}

}  // namespace personal
