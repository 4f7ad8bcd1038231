// For the tests of the lessons and of the report: history lines of drills in
// which each key named was pressed so often at so many milliseconds a press,
// built as the history writer builds its lines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_entry.h"

namespace lessons_test {

struct Pressed {
    char key;               // an upper-case letter
    std::uint32_t presses;  // asked and timed
    std::uint32_t ms_each;
    std::uint32_t missed = 0;
};

// A finished drill of `item` (a named one, "learn" or "weak") with the keys
// pressed as told.
inline history::Entry drill_of(std::vector<Pressed> keys, std::string_view item = "learn") {
    std::sort(keys.begin(), keys.end(), [](const Pressed& a, const Pressed& b) { return a.key < b.key; });
    history::Entry e;
    e.item = item;
    e.timed = true;
    for (const Pressed& p : keys) {
        e.keys[e.key_count++] = {static_cast<std::uint8_t>(p.key), p.presses + p.missed, p.missed};
        e.key_times[e.key_time_count++] = {static_cast<std::uint8_t>(p.key), p.presses, p.presses * p.ms_each};
        e.chars += static_cast<std::int32_t>(p.presses);
        e.misses += static_cast<std::int32_t>(p.missed);
    }
    e.keystrokes = e.chars + e.misses;
    e.seconds = 60;
    e.speed_tenths = e.chars * 10;
    return e;
}

// Every letter of `keys` pressed `presses` times at `ms_each`.
inline std::vector<Pressed> all_of(std::string_view keys, std::uint32_t presses, std::uint32_t ms_each) {
    std::vector<Pressed> pressed;
    for (char k : keys) pressed.push_back({k, presses, ms_each});
    return pressed;
}

}  // namespace lessons_test
