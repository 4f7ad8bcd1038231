// Everything the program remembers of the user's practice, for the whole run,
// and the results file that carries it from one run to the next.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace records {

inline constexpr const char* RESULTS_FILE_NAME = "norpelix.sei";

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

// Drills finished in this run for an item id 11..42 (never saved).
std::int16_t& practice_count(std::int16_t item_id);

// Puts every value of the store back to its initial value (start of a run).
void reset_results_store();

// Fills the store from an open results file.
void load_results(std::FILE* stream);
// Fills the store from the bytes of a results file.
void load_results_from(std::string_view file_bytes);
// Reads the clock into run_end and rewrites the results file. 0 on success, -1
// when the file could not be written (the old file then stays as it was).
std::int16_t save_results();
// The 19 lines save_results writes for the current store and `total` seconds.
void format_results(std::int32_t total, char* out, std::size_t capacity, std::size_t& length);

}  // namespace records
