// The real clock's texts and counts.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "platform/clock.h"

namespace {

// The local time now as strftime writes it, read again if the second changed
// between the two readings.
template <typename Read>
void expect_like_strftime(const char* format, Read read) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        char ours[9];
        // Filled with a non-zero byte, so a missing terminating zero is not hidden by one that
        // happened to be there.
        std::memset(ours, 'x', sizeof ours);
        const std::time_t before = std::time(nullptr);
        read(ours);
        const std::time_t after = std::time(nullptr);
        // The two texts can only be compared when both belong to the same second; a round that
        // straddles a change is dropped.
        if (before != after) continue;
        std::tm local{};
        ASSERT_NE(localtime_r(&before, &local), nullptr);
        char theirs[16];
        // strftime's count leaves out the terminating zero, so 8 matches the 9 bytes of ours.
        ASSERT_EQ(std::strftime(theirs, sizeof theirs, format, &local), 8u);
        EXPECT_STREQ(ours, theirs);
        return;
    }
    FAIL() << "the clock kept changing its second";
}

TEST(Clock, DateTextIsMonthDayYear) { expect_like_strftime("%m/%d/%y", platform::local_date_text); }

TEST(Clock, TimeTextIsHoursMinutesSeconds) { expect_like_strftime("%H:%M:%S", platform::local_time_text); }

TEST(Clock, CalendarSecondsAreTheMonotonicClockInWholeSeconds) {
    const auto before = platform::monotonic_now();
    const std::int32_t seconds = platform::monotonic_seconds();
    const auto after = platform::monotonic_now();
    // The count is cut to whole seconds, so the outer readings are floored too: between 7.9 s and
    // 8.1 s, both 7 and 8 are right.
    EXPECT_GE(seconds, std::chrono::floor<std::chrono::seconds>(before).count());
    EXPECT_LE(seconds, std::chrono::floor<std::chrono::seconds>(after).count());
}

TEST(Clock, MillisecondsAreTheSameClockAsTheSeconds) {
    const auto before = platform::monotonic_now();
    const std::int64_t ms = platform::monotonic_milliseconds();
    const std::int32_t seconds = platform::monotonic_seconds();
    const auto after = platform::monotonic_now();
    EXPECT_GE(ms, std::chrono::floor<std::chrono::milliseconds>(before).count());
    EXPECT_LE(ms, std::chrono::floor<std::chrono::milliseconds>(after).count());
    EXPECT_LE(ms / 1000, seconds);  // read first, so never a later second
}

TEST(Clock, SleepLastsAtLeastItsLength) {
    const auto before = platform::monotonic_now();
    platform::sleep_for(std::chrono::milliseconds(20));
    // Only the lower bound is checked, since the system may wake a sleeper late.
    EXPECT_GE(platform::monotonic_now() - before, std::chrono::milliseconds(20));
}

}  // namespace
