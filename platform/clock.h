// The real clock: a monotonic count for the program's calendar time and for
// timeouts, the local wall clock for the date and time texts, and a pause.
#pragma once

#include <time.h>

#include <chrono>
#include <cstdint>

namespace platform {

// A monotonic clock that stops while the machine sleeps, in nanoseconds since
// an arbitrary fixed point.
std::chrono::nanoseconds monotonic_now();
// That clock's id, for a timer that keeps the same seconds.
clockid_t awake_clock();
// The same clock in whole seconds: the calendar time (only differences are used,
// so setting the wall clock back never gives a negative duration).
std::int32_t monotonic_seconds();
// The same clock in whole milliseconds: the time of a keystroke.
std::int64_t monotonic_milliseconds();
// The local date as "MM/DD/YY" and the local time as "HH:MM:SS", each with its
// terminating zero in 9 bytes; "00/00/00" and "00:00:00" if the clock cannot be read.
void local_date_text(char out[9]);
void local_time_text(char out[9]);
// The local date with its four-digit year as "YYYY-MM-DD" in 11 bytes;
// "0000-00-00" if the clock cannot be read.
void local_full_date_text(char out[11]);
// Sleeps for `length`, resuming after signals until the whole time has passed.
void sleep_for(std::chrono::nanoseconds length);

}  // namespace platform
