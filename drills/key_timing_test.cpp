// The timing of a drill's keys: the rules of KeyTiming on its own, and the
// timed drill and position practice timing keys on the fake clock's
// milliseconds.
#include "drills/key_timing.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "testing/drill_test_support.h"
#include "drills/position_practice.h"
#include "drills/timed_drill.h"

namespace {

using drills::KeyTiming;
using drills::PairCount;

// Keys typed at given milliseconds: a letter accepted, '!' + letter a miss
// while that letter is asked.
struct Press {
    std::int64_t at;
    char key;
    // When set, `key` is the key that was asked for, not the wrong one typed.
    bool wrong = false;
};

// Gives each press its reading before judging it, the order KeyTiming needs, since accept and miss
// both use the reading up.
KeyTiming timed(std::initializer_list<Press> presses) {
    KeyTiming t;
    for (const Press& p : presses) {
        t.read_at(p.at);
        if (p.wrong) t.miss(static_cast<std::uint8_t>(p.key));
        else t.accept(static_cast<std::uint8_t>(p.key));
    }
    return t;
}

// Returns nullptr when the pair was never counted. The pointer leads into the vector of `t`, so it
// must not outlive `t`.
const PairCount* find_pair(const KeyTiming& t, char first, char second) {
    for (const PairCount& p : t.pairs())
        if (p.first == first && p.second == second) return &p;
    return nullptr;
}

TEST(KeyTiming, TheFirstKeyIsNotTimedAndEachLaterOneIsItsGap) {
    // The gaps are 120 to B, 300 to A and 80 to B. B sums 200 over two presses, while A has only
    // its second press timed.
    const KeyTiming t = timed({{1000, 'A'}, {1120, 'B'}, {1420, 'A'}, {1500, 'B'}});
    EXPECT_EQ(t.keys()['A'].presses, 1u);
    EXPECT_EQ(t.keys()['A'].ms, 300u);
    EXPECT_EQ(t.keys()['B'].presses, 2u);
    EXPECT_EQ(t.keys()['B'].ms, 200u);
    ASSERT_EQ(t.pairs().size(), 2u);  // sorted by first, then second key
    EXPECT_EQ(t.pairs()[0].first, 'A');
    EXPECT_EQ(t.pairs()[0].second, 'B');
    EXPECT_EQ(t.pairs()[0].presses, 2u);
    EXPECT_EQ(t.pairs()[0].ms, 200u);
    EXPECT_EQ(t.pairs()[1].first, 'B');
    EXPECT_EQ(t.pairs()[1].presses, 1u);
    EXPECT_EQ(t.pairs()[1].ms, 300u);
}

TEST(KeyTiming, AGapOfTwoSecondsCountsAndALongerOneIsAPause) {
    // The gaps are 2000, 2001 and 100 ms: the limit itself still counts, and one millisecond more
    // does not.
    const KeyTiming t = timed({{0, 'A'}, {2000, 'B'}, {4001, 'C'}, {4101, 'D'}});
    EXPECT_EQ(t.keys()['B'].presses, 1u);
    EXPECT_EQ(t.keys()['B'].ms, 2000u);
    EXPECT_EQ(t.keys()['C'].presses, 0u) << "after a pause";
    EXPECT_EQ(find_pair(t, 'B', 'C'), nullptr);
    EXPECT_EQ(t.keys()['D'].ms, 100u) << "the key after the pause starts the timing again";
}

TEST(KeyTiming, MissesCountWithThePairTheyDelayed) {
    // The two misses and the accepted B make three presses of the pair, but only the 400 ms up to
    // the accepted one are summed.
    const KeyTiming t = timed({{0, 'A'}, {150, 'B', true}, {260, 'B', true}, {400, 'B'}, {500, 'C'}});
    const PairCount* ab = find_pair(t, 'A', 'B');
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->presses, 3u);
    EXPECT_EQ(ab->misses, 2u);
    EXPECT_EQ(ab->ms, 400u) << "from A to the accepted B, the misses inside";
    EXPECT_EQ(t.keys()['B'].ms, 400u);
    // Accepting B set the miss count back to 0, so nothing carries over to the next pair.
    EXPECT_EQ(find_pair(t, 'B', 'C')->misses, 0u);
}

TEST(KeyTiming, MissesBeforeAPauseOrTheFirstKeyAreNoPairs) {
    // The first miss has no accepted key before it. The second is discarded when B comes 2900 ms
    // after A, so it does not turn up in the pair of B and C either.
    const KeyTiming t = timed({{0, 'A', true}, {100, 'A'}, {200, 'B', true}, {3000, 'B'}, {3100, 'C'}});
    EXPECT_EQ(find_pair(t, 'A', 'B'), nullptr) << "its press came after a pause";
    ASSERT_EQ(t.pairs().size(), 1u);
    EXPECT_EQ(t.pairs()[0].first, 'B');
    EXPECT_EQ(t.pairs()[0].second, 'C');
}

TEST(KeyTiming, AKeyWithoutAReadingIsNotTimedNorTheOneAfterIt) {
    KeyTiming t;
    t.read_at(0);
    t.accept('A');
    t.accept('B');  // no time given
    t.read_at(100);
    // C has a reading, but B before it has none, so there is no gap to take. D is the first key
    // with a reading at both ends.
    t.accept('C');
    t.read_at(200);
    t.accept('D');
    EXPECT_EQ(t.keys()['B'].presses + t.keys()['C'].presses, 0u);
    EXPECT_EQ(t.keys()['D'].ms, 100u);
}

TEST(KeyTiming, CodesBeyondAsciiAreNotCounted) {
    // Read as an unsigned byte the code is 177, past the 128 keys kept. It is skipped without
    // becoming the previous key, so B's gap runs from 0 to 200.
    const KeyTiming t = timed({{0, 'A'}, {100, static_cast<char>(0xB1)}, {200, 'B'}});
    ASSERT_EQ(t.pairs().size(), 1u);
    EXPECT_EQ(t.pairs()[0].first, 'A') << "B's pair is with A, the last ASCII key";
    EXPECT_EQ(t.keys()['B'].ms, 200u);
}

class DrillTiming : public drills_test::DrillFixture {};

TEST_F(DrillTiming, TheTimedDrillTimesEachAcceptedKeyAsItIsRead) {
    const drills::DrillText text = drills_test::letter_text("AB AB");
    io.key_at_ms(500, 'A').key_at_ms(620, 'B').key_at_ms(700, ' ');
    // X is a miss while A is asked, so A's gap runs from the blank at 700 to 1100, through the
    // miss. B then takes 400 ms more.
    io.key_at_ms(1000, 'X').key_at_ms(1100, 'A').key_at_ms(1500, 'B');
    result = drills::run_timed_drill(text, standing);
    ASSERT_TRUE(done());
    const drills::KeyTiming& t = result.keys.timing;
    EXPECT_EQ(t.keys()['B'].presses, 2u);
    EXPECT_EQ(t.keys()['B'].ms, 120u + 400u);
    EXPECT_EQ(t.keys()[' '].ms, 80u);
    EXPECT_EQ(t.keys()['A'].ms, 400u);
    const PairCount* blank_a = find_pair(t, ' ', 'A');
    ASSERT_NE(blank_a, nullptr) << "blanks are keys of pairs";
    EXPECT_EQ(blank_a->presses, 2u);
    EXPECT_EQ(blank_a->misses, 1u);
    // The first key comes at 500 ms and the last at 1500, one second apart.
    EXPECT_EQ(result.elapsed_seconds, 1) << "the drill's own clock still counts whole seconds";
}

TEST_F(DrillTiming, PositionPracticeTimesTheKeysAfterTheFirst) {
    // With a set of one key next_prompt_index can only return 0, so F is asked each time whatever
    // the random values. Sixty presses 300 ms apart leave 59 gaps.
    for (int i = 0; i < 60; ++i) io.key_at_ms(1000 + 300 * i, 'F');
    result = drills::run_position_drill("F", standing, 0);
    ASSERT_TRUE(done());
    EXPECT_EQ(result.keys.timing.keys()['F'].presses, 59u);
    EXPECT_EQ(result.keys.timing.keys()['F'].ms, 59u * 300u);
}

}  // namespace
