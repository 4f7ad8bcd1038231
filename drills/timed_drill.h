// The timed typing drill: a letter or word text typed character by character
// against the time limit (60 seconds unless the run asks for another).
#pragma once

#include <cstdint>
#include <functional>

#include "drills/drill_result.h"
#include "drills/drill_text.h"
#include "drills/item_standing.h"

namespace drills {

// One drill on the text; the standing gives the count and the best shown on
// its screen. A drill started from the command line names itself on row 3,
// which the menus' drills leave empty: `heading`, Shift-JIS without control
// bytes, at most HEADING_WIDTH columns (null: none). Returns what the drill
// did; records nothing.
// A drill longer than a minute (-t) whose text is typed to its end before the
// limit goes on with the text `next` gives (null: the drill ends with its
// text, as a drill of a minute always does), on the same clock and counts.
// `extras` (null: none) draws what a drill of the command line adds to the
// screen, once it is drawn and before the first key is read, on rows the
// drill leaves free (18 and 19, and 11 to 17 below a text of three lines).
using NextText = std::function<DrillText()>;
using ScreenExtras = std::function<void()>;
DrillResult run_timed_drill(const DrillText& text, const ItemStanding& standing, const char* heading = nullptr,
                            const NextText& next = nullptr, const ScreenExtras& extras = nullptr);

inline constexpr std::int16_t HEADING_ROW = 3;
inline constexpr std::int16_t HEADING_COL = 5;
inline constexpr int HEADING_WIDTH = 80 - HEADING_COL + 1;

// Draws the letter or word text at the cursor (the caller places it at
// text_top_row, column 1), 40 full-width characters to a row, wrapped by the
// terminal.
void show_drill_text(const DrillText& text);

}  // namespace drills
