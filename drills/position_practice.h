// Position practice: one key of a key set asked at a time, 60 to a drill, on the
// on-screen keyboard with finger strips.
#pragma once

#include <cstdint>

namespace drills {

// Runs drills until the user goes back to the menu.
void run_position_practice(const char* key_set, std::int32_t* seconds, std::int16_t* count);
// One drill; returns its miss count.
std::int16_t run_position_drill(const char* key_set, std::int32_t* seconds, std::int16_t* count,
                                std::int16_t hide_labels);

}  // namespace drills
