// The second page of the results screen: every drill beyond the menus' items
// (the drills of the command line, and the menus' romaji drills typed in kana
// input), each with its best, the date of it, its drills and its practice
// time, as the history holds them. Space on the results screen turns to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_entry.h"
#include "records/results_store.h"

namespace standing {

// What the history holds of one such item.
struct OwnResult {
    std::string item;              // the item field of its lines ("weak", "words:list.txt"); "" for the rest
    std::int32_t best_tenths = 0;  // the best speed of a finished drill, in tenths; 0: none
    char best_date[9] = "        ";  // its date, YY/MM/DD, or 8 blanks
    std::uint64_t drills = 0;      // its lines, finished and broken off
    std::int64_t seconds = 0;      // their seconds summed
};

// Items kept apart, in the order they first appear; those after them are
// added up in one row with an empty item.
inline constexpr std::size_t MAX_OWN_RESULTS = 1000;

// Adds one history line to `results` if it is of an item beyond the menus'.
// A best is a finished drill strictly faster than every one before it, of
// any time limit (as the report's rows take it).
void add_own_result(std::vector<OwnResult>& results, const history::Entry& entry);

// Every such item of the history file `name`; none when there is no history.
std::vector<OwnResult> read_own_results(const char* name);

// How an item is named on the page (Shift-JIS, at most `width` columns): the
// drill's name as its screen or the report names it, a file's name in
// printable ASCII with its end kept.
std::string own_item_label(std::string_view item, std::size_t width);

inline constexpr std::int16_t TURN_KEY = ' ';  // the results screen's key to the second page
inline constexpr std::int16_t FIRST_ROW = 5;   // the page's first item row
inline constexpr std::int16_t ROWS_SHOWN = 18; // item rows on one page: rows 5-22

// Shows `results` from the first row on, ROWS_SHOWN at a time: Space or
// Return shows the next rows, after the last ones true (back to the results
// screen); ESC false (back to the menu). Other keys are ignored.
bool show_own_results_page(const std::vector<OwnResult>& results);

// The results screen and its second page in turn, from the menu's entry:
// Space on the results screen turns to the second page (read from the
// history of the store's data folder), ESC on either returns to the menu.
void show_results_pages(records::ResultsStore& store);

}  // namespace standing
