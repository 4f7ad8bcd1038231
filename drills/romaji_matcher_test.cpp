// The romaji matcher by a table: letters fed one by one, the verdict of each,
// and the spelling the prompt follows afterwards.
#include "drills/romaji_matcher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using drills::RomajiMatcher;
using drills::RomajiVerdict;

// One letter per verdict: '-' miss, 'p' progress, 's' switched, 'c' complete.
char mark(RomajiVerdict v) {
    switch (v) {
    case RomajiVerdict::MISS: return '-';
    case RomajiVerdict::PROGRESS: return 'p';
    case RomajiVerdict::SWITCHED: return 's';
    case RomajiVerdict::COMPLETE: return 'c';
    }
    return '?';
}

struct MatchCase {
    const char* name;
    const char* primary;
    const char* alternative;
    const char* typed;
    const char* verdicts;   // one mark per letter typed
    const char* followed;   // the spelling followed at the end
    int typed_letters;      // letters of it accepted
};

class RomajiMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RomajiMatching, JudgesEachLetter) {
    const MatchCase& c = GetParam();
    RomajiMatcher m(c.primary, c.alternative);
    std::string verdicts;
    for (const char* p = c.typed; *p != '\0'; ++p) verdicts += mark(m.feed(*p));
    EXPECT_EQ(verdicts, c.verdicts);
    EXPECT_STREQ(m.spelling(), c.followed);
    EXPECT_EQ(m.typed(), c.typed_letters);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, RomajiMatching,
    ::testing::Values(
        MatchCase{"ShiAsSi", "si", "shi", "si", "pc", "si", 2},
        MatchCase{"ShiAsShi", "si", "shi", "shi", "psc", "shi", 3},
        MatchCase{"ChiAsChi", "ti", "chi", "chi", "spc", "chi", 3},
        // "i" is the first spelling's second letter: it is followed again.
        MatchCase{"ChiAsCi", "ti", "chi", "ci", "sc", "ti", 2},
        MatchCase{"TsuAsTsu", "tu", "tsu", "tsu", "psc", "tsu", 3},
        MatchCase{"FuCompletesOnTheFirstSpellingsU", "hu", "fu", "fu", "sc", "hu", 2},
        MatchCase{"RaAsLaEndsOnTheFirstSpellingsA", "ra", "la", "la", "sc", "ra", 2},
        MatchCase{"NNeedsTwoN", "nn", nullptr, "nan", "p-c", "nn", 2},
        MatchCase{"NoAlternative", "ka", nullptr, "aka", "-pc", "ka", 2},
        MatchCase{"UpperCase", "ka", nullptr, "KA", "pc", "ka", 2},
        MatchCase{"MissMovesNothing", "si", "shi", "sxxh", "p--s", "shi", 2},
        MatchCase{"AfterTheAlternativeTheFirstAgainIsNoSwitch", "si", "shi", "shx", "ps-", "shi", 2},
        MatchCase{"Space", " ", nullptr, "x ", "-c", " ", 1},
        MatchCase{"SwitchThatCompletes", "ab", "ac", "ac", "pc", "ac", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RomajiMatcher, AsksForTheNextLetterOfTheSpellingFollowed) {
    RomajiMatcher m("si", "shi");
    EXPECT_EQ(m.expected(), 'S');
    m.feed('s');
    EXPECT_EQ(m.expected(), 'I');
    EXPECT_FALSE(m.switched());
    m.feed('h');
    EXPECT_TRUE(m.switched());
    EXPECT_EQ(m.expected(), 'I');
    m.feed('i');
    EXPECT_FALSE(m.switched());
    EXPECT_EQ(m.expected(), 0) << "complete";
}

TEST(RomajiMatcher, ASwitchThatCompletesIsStillASwitch) {
    RomajiMatcher m("ab", "ac");
    m.feed('a');
    EXPECT_EQ(m.feed('c'), RomajiVerdict::COMPLETE);
    EXPECT_TRUE(m.switched()) << "the prompt shows the alternative whole";
}

}  // namespace
