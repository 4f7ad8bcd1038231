// The romaji typing drill: a kana text typed as romaji, letter by letter, where
// a kana with a second spelling accepts either (drills/romaji_judge.h judges).
#pragma once

#include "drills/drill_result.h"
#include "drills/drill_text.h"
#include "drills/item_standing.h"

namespace drills {

// One drill on the kana text; the standing gives the count and the best shown
// on its screen. Returns what the drill did (its speed is the kana speed);
// records nothing.
DrillResult run_romaji_drill(const DrillText& text, const ItemStanding& standing);

// Draws the kana text at the cursor (the caller places it at text_top_row,
// column 1), two bytes an entry, 40 kana to a row, wrapped by the terminal.
void show_kana_text(const DrillText& text);

}  // namespace drills
