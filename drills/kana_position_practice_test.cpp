// Kana position practice driven by scripted keys: with random values of 0 the
// keys of a set are asked in order, left to right, row by row.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/kana_layout.h"
#include "catalogue/shared_texts.h"
#include "console/keyboard.h"
#include "console/screen_control.h"
#include "drills/kana_position_practice.h"
#include "testing/drill_test_support.h"

namespace {

using namespace drills_test;
using drills::KanaKeySet;
using testing_support::ScriptedRandom;

// A count of 0 gives an empty script. The tests pass 5 with the twelve keys of the home row, which
// makes exactly the 60 answers of a full drill.
std::string times(const std::string& keys, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += keys;
    return out;
}

class KanaPosition : public DrillFixture {
protected:
    // next_prompt_index turns a random value of 0 into place 0 at the first prompt and into a step
    // of 1 at each later one, so the place asked for runs 0, 1, 2 and wraps at the end of the set.
    ScriptedRandom zeros{{0}};
};

struct RowCase {
    const char* name;
    // Held by reference, so the layout must outlive each copy of the case that gtest keeps.
    const catalogue::KanaLayout& layout;
    const char* home_row;  // the bytes of ち と し は き く ま の り れ け む
};

class KanaPositionRows : public KanaPosition, public ::testing::WithParamInterface<RowCase> {};

TEST_P(KanaPositionRows, TheHomeRowTypedKeyByKeyHasNoMiss) {
    io.type(0, times(GetParam().home_row, 5));  // 12 keys, 60 prompts
    result = drills::run_kana_position_drill(KanaKeySet::ROW_3, GetParam().layout, standing, 0);
    EXPECT_TRUE(done());
    EXPECT_EQ(result.chars, 60);
    EXPECT_EQ(result.misses, 0);
    // The byte typed is 'a', yet the count stands under 'A'. Five rounds of the row ask each of
    // its keys five times.
    EXPECT_EQ(result.keys.asked['A'], 5u) << "keys tallied by their legend";
}

INSTANTIATE_TEST_SUITE_P(Layouts, KanaPositionRows,
                         ::testing::Values(RowCase{"Jis", catalogue::jis_kana_layout(), "asdfghjkl;:]"},
                                           RowCase{"Us", catalogue::us_kana_layout(), "asdfghjkl;'\\"}),
                         [](const ::testing::TestParamInfo<RowCase>& param) { return std::string(param.param.name); });

TEST_F(KanaPosition, TheKeyboardShowsTheKanaAndTheKeyAskedFor) {
    // ESC is the whole script, so what is checked below was drawn before any answer. ESC does not
    // start the drill either, hence `started` stays false.
    io.key(0, console::KEY_ESC);
    result = drills::run_kana_position_drill(KanaKeySet::ROW_3, catalogue::jis_kana_layout(), standing, 0);
    const auto shown = seen(io.output());
    EXPECT_TRUE(shown.shows(3, 33, "ち", console::COLOR_WHITE, console::COLOR_BLACK));
    // The key asked for has the colours of its neighbour と swapped: magenta on black instead of
    // black on magenta.
    EXPECT_TRUE(shown.shows(14, 10, "ち", console::COLOR_MAGENTA, console::COLOR_BLACK)) << "the key to press";
    EXPECT_TRUE(shown.shows(14, 15, " と ", console::COLOR_BLACK, console::COLOR_MAGENTA));
    // Keys outside the practised row are labelled too: ー is in the top row and ろ in the bottom
    // one.
    EXPECT_TRUE(shown.shows(6, 77, " ー ", console::COLOR_BLACK, console::COLOR_WHITE)) << "13 keys in the top row";
    EXPECT_TRUE(shown.shows(18, 71, " ろ ", console::COLOR_BLACK, console::COLOR_WHITE));
    EXPECT_TRUE(shown.shows(3, 5, "かなキー　中段", console::COLOR_CYAN, console::COLOR_BLACK));
    EXPECT_FALSE(result.started);
}

TEST_F(KanaPosition, AWrongKeyIsOneMissAndKanaLockBytesAreTheirKana) {
    // The miss leaves ち asked, so 0xC1 answers the same prompt and the ESC falls on the second
    // one.
    io.key(0, 's').key(0, 0xC1).key(0, console::KEY_ESC);  // と where ち is asked, then ﾁ
    result = drills::run_kana_position_drill(KanaKeySet::ROW_3, catalogue::jis_kana_layout(), standing, 0);
    EXPECT_EQ(result.misses, 1);
    EXPECT_EQ(result.chars, 1);
    EXPECT_EQ(result.end, drills::DrillEnd::BROKEN_OFF);
    ASSERT_EQ(result.keys.confusions().size(), 1u);
    EXPECT_EQ(result.keys.confusions()[0].asked, 'A');
    EXPECT_EQ(result.keys.confusions()[0].typed, 'S');
}

TEST(KanaKeySets, AreLearntFromTheHomeRowToAll) {
    EXPECT_EQ(drills::next_kana_key_set(KanaKeySet::ROW_3), KanaKeySet::ROW_2);
    EXPECT_EQ(drills::next_kana_key_set(KanaKeySet::ROW_2), KanaKeySet::ROW_4);
    EXPECT_EQ(drills::next_kana_key_set(KanaKeySet::ROW_4), KanaKeySet::ROW_1);
    EXPECT_EQ(drills::next_kana_key_set(KanaKeySet::ROW_1), KanaKeySet::ALL);
    // The last set is its own successor, so finishing it asks all the keys again.
    EXPECT_EQ(drills::next_kana_key_set(KanaKeySet::ALL), KanaKeySet::ALL);
}

TEST_F(KanaPosition, ADoneDrillMovesOnToTheNextSet) {
    TestHost host;
    // Return asks for another drill, the first ESC breaks that drill off, and the second leaves
    // the practice at the question after it.
    io.type(0, times("asdfghjkl;:]", 5)).key(1, '\r').key(2, console::KEY_ESC).key(3, console::KEY_ESC);
    KanaKeySet set = KanaKeySet::ROW_3;
    drills::run_kana_position_practice(set, false, catalogue::jis_kana_layout(), host,
                                       catalogue::again_or_back_items);
    // Only the finished drill moves the set on; the one broken off leaves it at ROW_2, though both
    // are recorded.
    EXPECT_EQ(set, KanaKeySet::ROW_2);
    ASSERT_EQ(host.results.size(), 2u);
    EXPECT_TRUE(contains(io.output(), sj("かなキー　上段")));
}

}  // namespace
