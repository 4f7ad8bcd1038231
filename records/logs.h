// The two append-only logs: one line per new best speed ("norpelix.spd") and one
// per run ("norpelix.log"). A line that cannot be written is noted as lost (for
// the lines at exit) and its errno returned; 0 when it was written.
#pragma once

#include <cstdint>

#include "platform/data_folder.h"

namespace records {

inline constexpr const char* RECORD_LOG_NAME = "norpelix.spd";
inline constexpr const char* USAGE_LOG_NAME = "norpelix.log";

// Each appends to its log in `folder`, the run's data folder.
int append_record_log(const platform::DataFolder& folder, const char* label, const char* clock_date,
                      const char* clock_time, double best_speed, std::int32_t total_seconds);
int append_usage_log(const platform::DataFolder& folder, const char* clock_date, const char* clock_time,
                     std::int32_t run_seconds);

}  // namespace records
