// The record log and the usage log: each call builds its one line whole and
// appends it with a single write, so a line is in the file whole or not at all.
#include "records/logs.h"

#include <string>

#include "console/sjis_text.h"
#include "platform/files.h"
#include "records/durations.h"
#include "records/line_format.h"
#include "records/write_troubles.h"

namespace records {
namespace {

int append_or_note(const char* name, const std::string& line) {
    const int error = platform::append_line(name, line).error;
    if (error != 0) note_line_lost(name, error);
    return error;
}

}  // namespace

int append_record_log(const platform::DataFolder& folder, const char* label, const char* clock_date,
                      const char* clock_time, double best_speed, std::int32_t total_seconds) {
    char date[9];
    format_date_ymd(date, clock_date);

    std::string line;
    append_format(line, "%s %.8s %-34s", date, clock_time ? clock_time : "", label ? label : "");
    append_format(line, " %5.1lf", best_speed);
    line += ' ';
    line += duration_field(total_seconds);
    line += "\r\n";
    return append_or_note(folder.path(RECORD_LOG_NAME).c_str(), line);
}

int append_usage_log(const platform::DataFolder& folder, const char* clock_date, const char* clock_time,
                     std::int32_t run_seconds) {
    char date[9];
    format_date_ymd(date, clock_date);

    std::string line;
    append_format(line, "%s %.8s", date, clock_time ? clock_time : "");
    line += ' ';
    line += "練習時間"_sj;
    line += duration_field(run_seconds, 3);
    line += "\r\n";
    return append_or_note(folder.path(USAGE_LOG_NAME).c_str(), line);
}

}  // namespace records
