// The timing fields of a version 3 line: written and read back, every hostile
// value refused, and the longest line a drill can give still within the
// reader's limit.
#include <gtest/gtest.h>

#include <string>

#include "drills/drill_result.h"
#include "history/history_line.h"
#include "history/history_writer.h"

namespace {

using history::Entry;

// The nine fields before the keys, with a blank at the end so that the keys can be appended
// directly. The speed 250.0 is the written form of speed_tenths 2500.
constexpr const char* HEAD = "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 ";

// An entry whose counts fit one another, as the reader demands of a version 3 line. Key A shows
// how tight the fit is: asked 30 times with 2 misses, it was typed right 28 times and timed 27
// times. The two pairs ending in A have 9 + 20 = 29 presses, 2 misses and 2100 + 6000 = 8100 ms,
// exactly A's key time. Change one number here and the others may have to follow, as may the text
// expected below.
Entry timed_entry() {
    Entry e;
    e.end = {2026, 12, 20, 10, 57, 3};
    e.item = "21";
    e.item_id = 21;
    e.seconds = 60;
    e.chars = 250;
    e.keystrokes = 262;
    e.misses = 12;
    e.speed_tenths = 2500;
    e.key_count = 3;
    e.keys[0] = {' ', 10, 1};
    e.keys[1] = {'A', 30, 2};
    e.keys[2] = {'B', 28, 0};
    e.confusion_count = 1;
    e.confusions[0] = {'A', 'S', 2};
    e.timed = true;
    e.key_time_count = 3;
    // Key times and pairs stand here out of their written order on purpose, so that the comparison
    // with the expected line shows the writer sorting them.
    e.key_times[0] = {'B', 27, 5400};  // written in key order
    e.key_times[1] = {' ', 9, 900};
    e.key_times[2] = {'A', 27, 8100};
    e.pair_count = 3;
    e.pairs[0] = {'A', 'B', 20, 0, 4000};
    e.pairs[1] = {' ', 'A', 9, 2, 2100};
    e.pairs[2] = {'B', 'A', 20, 0, 6000};  // as many as AB: key order decides
    return e;
}

// The expected text fixes the order: key times go by key code (blank, A, B), pairs by falling
// presses and then by key code, so AB and BA with 20 each come before blank-A with 9. A blank as a
// key is written %20, because a bare blank separates the fields.
TEST(TimingFields, AreWrittenInOrderAndReadBack) {
    const std::string line = history::format_line(timed_entry());
    EXPECT_EQ(line, std::string(HEAD) +
                        "%20=10/1,A=30/2,B=28 A>S:2 60 %20=9/900,A=27/8100,B=27/5400 AB=20/0/4000,BA=20/0/6000,"
                        "%20A=9/2/2100\n");
    Entry back;
    // The reader takes a line without its newline, so the last character is cut off here and in
    // the later tests.
    ASSERT_TRUE(history::parse_line(std::string_view(line).substr(0, line.size() - 1), back, 3));
    EXPECT_TRUE(back.timed);
    // timed_entry() sets no limit, and the line carries 60 all the same.
    EXPECT_EQ(back.limit_seconds, 60);
    ASSERT_EQ(back.key_time_count, 3);
    // B was entry 0 before writing and is entry 2 now: the entry read back has the order of the
    // line, not that of the entry written.
    EXPECT_EQ(back.key_times[2].key, 'B');
    EXPECT_EQ(back.key_times[2].presses, 27u);
    EXPECT_EQ(back.key_times[2].ms, 5400u);
    ASSERT_EQ(back.pair_count, 3);
    EXPECT_EQ(back.pairs[2].first, ' ');
    EXPECT_EQ(back.pairs[2].second, 'A');
    EXPECT_EQ(back.pairs[2].misses, 2u);
    EXPECT_EQ(history::format_line(back), line);
}

// The same text is judged by the version passed in. Version 1 ends after the confusions, version 2
// adds the limit in seconds, and version 3 adds the key times and the pairs. A field too few or
// too many for the version refuses the line.
TEST(TimingFields, OlderLinesHaveNone) {
    Entry e;
    ASSERT_TRUE(history::parse_line(std::string(HEAD) + "A=3 -", e, 1));
    EXPECT_FALSE(e.timed);
    EXPECT_EQ(e.key_time_count + e.pair_count, 0);
    ASSERT_TRUE(history::parse_line(std::string(HEAD) + "A=3 - 30", e, 2));
    EXPECT_EQ(e.limit_seconds, 30);
    EXPECT_FALSE(e.timed);
    EXPECT_FALSE(history::parse_line(std::string(HEAD) + "A=3 - 30", e, 3)) << "a version 3 line has its timing";
    EXPECT_FALSE(history::parse_line(std::string(HEAD) + "A=3 - 30 - -", e, 2)) << "and a version 2 line none";
}

// One ending of a version 3 line, from the limit on, and whether the whole line is to be read. A
// single bad value refuses the line; the reader does not drop just the field.
struct TimingCase {
    const char* name;
    const char* fields;  // after the keys "A=10/1,B=10,C=4/4" and the confusions "A>S:1,C>X:4"
    bool parses;
};

class TimingCases : public ::testing::TestWithParam<TimingCase> {};

// The fixed keys set the bounds for the cases: A was typed right 10 - 1 = 9 times, B 10 times, and
// C never, since all 4 of its presses were misses. Changing them changes what many of the cases
// prove.
TEST_P(TimingCases, ParseOrSkip) {
    Entry e;
    const std::string line = std::string(HEAD) + "A=10/1,B=10,C=4/4 A>S:1,C>X:4 " + GetParam().fields;
    EXPECT_EQ(history::parse_line(line, e, 3), GetParam().parses) << line;
}

// A key's timed presses run from 1 to the times it was typed right: A=9 passes, A=10 does not. Two
// presses may take 4000 ms but not 4001. A pair counts against its second key: AB=6 and CB=4 make
// 10 accepted presses where B was timed only 9 times, though each pair alone would fit. AC=2/2/0
// passes without a key time for C, because misses alone carry no time. The limit runs from 1 to
// 604800 seconds, which is seven days.
const TimingCase TIMING_CASES[] = {
    {"Plain", "60 A=9/1800,B=9/900 AB=6/0/900,BA=5/1/1000", true},
    {"NoTiming", "60 - -", true},
    {"KeyTimesOnly", "60 A=1/5 -", true},
    {"PairsWithMissesOnly", "60 A=1/5 AC=2/2/0", true},
    {"ZeroLimit", "0 - -", false},
    {"LimitOverAWeek", "604801 - -", false},
    {"NoLimit", "A=9/1800 -", false},
    {"CutAfterLimit", "60", false},
    {"CutInKeyTimes", "60 A=9/", false},
    {"CutInPairs", "60 A=9/1800 AB=", false},
    {"NoPairField", "60 A=9/1800", false},
    {"ExtraField", "60 - - x", false},
    {"KeyTimesOutOfOrder", "60 B=1/5,A=1/5 -", false},
    {"KeyTimedTwice", "60 A=1/5,A=1/5 -", false},
    {"KeyNotAsked", "60 D=1/5 -", false},
    {"MoreTimedThanTypedRight", "60 A=10/5 -", false},
    {"NeverTypedRight", "60 C=1/5 -", false},
    {"TimedZeroTimes", "60 A=0/0 -", false},
    {"GapOverTwoSeconds", "60 A=2/4001 -", false},
    {"AbsurdTime", "60 A=2/9999999999 -", false},
    {"NegativeTime", "60 A=2/-5 -", false},
    {"PairOfUnaskedKey", "60 A=9/1800,B=9/900 DB=1/0/100", false},
    {"PairToUnaskedKey", "60 A=9/1800,B=9/900 AD=1/0/100", false},
    {"PairMissesOverPresses", "60 A=9/1800,B=9/900 AB=1/2/100", false},
    {"PairMoreMissesThanItsKey", "60 A=9/1800,B=9/900 BA=3/2/100", false},
    {"PairMorePressesThanItsKey", "60 A=9/1800,B=9/900 AB=11/0/100", false},
    {"PairsTogetherOverTheKey", "60 A=9/1800,B=9/900 AB=6/0/300,CB=4/0/300", false},
    {"PairTimedBeyondItsKey", "60 A=9/1800,B=2/900 AB=3/0/300", false},
    {"PairTimeBeyondItsKey", "60 A=9/1800,B=9/900 AB=3/0/1000", false},
    {"PairGapOverTwoSeconds", "60 A=9/18000,B=9/900 BA=1/0/2001", false},
    {"PairTimeWithoutAcceptedPress", "60 A=9/1800,B=9/900 AB=1/1/10", false},
    {"PairOfZero", "60 A=9/1800,B=9/900 AB=0/0/0", false},
    {"PairsOutOfOrder", "60 A=9/1800,B=9/900 AB=1/0/10,BA=2/0/10", false},
    {"PairTwice", "60 A=9/1800,B=9/900 AB=1/0/10,AB=1/0/10", false},
    {"PairTiesOutOfKeyOrder", "60 A=9/1800,B=9/900 BA=1/0/10,AB=1/0/10", false},
    {"PairOneKey", "60 A=9/1800,B=9/900 A=1/0/10", false},
    {"PairKeyNotAscii", "60 A=9/1800,B=9/900 A%80=1/0/10", false},
    {"EscapeInPairs", "60 A=9/1800,B=9/900 \x1b[=1/0/10", false},
};

// The case's name becomes part of the test's name, so it must be unique in its table and made of
// letters and digits that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(History, TimingCases, ::testing::ValuesIn(TIMING_CASES),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// The key "-" (the long vowel mark in romaji, a kana in kana input, every key
// of a drill on the digit row): earlier writers wrote it bare, and a field
// that begins with it is no empty field. Only "-" alone is.
struct MinusCase {
    const char* name;
    const char* fields;  // after the head, from the keys on
    bool parses;
};

class MinusKeyCases : public ::testing::TestWithParam<MinusCase> {};

// A line that parses is also written and read once more. The two written forms are compared with
// each other and not with the input, because the writer escapes the minus and a bare input would
// differ from it.
TEST_P(MinusKeyCases, ParseOrSkip) {
    Entry e;
    const std::string line = std::string(HEAD) + GetParam().fields;
    ASSERT_EQ(history::parse_line(line, e, 3), GetParam().parses) << line;
    if (GetParam().parses) {
        // Written again, the line is read back the same.
        const std::string again = history::format_line(e);
        Entry back;
        ASSERT_TRUE(history::parse_line(std::string_view(again).substr(0, again.size() - 1), back, 3)) << again;
        EXPECT_EQ(history::format_line(back), again);
    }
}

// What follows the minus decides its meaning. In "->A:1" it is the key asked, with ">" as the
// separator and A as the key typed; "-A:1" lacks the separator and is refused. A "-" followed by a
// blank is the empty field, while "--" and "-x" are neither a key nor empty. The cases with bare
// and with escaped minuses use the same counts.
const MinusCase MINUS_CASES[] = {
    {"KeysBeginWithIt", "-=3/1,A=2 - 60 - -", true},
    {"ConfusionsBeginWithIt", "-=3/1,A=2 ->A:1 60 - -", true},
    {"KeyTimesBeginWithIt", "-=4/1,A=2 ->A:1 60 -=3/900 -", true},
    {"PairsBeginWithIt", "-=4/1,A=2 ->A:1 60 -=3/900,A=2/500 -A=2/0/400", true},
    {"EveryPlace", "-=4/1,A=2/1 ->A:1,A>-:1 60 -=3/900,A=1/500 A-=3/1/600,-A=2/1/400", true},
    {"Escaped", "%2D=4/1,A=2/1 %2D>A:1,A>%2D:1 60 %2D=3/900,A=1/500 A%2D=3/1/600,%2DA=2/1/400", true},
    {"NoneEverywhere", "- - 60 - -", true},
    {"FollowedByGarbage", "-x - 60 - -", false},
    {"FollowedByAComma", "-,A=2 - 60 - -", false},
    {"NoneTwice", "A=2/1 -- 60 - -", false},
    {"ConfusionWithoutTyped", "A=2/1 -A:1 60 - -", false},
    {"KeyNotAsked", "A=2/1 ->A:1 60 - -", false},
    {"KeyTimesOfUnaskedKey", "A=2 - 60 -=1/100 -", false},
    {"PairOfUnaskedKey", "A=2 - 60 A=2/500 -A=1/0/100", false},
};

INSTANTIATE_TEST_SUITE_P(History, MinusKeyCases, ::testing::ValuesIn(MINUS_CASES),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// Both spellings must give the same entry, and writing either gives the escaped one. A file with
// bare minuses therefore stays readable, while newly written lines no longer use that form.
TEST(TimingFields, TheMinusIsWrittenEscapedAndItsBareFormReadsTheSame) {
    // The entries' items point into their lines.
    const std::string bare_line =
        std::string(HEAD) + "-=4/1,A=2/1 ->A:1,A>-:1 60 -=3/900,A=1/500 A-=3/1/600,-A=2/1/400";
    const std::string escaped_line =
        std::string(HEAD) + "%2D=4/1,A=2/1 %2D>A:1,A>%2D:1 60 %2D=3/900,A=1/500 A%2D=3/1/600,%2DA=2/1/400";
    Entry bare, escaped;
    ASSERT_TRUE(history::parse_line(bare_line, bare, 3));
    ASSERT_TRUE(history::parse_line(escaped_line, escaped, 3));
    EXPECT_EQ(history::format_line(bare), escaped_line + "\n");
    EXPECT_EQ(history::format_line(escaped), escaped_line + "\n");
    ASSERT_EQ(bare.key_count, 2);
    EXPECT_EQ(bare.keys[0].key, '-');
    EXPECT_EQ(bare.keys[0].asked, 4u);
    // The second confusion is "A>-", so here the minus is the key typed and not the key asked.
    EXPECT_EQ(bare.confusions[1].typed, '-');
    EXPECT_EQ(bare.key_times[0].key, '-');
    EXPECT_EQ(bare.pairs[1].first, '-');
    EXPECT_EQ(bare.pairs[1].second, 'A');
}

// Every key the writer can write is read back, whichever field it begins.
TEST(TimingFields, EveryKeyReadsBackFirstInEachField) {
    // Covers all 128 codes, including the blank, the comma, "=", ">", "%" and the control codes,
    // which would break up the line if they were written bare.
    for (int k = 0; k < 128; ++k) {
        const auto key = static_cast<std::uint8_t>(k);
        const auto other = static_cast<std::uint8_t>((k + 1) % 128);  // after it, or first of all for 127
        // The counts are lowered to 2 along with the new values, so the third key, key time and
        // pair of timed_entry() fall outside the entry.
        Entry e = timed_entry();
        e.key_count = 2;
        e.keys[0] = {key, 4, 1};
        e.keys[1] = {other, 3, 1};
        e.confusion_count = 2;
        e.confusions[0] = {key, other, 1};
        e.confusions[1] = {other, key, 1};
        e.key_time_count = 2;
        e.key_times[0] = {key, 3, 900};
        e.key_times[1] = {other, 2, 500};
        e.pair_count = 2;
        // The presses differ, 2 against 1, so the order of the pairs does not hang on the key
        // codes. That keeps `key` first even for 127, whose partner is 0. The 400 ms and 300 ms
        // stay within the key times of 500 and 900 set above.
        e.pairs[0] = {key, other, 2, 1, 400};
        e.pairs[1] = {other, key, 1, 0, 300};
        const std::string line = history::format_line(e);
        Entry back;
        ASSERT_TRUE(history::parse_line(std::string_view(line).substr(0, line.size() - 1), back, 3))
            << "key " << k << ": " << line;
        EXPECT_EQ(back.key_count, 2);
        EXPECT_EQ(back.confusion_count, 2);
        EXPECT_EQ(back.key_time_count, 2);
        EXPECT_EQ(back.pair_count, 2);
        EXPECT_EQ(back.confusions[0].asked, key);
        EXPECT_EQ(back.pairs[0].first, key);
        EXPECT_EQ(history::format_line(back), line);
    }
}

// The reader takes 64 pairs and refuses a line with 65. All other bounds are kept well clear, so
// that only the number of pairs can decide.
TEST(TimingFields, SixtyFivePairsAreTooMany) {
    std::string keys, times, pairs;
    // 9 keys, 81 pairs among them, each asked and timed enough for all.
    for (char c = 'A'; c <= 'I'; ++c) {
        keys += std::string(keys.empty() ? "" : ",") + c + "=100";
        times += std::string(times.empty() ? "" : ",") + c + "=100/100";
    }
    // Counts the pairs across both loops: seven first keys give 7 * 9 = 63, and HA and HB make 65.
    // With one press each they must stand in key order, which the loops produce.
    int n = 0;
    for (char a = 'A'; a <= 'I'; ++a)
        for (char b = 'A'; b <= 'I'; ++b)
            if (n++ < 65) pairs += std::string(pairs.empty() ? "" : ",") + a + b + "=1/0/1";
    const std::string head = std::string("2026-12-20 10:57:03 21 done 60 250 262 0 250.0 ") + keys + " - 60 " + times + " ";
    Entry e;
    EXPECT_FALSE(history::parse_line(head + pairs, e, 3));
    // Cutting at the last comma takes off HB alone. The rest of the line is the same, which shows
    // that the refusal above came from the 65th pair.
    EXPECT_TRUE(history::parse_line(head + pairs.substr(0, pairs.rfind(',')), e, 3));
    EXPECT_EQ(e.pair_count, 64);
}

// The longest line a drill's values can make: the longest item, every key
// escaped with the largest counts, every confusion, every key timed and the
// most pairs, all at their bounds.
TEST(TimingFields, TheLongestLineStaysWithinTheReadersLimit) {
    Entry e;
    // Kept in a variable of its own because the entry's item only points to its text; a temporary
    // would be gone before the line is written.
    const std::string item = history::words_item(std::string(2000, '\x01'));
    e.item = item;
    e.item_id = 0;
    e.seconds = history::MAX_SECONDS;
    e.chars = e.keystrokes = e.misses = history::MAX_COUNT;
    e.speed_tenths = history::MAX_SPEED_TENTHS;
    e.key_count = 128;
    // Leaves 5,000,000 right presses, just enough for the 4,999,999 timed ones below.
    for (int k = 0; k < 128; ++k) e.keys[static_cast<std::size_t>(k)] = {static_cast<std::uint8_t>(k), 9'999'999, 4'999'999};
    e.confusion_count = history::MAX_CONFUSIONS;
    // Four confusions for each asked key, a million each: 4,000,000 together, within the key's
    // 4,999,999 misses.
    for (std::size_t i = 0; i < history::MAX_CONFUSIONS; ++i)
        e.confusions[i] = {static_cast<std::uint8_t>(i / 4), static_cast<std::uint8_t>(i % 4 + 1), 1'000'000};
    e.timed = true;
    e.key_time_count = 128;
    for (int k = 0; k < 128; ++k)
        e.key_times[static_cast<std::size_t>(k)] = {static_cast<std::uint8_t>(k), 4'999'999, history::MAX_TIMED_MS};
    e.pair_count = history::MAX_PAIRS;
    // Each second key, 127 - i, occurs once, so no two pairs add up against the same key.
    for (std::size_t i = 0; i < history::MAX_PAIRS; ++i)
        e.pairs[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(127 - i), 1'000'000, 999'999, 2'000'000};
    const std::string line = history::format_line(e);
    // The extra one is the newline, which the reader's limit does not count.
    EXPECT_LE(line.size(), history::MAX_LINE_LENGTH + 1);
    Entry back;
    ASSERT_TRUE(history::parse_line(std::string_view(line).substr(0, line.size() - 1), back, 3));
    EXPECT_EQ(back.key_count, 128) << "every key";
    EXPECT_EQ(back.key_time_count, 128) << "every key time";
    // Only some confusions are asked for here, not all of them. The realistic line below must keep
    // every one.
    EXPECT_GT(back.confusion_count, 0);
    // The item's \x01 bytes and the control codes among the keys must come out escaped, leaving
    // printable ASCII and the newline.
    for (const char c : line) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F));

    // A drill's real line, 64 pairs of the letters and the blank at a minute's
    // counts, has room for every confusion as well.
    Entry drill = e;
    drill.item = "21";
    drill.item_id = 21;
    drill.key_count = drill.key_time_count = 27;
    for (int k = 0; k < 27; ++k) {
        // Key 0 is the blank, keys 1 to 26 are A to Z.
        const auto key = static_cast<std::uint8_t>(k == 0 ? ' ' : 'A' + k - 1);
        // Of 400 presses 200 are misses, and the 200 right ones take 400,000 ms, which is 2000 ms
        // each: the longest gap that is still accepted.
        drill.keys[static_cast<std::size_t>(k)] = {key, 400, 200};
        drill.key_times[static_cast<std::size_t>(k)] = {key, 200, 400'000};
    }
    // Five confusions of 40 for each of the 27 keys account for exactly its 200 misses. The typed
    // keys are the digits 0 to 4, so no confusion occurs twice.
    drill.confusion_count = 27 * 5;
    for (std::size_t i = 0; i < drill.confusion_count; ++i)
        drill.confusions[i] = {drill.keys[i / 5].key, static_cast<std::uint8_t>('0' + i % 5), 40};
    // The second key moves one further on each round of 27, so no pair repeats: pair 0 is blank-A,
    // pair 27 is blank-B.
    for (std::size_t i = 0; i < history::MAX_PAIRS; ++i)
        drill.pairs[i] = {drill.keys[i % 27].key, drill.keys[(i / 27 + i + 1) % 27].key, 100, 30, 140'000};
    const std::string real = history::format_line(drill);
    EXPECT_LE(real.size(), history::MAX_LINE_LENGTH + 1);
    ASSERT_TRUE(history::parse_line(std::string_view(real).substr(0, real.size() - 1), back, 3));
    EXPECT_EQ(back.confusion_count, drill.confusion_count);
    EXPECT_EQ(back.pair_count, history::MAX_PAIRS);
}

// Goes through entry_of() instead of a hand-made entry, so it also checks how the recorded keys
// become pairs and in which order they are kept.
TEST(TimingFields, ADrillsLineKeepsItsMostFrequentPairs) {
    drills::DrillResult r;
    r.started = true;
    r.chars = 200;
    r.keystrokes = 200;
    // 26 letters in a row, twice (25 pairs and ZA), then "AB" 20 times (BA 19).
    std::int64_t at = 0;
    // The clock runs on between the rounds and into the next loop, so Z is followed by A twice,
    // 100 ms apart each time.
    for (int round = 0; round < 2; ++round)
        for (char c = 'A'; c <= 'Z'; ++c) {
            r.keys.time_key(at += 100);
            r.keys.ask(static_cast<std::uint8_t>(c));
        }
    // An A comes 100 ms after the key before it and a B 250 ms after its A, which gives AB and BA
    // different times per press.
    for (int i = 0; i < 20; ++i) {
        r.keys.time_key(at += 100);
        r.keys.ask('A');
        r.keys.time_key(at += 250);
        r.keys.ask('B');
    }
    const Entry e = history::entry_of("21", r, {2026, 12, 20, 10, 0, 0});
    // The alphabet gives 25 pairs from AB to YZ, ZA is the 26th and BA the 27th.
    ASSERT_EQ(e.pair_count, 27);  // fewer than the limit: all of them
    EXPECT_EQ(e.pairs[0].first, 'A');
    EXPECT_EQ(e.pairs[0].second, 'B');
    EXPECT_EQ(e.pairs[0].presses, 22u);
    // Two ABs from the alphabet at 100 ms and twenty from the loop at 250 ms: 200 + 5000 = 5200
    // ms.
    EXPECT_EQ(e.pairs[0].ms, 2u * 100 + 20u * 250);
    const std::string line = history::format_line(e);
    // The blank in front shows that AB opens the pair field. BC follows as the first in key order
    // of the pairs pressed twice.
    EXPECT_NE(line.find(" AB=22/0/5200,BA=19/0/1900,BC=2/0/200,"), std::string::npos) << line;
    Entry back;
    EXPECT_TRUE(history::parse_line(std::string_view(line).substr(0, line.size() - 1), back, 3)) << line;
}

}  // namespace
