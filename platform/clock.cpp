// The clock readings and the pause of the real backend.
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

namespace platform {
namespace {

// Two decimal digits of 0..99 at `out`.
void put_two_digits(int value, char* out) {
    if (value < 0 || value > 99) value = 0;
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}

// The local wall-clock time; false if it cannot be read.
bool wall_clock(std::tm& now) {
    std::time_t seconds = std::time(nullptr);
    return seconds != static_cast<std::time_t>(-1) && localtime_r(&seconds, &now) != nullptr;
}

// "AA<sep>BB<sep>CC" and its terminating zero.
void put_triple(int a, int b, int c, char separator, char out[9]) {
    put_two_digits(a, out);
    out[2] = separator;
    put_two_digits(b, out + 3);
    out[5] = separator;
    put_two_digits(c, out + 6);
    out[8] = '\0';
}

// The clock of the program's time: it counts while the machine is awake and
// stops while it sleeps, so practice time never includes a suspended laptop.
//   macOS:   CLOCK_MONOTONIC counts sleep; CLOCK_UPTIME_RAW does not.
//   FreeBSD: CLOCK_UPTIME counts only the time the machine runs.
//   Linux:   CLOCK_MONOTONIC stops during suspend (CLOCK_BOOTTIME is the one
//            that counts it); the other two names do not exist there.
#if defined(CLOCK_UPTIME_RAW)
constexpr clockid_t AWAKE_CLOCK = CLOCK_UPTIME_RAW;
#elif defined(CLOCK_UPTIME)
constexpr clockid_t AWAKE_CLOCK = CLOCK_UPTIME;
#else
constexpr clockid_t AWAKE_CLOCK = CLOCK_MONOTONIC;
#endif

}  // namespace

clockid_t awake_clock() { return AWAKE_CLOCK; }

std::chrono::nanoseconds monotonic_now() {
    timespec now{};
    clock_gettime(AWAKE_CLOCK, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

std::int32_t monotonic_seconds() {
    timespec now{};
    clock_gettime(AWAKE_CLOCK, &now);
    // The time since boot: far inside 32 bits for any machine's uptime.
    return static_cast<std::int32_t>(now.tv_sec);
}

std::int64_t monotonic_milliseconds() {
    timespec now{};
    clock_gettime(AWAKE_CLOCK, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

void local_date_text(char out[9]) {
    std::tm now{};
    if (!wall_clock(now)) {
        put_triple(0, 0, 0, '/', out);
        return;
    }
    int year = now.tm_year % 100;  // tm_year counts from 1900
    if (year < 0) year += 100;
    put_triple(now.tm_mon + 1, now.tm_mday, year, '/', out);
}

void local_full_date_text(char out[11]) {
    std::tm now{};
    const bool ok = wall_clock(now);
    int year = ok ? now.tm_year + 1900 : 0;
    if (year < 0 || year > 9999) year = 0;
    put_two_digits(year / 100, out);
    put_two_digits(year % 100, out + 2);
    out[4] = '-';
    put_two_digits(ok ? now.tm_mon + 1 : 0, out + 5);
    out[7] = '-';
    put_two_digits(ok ? now.tm_mday : 0, out + 8);
    out[10] = '\0';
}

void local_time_text(char out[9]) {
    std::tm now{};
    if (!wall_clock(now)) {
        put_triple(0, 0, 0, ':', out);
        return;
    }
    // A leap second (tm_sec 60) shows as 59 so the text keeps its form.
    put_triple(now.tm_hour, now.tm_min, now.tm_sec > 59 ? 59 : now.tm_sec, ':', out);
}

void sleep_for(std::chrono::nanoseconds length) {
    if (length <= std::chrono::nanoseconds::zero()) return;
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(length);
    timespec left{static_cast<std::time_t>(whole.count()),
                  static_cast<long>((length - whole).count())};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace platform
