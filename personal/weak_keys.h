// The typist's weakest keys, from per-key counts of the latest drills, and the
// key set of a drill aimed at them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_entry.h"

namespace personal {

// The keys the weak-key drill aims at: letters and digits, the keys of the
// random drills, in keyboard order.
inline constexpr std::string_view TARGET_KEYS = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM";
inline constexpr std::size_t TARGET_KEY_COUNT = TARGET_KEYS.size();

inline constexpr std::uint64_t HISTORY_NEEDED = 300;  // target keys asked in all before a weak-key drill
inline constexpr std::size_t FEWEST_WEAK_KEYS = 6;
inline constexpr std::size_t MOST_WEAK_KEYS = 10;
inline constexpr std::size_t RECENT_DRILLS = 200;         // drills kept for the look back
inline constexpr std::uint32_t PRESENTATIONS_LOOKED_AT = 200;  // per key, the most recent
inline constexpr double PRIOR_PRESENTATIONS = 30.0;       // weight of the typist's average rate

inline constexpr std::uint32_t TIMED_PRESSES_LOOKED_AT = 200;  // per key, the most recent timed presses
inline constexpr double PRIOR_TIMED_PRESSES = 30.0;   // weight of the typist's mean time

// Asked and missed counts of the target keys (index: place in TARGET_KEYS),
// and their timed presses with the summed milliseconds.
struct KeyCounts {
    std::array<std::uint32_t, TARGET_KEY_COUNT> asked{};
    std::array<std::uint32_t, TARGET_KEY_COUNT> missed{};
    std::array<std::uint32_t, TARGET_KEY_COUNT> timed{};
    std::array<std::uint64_t, TARGET_KEY_COUNT> ms{};
};

// A pair of target keys typed one after the other: its presses (the misses
// among them) and the summed milliseconds of its timed presses.
struct PairCounts {
    char first, second;     // upper-case letters or digits
    std::uint32_t presses;
    std::uint32_t misses;
    std::uint64_t ms;
};

// Place of a key (letters in either case) in TARGET_KEYS, or -1.
int target_index(unsigned char key);

// Counts of the latest drills, fed oldest first (as the history lies in its
// file), kept for the most recent RECENT_DRILLS.
class RecentKeys {
public:
    // One drill: every key with its asked and missed counts, in any order;
    // keys other than letters and digits are passed over.
    template <class Range>
    void add_drill(const Range& keys) {
        KeyCounts& drill = begin_drill();
        for (const auto& k : keys) count(drill, k.key, k.asked, k.missed);
    }
    // A drill with its timing: the keys as above, each timed key's presses and
    // milliseconds ({key, presses, ms}) and its pairs ({first, second,
    // presses, misses, ms}); pairs of other keys are passed over.
    template <class Keys, class Times, class Pairs>
    void add_drill(const Keys& keys, const Times& times, const Pairs& pairs) {
        KeyCounts& drill = begin_drill();
        for (const auto& k : keys) count(drill, k.key, k.asked, k.missed);
        for (const auto& t : times) time(drill, t.key, t.presses, t.ms);
        for (const auto& p : pairs)
            pair(static_cast<unsigned char>(p.first), static_cast<unsigned char>(p.second), p.presses, p.misses, p.ms);
    }

    // Per key, the counts of its latest `presentations` presentations at most,
    // taken drill by drill from the newest back (a drill that would pass the
    // number is taken whole).
    // Their timed presses likewise, the latest `timed_presses` at most.
    KeyCounts latest(std::uint32_t presentations = PRESENTATIONS_LOOKED_AT,
                     std::uint32_t timed_presses = TIMED_PRESSES_LOOKED_AT) const;
    // The pairs of the recent drills, summed, in the order first met.
    std::vector<PairCounts> latest_pairs() const;
    // Target keys asked in every drill ever added (not only the recent ones).
    std::uint64_t total_asked() const { return total_asked_; }
    std::size_t drills() const { return drills_; }

private:
    KeyCounts& begin_drill();
    void count(KeyCounts& drill, unsigned key, std::uint64_t asked, std::uint64_t missed);
    void time(KeyCounts& drill, unsigned key, std::uint64_t presses, std::uint64_t ms);
    void pair(unsigned first, unsigned second, std::uint64_t presses, std::uint64_t misses, std::uint64_t ms);

    std::vector<KeyCounts> ring_;  // the latest drills, oldest overwritten first
    std::vector<std::vector<PairCounts>> ring_pairs_;  // their pairs, slot for slot
    std::size_t next_ = 0;         // the ring's slot for the next drill
    std::size_t drills_ = 0;       // drills added in all
    std::uint64_t total_asked_ = 0;
};

struct WeakKey {
    char key;              // upper-case letter or digit
    double rate;           // smoothed miss rate
    std::uint32_t asked;   // presentations looked at
    std::uint32_t missed;
    double score = 0.0;    // the weakness the keys are ranked by (see weakness_scores)
    double mean_ms = 0.0;  // smoothed mean time; 0 without timed presses
};

// The smoothed miss rate of every target key: (missed + w × average) ÷
// (asked + w), with w = PRIOR_PRESENTATIONS and the average the miss rate of
// all the keys together, so a key seldom asked stays near the average until
// its own count says otherwise.
std::array<double, TARGET_KEY_COUNT> smoothed_rates(const KeyCounts& counts);

// The smoothed mean time of every target key in milliseconds: (ms + w × mean)
// ÷ (timed + w), with w = PRIOR_TIMED_PRESSES and the mean that of all the
// keys' timed presses together; all 0 without timed presses.
std::array<double, TARGET_KEY_COUNT> smoothed_times(const KeyCounts& counts);

// The weakness of every target key, one score of misses and slowness:
//   score = (rate ÷ average rate + time ÷ mean time) ÷ 2
// from the smoothed rates and times above, so a key as good as the typist's
// average scores 1, one missed twice as often (or twice as slow) 1.5. Where
// nothing is timed the score is rate ÷ average rate; where nothing is missed,
// the rate part is 1 for every key.
std::array<double, TARGET_KEY_COUNT> weakness_scores(const KeyCounts& counts);

// Whether the look back holds enough of a key to rank it: at least
// history::FEW_PRESENTATIONS presentations, the count the report's keyboard
// asks before it shows a rate.
bool rankable(const KeyCounts& counts, std::size_t key);
// The keys the look back can rank (rankable), in keyboard order.
std::size_t rankable_keys(const KeyCounts& counts);

// The 6 to 10 weakest keys among those that can be ranked, worst first: the
// six highest scores, and up to four more while their score is above the
// average (1); fewer when fewer can be ranked. A key seldom asked is never
// among them, whatever its smoothed rate. Ties go to the key missed more
// often, then to the one asked less, then to keyboard order. Without timed
// presses this is the order of the smoothed miss rates.
std::vector<WeakKey> weakest_keys(const KeyCounts& counts);

inline constexpr std::size_t MOST_WEAK_PAIRS = 3;
inline constexpr double PRIOR_PAIR_PRESSES = 30.0;  // weight of the average pair's rate and time

struct WeakPair {
    char first, second;
    double score;  // as a key's, against the pairs' average rate and mean time
};

// Up to MOST_WEAK_PAIRS pairs of target keys whose score
// (smoothed toward the average of all the pairs as a key's is) is above 1,
// worst first; none where no pair was timed.
std::vector<WeakPair> weakest_pairs(const std::vector<PairCounts>& pairs);

// The key set of the weak-key drill, for the random-letter generator (groups of
// five, one draw per letter from the set): every weak key, and once each the
// other letters and digits of the keyboard rows they sit in, so the fingers
// still travel. The weak keys are repeated so that about 70 % of the draws
// fall on them.
std::string weak_key_set(const std::vector<WeakKey>& weak);

}  // namespace personal
