// The menu loop, the program's main loop, and the dispatch by item id.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen_item.h"
#include "drills/drill_runner.h"
#include "lessons/key_confidence.h"
#include "personal/kana_file.h"
#include "records/results_store.h"

namespace menus {

using console::ScreenItem;

// What the run's command line gave the drills started from the menus.
struct MenuOptions {
    std::int32_t limit_seconds = drills::DRILL_LIMIT_SECONDS;  // every timed drill's limit
    int target_wpm = lessons::DEFAULT_TARGET_WPM;              // the lessons' target speed
    personal::MissingReadings readings = personal::MissingReadings::FROM_MECAB;  // a kana file's lines without one
};

// Runs a menu until the user leaves it; its actions work on the run's store
// (and its data folder), its drills with the run's `options`.
void run_menu(records::ResultsStore& store, const ScreenItem* title, const ScreenItem* entries,
              const MenuOptions& options);
std::int16_t select_entry(const ScreenItem* entries, std::int16_t& choice);
// Starts the action of a menu entry: a sub-menu, the results screen, the
// drills of a practice item or a drill of the command line. Any other id
// starts nothing. Returns a line (Shift-JIS) the menu shows when it is drawn
// again (a drill that could not start, a file's words left out), or "".
std::string dispatch_item(records::ResultsStore& store, std::int16_t item_id, const MenuOptions& options);
void draw_menu_screen(const ScreenItem* title, const ScreenItem* entries);

// The row a menu screen tells a line on, below its entries.
inline constexpr std::int16_t NOTE_ROW = 21;
// Draws `note` (Shift-JIS, one line; "" draws nothing) on NOTE_ROW, cut to the
// screen's width.
void draw_note(const std::string& note);

}  // namespace menus
