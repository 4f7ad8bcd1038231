// Appending one drill to the history file. A line that cannot be written is
// skipped silently, as the logs' lines are: the history never changes what the
// trainer shows, saves or returns.
#pragma once

#include "history/history_entry.h"

namespace history {

// Appends the line of `entry` to `name` with one write (a new or empty file gets
// the header line first, in the same write). True when the line is on disk.
bool append_entry(const Entry& entry, const char* name = HISTORY_FILE_NAME);

}  // namespace history
