// The romaji typing drill: a kana text typed as romaji, letter by letter, in
// any spelling the common input methods accept (drills/romaji_judge.h judges).
// The menus' kana texts, and Japanese texts of any kana, katakana and signs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/romaji_units.h"
#include "drills/drill_engine.h"
#include "drills/drill_result.h"
#include "drills/drill_text.h"
#include "drills/item_standing.h"

namespace drills {

// One drill on the kana text; the standing gives the count and the best shown
// on its screen. Returns what the drill did (its speed is the kana speed);
// records nothing. A run in kana input (--kana-input) types it on the kana
// keys instead (drills/kana_input_drill.h), and so run_kana_drill.
DrillResult run_romaji_drill(const DrillText& text, const ItemStanding& standing);

// ---- Japanese texts ----
//
// A Japanese practice text is Shift-JIS: hiragana, katakana, ー, the signs
// 、。「」・！？ and ASCII blanks, typed as the input methods type them (ー as
// -, the signs as , . [ ] / ! ?, a blank as the space bar, katakana as their
// hiragana), and ASCII and full-width digits, letters and signs, typed as
// their keys. It is given in pages: each page's reading is typed in order,
// then the next page replaces it, on one clock.
struct KanaPage {
    std::string_view reading;  // what is typed: 40 characters to a row, in the rows of the text
                               // the shown line leaves (KANA_TEXT_CHARACTERS alone)
    std::string_view shown;    // Shift-JIS shown above the reading (kanji and all), wrapped at
                               // KANA_SHOWN_COLUMNS, no control bytes; empty: none
};

inline constexpr std::size_t KANA_TEXT_CHARACTERS = 400;  // a reading alone: rows 8-17, 40 to a row
inline constexpr std::size_t KANA_PAGE_CHARACTERS = 360;  // under a one-row shown line: rows 9-17
inline constexpr std::size_t KANA_SHOWN_COLUMNS = 80;     // a row of the shown line, from row 8
// The romaji of the reading, as typed and as the prompt spells the rest, in
// ASCII a column a key, 80 to a row on rows 18-22 (under the text's rows,
// above the accuracy and the footer that follow the drill); a longer one
// shows the rows around the typing place.
inline constexpr std::int16_t KANA_ROMAJI_ROW = 18;
inline constexpr int KANA_ROMAJI_ROWS = 5;
inline constexpr std::size_t KANA_ROMAJI_CELLS = 80 * KANA_ROMAJI_ROWS;
inline constexpr std::int16_t KANA_HEADING_ROW = 3;       // the drill's name, left of the prompt
inline constexpr std::int16_t KANA_HEADING_COL = 5;
inline constexpr int KANA_HEADING_WIDTH = 23;             // columns 5-27

// The numbers a drill of pages shows for the page being typed, "3/8" at the
// right end of PAGE_NUMBER_ROW (the row above the text, which nothing else
// takes): the first of the drill's pages is page `first` + 1 of `total`, as a
// file's drills go on from the line the last one reached; total 0: none shown.
struct PageNumbers {
    std::size_t first = 0;
    std::size_t total = 0;
};
inline constexpr std::int16_t PAGE_NUMBER_ROW = 7;

// Page `page` of the drill's pages numbered as `numbers` say, in cyan; the
// cursor is left after it.
void put_page_number(const PageNumbers& numbers, std::size_t page);

// Whether a page can be drilled: its reading typable, its shown line free of
// control bytes, both within the text's ten rows (the shown line wrapped at
// 80 columns, the reading 40 characters to a row under it).
bool fits_kana_page(const KanaPage& page);
// The rows a shown line takes: 80 columns to a row, a double-byte character
// never split (it goes to the next row); 0 for none.
int kana_shown_rows(std::string_view shown);
// The keys of a reading (Shift-JIS) typed as the prompt spells it, from its
// first kana to its last (a reading that cannot be typed: as far as it can).
std::string prompt_romaji(std::string_view reading);

// One timed romaji drill over the pages, on the romaji drill's screen, clock,
// counters and colours: the prompt shows the spelling the typist follows; the
// drill ends at the time limit (60 seconds unless the run asks for another) or
// with the last page. `heading` (Shift-JIS, at
// most KANA_HEADING_WIDTH columns, null: none) names the drill on row 3. Pages
// that do not fit (fits_kana_page) are passed over; with none left the drill
// ends at once, as by ESC. The speed is in characters of the readings per
// minute. Each page is numbered as `numbers` say (put_page_number). Returns
// what the drill did; records nothing. The pages' bytes must outlive the call.
DrillResult run_kana_drill(std::span<const KanaPage> pages, const ItemStanding& standing,
                           const char* heading = nullptr, PageNumbers numbers = {});

// The screen row of a page's reading: under its shown line, or the text's first row.
std::int16_t kana_reading_row(const KanaPage& page);
// The page's reading as display entries (two bytes each, a blank as two
// spaces) and as the judge's characters; the number of them.
std::size_t read_kana_page(const KanaPage& page, DrillText& display,
                           std::array<catalogue::KanaChar, TEXT_CAPACITY>& kana);
// The page's display laid out with whole words on its rows (drills/kana_rows.h):
// `places[e]` is where character e of `kana` (read_kana_page's) stands, the
// rest of a row after a word that did not fit blank and `skipped`. False, the
// display unchanged, when the laid-out reading does not fit in the page's
// room: it then flows on as read.
bool lay_kana_page(const KanaPage& page, std::span<const catalogue::KanaChar> kana, DrillText& display,
                   std::array<std::int16_t, TEXT_CAPACITY>& places);
// The page over what stood in the text's rows, the cursor on its first character.
void draw_kana_page(const KanaPage& page, const DrillText& display);

// Row 6 of the drill's screen: both speeds (keystrokes and kana per minute)
// in the colour set; with the elapsed seconds at a new second, in cyan, the
// cursor kept where it was.
void put_kana_speeds(double keystrokes_per_minute, double kana_per_minute);
void put_kana_clock(std::int32_t elapsed, double keystrokes_per_minute, double kana_per_minute);

// A kana drill's next page (its `pages` from `page` + 1 on) that its own
// load_page takes, drawn from its `text`; `page` ends on the last page looked
// at. False when none is left.
template <typename Drill>
bool next_kana_page(Drill& drill) {
    while (drill.page + 1 < drill.pages.size()) {
        ++drill.page;
        if (!load_page(drill, drill.pages[drill.page])) continue;
        put_page_number(drill.numbers, drill.page);
        draw_kana_page(drill.pages[drill.page], *drill.text);
        return true;
    }
    return false;
}

// A kana drill's first page: the first of its `pages` that its own load_page
// takes becomes `page`, drawn from its `text`, the cursor on its reading's
// first character. False when none is taken: nothing to type.
template <typename Drill>
bool first_kana_page(Drill& drill) {
    std::size_t first = 0;
    while (first < drill.pages.size() && !load_page(drill, drill.pages[first])) ++first;
    if (first == drill.pages.size()) return false;
    drill.page = first;
    put_page_number(drill.numbers, first);
    draw_kana_page(drill.pages[first], *drill.text);
    return true;
}

// The drill's name on row 3 in cyan (null: none).
void put_kana_heading(const char* heading);

// At every change of a kana drill's clock: the elapsed time and both speeds
// (of its `keystrokes` and `completed` kana); DONE at its `limit`.
template <typename Drill>
DrillStep tick_kana_clock(Drill& drill) {
    if (!drill.clock.tick()) return DrillStep::GOING;
    const std::int32_t elapsed = drill.clock.elapsed();
    drill.keystroke_speed = per_minute(drill.keystrokes, elapsed);
    drill.kana_speed = per_minute(drill.completed, elapsed);
    put_kana_clock(elapsed, drill.keystroke_speed, drill.kana_speed);
    return elapsed >= drill.limit ? DrillStep::DONE : DrillStep::GOING;
}


// Draws the kana text at the cursor (the caller places it at text_top_row,
// column 1), two bytes an entry, 40 kana to a row, wrapped by the terminal.
void show_kana_text(const DrillText& text);

}  // namespace drills
