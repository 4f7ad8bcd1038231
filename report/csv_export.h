// Every drill of the history as CSV (RFC 4180: CR LF, quoted where needed,
// UTF-8, a header row), streamed: one row is written as its line is read.
#pragma once

#include <string>
#include <string_view>

#include "history/history_reader.h"
#include "report/report.h"

namespace report {

// The columns; new ones are added at the end. `menu`: the main-menu entry
// whose sub-menu holds the item ("" for the drills of the command line);
// `limit`: the drill's time limit in seconds; `accuracy`: right keys per
// keystroke in per cent. Position practice has no speed: its speed field is
// empty.
inline constexpr const char* CSV_HEADER =
    "date,time,item,label,outcome,seconds,chars,keystrokes,misses,speed,menu,limit,accuracy\r\n";

// The column --csv=scores adds after them: the drill's score
// (standing/drill_score.h), empty without a keystroke.
inline constexpr const char* CSV_SCORE_COLUMN = ",score";

// The UTF-8 byte order mark, for spreadsheets that take a CSV file without
// it for the system's code page.
inline constexpr const char* BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Appends `field` to a CSV row, in quotes (its quotes doubled) where it holds
// a comma, a quote or a line end.
void put_csv_field(std::string& row, std::string_view field);

// Writes the header and one row per drill of the history file `name`, after
// the byte order mark when `bom`; with `score`, CSV_SCORE_COLUMN last.
history::ReadCounts write_csv(const char* name, Sink& out, bool bom = false, bool score = false);

}  // namespace report
