// One run of the program on the current I/O backend: start-up, the title
// screen, the main menu, shut-down, the usage log and the last save.
#pragma once

#include <cstdint>
#include <functional>

#include "console/screen_control.h"
#include "menus/menu_loop.h"
#include "platform/data_folder.h"
#include "records/results_store.h"

namespace shell {

// Rows the terminal must have: VARIANT_M draws on row 25, the others stop at 24.
int terminal_rows_needed(console::TerminalVariant variant);

// What a run does between start-up and shut-down, on the run's results store.
using RunBody = std::function<void(records::ResultsStore& store)>;

// Runs from the clock readings at start-up to the saved results file, with
// the run configuration already on the seam and every file in `folder`, the
// run's data folder (the store carries it to the screens). In between: `body`, or, when it
// is empty, the title screen and the main menu, whose drills run with the
// command line's `options` (the time limit first). `release_terminal` (may be null) runs
// once the screen has been restored, before the clock is read for the end of
// the run; the backend must still tell the time after it. Returns the exit
// status: 0 when every file was written, 255 when the results file was not,
// 1 when a line of a log or of the history was lost. What was not written is
// kept for write_trouble_lines (records/write_troubles.h), which the caller
// says on standard error once the terminal is the user's again.
int run_session(void (*release_terminal)(), const platform::DataFolder& folder, const menus::MenuOptions& options,
                const RunBody& body = {});

}  // namespace shell
