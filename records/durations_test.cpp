// Splitting and joining durations, and the clock date turned into the stored date.
#include <gtest/gtest.h>

#include <cstring>

#include "records/durations.h"

namespace {

using records::DurationParts;

// Each duration is split and the parts joined again, so the two functions are checked against the
// table and against each other. Division truncates toward zero: -61 leaves -1 second and -1
// minute, and the hours come out 0.
TEST(Durations, SplitAndJoinBack) {
    struct Case {
        std::int32_t seconds;
        int h, m, s;
    };
    // The last two rows hold hours at exactly the 16-bit limits; one hour further out,
    // split_duration clamps and the join no longer gives the duration back.
    const Case cases[] = {
        {0, 0, 0, 0},         {59, 0, 0, 59},        {60, 0, 1, 0},        {3599, 0, 59, 59},
        {3600, 1, 0, 0},      {90061, 25, 1, 1},     {-61, 0, -1, -1},     {-3600, -1, 0, 0},
        {32767 * 3600 + 3599, 32767, 59, 59},        {-32768 * 3600, -32768, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        DurationParts p{};
        records::split_duration(c.seconds, p);
        EXPECT_EQ(p.hours, c.h);
        EXPECT_EQ(p.minutes, c.m);
        EXPECT_EQ(p.seconds, c.s);
        EXPECT_EQ(records::join_duration(p), c.seconds);
    }
}

TEST(Durations, HoursBeyondSixteenBitsStopAtTheLimit) {
    DurationParts p{};
    // Seconds and minutes are taken before the hours are clamped, so 14 and 7 are still the true
    // remainders.
    records::split_duration(INT32_MAX, p);  // 596523 hours
    EXPECT_EQ(p.hours, INT16_MAX);
    EXPECT_EQ(p.minutes, 14);
    EXPECT_EQ(p.seconds, 7);
    records::split_duration(INT32_MIN, p);
    EXPECT_EQ(p.hours, INT16_MIN);
}

TEST(Durations, JoinTestsNoComponentAndCannotOverflow) {
    // Parts out of the usual range are summed, not rejected or normalised: 75 minutes give 4500 s.
    EXPECT_EQ(records::join_duration({0, 75, 0}), 75 * 60);
    EXPECT_EQ(records::join_duration({1, -1, 30}), 3600 - 60 + 30);
    // 32767 × 3661 = 119959987, well inside 32 bits, so the expected expression cannot overflow
    // either.
    EXPECT_EQ(records::join_duration({INT16_MAX, INT16_MAX, INT16_MAX}),
              (32767 * 60 + 32767) * 60 + 32767);
    EXPECT_EQ(records::join_duration({INT16_MIN, INT16_MIN, INT16_MIN}),
              (-32768 * 60 - 32768) * 60 - 32768);
}

TEST(Durations, ClockDateBecomesYearMonthDay) {
    const char* const cases[][2] = {
        {"03/25/92", "92/03/25"},
        {"12/31/99", "99/12/31"},
        {"07/04/05", "05/07/04"},
        {"ab-cd-ef", "ef/ab/cd"},  // digits are copied untested; separators are written
        {"03/25", "  /03/25"},     // a short text is read no further than its end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        char out[9];
        // The filler makes a missing terminator show, since all 9 bytes are compared, the zero
        // included.
        std::memset(out, 'x', sizeof out);
        records::format_date_ymd(out, c[0]);
        EXPECT_EQ(std::string(out, 9), std::string(c[1], 8) + '\0');
    }
}

}  // namespace
