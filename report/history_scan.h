// Reading the whole history into an Aggregate. A large file is cut at line
// ends into a few ranges read by threads of their own, each into an
// Aggregate of its own, merged in file order: the same result as one pass,
// in a fraction of the time, and still in memory that does not grow with the
// file.
#pragma once

#include <cstdint>

#include "history/history_reader.h"
#include "report/aggregate.h"

namespace report {

struct ScanOptions {
    unsigned threads = 0;                           // 0: as many as the machine has, at most 4
    std::uint64_t parallel_from = 16ull << 20;      // smaller files are read in one pass
    std::uint64_t segment = SEGMENT_BYTES;          // the segments whose ends close the timing's blocks
};

// Fills `all` from the history file `name`; the counts say what was read.
history::ReadCounts scan_history(const char* name, Aggregate& all, const ScanOptions& options = {});

}  // namespace report
