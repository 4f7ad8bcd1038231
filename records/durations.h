// Durations in whole seconds and the date texts shared by the records, the
// drills and the logs.
#pragma once

#include <cstdint>
#include <string>

namespace records {

struct DurationParts {
    std::int16_t hours;    // not reduced to days
    std::int16_t minutes;
    std::int16_t seconds;
};

// Splits a duration into hours, minutes and seconds (truncating division, so a
// negative duration gives parts that are zero or negative).
void split_duration(std::int32_t duration, DurationParts& parts);
// ((hours × 60) + minutes) × 60 + seconds.
std::int32_t join_duration(const DurationParts& parts);
// The duration field of the screens and files, "%5d時間%2d分%2d秒" of the parts
// split_duration gives (17 bytes below 10000 hours); the usage log's hours
// are 3 wide (`hour_width`).
std::string duration_field(std::int32_t duration, int hour_width = 5);
// Writes the stored date YY/MM/DD and a terminating zero into `dest` (9 bytes)
// from the clock date text MM/DD/YY.
void format_date_ymd(char* dest, const char* clock_date);

}  // namespace records
