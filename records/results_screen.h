// The results screen: the time practised in earlier runs and in this one, and
// every item's best speed, its date and its cumulative practice time.
#pragma once

#include <cstdint>

#include "console/screen_item.h"
#include "records/results_store.h"

namespace records {

// Draws the screen from the store (taking the clock into run_end), waits until
// ESC is pressed and returns.
void show_results_screen();

// One row per entry of `items` up to the one with a null label: the label, then
// at the list's column + 34 the speed ("%5.1lf"), + 44 the date, + 54 the
// cumulative time. With a `group`, entry n shows slot n of it; without one the
// speed and date columns stay blank and entry n's time is `seconds[n]`.
void draw_result_rows(const console::ScreenItem* items, const ItemRecord* group, const std::int32_t* seconds);

}  // namespace records
