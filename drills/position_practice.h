// Position practice: one key of a key set asked at a time, 60 to a drill, on the
// on-screen keyboard with finger strips.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "drills/drill_engine.h"
#include "drills/drill_result.h"
#include "drills/item_standing.h"

namespace drills {

inline constexpr int PROMPTS_PER_DRILL = 60;  // keys asked in one drill

// The place in a key set of `length` keys of the key asked next: any at the
// first prompt; at every later one any but the one just asked (`index`),
// stepping 1 to length - 1 places on from it. One random draw.
int next_prompt_index(int prompt, int length, int index);

// The labels of the next drill after one with `misses` misses: few take them
// away (1), many bring them back (0), in between they stay as `hide` was.
std::int16_t labels_after(std::int16_t hide, std::int32_t misses);

// A brief stop after a correct key so the green target is seen; keys typed
// meanwhile stay queued for the next prompt.
inline constexpr std::chrono::milliseconds CORRECT_KEY_PAUSE{30};

// The counters at the right of the drill screen, the letter keys' and the
// kana keys' alike: practice count (green), correct keys (cyan), misses (yellow).
void show_practice_count(std::int16_t count);
void show_correct_count(std::int16_t correct);
void show_miss_count(std::int16_t misses);

// What a position drill counts, the letter keys' and the kana keys' alike.
struct PositionCounts {
    std::int16_t correct = 0;  // keys typed right
    std::int16_t misses = 0;   // keys typed wrong
    int prompt = 0;            // prompts answered, 0..60
    int index = 0;             // place in the key set of the key asked for
    DrillClock clock;          // started by the first key other than ESC
    KeyTally tally;            // each key asked for and missed
};

// A key other than ESC answering a prompt: its time taken, the clock started.
void take_answer_key(PositionCounts& counts);
// A right key: counted and shown, then the pause that lets the green be seen.
void count_correct_key(PositionCounts& counts);
// A wrong key: counted and shown.
void count_missed_key(PositionCounts& counts);

// The prompt line "［  ］のキーを打ちましょうね．．" of both drill screens, the
// cursor parked after it.
void put_position_prompt();

// The prompts of one drill: `ask()` shows the next key, `answer()` takes keys
// until it is typed (false on ESC); with `keys` 0 there is nothing to ask.
template <class Ask, class Answer>
void ask_prompts(PositionCounts& counts, std::size_t keys, Ask ask, Answer answer) {
    while (keys > 0 && counts.prompt < PROMPTS_PER_DRILL) {
        ask();
        if (!answer()) break;
        ++counts.prompt;
    }
}

// The end of a drill: the new count after all 60 prompts, the seconds since
// the first key, the strips erased; what the drill did.
DrillResult end_position_drill(PositionCounts& counts, const ItemStanding& standing);

// Runs drills until the user goes back to the menu; the host records each one.
// Labels start shown; a drill with few misses hides them for the next, one
// with many brings them back.
void run_position_practice(const char* key_set, DrillHost& host);
// One drill (nonzero `hide_labels`: no labels and no hints); the standing's
// count is shown. Returns what it did, its misses deciding the next labels.
DrillResult run_position_drill(const char* key_set, const ItemStanding& standing, std::int16_t hide_labels);

}  // namespace drills
