// What one drill did, handed back to its caller, who records it: the drills
// themselves write no file and change no store.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "drills/key_timing.h"

namespace drills {

// A timed or romaji drill's time limit unless the run asks for another (-t):
// the menus' own limit, the one the results file's bests are of.
inline constexpr std::int32_t DRILL_LIMIT_SECONDS = 60;

// How often each key was asked for in one drill and how often it was missed,
// and which key was typed instead. Keys are ASCII codes 0..127 as judged:
// letters upper-cased (the drills compare without regard to case), kana-lock
// codes already turned into ASCII. A keystroke judged against an asked key
// counts one presentation of that key; a wrong one also counts one miss and
// one confusion (asked, typed). Codes from 128 up are not counted. The
// timing of the keys goes with the same calls: the engine gives the time a key
// was read (time_key) before judging it.
struct KeyTally {
    struct Confusion {
        std::uint8_t asked;   // the key asked for
        std::uint8_t typed;   // the key typed instead
        std::uint32_t count;  // how often
    };

    std::array<std::uint32_t, 128> asked{};   // keystrokes judged against this key
    std::array<std::uint32_t, 128> missed{};  // of those, the wrong ones
    KeyTiming timing;                         // how fast the accepted keys came, per key and per pair

    void time_key(std::int64_t ms) { timing.read_at(ms); }  // the key about to be judged was read at `ms`
    void ask(std::uint8_t asked_key);                       // a right key
    void miss(std::uint8_t asked_key, std::uint8_t typed);  // a wrong key

    // Every (asked, typed) pair that occurred, sorted by asked then typed.
    const std::vector<Confusion>& confusions() const { return confusions_; }

private:
    std::vector<Confusion> confusions_;
};

enum class DrillEnd : std::uint8_t {
    DONE,        // ran to its end (the text, the limit, or all prompts)
    BROKEN_OFF,  // ESC, or nothing to practise
};

struct DrillResult {
    bool started = false;              // the clock started (an accepted key); false: nothing to record
    DrillEnd end = DrillEnd::DONE;
    std::int32_t elapsed_seconds = 0;  // as the drill counts it: what goes into the item's practice time
    std::int32_t chars = 0;            // correct characters (kana in romaji drills; keys in position practice)
    std::int32_t keystrokes = 0;       // every judged key
    std::int32_t misses = 0;
    double speed = 0.0;                // as the drill showed it (characters or kana per minute); 0.0 when none
    std::int32_t limit_seconds = DRILL_LIMIT_SECONDS;  // the time limit the drill ran under (position practice: untimed)
    bool kana_input = false;           // typed in kana input: kept apart from the romaji drills' records
    KeyTally keys;
};

}  // namespace drills
