// A drill's result as a history entry.
#include "personal/own_recording.h"

#include <cmath>
#include <ctime>

#include "history/history_writer.h"

namespace personal {

// Turns a finished or broken-off drill result into a history entry, stamped with the local time of
// the call, and hands it to history::append_entry. The entry is a static shared by all calls, so
// two calls must not overlap.
void append_own_history(std::string_view item, const drills::DrillResult& result, const char* history_file) {
    static history::Entry entry;  // large: its key and confusion tables
    // The static still holds the last drill, so it is reset: the key and confusion counts below
    // must start from 0.
    entry = history::Entry();
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    entry.end = history::Stamp{static_cast<std::int16_t>(tm.tm_year + 1900), static_cast<std::int8_t>(tm.tm_mon + 1),
                               static_cast<std::int8_t>(tm.tm_mday), static_cast<std::int8_t>(tm.tm_hour),
                               static_cast<std::int8_t>(tm.tm_min), static_cast<std::int8_t>(tm.tm_sec)};
    entry.item = item;
    entry.outcome = result.end == drills::DrillEnd::DONE ? history::Outcome::DONE : history::Outcome::BROKEN_OFF;
    entry.seconds = result.elapsed_seconds;
    entry.chars = result.chars;
    entry.keystrokes = result.keystrokes;
    entry.misses = result.misses;
    // Speed is kept in whole tenths, rounded to the nearest: 52.37 becomes 524.
    entry.speed_tenths = static_cast<std::int32_t>(std::lround(result.speed * 10.0));
    // Keys never asked are left out, so each stored key carries its own code, the index k.
    for (std::size_t k = 0; k < result.keys.asked.size(); ++k)
        if (result.keys.asked[k] > 0)
            entry.keys[entry.key_count++] = {static_cast<std::uint8_t>(k), result.keys.asked[k], result.keys.missed[k]};
    for (const auto& c : result.keys.confusions()) {
        // Confusions beyond the table's size are dropped.
        if (entry.confusion_count >= entry.confusions.size()) break;
        entry.confusions[entry.confusion_count++] = {c.asked, c.typed, c.count};
    }
    history::append_entry(entry, history_file);
}

}  // namespace personal
