// Appending one drill to the history file. A line that cannot be written is
// skipped silently, as the logs' lines are: the history never changes what the
// trainer shows, saves or returns.
#pragma once

#include <string_view>

#include "catalogue/practice_items.h"
#include "drills/drill_result.h"
#include "history/history_entry.h"

namespace history {

// Appends the line of `entry` to `name` with one write (a new or empty file gets
// the header line first, in the same write). True when the line is on disk.
bool append_entry(const Entry& entry, const char* name = HISTORY_FILE_NAME);

// The history entry of a drill of `item` (the item field: an id, "weak",
// "words:<escaped file name>"), ended at `end`: its counts, the speed as the
// screen showed it with one decimal, and every key asked with its confusions.
Entry entry_of(std::string_view item, const drills::DrillResult& result, const Stamp& end);

// The date and time of the seam's clock, as a stamp.
Stamp clock_stamp();

// Appends a drill whose clock started (one left before its first accepted key
// is no drill, nor one cut short because the run is being ended); the time is
// read from the seam's clock now.
void append_history(std::string_view item, const drills::DrillResult& result);
void append_history(const catalogue::PracticeItem& item, const drills::DrillResult& result);

}  // namespace history
