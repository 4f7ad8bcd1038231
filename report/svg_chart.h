// The report as a picture: a self-contained SVG with the speed of every item
// over time (lines on dated axes) and the practice minutes of each week (bars).
// Two passes over the history, each in fixed memory.
#pragma once

#include <string>

#include "history/history_reader.h"

namespace report {

// The SVG document for the history file `name`; `counts` tells what was read.
std::string make_svg(const char* name, history::ReadCounts& counts);

}  // namespace report
