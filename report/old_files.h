// What the design's own files hold, for a typist whose history has not begun:
// the bests and practice times of the results file, the new bests of the
// record log and the runs of the usage log. Every line is checked before any
// of it is shown; a line that does not fit its layout is skipped and counted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace report {

inline constexpr int RECORDS_SHOWN = 10;  // the latest new bests listed

struct BestRecord {
    std::string date;   // YY/MM/DD
    std::string time;   // HH:MM:SS
    int item_index;     // place in the catalogue
    std::int32_t speed_tenths;
};

struct OldFiles {
    bool results_found = false;        // norpelix.sei read
    std::int32_t previous_total_seconds = 0;
    std::int32_t position_total_seconds = 0;
    struct Item {
        int item_index;
        std::int32_t best_tenths;
        std::string best_date;         // YY/MM/DD or blanks
        std::int32_t total_seconds;
    };
    std::vector<Item> items;           // timed items, catalogue order

    bool records_found = false;        // norpelix.spd read
    std::uint64_t records = 0;
    std::vector<BestRecord> latest;    // at most RECORDS_SHOWN, oldest first

    bool runs_found = false;           // norpelix.log read
    std::uint64_t runs = 0;
    std::int64_t run_seconds = 0;
    std::string first_run, last_run;   // YY/MM/DD

    std::uint64_t skipped = 0;         // lines of the two logs that did not parse

    bool any() const { return results_found || records_found || runs_found; }
};

// Reads the results file and the two logs in `folder`.
OldFiles read_old_files(const platform::DataFolder& folder);

}  // namespace report
