// Appending one drill to the history file. A line that cannot be written is
// noted as lost, as the logs' lines are, for the notice after the drill and the
// lines at exit; the history never changes what the trainer saves.
#pragma once

#include <string_view>

#include "catalogue/practice_items.h"
#include "drills/drill_result.h"
#include "history/history_entry.h"
#include "platform/data_folder.h"
#include "platform/files.h"

namespace history {

// Appends the line of `entry` to the history file `name` with one write (a new
// or empty file gets the header line first, in the same write). True when the
// line is on disk.
platform::WriteResult append_entry(const Entry& entry, const char* name);

// The history entry of a drill of `item` (the item field: an id, "weak",
// "words:<escaped file name>"), ended at `end`: its counts, the speed as the
// screen showed it with one decimal, and every key asked with its confusions.
Entry entry_of(std::string_view item, const drills::DrillResult& result, const Stamp& end);

// The date and time of the seam's clock, as a stamp.
Stamp clock_stamp();

// Appends to the history in `folder`, the run's data folder, a drill whose
// clock started (one left before its first accepted key is no drill; one cut
// short by the end of the run, which reads as ESC, is broken off as ESC
// leaves it), its item field marked with KANA_INPUT_MARK when it was typed in kana input; the time
// is read from the seam's clock now. 0, or the errno of a line that could not be
// written (noted as lost).
int append_history(const platform::DataFolder& folder, std::string_view item, const drills::DrillResult& result);
int append_history(const platform::DataFolder& folder, const catalogue::PracticeItem& item,
                   const drills::DrillResult& result);

}  // namespace history
