// The score and the ladder: known counts give the stated figures, every step
// of the ladder is reached at its bound and not one below.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_conversion.h"
#include "standing/drill_score.h"

namespace {

// Checks the score arithmetic against a table of worked counts, then the ladder lookup on both
// sides of each bound. Steps are mostly compared by address, which works because level_of returns
// a reference into the one LEVELS array.
TEST(DrillScore, KnownCountsGiveTheStatedFigures) {
    const struct {
        const char* name;
        std::int32_t keystrokes, misses, seconds;
        std::int32_t right;
        double keys_per_minute, accuracy;
        std::int32_t score;
    } cases[] = {
        // 250 right in a minute, 12 of 262 missed: 250 × (250/262)³ = 217.2
        {"a minute with misses", 262, 12, 60, 250, 250.0, 250.0 / 262.0, 217},
        {"no miss: the score is the keys a minute", 300, 0, 60, 300, 300.0, 1.0, 300},
        {"half a minute counts double", 120, 0, 30, 120, 240.0, 1.0, 240},
        // 60 right in 15 s, 3 of 63 missed: 240 × (60/63)³ = 207.3
        {"the keys drill typed above", 63, 3, 15, 60, 240.0, 60.0 / 63.0, 207},
        // 100 × 0.5³ = 12.5, rounded up
        {"a half rounds up", 200, 100, 60, 100, 100.0, 0.5, 13},
        {"under a second counts one", 2, 0, 0, 2, 120.0, 1.0, 120},
        {"every key wrong", 10, 10, 60, 0, 0.0, 0.0, 0},
        {"no keystroke", 0, 0, 60, 0, 0.0, 0.0, 0},
        {"more misses than keys", 5, 9, 60, 0, 0.0, 0.0, 0},
        {"negative misses are none", 60, -4, 60, 60, 60.0, 1.0, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const standing::DrillScore s = standing::score_of(c.keystrokes, c.misses, c.seconds);
        EXPECT_EQ(s.right, c.right);
        // Minutes are a rounded quotient, so the two figures are compared within a few units in
        // the last place, not bit for bit.
        EXPECT_DOUBLE_EQ(s.keys_per_minute, c.keys_per_minute);
        EXPECT_DOUBLE_EQ(s.accuracy, c.accuracy);
        EXPECT_EQ(s.score, c.score);
    }
}

// 2000000000 keys in one second make 120000000000 a minute, far above what int32 holds, so the cap
// must apply.
TEST(DrillScore, AHugeDrillStaysWithinTheScore) {
    EXPECT_EQ(standing::score_of(2000000000, 0, 1).score, 2147483647);
}

TEST(Levels, EachStepBeginsAtItsBound) {
    for (std::size_t i = 0; i < standing::LEVEL_COUNT; ++i) {
        const standing::Level& l = standing::LEVELS[i];
        SCOPED_TRACE(platform::sjis_to_utf8(l.name));
        EXPECT_EQ(&standing::level_of(l.from), &l);
        // The first step has none below it, and i - 1 would wrap round at 0.
        if (i > 0) {
            // At i = 3 the bound is 200, so 199 must still give the step that starts at 150.
            EXPECT_EQ(&standing::level_of(l.from - 1), &standing::LEVELS[i - 1]);
        }
        // Bytes stand in for columns here: a full-width Shift-JIS character takes two of each, so
        // six katakana fill the 12.
        EXPECT_LE(std::string(l.name).size(), static_cast<std::size_t>(standing::LEVEL_NAME_WIDTH));
    }
    EXPECT_EQ(&standing::level_of(-5), &standing::LEVELS[0]) << "below the ladder: its first step";
    EXPECT_EQ(&standing::level_of(100000), &standing::LEVELS[standing::LEVEL_COUNT - 1]);
}

TEST(Levels, ABeginnerAndAChampionByName) {
    const struct {
        std::int32_t score;
        const char* name;
    } cases[] = {
        {0, "タマゴ"},      {99, "タマゴ"},     {100, "ビギナー"},   {207, "レギュラー"},
        {217, "レギュラー"}, {300, "ベテラン"},  {749, "レジェンド"}, {750, "チャンピオン"},
    };
    // The ladder holds Shift-JIS, so its name is converted to UTF-8 before it is compared with the
    // table's.
    for (const auto& c : cases)
        EXPECT_EQ(platform::sjis_to_utf8(standing::level_of(c.score).name), c.name) << c.score;
}

}  // namespace
