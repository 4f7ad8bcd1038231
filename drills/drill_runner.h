// The driver of every practice item: a drill of the item's kind on its
// content, handed to the caller to record, then the choice between another
// drill (Return) and the menu (ESC).
#pragma once

#include "catalogue/practice_items.h"
#include "catalogue/shared_texts.h"
#include "drills/item_standing.h"

namespace drills {

// Runs drills of the item until the user goes back: before each drill the host
// gives the item's standing (a timed text is sized by its best speed), after
// each one it records the result.
void run_practice_item(const catalogue::PracticeItem& item, DrillHost& host);

// Waits for Return (true: another drill) or ESC (false: back to the menu, or
// the end for a drill of the command line) under `footer` (again_or_back_items
// or again_or_end_items); other keys are ignored.
bool ask_again_or_back(const console::ScreenItem* footer = catalogue::again_or_back_items);

}  // namespace drills
