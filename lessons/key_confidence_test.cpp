// The lesson's state from history lines: which letters are open, how sure
// each one is, and the focus.
#include <gtest/gtest.h>

#include <string>

#include "history/history_writer.h"
#include "lessons/key_confidence.h"
#include "lessons/lesson_drills.h"
#include "lessons/test_lines.h"
#include "testing/test_io.h"

namespace {

using lessons::Confidence;
using lessons_test::all_of;
using lessons_test::drill_of;

constexpr std::string_view FIRST_SIX = "ETAOIN";

// The letter must be upper case and in LETTER_ORDER; otherwise the result is `npos`, which is no
// index into `keys`.
std::size_t place(char key) { return lessons::LETTER_ORDER.find(key); }

TEST(LessonState, WithoutHistoryTheSixMostFrequentLettersAreOpen) {
    const lessons::LessonState s = lessons::LessonTracker().state();
    EXPECT_EQ(s.included_keys(), "ETAOIN");
    EXPECT_EQ(s.next_key(), 'S');
    EXPECT_EQ(s.keys[place('S')].confidence, Confidence::LOCKED);
    // An opened letter without presses scores 0, which is UNSURE and not LOCKED.
    EXPECT_EQ(s.keys[place('E')].confidence, Confidence::UNSURE);
}

TEST(LessonState, TheFirstSixFastOpenTheSeventhWhichIsTheFocus) {
    lessons::LessonTracker t;
    t.add(drill_of(all_of(FIRST_SIX, 40, 200)));
    const lessons::LessonState s = t.state();
    // 40 presses at 200 ms pass both the 35 presses and the 343 ms asked, so S opens; S has no
    // presses yet, so opening stops at seven.
    EXPECT_EQ(s.included, 7u);
    EXPECT_EQ(s.focus_key(), 'S');
    for (char k : FIRST_SIX) EXPECT_EQ(s.keys[place(k)].confidence, Confidence::CONFIDENT) << k;
    EXPECT_EQ(s.next_key(), 'H');
}

TEST(LessonState, ALetterSlowedLaterIsTheFocusAgainAndStaysOpen) {
    lessons::LessonTracker t;
    // S already has its presses when it opens, so this single line takes the count from six
    // through seven to eight, where the unpressed H stops it.
    t.add(drill_of(all_of("ETAOINS", 40, 200)));  // S opens H
    ASSERT_EQ(t.state().included, 8u);
    // Three slow drills are needed: after two, T holds 120 presses with the fast 40 still among
    // them and a mean of about 467 ms. The third makes 160, the fast drill is let go, and the mean
    // is exactly 600.
    for (int d = 0; d < 3; ++d) {
        std::vector<lessons_test::Pressed> keys = all_of("EAOINSH", 40, 200);
        keys.push_back({'T', 40, 600});
        t.add(drill_of(keys));
    }
    const lessons::LessonState s = t.state();
    EXPECT_EQ(s.included, 8u) << "opened letters stay open; none opens while T is slow";
    EXPECT_EQ(s.focus_key(), 'T');
    // T scores 343 / 600 = 0.57, below the 0.8 of NEAR.
    EXPECT_EQ(s.keys[place('T')].confidence, Confidence::UNSURE);
    EXPECT_NEAR(s.keys[place('T')].mean_ms(), 600.0, 1e-9) << "its latest presses only";
    EXPECT_EQ(s.keys[place('H')].confidence, Confidence::CONFIDENT);
}

// One letter's latest presses against the target of 35 WPM (343 ms).
TEST(LessonState, ConfidenceNeedsPressesSpeedAndFewMisses) {
    // The NEAR cases each fall short in one factor only: 34 / 35 = 0.97 for presses, 343 / 360 =
    // 0.95 for speed and 0.05 / 0.06 = 0.83 for misses.
    const struct {
        const char* name;
        lessons_test::Pressed e;
        Confidence expected;
    } cases[] = {
        {"fast and sure", {'E', 40, 300, 2}, Confidence::CONFIDENT},
        {"at the target", {'E', 35, 342, 0}, Confidence::CONFIDENT},
        {"too few presses", {'E', 34, 200, 0}, Confidence::NEAR},
        {"a little slow", {'E', 40, 360, 0}, Confidence::NEAR},
        {"missed 6 in 100", {'E', 94, 200, 6}, Confidence::NEAR},
        {"slow", {'E', 40, 600, 0}, Confidence::UNSURE},
        {"missed often", {'E', 40, 200, 10}, Confidence::UNSURE},
    };
    for (const auto& c : cases) {
        // Each case needs a new tracker, since presses of E would otherwise add up from case to
        // case.
        lessons::LessonTracker t;
        t.add(drill_of({c.e}));
        EXPECT_EQ(t.state().keys[place('E')].confidence, c.expected) << c.name;
    }
}

TEST(LessonState, PositionPracticeAndKanaInputSayNothingOfTheLetters) {
    history::Entry position = drill_of(all_of(FIRST_SIX, 40, 200), "11");
    position.item_id = 11;
    history::Entry kana_input = drill_of(all_of(FIRST_SIX, 40, 200), "41@kana");
    // The flag is what keeps this line out; its item text does not begin with the prefix that is
    // tested for.
    kana_input.kana_input = true;
    const history::Entry menus = drill_of(all_of(FIRST_SIX, 40, 200), "weak");
    lessons::LessonTracker t;
    t.add(position);
    t.add(kana_input);
    EXPECT_EQ(t.state().included, 6u);
    EXPECT_EQ(t.state().keys[place('E')].timed, 0u);
    // The same tracker is used on purpose of comparison: the same key times now open S, so the two
    // earlier lines were refused for their kind and not for their numbers.
    t.add(menus);
    EXPECT_EQ(t.state().included, 7u) << "every other drill's key times count";
}

TEST(LessonState, TheSameFromTheHistoryFileAsFromItsLines) {
    testing_support::TempDir dir;
    const std::vector<history::Entry> lines = {drill_of(all_of("ETAOINS", 40, 200)),
                                               drill_of(all_of("ETAOINSH", 40, 900), "weak")};
    lessons::LessonTracker direct;
    for (const history::Entry& e : lines) {
        ASSERT_TRUE(history::append_entry(e, "norpelix.his"));
        direct.add(e, e.item == lessons::LEARN_ITEM);
    }
    lessons::LessonTracker read;
    lessons::read_lesson_history("norpelix.his", read);
    const lessons::LessonState a = direct.state(), b = read.state();
    // The first line opens S and H; the slow second line cannot close them again.
    EXPECT_EQ(b.included, 8u);
    EXPECT_EQ(b.included, a.included);
    EXPECT_EQ(b.focus_key(), a.focus_key());
    EXPECT_EQ(b.lessons, 1u);
    // Both drills of 40 stay, because letting the older go would leave fewer than 100 presses.
    EXPECT_EQ(b.keys[place('T')].timed, 80u);
}

}  // namespace
