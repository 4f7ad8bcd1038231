// Everything the program remembers of the user's practice, for the whole run,
// and the results file that carries it from one run to the next.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace records {

inline constexpr const char* RESULTS_FILE_NAME = "norpelix.sei";

// The largest duration the file layout can carry back (9999:59:59); every
// duration written is kept within 0 .. this.
inline constexpr std::int32_t MAX_STORED_SECONDS = (9999 * 60 + 59) * 60 + 59;
// The largest speed its 7-byte field holds with one decimal.
inline constexpr double MAX_STORED_SPEED = 99999.9;
// How much of a results file is read at most (a proper one has 1289 bytes).
inline constexpr std::size_t RESULTS_READ_LIMIT = 64 * 1024;

struct ItemRecord {
    double best_speed;          // characters (kana) per minute; 0.0 = no best yet
    char best_date[9];          // YY/MM/DD, or 8 blanks for none; zero-terminated
    std::int32_t total_seconds; // cumulative seconds of the item's drills, all runs
};

extern ItemRecord random_records[8];   // ids 21-28, slot = id - 21
extern ItemRecord word_records[8];     // ids 31-37, slot = id - 31 (7 in use)
extern ItemRecord romaji_records[2];   // ids 41-42, slot = id - 41
extern std::int32_t position_total_seconds;  // all position practice, all runs
extern std::int32_t previous_total_seconds;  // run time of all earlier runs, as loaded
extern std::int32_t run_start;               // calendar time at start-up
extern std::int32_t run_end;                 // latest calendar time taken for a total

// Drills finished in this run for an item id 11..42 (never saved). Any other id
// gets a scratch counter that holds nothing.
std::int16_t& practice_count(std::int16_t item_id);
// The record of a timed item (ids 21-28, 31-37, 41-42); null for any other id.
ItemRecord* item_record(std::int16_t item_id);

// Puts every value of the store back to its initial value (start of a run).
void reset_results_store();

// Fills the store from an open results file (at most RESULTS_READ_LIMIT bytes
// of it); a null stream loads nothing.
void load_results(std::FILE* stream);
// Fills the store from the bytes of a results file. Values are taken by line
// order; loading ends where the bytes end, keeping what was read.
void load_results_from(std::string_view file_bytes);
// Loads the results file `name` if it is a regular file that can be read;
// returns whether it was. Never blocks (a FIFO is refused).
bool load_results_file(const char* name = RESULTS_FILE_NAME);
// Reads the clock into run_end and rewrites the results file. 0 on success, -1
// when the file could not be written (the old file then stays as it was).
std::int16_t save_results();
// The 19 lines save_results writes for the current store with `total` seconds
// on line 1: always 1289 bytes, every value kept within its field.
std::string format_results(std::int32_t total);

// True for a stored date the file and the screen accept: YY/MM/DD in digits,
// or 8 blanks.
bool is_stored_date(const char* date);

}  // namespace records
