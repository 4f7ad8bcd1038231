// Durations in whole seconds split for the screens and files and joined again
// when read back, and the clock date turned into the stored date.
#include "records/durations.h"

#include <cstdint>

#include "console/sjis_text.h"
#include "platform/saturating.h"
#include "records/line_format.h"

namespace records {

using platform::clamp_to;

void split_duration(std::int32_t duration, DurationParts& parts) {
    // Truncating division: a negative duration gives parts that are each zero
    // or negative. 32768 hours or more (years) stop at the 16-bit limit.
    parts.seconds = static_cast<std::int16_t>(duration % 60);
    duration /= 60;
    parts.minutes = static_cast<std::int16_t>(duration % 60);
    duration /= 60;
    parts.hours = clamp_to<std::int16_t>(duration);
}

std::int32_t join_duration(const DurationParts& parts) {
    // Computed wide and clamped: 16-bit parts cannot leave the 32-bit range
    // (at most about 1.2e8 seconds), but the result stays defined regardless.
    const std::int64_t total = (static_cast<std::int64_t>(parts.hours) * 60 + parts.minutes) * 60 + parts.seconds;
    return clamp_to<std::int32_t>(total);
}

std::string duration_field(std::int32_t duration, int hour_width) {
    DurationParts parts{};
    split_duration(duration, parts);
    std::string field;
    append_format(field, "%*d%s%2d%s%2d%s", hour_width, parts.hours, "時間"_sj, parts.minutes, "分"_sj, parts.seconds,
                  "秒"_sj);
    return field;
}

void format_date_ymd(char* dest, const char* clock_date) {
    // MM/DD/YY -> YY/MM/DD. The digits are copied as they are; a text shorter
    // than 8 bytes is read only up to its terminating zero, blanks after it.
    char s[8];
    bool ended = clock_date == nullptr;
    for (int i = 0; i < 8; ++i) {
        if (!ended && clock_date[i] == '\0') ended = true;
        s[i] = ended ? ' ' : clock_date[i];
    }
    dest[0] = s[6];
    dest[1] = s[7];
    dest[2] = '/';
    dest[3] = s[0];
    dest[4] = s[1];
    dest[5] = '/';
    dest[6] = s[3];
    dest[7] = s[4];
    dest[8] = '\0';
}

}  // namespace records
