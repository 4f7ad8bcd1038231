// Position practice: one key of a key set asked at a time, 60 to a drill, on the
// on-screen keyboard with finger strips.
#pragma once

#include <chrono>
#include <cstdint>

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

// Runs drills until the user goes back to the menu; the host records each one.
// Labels start shown; a drill with few misses hides them for the next, one
// with many brings them back.
void run_position_practice(const char* key_set, DrillHost& host);
// One drill (nonzero `hide_labels`: no labels and no hints); the standing's
// count is shown. Returns what it did, its misses deciding the next labels.
DrillResult run_position_drill(const char* key_set, const ItemStanding& standing, std::int16_t hide_labels);

}  // namespace drills
