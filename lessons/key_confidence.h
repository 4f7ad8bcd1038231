// How sure and how fast each letter is, and which letters a guided lesson
// has opened, derived from the history's lines alone: the same history gives
// the same lesson in every terminal, and no file of its own is kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "history/history_entry.h"

namespace lessons {

// The letters in the order a lesson opens them: by how often they occur in
// English text, the most frequent first.
inline constexpr std::string_view LETTER_ORDER = "ETAOINSHRDLCUMWFGYPBVKJXQZ";
inline constexpr std::size_t LETTER_COUNT = LETTER_ORDER.size();
inline constexpr std::size_t FIRST_KEYS = 6;  // a lesson begins with the six most frequent

inline constexpr std::uint32_t TIMED_LOOKED_AT = 100;  // per key, its latest timed presses
inline constexpr std::uint32_t FEWEST_TIMED = 35;      // timed presses before a key can be confident
inline constexpr std::uint32_t ASKED_LOOKED_AT = 100;  // per key, its latest presentations
inline constexpr double MOST_MISS_RATE = 0.05;         // at most 5 misses in 100 presses
inline constexpr double NEAR_SCORE = 0.8;              // a score from here below 1 is "nearly there"

inline constexpr int DEFAULT_TARGET_WPM = 35;
inline constexpr int LOWEST_TARGET_WPM = 10;
inline constexpr int HIGHEST_TARGET_WPM = 150;

// The key time of a speed in words a minute (a word is five keys): 60000 / (wpm × 5).
constexpr double target_ms_of(int wpm) { return 60000.0 / (wpm * 5.0); }

enum class Confidence : std::uint8_t {
    LOCKED,     // not opened yet
    UNSURE,     // opened: too slow, too often missed, or too few presses
    NEAR,       // opened: a score of NEAR_SCORE or more
    CONFIDENT,  // FEWEST_TIMED presses or more, mean time within the target, misses within MOST_MISS_RATE
};

// How sure and how fast one thing a lesson opens is (a letter, or a kana
// typed as romaji), over its latest presses, against its own target time.
struct Standing {
    std::uint32_t timed = 0;       // timed presses looked at
    std::uint64_t ms = 0;          // their gaps summed
    std::uint32_t asked = 0;       // presentations looked at
    std::uint32_t missed = 0;      // of those, misses
    double target_ms = 0.0;        // the mean time it must reach
    double score = 0.0;            // 0 (nothing known) .. 1 (confident)
    Confidence confidence = Confidence::LOCKED;

    double mean_ms() const { return timed == 0 ? 0.0 : static_cast<double>(ms) / timed; }
    double miss_rate() const { return asked == 0 ? 0.0 : static_cast<double>(missed) / asked; }
};

struct KeyStanding : Standing {
    char key = 0;  // an upper-case letter
};

struct LessonState {
    double target_ms = target_ms_of(DEFAULT_TARGET_WPM);
    std::size_t included = FIRST_KEYS;           // the first `included` letters of LETTER_ORDER
    std::array<KeyStanding, LETTER_COUNT> keys;  // in LETTER_ORDER
    std::size_t focus = 0;                       // the least confident included key (index in keys)
    std::uint64_t lessons = 0;                   // the history's lesson lines

    std::string included_keys() const { return std::string(LETTER_ORDER.substr(0, included)); }
    char focus_key() const { return keys[focus].key; }
    // The letter opened next; 0 once every letter is.
    char next_key() const { return included < LETTER_COUNT ? LETTER_ORDER[included] : '\0'; }
};

// The score of a standing, from 0 to 1: the product of its share of
// FEWEST_TIMED presses, of the target against its mean time and of the miss
// rate allowed against its own, each at most 1 (so 1 exactly when it is
// confident); 0 without a timed press.
double score_of(const Standing& s, double target_ms);

// Gives the standing its score and its confidence against its target_ms
// (never LOCKED: the caller locks what is not opened).
void judge(Standing& s);

// Whether `a` is to be the focus rather than `b`, which opened before it: a
// lower score; among equals the slower against its target (a standing never
// timed the slowest of all), the later opened winning a tie.
bool less_sure(const Standing& a, const Standing& b);

// The least confident of the first `count` units (at least one), by less_sure.
template <class Unit>
std::size_t least_confident(const Unit* units, std::size_t count) {
    std::size_t focus = 0;
    for (std::size_t k = 1; k < count; ++k)
        if (less_sure(units[k], units[focus])) focus = k;
    return focus;
}

// A unit's latest presses (or presentations), kept drill by drill: a drill's
// part is added whole, and the oldest drills are let go while the rest still
// hold `looked_at` (the drill that passes the number is kept whole).
struct RecentPresses {
    struct Part {
        std::uint32_t count;  // timed presses, or presentations
        std::uint64_t sum;    // their milliseconds, or misses
    };
    std::deque<Part> parts;  // drill by drill, oldest first
    std::uint64_t count = 0;
    std::uint64_t sum = 0;
    void add(std::uint32_t count, std::uint64_t sum, std::uint32_t looked_at);
};

// The standing of a unit's latest timed presses and presentations (misses in
// `asked.sum`), judged against `target_ms`.
Standing standing_of(const RecentPresses& timed, const RecentPresses& asked, double target_ms);

// Whether a history line's keys say how the typist types letters: every line
// but those of position practice (a pause follows every key there) and those
// typed in kana input or on the kana keys (the keys stand for kana).
bool counts_for_letters(const history::Entry& entry);

// Fed the history's lines oldest first (as they lie in the file), it keeps
// each letter's latest presses and the letters opened. Opening is monotone:
// after every line, while every opened letter is confident, the next letter
// opens; a letter once opened stays open, however it fares later (it becomes
// the focus instead).
class LessonTracker {
public:
    explicit LessonTracker(double target_ms = target_ms_of(DEFAULT_TARGET_WPM)) : target_ms_(target_ms) {}

    // One history line. `lesson` counts it as a lesson line.
    void add(const history::Entry& entry, bool lesson = false);
    LessonState state() const;

private:
    KeyStanding standing(std::size_t k) const;
    bool all_confident(std::size_t keys) const;

    double target_ms_;
    std::array<RecentPresses, LETTER_COUNT> timed_{};
    std::array<RecentPresses, LETTER_COUNT> asked_{};
    std::size_t included_ = FIRST_KEYS;
    std::uint64_t lessons_ = 0;
};

}  // namespace lessons
