// The typist's weakest keys, from per-key counts of the latest drills, and the
// key set of a drill aimed at them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Asked and missed counts of the target keys (index: place in TARGET_KEYS).
struct KeyCounts {
    std::array<std::uint32_t, TARGET_KEY_COUNT> asked{};
    std::array<std::uint32_t, TARGET_KEY_COUNT> missed{};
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

    // Per key, the counts of its latest `presentations` presentations at most,
    // taken drill by drill from the newest back (a drill that would pass the
    // number is taken whole).
    KeyCounts latest(std::uint32_t presentations = PRESENTATIONS_LOOKED_AT) const;
    // Target keys asked in every drill ever added (not only the recent ones).
    std::uint64_t total_asked() const { return total_asked_; }
    std::size_t drills() const { return drills_; }

private:
    KeyCounts& begin_drill();
    void count(KeyCounts& drill, unsigned key, std::uint64_t asked, std::uint64_t missed);

    std::vector<KeyCounts> ring_;  // the latest drills, oldest overwritten first
    std::size_t next_ = 0;         // the ring's slot for the next drill
    std::size_t drills_ = 0;       // drills added in all
    std::uint64_t total_asked_ = 0;
};

struct WeakKey {
    char key;              // upper-case letter or digit
    double rate;           // smoothed miss rate
    std::uint32_t asked;   // presentations looked at
    std::uint32_t missed;
};

// The smoothed miss rate of every target key: (missed + w × average) ÷
// (asked + w), with w = PRIOR_PRESENTATIONS and the average the miss rate of
// all the keys together, so a key seldom asked stays near the average until
// its own count says otherwise.
std::array<double, TARGET_KEY_COUNT> smoothed_rates(const KeyCounts& counts);

// The 6 to 10 weakest keys, worst first: the six highest smoothed rates, and
// up to four more while their rate is above the average. Ties go to the key
// missed more often, then to the one asked less, then to keyboard order.
std::vector<WeakKey> weakest_keys(const KeyCounts& counts);

// The key set of the weak-key drill, for the random-letter generator (groups of
// five, one draw per letter from the set): every weak key, and once each the
// other letters and digits of the keyboard rows they sit in, so the fingers
// still travel. The weak keys are repeated so that about 70 % of the draws
// fall on them.
std::string weak_key_set(const std::vector<WeakKey>& weak);

}  // namespace personal
