// The weak-key drill with timed history: one score of misses and slowness,
// the weakest pairs, their text and row 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drills/text_generation.h"
#include "personal/command_drills.h"
#include "personal/weak_keys.h"
#include "platform/random.h"

namespace {

using personal::KeyCounts;
using personal::PairCounts;

// `key` must be a target key: the -1 given for any other would turn into a huge index.
std::size_t at(char key) { return static_cast<std::size_t>(personal::target_index(static_cast<unsigned char>(key))); }

// Every target key asked 200 times with 4 misses and timed 190 times at 150 ms.
KeyCounts even_counts() {
    // With all keys alike, each smoothed rate stays at 0.02 and each time at 150 ms, so all score
    // about 1 until a test shifts single keys.
    KeyCounts c;
    for (std::size_t k = 0; k < personal::TARGET_KEY_COUNT; ++k) {
        c.asked[k] = 200;
        c.missed[k] = 4;
        c.timed[k] = 190;
        c.ms[k] = 190 * 150;
    }
    return c;
}

TEST(WeakScore, ASlowKeyRanksAboveOneMissedAsOftenAsTheRest) {
    KeyCounts c = even_counts();
    c.ms[at('J')] = 190 * 400;  // always 400 ms
    const std::vector<personal::WeakKey> weak = personal::weakest_keys(c);
    ASSERT_FALSE(weak.empty());
    EXPECT_EQ(weak[0].key, 'J');
    // J's rate equals the average, so its rate part is 1. Its time is smoothed to about 366.9 ms
    // against a mean of 156.9, a part of 2.34, which makes the score about 1.67. The others drop
    // to about 0.98 because J raises the mean.
    EXPECT_GT(weak[0].score, 1.5);
    EXPECT_NEAR(weak[0].mean_ms, (190.0 * 400 + 30.0 * (35 * 150 + 400) / 36.0) / 220.0, 1e-9);
    // Only J is above the average: the six, and no more.
    EXPECT_EQ(weak.size(), personal::FEWEST_WEAK_KEYS);
}

TEST(WeakScore, IsTheMeanOfTheRelativeRateAndTheRelativeTime) {
    KeyCounts c = even_counts();
    c.missed[at('B')] = 40;     // ten times the rate of the rest
    c.ms[at('N')] = 190 * 300;  // twice as slow
    const auto scores = personal::weakness_scores(c);
    const auto rates = personal::smoothed_rates(c);
    const auto times = personal::smoothed_times(c);
    // The averages come from the raw counts, 180 ÷ 7200 = 0.025 here and about 154.2 ms below. A
    // plain mean over the 36 keys will do for the time because each has the same number of timed
    // presses.
    const double average = (35.0 * 4 + 40) / (36 * 200);
    const double mean = (35.0 * 150 + 300) / 36.0;
    // A stands for the untouched keys: its parts are about 0.83 and 0.98, both below 1 because B
    // and N lift the averages.
    for (const char key : std::string("BNA")) {
        const std::size_t k = at(key);
        EXPECT_NEAR(scores[k], (rates[k] / average + times[k] / mean) / 2.0, 1e-12) << key;
    }
    const std::vector<personal::WeakKey> weak = personal::weakest_keys(c);
    EXPECT_EQ(weak[0].key, 'B');  // (≈3.6 + ≈0.96) / 2 above (≈0.9 + ≈1.7) / 2
    EXPECT_EQ(weak[1].key, 'N');
}

TEST(WeakScore, WithoutTimingTheMissesAloneRankAsBefore) {
    KeyCounts c = even_counts();
    c.timed.fill(0);
    c.ms.fill(0);
    c.missed[at('Q')] = 30;
    c.missed[at('P')] = 20;
    const std::vector<personal::WeakKey> weak = personal::weakest_keys(c);
    EXPECT_EQ(weak[0].key, 'Q');
    EXPECT_EQ(weak[1].key, 'P');
    EXPECT_DOUBLE_EQ(weak[0].mean_ms, 0.0);
    // The exact comparison also catches a division by the zero count of timed presses, since a NaN
    // is unequal to 0.
    for (const double t : personal::smoothed_times(c)) EXPECT_EQ(t, 0.0);
}

TEST(WeakScore, TheLatestTimedPressesOfEachKeyCount) {
    personal::RecentKeys recent;
    // add_drill is a template that reads its items by member name, so these local types work only
    // while the names match.
    struct Key { unsigned key; std::uint32_t asked, missed; };
    struct Time { unsigned key; std::uint32_t presses, ms; };
    struct Pair { char first, second; std::uint32_t presses, misses, ms; };
    for (int d = 0; d < 10; ++d)
        recent.add_drill(std::vector<Key>{{'A', 60, 0}}, std::vector<Time>{{'A', 50, 50 * 500}}, std::vector<Pair>{});
    // These four drills reach the 200 timed presses exactly. The presentations are cut separately:
    // at 60 a drill, three give 180, so the fourth is taken whole and makes 240.
    for (int d = 0; d < 4; ++d)
        recent.add_drill(std::vector<Key>{{'A', 60, 0}}, std::vector<Time>{{'A', 50, 50 * 100}},
                         std::vector<Pair>{{'A', 'A', 50, 0, 50 * 100}, {'A', ' ', 9, 0, 900}});
    const KeyCounts latest = recent.latest();
    EXPECT_EQ(latest.timed[at('A')], 200u) << "the four newest drills reach 200";
    EXPECT_EQ(latest.ms[at('A')], 200u * 100);
    const std::vector<PairCounts> pairs = recent.latest_pairs();
    ASSERT_EQ(pairs.size(), 1u) << "a pair with the blank is no pair of target keys";
    // latest_pairs sums every drill still kept, with no cut by presses; the sum is 200 because
    // only the four newer drills brought this pair, 50 presses each.
    EXPECT_EQ(pairs[0].presses, 200u);
}

TEST(WeakPairs, TheSlowAndTheMissedPairsComeFirst) {
    std::vector<PairCounts> pairs;
    for (const char* p : {"AS", "SD", "DF", "FG", "GH", "HJ", "JK", "KL"}) pairs.push_back({p[0], p[1], 100, 2, 98 * 150});
    pairs.push_back({'B', 'R', 100, 2, 98 * 450});  // slow
    pairs.push_back({'C', 'E', 100, 30, 70 * 150});  // missed
    pairs.push_back({'Q', 'Z', 2, 0, 300});          // seldom and a little slow: near the average
    // Taking the unmissed presses as the timed ones, the averages are 48 ÷ 1002 and about 181 ms.
    // CE then scores about 3.0, BR about 1.35 and an ordinary pair about 0.71. QZ, with two
    // presses against a weight of 30, stays at about 0.96.
    const std::vector<personal::WeakPair> weak = personal::weakest_pairs(pairs);
    ASSERT_EQ(weak.size(), 2u) << "only the pairs above the average";
    EXPECT_EQ(std::string({weak[0].first, weak[0].second}), "CE");
    EXPECT_EQ(std::string({weak[1].first, weak[1].second}), "BR");
    for (PairCounts& p : pairs) {  // nothing timed
        p.ms = 0;
        p.misses = p.presses;
    }
    EXPECT_TRUE(personal::weakest_pairs(pairs).empty());
    EXPECT_TRUE(personal::weakest_pairs({}).empty());
}

// The groups of a text: its runs of keys between blanks.
std::vector<std::string> groups_of(const drills::DrillText& text) {
    // Starting with one empty group keeps back() valid. A blank opens a new group only after a
    // filled one, and an empty last group is dropped, so " AB  CD " gives AB and CD.
    std::vector<std::string> groups(1);
    for (int p = 0; p < text.size(); ++p) {
        const char c = static_cast<char>(text.entries[static_cast<std::size_t>(p)].code);
        if (c != ' ') {
            groups.back() += c;
        } else if (!groups.back().empty()) {
            groups.emplace_back();
        }
    }
    if (groups.back().empty()) groups.pop_back();
    return groups;
}

TEST(PairText, EveryOtherGroupHoldsAPairItsKeysSideBySide) {
    platform::seed_random(99);
    const drills::DrillText text = drills::make_pair_lines("ASDFGHJKL", {"BR", "CE"}, 0.0);
    const std::vector<std::string> groups = groups_of(text);
    // Keeps the loop below from passing on an empty or very short text.
    ASSERT_GE(groups.size(), 18u);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(groups[g].size(), 5u) << g;
        const bool has_pair = groups[g].find("BR") != std::string::npos || groups[g].find("CE") != std::string::npos;
        if (g % 2 == 0) {
            EXPECT_TRUE(has_pair) << g << ": " << groups[g];
        } else {
            // B, R, C and E are not among the base keys, so a group of base keys alone cannot hold
            // either pair.
            EXPECT_EQ(groups[g].find_first_not_of("ASDFGHJKL"), std::string::npos) << g << ": " << groups[g];
        }
    }
}

TEST(PairText, WithoutPairsIsTheRandomTextOfTheSameDraws) {
    platform::seed_random(7);
    const drills::DrillText a = drills::make_pair_lines("ASDF", {}, 100.0);
    // Seeding again restarts the draws, so the texts can only match if an empty pair list does not
    // disturb their sequence.
    platform::seed_random(7);
    const drills::DrillText b = drills::make_random_lines("ASDF", 100.0);
    ASSERT_EQ(a.size(), b.size());
    for (int p = 0; p < a.size(); ++p)
        EXPECT_EQ(a.entries[static_cast<std::size_t>(p)].code, b.entries[static_cast<std::size_t>(p)].code);
}

TEST(WeakHeading, NamesTheKeysThenThePairs) {
    const std::vector<personal::WeakKey> keys = {{'J', 0, 0, 0}, {'B', 0, 0, 0}};
    const std::string heading = personal::weak_heading(keys, {{'B', 'R', 1.4}, {'C', 'E', 1.2}});
    // Twelve is the length of the expected tail; the wording in front of it is left free.
    EXPECT_EQ(heading.substr(heading.size() - 12), "  J B  BR CE") << heading;
}

}  // namespace
