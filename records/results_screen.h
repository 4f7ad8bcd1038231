// The results screen: the time practised in earlier runs and in this one, and
// every item's best speed, its date and its cumulative practice time.
#pragma once

#include "records/results_store.h"

namespace records {

// Draws the screen from the store (taking the clock into run_end), waits until
// ESC is pressed and returns.
void show_results_screen(ResultsStore& store);

}  // namespace records
