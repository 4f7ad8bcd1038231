// The key tally of a drill: presentations, misses and confusions, sorted, and
// nothing counted outside ASCII.
#include "drills/drill_result.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(KeyTally, CountsAskedMissedAndEachConfusionOnce) {
    drills::KeyTally t;
    t.ask('A');
    t.miss('S', 'D');
    t.miss('A', 'Q');
    t.miss('S', 'D');
    t.miss('S', 'A');
    EXPECT_EQ(t.asked['A'], 2u);
    EXPECT_EQ(t.missed['A'], 1u);
    EXPECT_EQ(t.asked['S'], 3u);
    EXPECT_EQ(t.missed['S'], 3u);
    const auto& c = t.confusions();
    ASSERT_EQ(c.size(), 3u);  // sorted by asked, then typed
    EXPECT_EQ(std::tuple(c[0].asked, c[0].typed, c[0].count), std::tuple('A', 'Q', 1u));
    EXPECT_EQ(std::tuple(c[1].asked, c[1].typed, c[1].count), std::tuple('S', 'A', 1u));
    EXPECT_EQ(std::tuple(c[2].asked, c[2].typed, c[2].count), std::tuple('S', 'D', 2u));
}

TEST(KeyTally, CodesFromOneHundredTwentyEightUpAreNotKeys) {
    drills::KeyTally t;
    t.ask(200);
    t.miss(200, 'A');
    EXPECT_TRUE(t.confusions().empty());
    t.miss('A', 200);  // a miss of A all the same, but no confusion with a non-key
    EXPECT_EQ(t.asked['A'], 1u);
    EXPECT_EQ(t.missed['A'], 1u);
    EXPECT_TRUE(t.confusions().empty());
}

}  // namespace
