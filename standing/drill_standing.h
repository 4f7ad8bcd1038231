// A drill of the command line taken into its item's standing: the drills
// finished counted and a faster speed the new best, dated today.
#pragma once

#include "drills/drill_result.h"
#include "drills/item_standing.h"

namespace standing {

// A drill that ran to its end counts one more; its speed above the best is
// the new best with today's date (the seam's clock). A drill broken off
// changes nothing.
void take_drill(drills::ItemStanding& standing, const drills::DrillResult& result);

}  // namespace standing
