// The report for the terminal: its sections drawn from the history's
// aggregate, or from the older files where the history has not begun.
#pragma once

#include <cstdint>

#include "history/history_reader.h"
#include "report/aggregate.h"
#include "report/old_files.h"
#include "report/output.h"

namespace report {

// The sections of a report on the history: summary, items, days, keyboard,
// confusions and the suggestion; then what was skipped.
void write_history_report(Output& out, const Aggregate& all, const history::ReadCounts& counts);
// The report for a typist without history: what the older files hold.
void write_old_files_report(Output& out, const OldFiles& old);
// The item's label as the results screen shows it (Shift-JIS); for a named item
// its own words and, for a word list, its file name shown safely.
void write_item_label(Output& out, const ItemStats& item, int width);

}  // namespace report
