// Every drill of the history as CSV (RFC 4180: CR LF, quoted where needed,
// UTF-8, a header row), streamed: one row is written as its line is read.
#pragma once

#include <string>
#include <string_view>

#include "history/history_reader.h"
#include "report/report.h"

namespace report {

inline constexpr const char* CSV_HEADER =
    "date,time,item,label,outcome,seconds,chars,keystrokes,misses,speed,limit,accuracy\r\n";

// Appends `field` to a CSV row, in quotes (its quotes doubled) where it holds
// a comma, a quote or a line end.
void put_csv_field(std::string& row, std::string_view field);

// Writes the header and one row per drill of the history file `name`.
history::ReadCounts write_csv(const char* name, Sink& out);

}  // namespace report
