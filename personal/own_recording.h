// The history line of a drill of the command line.
#pragma once

#include <string_view>

#include "drills/drill_result.h"

namespace personal {

// Appends the line of one drill of `item` to the history file; a line that
// cannot be written is skipped, as the logs' lines are.
void append_own_history(std::string_view item, const drills::DrillResult& result, const char* history_file);

}  // namespace personal
