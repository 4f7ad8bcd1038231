// What the drill engines share: the judgement of a key, the speed arithmetic
// and the clock that starts with the first accepted key.
#include "drills/drill_engine.h"

#include <gtest/gtest.h>

#include "testing/test_io.h"

namespace {

// Checks the shared drill rules without running a drill: the letter-case rule of key_matches, the
// arithmetic of per_minute, and the clock's start, tick and elapsed time. The clock test drives a
// fake platform whose time moves on as queued keys are waited for, so its seconds are exact.
TEST(KeyMatches, LettersInEitherCaseEverythingElseExactly) {
    const struct {
        const char* name;
        std::int16_t key, asked;
        bool matches;
    } cases[] = {
        {"same capital", 'A', 'A', true},     {"small for capital", 'a', 'A', true},
        {"capital for small", 'Q', 'q', true}, {"other letter", 'B', 'A', false},
        {"digit", '7', '7', true},             {"other digit", '8', '7', false},
        {"space", ' ', ' ', true},             {"letter for a space", 'x', ' ', false},
        {"space for a letter", ' ', 'A', false}, {"no key", 0, 'A', false},
        {"sign next to the letters", '@', '`', false},  // '@' + 32 is '`': only letters fold
        {"bracket next to the letters", '[', '{', false},
    };
    // The case's name is added to a failure, since all cases share this one line.
    for (const auto& c : cases) EXPECT_EQ(drills::key_matches(c.key, c.asked), c.matches) << c.name;
}

TEST(PerMinute, CountsPerElapsedMinuteAndNeverDividesByZero) {
    EXPECT_DOUBLE_EQ(drills::per_minute(150, 60), 150.0);
    // About 142.8; the expected value is computed in the same order as the code, division first.
    EXPECT_DOUBLE_EQ(drills::per_minute(119, 50), 119.0 / 50.0 * 60.0);
    EXPECT_DOUBLE_EQ(drills::per_minute(4, 0), 240.0) << "a text done in its first second counts one second";
}

TEST(DrillClock, StartsOnceAndTicksOnEachNewSecond) {
    testing_support::TestIo io;
    drills::DrillClock clock;
    EXPECT_FALSE(clock.tick()) << "not started";
    io.key(5, 'a');
    io.wait_key();  // the fake clock moves to the key's second
    clock.start();
    // The second call must change nothing.
    clock.start();
    EXPECT_EQ(clock.start_time, testing_support::TestIo::START + 5);
    EXPECT_FALSE(clock.tick()) << "the same second";
    io.key(9, 'b');
    io.wait_key();
    EXPECT_TRUE(clock.tick());
    // Started at second 5 and last read at second 9. The tick itself stored that reading, so no
    // read() is needed.
    EXPECT_EQ(clock.elapsed(), 4);
    clock.last_reading = INT32_MAX;
    clock.start_time = INT32_MIN;
    // The true difference is 4294967295, which fits the 64-bit subtraction but not the 32-bit
    // result, so it is clamped.
    EXPECT_EQ(clock.elapsed(), INT32_MAX) << "held at the limit, never wrapped";
}

}  // namespace
