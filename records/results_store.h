// Everything the program remembers of the user's practice, for the whole run,
// and the results file that carries it from one run to the next.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/practice_items.h"
#include "platform/data_folder.h"

namespace records {

inline constexpr const char* RESULTS_FILE_NAME = "norpelix.sei";

// The largest duration the file layout can carry back (9999:59:59); every
// duration written is kept within 0 .. this.
inline constexpr std::int32_t MAX_STORED_SECONDS = (9999 * 60 + 59) * 60 + 59;
// The largest speed its 7-byte field holds with one decimal.
inline constexpr double MAX_STORED_SPEED = 99999.9;
// The results file: the total, the position practice, then one line per item
// with a best speed (19 lines for the design's 17 items); line 1 takes 29
// bytes, every other line 70.
inline constexpr std::size_t RESULTS_LINE_COUNT = 2 + catalogue::SLOT_COUNT;
inline constexpr std::size_t RESULTS_FILE_SIZE = 29 + 70 * (RESULTS_LINE_COUNT - 1);
// How much of a results file is read at most (a proper one has RESULTS_FILE_SIZE bytes).
inline constexpr std::size_t RESULTS_READ_LIMIT = 64 * 1024;

struct ItemRecord {
    double best_speed = 0.0;             // characters (kana) per minute; 0.0 = no best yet
    char best_date[9] = "        ";      // YY/MM/DD, or 8 blanks for none; zero-terminated
    std::int32_t total_seconds = 0;      // cumulative seconds of the item's drills, all runs
};

// What the results file held for the items when this run last read or wrote
// it: the mark from which a save counts this run's changes, to be added to
// what another run may have saved meanwhile.
struct SavedResults {
    bool seen = false;  // the run has read the file (or found none) or written it
    std::array<ItemRecord, catalogue::SLOT_COUNT> items{};  // as last read or written
    std::int32_t position_total_seconds = 0;                // as last read or written
    std::int32_t run_seconds = 0;  // this run's time already counted in the file's total
};

// Everything the run remembers of the user's practice: one value, owned by the
// run and handed down by reference. A fresh value holds the initial values.
struct ResultsStore {
    std::array<ItemRecord, catalogue::SLOT_COUNT> items{};  // by the practice items' slots
    std::int32_t position_total_seconds = 0;  // all position practice, all runs
    std::int32_t previous_total_seconds = 0;  // run time of all earlier runs, as loaded
    std::int32_t run_start = 0;               // calendar time at start-up
    std::int32_t run_end = 0;                 // latest calendar time taken for a total
    std::array<std::int16_t, catalogue::ITEM_COUNT> practice_counts{};  // drills finished in this run; never saved
    SavedResults saved;                       // the file as this run last saw it
    platform::DataFolder folder;              // where its file (and the run's logs) are: the run's data folder

    // The record of an item with a best speed; null for position practice.
    ItemRecord* record_of(const catalogue::PracticeItem& item) {
        return item.slot == catalogue::NO_SLOT ? nullptr : &items[static_cast<std::size_t>(item.slot)];
    }
    const ItemRecord* record_of(const catalogue::PracticeItem& item) const {
        return item.slot == catalogue::NO_SLOT ? nullptr : &items[static_cast<std::size_t>(item.slot)];
    }
    std::int16_t& practice_count(const catalogue::PracticeItem& item) {
        return practice_counts[catalogue::index_of(item)];
    }
    std::int16_t practice_count(const catalogue::PracticeItem& item) const {
        return practice_counts[catalogue::index_of(item)];
    }
};

// Fills the store from an open results file (at most RESULTS_READ_LIMIT bytes
// of it); a null stream loads nothing.
void load_results(ResultsStore& store, std::FILE* stream);
// Fills the store from the bytes of a results file. Values are taken by line
// order (each item's file line), from each line that matches the layout of
// its place (every field at its bytes, each number within its range); the
// values of any other line stay as they were. A date field that holds no day
// of the calendar is taken as none, the rest of its line kept.
void load_results_from(ResultsStore& store, std::string_view file_bytes);
// Loads the results file `name` if it is a regular file that can be read;
// returns whether it was. Never blocks (a FIFO is refused).
bool load_results_file(ResultsStore& store, const char* name);

// True for bytes in the layout save_results writes: RESULTS_LINE_COUNT lines
// (each ending in CR LF or LF, the last one's end may be missing), each
// matching the layout of its place, with every date a day of the calendar.
bool is_results_layout(std::string_view file_bytes);

// What a start-up found of the results file.
enum class ResultsFound {
    LOADED,   // a file of the layout, loaded
    MISSING,  // none (the first save makes it)
    BROKEN,   // a file not of the layout: its lines that match are loaded; the first save keeps it aside
    OTHER,    // no regular file, or unreadable: not loaded
};

// The start of a run: removes what dead runs left beside the results file
// in the store's folder (temporary files, a lock file) and loads it. An empty
// file counts as none.
ResultsFound open_results(ResultsStore& store);

// Reads the clock into run_end and rewrites the results file in the store's
// folder (the one open_results read: every save of a run goes to one file).
// Under the file's lock, it is read again and this run's changes since its last save are
// merged into what it holds (each best the higher, with its own date; each
// time plus what this run added), and the store takes the merged values. A
// store that has not seen the file (no open_results, no save) writes itself. A
// file not of the layout is first kept aside under a dated name. 0 on
// success, -1 when the file could not be written (the old file then stays as
// it was, and the changes wait for the next save); `error` takes the errno.
//
// How long a save waits for another run that holds the lock (stopped, or on a
// slow disk) is `wait`'s; a save that gave up is -1 with ETIMEDOUT, and the
// next save or the one at exit writes what it kept.
enum class LockWait {
    BRIEF,  // about a second, without a word: a drill's end, the typist waiting for the screen
    TOLD,   // up to ten seconds more, said on standard error while it lasts: the last save, at exit
};
std::int16_t save_results(ResultsStore& store, LockWait wait = LockWait::BRIEF);
std::int16_t save_results(ResultsStore& store, int& error, LockWait wait = LockWait::BRIEF);
// The RESULTS_LINE_COUNT lines save_results writes for the current store with
// `total` seconds on line 1: always RESULTS_FILE_SIZE bytes, every value kept
// within its field.
std::string format_results(const ResultsStore& store, std::int32_t total);

// The same for any table of items (a test's, with an item more than the
// catalogue's): `records` by the items' slots, the item lines in the order of
// the items' file lines.
std::string format_results_of(std::span<const catalogue::PracticeItem> items, std::span<const ItemRecord> records,
                              std::int32_t position_seconds, std::int32_t total);
void load_results_of(std::span<const catalogue::PracticeItem> items, std::span<ItemRecord> records,
                     std::int32_t& previous_total_seconds, std::int32_t& position_total_seconds,
                     std::string_view file_bytes);

// True for a stored date the file and the screen accept: YY/MM/DD in digits,
// a day of the calendar (29 February in a year divisible by four), or 8 blanks.
bool is_stored_date(const char* date);

}  // namespace records
