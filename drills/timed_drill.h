// The timed typing drill: a letter or word text typed character by character
// against a 60-second limit.
#pragma once

#include "drills/drill_result.h"
#include "drills/drill_text.h"
#include "drills/item_standing.h"

namespace drills {

// One drill on the text; the standing gives the count and the best shown on
// its screen. Returns what the drill did; records nothing.
DrillResult run_timed_drill(const DrillText& text, const ItemStanding& standing);

// Draws the letter or word text at the cursor (the caller places it at
// text_top_row, column 1), 40 full-width characters to a row, wrapped by the
// terminal.
void show_drill_text(const DrillText& text);

}  // namespace drills
