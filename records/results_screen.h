// The results screen: the time practised in earlier runs and in this one, and
// every item's best speed, its date and its cumulative practice time.
#pragma once

#include <cstdint>

#include "records/results_store.h"

namespace records {

// Draws the screen from the store (taking the clock into run_end), waits until
// ESC is pressed and returns.
void show_results_screen(ResultsStore& store);

// The same screen, left by ESC or by `turn_key` as well (which turns to a page
// beyond it); every other key is ignored as on the screen above. Returns the
// key that left it.
std::int16_t show_results_screen(ResultsStore& store, std::int16_t turn_key);

}  // namespace records
