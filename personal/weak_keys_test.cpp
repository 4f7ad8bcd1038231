// The weakest keys from a typist's latest drills, and the key set aimed at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "drills/text_generation.h"
#include "personal/own_history.h"
#include "personal/weak_keys.h"
#include "platform/random.h"
#include "testing/test_io.h"

namespace {

using personal::KeyCounts;
using personal::RecentKeys;
using personal::WeakKey;

// One key of a drill as the history gives it.
struct Key {
    // Wider than a byte, so a case can hand over a code such as 300, which must not pass for a
    // target key.
    unsigned key;
    std::uint32_t asked, missed;
};

std::string keys_of(const std::vector<WeakKey>& weak) {
    std::string s;
    for (const WeakKey& w : weak) s += w.key;
    return s;
}

// A drill of every letter and digit, each asked `asked` times and missed at the
// rate `rate`, except for the keys of `bad`, missed at `bad_rate`.
std::vector<Key> drill(std::uint32_t asked, double rate, const std::string& bad = "", double bad_rate = 0.0) {
    std::vector<Key> keys;
    for (char c : personal::TARGET_KEYS) {
        const double r = bad.find(c) != std::string::npos ? bad_rate : rate;
        // Adding 0.5 before the cast rounds to the nearest count: 8 asked at 0.4 give 3.7 and so 3
        // misses, 8 at 0.02 give 0.66 and so none.
        keys.push_back(Key{static_cast<unsigned char>(c), asked, static_cast<std::uint32_t>(asked * r + 0.5)});
    }
    return keys;
}

KeyCounts counts_of(const std::map<char, std::pair<std::uint32_t, std::uint32_t>>& keys) {
    KeyCounts c;
    for (const auto& [key, am] : keys) {
        // The map may hold target keys only: target_index gives -1 for others, which as a size_t
        // would index far outside the arrays.
        const int i = personal::target_index(static_cast<unsigned char>(key));
        c.asked[static_cast<std::size_t>(i)] = am.first;
        c.missed[static_cast<std::size_t>(i)] = am.second;
    }
    return c;
}

TEST(WeakKeys, AFewMissesOfAKeySeldomAskedDoNotOutrankManyOfAKeyOftenAsked) {
    // Q asked twice, missed once; W asked 300 times, missed 30; the rest well.
    std::map<char, std::pair<std::uint32_t, std::uint32_t>> keys;
    for (char c : personal::TARGET_KEYS) keys[c] = {300, 6};
    keys['Q'] = {2, 1};
    keys['W'] = {300, 30};
    const KeyCounts counts = counts_of(keys);
    const auto rates = personal::smoothed_rates(counts);
    // All keys together miss 235 of 10502, about 2.24 %. With 30 presentations at that average
    // added, W comes to (30 + 0.67) ÷ 330 ≈ 0.093 and Q to (1 + 0.67) ÷ 32 ≈ 0.052, though Q's raw
    // rate is 0.5.
    EXPECT_GT(rates[static_cast<std::size_t>(personal::target_index('W'))],
              rates[static_cast<std::size_t>(personal::target_index('Q'))]);
    const std::vector<WeakKey> weak = personal::weakest_keys(counts);
    ASSERT_FALSE(weak.empty());
    EXPECT_EQ(weak[0].key, 'W');
    EXPECT_EQ(weak[0].asked, 300u);
    EXPECT_EQ(weak[0].missed, 30u);
}

TEST(WeakKeys, BnmMissedFarMoreComeFirst) {
    RecentKeys recent;
    // In each drill B, N and M get 3 misses and the other keys none. Twelve drills make 96
    // presentations per key, under the 200 looked at, so latest() takes them all.
    for (int d = 0; d < 12; ++d) recent.add_drill(drill(8, 0.02, "BNM", 0.4));
    EXPECT_EQ(recent.total_asked(), 12u * 8u * 36u);
    const std::vector<WeakKey> weak = personal::weakest_keys(recent.latest());
    ASSERT_GE(weak.size(), personal::FEWEST_WEAK_KEYS);
    ASSERT_LE(weak.size(), personal::MOST_WEAK_KEYS);
    std::string first3 = keys_of(weak).substr(0, 3);
    // The three tie on score, misses and presentations; sorting checks which keys lead, not their
    // order among themselves.
    std::sort(first3.begin(), first3.end());
    EXPECT_EQ(first3, "BMN") << keys_of(weak);
    EXPECT_GT(weak[2].rate, 2 * weak[3].rate);
}

TEST(WeakKeys, SixToTenKeysTheExtraOnesAboveTheAverage) {
    // Eight keys clearly bad: all eight, and not more.
    RecentKeys eight;
    eight.add_drill(drill(100, 0.02, "QWERTYUI", 0.2));
    EXPECT_EQ(keys_of(personal::weakest_keys(eight.latest())), "QWERTYUI");
    // Twelve bad keys: ten.
    RecentKeys twelve;
    twelve.add_drill(drill(100, 0.02, "QWERTYUIOPAS", 0.2));
    EXPECT_EQ(personal::weakest_keys(twelve.latest()).size(), 10u);
    // No miss at all: six keys, the least practised (of those asked often
    // enough to rank) first.
    RecentKeys clean;
    std::vector<Key> keys = drill(50, 0.0);
    for (Key& k : keys)
        if (k.key == 'Z' || k.key == '5') k.asked = history::FEW_PRESENTATIONS;
    clean.add_drill(keys);
    const std::string six = keys_of(personal::weakest_keys(clean.latest()));
    EXPECT_EQ(six.size(), 6u);
    EXPECT_EQ(six.substr(0, 2), "5Z");
}

TEST(WeakKeys, TheLatestPresentationsOfEachKeyCount) {
    // A was bad long ago and is fine now; S went bad lately.
    RecentKeys recent;
    for (int d = 0; d < 20; ++d) recent.add_drill(std::vector<Key>{{'A', 50, 25}, {'S', 50, 0}});
    for (int d = 0; d < 5; ++d) recent.add_drill(std::vector<Key>{{'A', 50, 0}, {'S', 50, 20}});
    // Four drills of 50 fill the 200 exactly, so the fifth newest is not counted and A's old
    // misses are never reached; S has 4 × 20 = 80.
    const KeyCounts latest = recent.latest(200);
    const auto a = static_cast<std::size_t>(personal::target_index('A'));
    const auto s = static_cast<std::size_t>(personal::target_index('S'));
    EXPECT_EQ(latest.asked[a], 200u) << "four newest drills reach 200";
    EXPECT_EQ(latest.missed[a], 0u);
    EXPECT_EQ(latest.missed[s], 80u);
    EXPECT_EQ(personal::weakest_keys(latest)[0].key, 'S');
    // A key never asked in the look back has no counts.
    EXPECT_EQ(latest.asked[static_cast<std::size_t>(personal::target_index('Q'))], 0u);
}

TEST(WeakKeys, OnlyTheRecentDrillsAreKeptButEveryDrillCountsForTheTotal) {
    RecentKeys recent;
    recent.add_drill(std::vector<Key>{{'Z', 1000, 900}});  // the oldest: falls out of the ring
    for (std::size_t d = 0; d < personal::RECENT_DRILLS; ++d) recent.add_drill(std::vector<Key>{{'Z', 1, 0}});
    // A limit far above the 1200 presentations given leaves the ring's size as the only bound: 201
    // drills went in, and the first, with its 900 misses, was overwritten.
    const KeyCounts latest = recent.latest(1'000'000);
    const auto z = static_cast<std::size_t>(personal::target_index('Z'));
    EXPECT_EQ(latest.asked[z], personal::RECENT_DRILLS);
    EXPECT_EQ(latest.missed[z], 0u);
    EXPECT_EQ(recent.total_asked(), 1000u + personal::RECENT_DRILLS);
    EXPECT_EQ(recent.drills(), personal::RECENT_DRILLS + 1);
}

TEST(WeakKeys, OtherKeysAreLeftLowerCaseFoldedAndCountsKeptSane) {
    RecentKeys recent;
    // 'b' and 'B' add up in one place: 20 asked, 4 + 1 missed. N's 9 misses are cut to its 5
    // presentations, and the total is 10 + 10 + 5.
    recent.add_drill(std::vector<Key>{{' ', 500, 100}, {';', 50, 50}, {'b', 10, 4}, {'B', 10, 1}, {'N', 5, 9},
                                      {300, 7, 7}});
    const KeyCounts latest = recent.latest();
    EXPECT_EQ(recent.total_asked(), 25u) << "space, ';' and a code beyond a byte are no target keys";
    EXPECT_EQ(latest.asked[static_cast<std::size_t>(personal::target_index('B'))], 20u);
    EXPECT_EQ(latest.missed[static_cast<std::size_t>(personal::target_index('B'))], 5u);
    EXPECT_EQ(latest.missed[static_cast<std::size_t>(personal::target_index('N'))], 5u)
        << "no more misses than presentations";
    EXPECT_EQ(personal::target_index('a'), personal::target_index('A'));
    EXPECT_EQ(personal::target_index(0), -1);
    EXPECT_EQ(personal::target_index(','), -1);
}

TEST(WeakKeySet, TheWeakKeysAndTheOtherKeysOfTheirRows) {
    // The rates differ, 0.4 against 0.1, yet all six keys are expected equally often in the set.
    const std::vector<WeakKey> weak = {{'B', 0.4, 0, 0}, {'N', 0.4, 0, 0}, {'M', 0.4, 0, 0},
                                       {'Q', 0.1, 0, 0}, {'Z', 0.1, 0, 0}, {'X', 0.1, 0, 0}};
    const std::string set = personal::weak_key_set(weak);
    std::map<char, int> n;
    for (char c : set) ++n[c];
    // Rows 2 (Q) and 4 (Z X B N M): QWERTYUIOP and ZXCVBNM.
    std::string keys;
    for (const auto& [c, count] : n) keys += c;
    EXPECT_EQ(keys, "BCEIMNOPQRTUVWXYZ");
    for (char c : std::string("BNMQZX")) EXPECT_EQ(n[c], n['B']) << c;
    for (char c : std::string("WERTYUIOPCV")) EXPECT_EQ(n[c], 1) << c;
    // With 11 other keys present once each, four copies of every weak key give 24 ÷ 35 ≈ 0.69.
    // Three copies (18 ÷ 29 ≈ 0.62) or eight (48 ÷ 59 ≈ 0.81) would fall outside the bounds.
    const double share = 6.0 * n['B'] / static_cast<double>(set.size());
    EXPECT_GE(share, 0.65);
    EXPECT_LE(share, 0.8);
    EXPECT_EQ(personal::weak_key_set({}), "");
}

TEST(WeakKeySet, ARandomTextFromItAsksTheWeakKeysFarMoreOftenThanTheAllRowsDrill) {
    platform::seed_random(1234);
    RecentKeys recent;
    for (int d = 0; d < 12; ++d) recent.add_drill(drill(8, 0.02, "BNM", 0.4));
    // Besides B, N and M the list holds 1, 2 and 3, the first of the tied keys in keyboard order,
    // so the set is made from the digit row and the bottom row.
    const std::string set = personal::weak_key_set(personal::weakest_keys(recent.latest()));
    std::map<char, int> seen;
    int letters = 0;
    for (int text = 0; text < 20; ++text) {
        const drills::DrillText drill_text = drills::make_random_text(set.c_str(), 0.0);
        for (int p = 0; p < drill_text.size(); ++p) {
            const char c = static_cast<char>(drill_text.entries[static_cast<std::size_t>(p)].code);
            // Blanks only part the groups; counted in, they would lower each key's share.
            if (c == ' ') continue;
            ++seen[c];
            ++letters;
        }
    }
    for (char c : std::string("BNM")) {
        const double share = seen[c] / static_cast<double>(letters);
        EXPECT_GT(share, 3.0 / 36.0) << c << ": three times its share of the all-rows set";
    }
}

}  // namespace

namespace {

// A history where the letters were asked 30 times each (A and S missed) and the
// digits hardly at all: no miss on a digit, so their smoothed rates sit at the
// typist's average, above every letter typed without a miss. Only keys asked
// as often as the report asks before it shows a rate are ranked.
TEST(WeakKeys, KeysAskedFewerTimesThanTheReportShowsAreNeverRanked) {
    testing_support::TempDir dir;
    std::string keys;
    for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        if (!keys.empty()) keys += ",";
        keys += c;
        if (c == 'A') keys += "=30/3";
        else if (c == 'S') keys += "=30/2";
        else if (c >= 'A') keys += "=30";
        else if (c == '1') keys += "=" + std::to_string(history::FEW_PRESENTATIONS);
        else if (c == '2') keys += "=" + std::to_string(history::FEW_PRESENTATIONS - 1);
        else keys += "=5";
    }
    dir.write("norpelix.his", "norpelix-history 1\n2026-12-19 10:00:00 28 done 60 800 805 5 800.0 " + keys +
                                  " A>Q:3,S>D:2\n");
    personal::OwnHistory history;
    personal::read_own_history("norpelix.his", personal::WEAK_ITEM, history);
    const KeyCounts latest = history.keys.latest();
    EXPECT_EQ(personal::rankable_keys(latest), 27u) << "26 letters and the digit 1";

    const std::vector<WeakKey> weak = personal::weakest_keys(latest);
    ASSERT_EQ(weak.size(), personal::FEWEST_WEAK_KEYS) << keys_of(weak);
    EXPECT_EQ(keys_of(weak).substr(0, 3), "AS1") << "1, asked just often enough, outranks the clean letters";
    for (const WeakKey& w : weak) EXPECT_GE(w.asked, history::FEW_PRESENTATIONS) << w.key;
    EXPECT_EQ(keys_of(weak).find_first_of("234567890"), std::string::npos) << keys_of(weak);

    // The same counts with the threshold unheeded would have taken digits:
    // the smoothed rate of a digit asked 5 times is above a clean letter's.
    const auto rates = personal::smoothed_rates(latest);
    EXPECT_GT(rates[static_cast<std::size_t>(personal::target_index('5'))],
              rates[static_cast<std::size_t>(personal::target_index('Q'))]);
}

TEST(WeakKeys, FewerKeysToRankGiveFewerWeakKeysAndNoneGiveNone) {
    RecentKeys two;
    two.add_drill(std::vector<Key>{{'F', 40, 4}, {'J', 40, 1}, {'D', 19, 9}});
    EXPECT_EQ(keys_of(personal::weakest_keys(two.latest())), "FJ");
    RecentKeys none;
    none.add_drill(drill(history::FEW_PRESENTATIONS - 1, 0.1));
    EXPECT_TRUE(personal::weakest_keys(none.latest()).empty());
    EXPECT_EQ(personal::weak_key_set({}), "");
}

}  // namespace
