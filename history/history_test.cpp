// The history line, its writer and its streaming reader.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "history/history_line.h"
#include "history/history_reader.h"
#include "history/history_writer.h"
#include "catalogue/practice_items.h"
#include "drills/drill_result.h"
#include "testing/test_io.h"

namespace {

using history::Entry;
using history::Stamp;
using testing_support::TempDir;

// The entry agrees with itself, as parse_line demands: the misses by key (0 + 2 + 10) make the 12
// of the drill, and no key's confusions exceed its misses. The limit and the timing are left at
// their defaults, which SAMPLE_LINE shows as "60 - -".
Entry sample_entry() {
    Entry e;
    e.end = {2026, 12, 20, 10, 57, 3};
    e.item = "21";
    e.item_id = 21;
    e.outcome = history::Outcome::DONE;
    e.seconds = 60;
    e.chars = 250;
    e.keystrokes = 262;
    e.misses = 12;
    e.speed_tenths = 2500;
    e.key_count = 3;
    // Given out of order on purpose: the line must come out sorted by key byte, blank (0x20), A
    // (0x41), S (0x53). S has no misses, so it is written without a slash.
    e.keys[0] = {'S', 28, 0};
    e.keys[1] = {'A', 30, 2};
    e.keys[2] = {' ', 40, 10};
    e.confusion_count = 3;
    // Both confusions of A have the count 1, and SAMPLE_LINE expects A>S before A>Q: equal counts
    // keep the entry's order, not the order of the keys typed.
    e.confusions[0] = {'A', 'S', 1};
    e.confusions[1] = {' ', '!', 9};
    e.confusions[2] = {'A', 'Q', 1};
    return e;
}

// Fourteen fields, the count by which version_of_fields knows version 3. The blank key is written
// %20 because a raw blank would split the field. The first 60 is the seconds typed, the last one
// the limit.
constexpr const char* SAMPLE_LINE =
    "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 %20=40/10,A=30/2,S=28 %20>!:9,A>S:1,A>Q:1 60 - -\n";
// The same drill as a line of version 1.
constexpr const char* SAMPLE_LINE_V1 =
    "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 %20=40/10,A=30/2,S=28 %20>!:9,A>S:1,A>Q:1\n";

TEST(HistoryLine, IsBuiltWithKeysInOrderAndConfusionsMostFrequentFirst) {
    EXPECT_EQ(history::format_line(sample_entry()), SAMPLE_LINE);
}

TEST(HistoryLine, ReadsBackWhatItWrote) {
    // Kept in a variable because the parsed entry's item is a view into these bytes; the line has
    // to outlive every use of e.item.
    const std::string line = history::format_line(sample_entry());
    Entry e;
    // parse_line wants the line without its line end, as HistoryParser hands it over, so the last
    // byte is cut off.
    ASSERT_TRUE(history::parse_line(std::string_view(line).substr(0, line.size() - 1), e));
    EXPECT_EQ(e.end.year, 2026);
    EXPECT_EQ(e.end.second, 3);
    EXPECT_EQ(e.item, "21");
    EXPECT_EQ(e.item_id, 21);
    EXPECT_EQ(e.outcome, history::Outcome::DONE);
    EXPECT_EQ(e.seconds, 60);
    EXPECT_EQ(e.chars, 250);
    EXPECT_EQ(e.keystrokes, 262);
    EXPECT_EQ(e.misses, 12);
    EXPECT_DOUBLE_EQ(e.speed(), 250.0);
    // The keys come back in the order of the line, so index 0 is the blank here, while in
    // sample_entry it was S.
    ASSERT_EQ(e.key_count, 3);
    EXPECT_EQ(e.keys[0].key, ' ');
    EXPECT_EQ(e.keys[1].key, 'A');
    EXPECT_EQ(e.keys[1].asked, 30u);
    EXPECT_EQ(e.keys[1].missed, 2u);
    ASSERT_EQ(e.confusion_count, 3);
    EXPECT_EQ(e.confusions[0].asked, ' ');
    EXPECT_EQ(e.confusions[0].typed, '!');
    EXPECT_EQ(e.confusions[0].count, 9u);
    // Written again, the same bytes.
    EXPECT_EQ(history::format_line(e), line);
}

// Each value set here is one parse_line would refuse if it were written as it stands, so the
// writer has to bring it within bounds or the drill would be lost to the reader.
TEST(HistoryLine, ValuesOutsideTheirBoundsAreWrittenWithinThem) {
    Entry e = sample_entry();
    e.end = {2026, 2, 3, 4, 5, 60};   // a leap second
    e.seconds = -5;                   // a clock set back
    e.speed_tenths = 12345678;
    e.keys[0] = {'S', 3, 7};          // more misses than presentations
    e.confusions[0] = {'X', 'S', 4};  // a key that was never asked
    const std::string line = history::format_line(e);
    // Second 60 becomes 59, -5 seconds become 0, the speed stops at 99999.9 and S=3/7 becomes
    // S=3/3. X>S disappears altogether, since a confusion of a key missing from the key list makes
    // a line unreadable.
    EXPECT_EQ(line, "2026-02-03 04:05:59 21 done 0 250 262 12 99999.9 %20=40/10,A=30/2,S=3/3 %20>!:9,A>Q:1 60 - -\n");
    Entry back;
    EXPECT_TRUE(history::parse_line(std::string_view(line).substr(0, line.size() - 1), back));
}

TEST(HistoryLine, ManyConfusionsLeaveTheRarestOffToKeepTheLineBounded) {
    Entry e = sample_entry();
    e.key_count = 0;
    // All 128 keys with seven-digit counts make the key list about as long as it gets. 9'000'000
    // misses each also leave room for the four confusions per key below, about 4'000'000 together,
    // so none is dropped for exceeding its key's misses.
    for (int k = 0; k < 128; ++k) e.keys[e.key_count++] = {static_cast<std::uint8_t>(k), 9'000'000, 9'000'000};
    e.confusion_count = 0;
    // 128 keys with 4 typed bytes each give 512 confusions. The counts rise from 1'000'000 to
    // 1'000'511, so the most frequent one is added last and is kept only if the writer sorts
    // before it cuts.
    for (int k = 0; k < 128 && e.confusion_count < history::MAX_CONFUSIONS; ++k)
        for (int t = 0; t < 4; ++t)
            e.confusions[e.confusion_count++] = {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(t),
                                                 static_cast<std::uint32_t>(1'000'000 + k * 4 + t)};
    const std::string line = history::format_line(e);
    // The 1 is for the line end, which MAX_LINE_LENGTH does not include.
    EXPECT_LE(line.size(), history::MAX_LINE_LENGTH + 1);
    Entry back;
    ASSERT_TRUE(history::parse_line(std::string_view(line).substr(0, line.size() - 1), back));
    ASSERT_GT(back.confusion_count, 0);
    // Fewer must come back than went in; otherwise the line never reached its bound and the test
    // would prove nothing about the cut.
    EXPECT_LT(back.confusion_count, e.confusion_count);
    EXPECT_EQ(back.confusions[0].count, 1'000'000u + 127 * 4 + 3);  // the most frequent is kept
    // The keys include the control bytes 0 to 31 and 127, so this holds only if the writer escapes
    // them.
    for (const char c : line) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F));
}

struct LineCase {
    const char* name;
    const char* line;
    bool parses;
};

class HistoryLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(HistoryLineCases, ParseOrSkip) {
    Entry e;
    // Version 1 is named because the well-formed lines of the table have eleven fields; under a
    // later version they would fail for their field count and not for the fault each case is
    // about.
    EXPECT_EQ(history::parse_line(GetParam().line, e, 1), GetParam().parses) << GetParam().line;
}

// Most refused lines differ from a readable one in a single place, so a failure points at one
// rule. In ConfusionsBeyondMisses, for example, A was missed once, yet A>S:1 and A>D:1 claim two
// wrong keys for it.
const LineCase LINE_CASES[] = {
    {"Plain", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=30/2 A>S:2", true},
    {"CrLf", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=30/2 A>S:2\r", true},
    {"NoKeys", "2026-12-20 10:57:03 11 broken 3 2 3 1 0.0 - -", true},
    {"Weak", "2026-12-20 10:57:03 weak done 60 100 110 10 100.0 B=50/10 B>V:10", true},
    {"Words", "2026-12-20 10:57:03 words:py%20kw.txt done 60 100 110 10 100.0 - -", true},
    {"LeapDay", "2024-02-29 00:00:00 42 done 60 1 1 0 1.0 - -", true},
    {"NotLeapDay", "2026-02-29 00:00:00 42 done 60 1 1 0 1.0 - -", false},
    {"Month13", "2026-13-01 00:00:00 42 done 60 1 1 0 1.0 - -", false},
    {"Hour24", "2026-12-01 24:00:00 42 done 60 1 1 0 1.0 - -", false},
    {"TwoDigitYear", "26-12-20 10:57:03 21 done 60 250 262 12 250.0 - -", false},
    {"ItemNotInMenu", "2026-12-20 10:57:03 19 done 60 250 262 12 250.0 - -", false},
    {"ItemThreeDigits", "2026-12-20 10:57:03 211 done 60 250 262 12 250.0 - -", false},
    {"ItemUpperCase", "2026-12-20 10:57:03 Weak done 60 250 262 12 250.0 - -", false},
    {"NameWithBadEscape", "2026-12-20 10:57:03 words:a%G0 done 60 250 262 12 250.0 - -", false},
    {"UnknownOutcome", "2026-12-20 10:57:03 21 ok 60 250 262 12 250.0 - -", false},
    {"NegativeSeconds", "2026-12-20 10:57:03 21 done -60 250 262 12 250.0 - -", false},
    {"AbsurdCount", "2026-12-20 10:57:03 21 done 60 99999999999 262 12 250.0 - -", false},
    {"CountOverBound", "2026-12-20 10:57:03 21 done 60 10000001 262 12 250.0 - -", false},
    {"SpeedTwoDecimals", "2026-12-20 10:57:03 21 done 60 250 262 12 250.00 - -", false},
    {"SpeedNoDecimal", "2026-12-20 10:57:03 21 done 60 250 262 12 250 - -", false},
    {"KeyWithoutMisses", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=3,S=4/1 S>A:1", true},
    {"SlashWithoutMisses", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=3/ -", false},
    {"MissedOverAsked", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=3/4 -", false},
    {"KeysOutOfOrder", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 S=3/1,A=3/1 -", false},
    {"KeyTwice", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=3/1,A=3/1 -", false},
    {"KeyNotAscii", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 %80=3/1 -", false},
    {"ConfusionOfUnaskedKey", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=3/1 S>A:1", false},
    {"ConfusionsBeyondMisses", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=3/1 A>S:1,A>D:1", false},
    {"ConfusionOfZero", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=3/1 A>S:0", false},
    {"CutInConfusions", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=3/1 A>", false},
    {"CutInKeys", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=3", false},
    {"NoConfusionField", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=3/1", false},
    {"ExtraField", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 - - x", false},
    {"TwoBlanks", "2026-12-20 10:57:03  21 done 60 250 262 12 250.0 - -", false},
    {"EscapeSequence", "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 \x1b[31m=3/1 -", false},
    {"ControlByteInName", "2026-12-20 10:57:03 words:a\x07 done 60 250 262 12 250.0 - -", false},
    {"Empty", "", false},
    {"Garbage", "\xff\xfe garbage", false},
};

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits and underscores only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(History, HistoryLineCases, ::testing::ValuesIn(LINE_CASES),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(HistoryNames, EveryByteOutsideTheSafeSetIsEscapedAndComesBack) {
    // The length is given because the text holds a zero byte: built from the pointer alone, the
    // string would end before it and lose the last two of its 24 bytes.
    const std::string raw = std::string("my words,1.txt\t\x1b[2J\xe5\x8d\x98\0x", 24);
    const std::string escaped = history::escape_name(raw);
    EXPECT_EQ(escaped, "my%20words%2C1.txt%09%1B%5B2J%E5%8D%98%00x");
    EXPECT_EQ(history::unescape_name(escaped), raw);
    EXPECT_EQ(history::words_item("../lists/kw.txt"), "words:../lists/kw.txt");

    // A very long name is cut at an escape's boundary and still parses.
    const std::string item = history::words_item(std::string(2000, '\x01'));
    // Each byte 0x01 is escaped to three characters, "%01". After the 6 of "words:" the rest must
    // therefore divide by 3; a remainder would mean a cut inside an escape, which parse_line
    // refuses.
    EXPECT_LE(item.size(), history::MAX_ITEM_LENGTH);
    EXPECT_EQ((item.size() - 6) % 3, 0u);
    Entry e;
    // The joined line is a temporary and e.item points into it, so only the result is checked and
    // e is not read afterwards.
    EXPECT_TRUE(history::parse_line("2026-12-20 10:57:03 " + item + " done 60 1 1 0 1.0 - -", e, 1));
}

TEST(HistoryNames, AKanaFileItemIsEscapedAsAWordFileItem) {
    EXPECT_EQ(history::kana_file_item("nikki.txt"), "kana:nikki.txt");
    EXPECT_EQ(history::kana_file_item("日記 1.txt"), "kana:%E6%97%A5%E8%A8%98%201.txt");
    // Blanks take three characters each as "%20", so the same division by 3 applies, here after
    // the 5 characters of "kana:".
    const std::string item = history::kana_file_item(std::string(2000, ' '));
    EXPECT_LE(item.size(), history::MAX_ITEM_LENGTH);
    EXPECT_EQ((item.size() - 5) % 3, 0u);
    Entry e;
    ASSERT_TRUE(history::parse_line("2026-12-20 10:57:03 kana:nikki.txt done 60 120 130 3 120.0 - -", e, 1));
    EXPECT_EQ(e.item, "kana:nikki.txt");
}

// Collects what a parser hands over.
struct Collected {
    // Copies, not views: the parser fills the same Entry for each line, and its item points into
    // bytes that the next piece may replace.
    std::vector<std::string> items;
    std::vector<int> speeds;
};

void collect(const Entry& e, void* context) {
    auto* c = static_cast<Collected*>(context);
    c->items.emplace_back(e.item);
    c->speeds.push_back(e.speed_tenths);
}

// The version 9 header is counted as skipped itself and turns off reading until the next header of
// a known version, so the line under it is skipped although its date and item are well formed. The
// line of x is longer than the parser's pending buffer.
const std::string HOSTILE =
    std::string("norpelix-history 1\n") + SAMPLE_LINE_V1 +
    "garbage\n"
    "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 \x1b]0;owned\x07 -\n" +
    std::string(history::MAX_LINE_LENGTH + 10, 'x') + "\n" +
    "2026-12-21 08:00:00 41 broken 12 20 25 5 100.0 K=5/5 K>L:5\n"
    "norpelix-history 9\n"
    "2027-01-01 00:00:00 42 done 60 1 1 0 1.0 - - and-more-fields\n"
    "norpelix-history 1\n"
    "2027-01-02 00:00:00 42 done 60 1 1 0 1.0 - -\n"
    "2027-01-03 00:00:00 42 done 60 1 1 0 1.0 A=1/0 -";  // no line end: perhaps being written

TEST(HistoryParser, SkipsAndCountsWhatDoesNotParseWhateverThePieces) {
    // The sizes take different ways through feed. In one piece, complete lines are parsed where
    // they lie and take_line refuses the overlong one; in pieces of 1 or 7 bytes lines are
    // gathered in the pending buffer, and the overlong one sets a flag and is counted once, at its
    // line end. Entries and counts must be the same either way.
    for (const std::size_t piece : {HOSTILE.size(), std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        Collected got;
        history::HistoryParser parser(collect, &got);
        for (std::size_t at = 0; at < HOSTILE.size(); at += piece)
            parser.feed(std::string_view(HOSTILE).substr(at, piece));
        // Drops the unfinished last line, which feed has put in the pending buffer, without
        // counting it.
        parser.finish();
        EXPECT_EQ(got.items, (std::vector<std::string>{"21", "41", "42"})) << "pieces of " << piece;
        // The 10 is the speed 1.0 in tenths.
        EXPECT_EQ(got.speeds, (std::vector<int>{2500, 1000, 10}));
        EXPECT_EQ(parser.counts().entries, 3u);
        // garbage, escape bytes, overlong, a later version's header and its line;
        // the last line, without its line end, is neither read nor counted
        EXPECT_EQ(parser.counts().skipped, 5u) << "pieces of " << piece;
    }
}

TEST(HistoryFile, TheWriterStartsWithTheHeaderAndALineAfterACutOneIsRead) {
    // Made before the first append: the history is named by a relative path, and it is this
    // directory's file that is written and read back.
    TempDir dir;
    ASSERT_TRUE(history::append_entry(sample_entry(), history::HISTORY_FILE_NAME));
    ASSERT_TRUE(history::append_entry(sample_entry(), history::HISTORY_FILE_NAME));
    // One header for two entries: it is written when the file is begun, not with each append.
    EXPECT_EQ(dir.read("norpelix.his"), std::string("norpelix-history 3\n") + SAMPLE_LINE + SAMPLE_LINE);

    // The line runs on from the cut one (the two are skipped as one) and is
    // written again on a line of its own.
    dir.write("norpelix.his", std::string("norpelix-history 3\n") + "2026-12-20 10:57:03 21 do");
    ASSERT_TRUE(history::append_entry(sample_entry(), history::HISTORY_FILE_NAME));
    EXPECT_EQ(dir.read("norpelix.his"), std::string("norpelix-history 3\n") + "2026-12-20 10:57:03 21 do" +
                                            SAMPLE_LINE + "norpelix-history 3\n" + SAMPLE_LINE);

    Collected got;
    history::ReadCounts counts;
    EXPECT_TRUE(history::read_history("norpelix.his", counts, [&](const Entry& e) { collect(e, &got); }));
    EXPECT_EQ(got.items.size(), 1u);
    // The joined line holds "do2026-12-20" where the outcome should be, so it fails as a whole and
    // counts once. The repeated header names a known version and is not counted as skipped.
    EXPECT_EQ(counts.skipped, 1u);
}

// The example lines of the README's section on the history file, as they
// stand there (indented by four blanks): headers and drills.
std::vector<std::string> readme_history_examples() {
    // If the README cannot be opened, the loop ends at once and the empty list makes the caller's
    // first assertion fail.
    std::ifstream in(std::string(NORPELIX_SOURCE_DIR) + "/README.md");
    std::vector<std::string> examples;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading decides anew, so the next one ends the section; a "### "
        // heading does not start with "## " and leaves the state as it is.
        if (line.starts_with("## ")) inside = line == "## The history file";
        // Lines indented by more than four blanks are left out, and so is a line of exactly four
        // blanks, which would give an empty example.
        if (inside && line.starts_with("    ") && line.size() > 4 && line[4] != ' ') examples.push_back(line.substr(4));
    }
    return examples;
}

TEST(HistoryFile, EveryExampleLineOfTheReadmeIsRead) {
    const std::vector<std::string> examples = readme_history_examples();
    ASSERT_FALSE(examples.empty()) << "no example lines in README.md's section \"The history file\"";
    // Each drill line is read by the version its fields name, as a reader
    // that starts before any header does.
    int drills = 0;
    // The visitor is a plain function pointer, so the lambda may capture nothing and gets its
    // counter through the context.
    history::HistoryParser parser([](const Entry&, void* count) { ++*static_cast<int*>(count); }, &drills);
    parser.assume_unknown_version();
    std::size_t drill_lines = 0;
    for (const std::string& line : examples) {
        SCOPED_TRACE(line);
        if (line.starts_with(history::FORMAT_NAME)) {
            // Compared, not fed: a header would set the parser's version, and the drill lines
            // after it would no longer be read by their number of fields.
            EXPECT_EQ(line + "\n", history::HEADER_LINE) << "the header shown is this version's";
            continue;
        }
        ++drill_lines;
        const std::uint64_t skipped = parser.counts().skipped;
        // The line end is needed, since without it feed would keep the line pending and neither
        // hand it over nor count it.
        parser.feed(line + "\n");
        EXPECT_EQ(parser.counts().skipped, skipped) << "the reader refuses the example";
    }
    parser.finish();
    // The visits are counted by the test itself because lines read before any header go to
    // pending_entries and leave counts().entries at 0.
    EXPECT_EQ(static_cast<std::size_t>(drills), drill_lines);
    EXPECT_GE(parser.pending_entries(history::FORMAT_VERSION), 1u) << "an example of the newest version";
}

TEST(HistoryFile, ADirectoryOrFifoIsNoHistoryAndCannotBeWritten) {
    TempDir dir;
    history::ReadCounts counts;
    int visits = 0;
    // Each read replaces counts as a whole, so the check of counts.found at the end speaks of the
    // last read, the FIFO's.
    EXPECT_FALSE(history::read_history("norpelix.his", counts, [&](const Entry&) { ++visits; }));  // absent
    ASSERT_EQ(::mkdir("norpelix.his", 0755), 0);
    EXPECT_FALSE(history::read_history("norpelix.his", counts, [&](const Entry&) { ++visits; }));
    EXPECT_FALSE(history::append_entry(sample_entry(), history::HISTORY_FILE_NAME));
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here: a reader
    // that simply opened the name would hang the test.
    ASSERT_EQ(::mkfifo("fifo.his", 0644), 0);
    EXPECT_FALSE(history::read_history("fifo.his", counts, [&](const Entry&) { ++visits; }));  // never blocks
    EXPECT_FALSE(history::append_entry(sample_entry(), "fifo.his"));
    EXPECT_FALSE(counts.found);
    EXPECT_EQ(visits, 0);
}

TEST(HistoryOfADrill, EveryKeyAskedAndEveryConfusionAsTheDrillCountedThem) {
    drills::DrillResult r;
    r.started = true;
    r.end = drills::DrillEnd::BROKEN_OFF;
    r.elapsed_seconds = 7;
    r.chars = 3;
    r.keystrokes = 5;
    r.misses = 2;
    r.speed = 12.25;  // shown as 12.2 by "%.1f"
    for (const char k : std::string_view("ASDFA")) r.keys.ask(static_cast<std::uint8_t>(k));
    // A miss counts as a presentation too: A is asked twice above and missed once, which gives
    // A=3/1, and the blank, never asked by itself, gets 1/1.
    r.keys.miss('A', '!');
    r.keys.miss(' ', 'S');
    TempDir dir;
    // Must exist before append_history, which takes the date and time of the line from
    // platform::io().
    testing_support::TestIo io;  // date 03/25/92, time 10:20:30
    history::append_history(platform::DataFolder(), *catalogue::find_item(21), r);
    EXPECT_EQ(dir.read("norpelix.his"),
              "norpelix-history 3\n"
              "1992-03-25 10:20:30 21 broken 7 3 5 2 12.2 %20=1/1,A=3/1,D=1,F=1,S=1 %20>S:1,A>!:1 60 - -\n");

    // A drill left before its first accepted key is no drill.
    r.started = false;
    history::append_history(platform::DataFolder(), "weak", r);
    // Two line ends are the header and the first drill; append_history returned before writing the
    // second.
    const std::string after = dir.read("norpelix.his");
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 2);

    // The default four-digit year of a two-digit clock.
    char date[11];
    // The years 68 and 69 lie on either side of the turn: up to 68 a two-digit year belongs to
    // 20xx, from 69 on to 19xx.
    io.date = "12/31/68";
    io.full_date_text(date);
    EXPECT_STREQ(date, "2068-12-31");
    io.date = "01/02/69";
    io.full_date_text(date);
    EXPECT_STREQ(date, "1969-01-02");
}

}  // namespace

namespace {

// Version 2 on: the limit as the twelfth field; version 1 lines read beside
// it as drills of 60 seconds, and a version 1 file gets the new header before
// its first line of the newest version.
TEST(HistoryVersion2, TheLimitIsWrittenAndReadBesideVersion1) {
    TempDir dir;
    dir.write("norpelix.his", std::string("norpelix-history 1\n") + SAMPLE_LINE_V1);
    history::Entry thirty = sample_entry();
    thirty.limit_seconds = 30;
    ASSERT_TRUE(history::append_entry(thirty, history::HISTORY_FILE_NAME));
    ASSERT_TRUE(history::append_entry(sample_entry(), history::HISTORY_FILE_NAME));
    std::string newest = SAMPLE_LINE;
    // The seconds field is 60 as well, but 250 follows it; searching with the two dashes finds the
    // limit only.
    newest.replace(newest.rfind(" 60 - -"), 7, " 30 - -");
    // The new header comes once, before the first line of version 3; the second append finds it in
    // effect and adds none.
    EXPECT_EQ(dir.read("norpelix.his"),
              std::string("norpelix-history 1\n") + SAMPLE_LINE_V1 + "norpelix-history 3\n" + newest + SAMPLE_LINE);
    std::vector<int> limits;
    history::ReadCounts counts;
    EXPECT_TRUE(history::read_history("norpelix.his", counts, [&](const Entry& e) { limits.push_back(e.limit_seconds); }));
    // The version 1 line has no limit field and gets 60; each header switches the fields by which
    // the lines after it are read.
    EXPECT_EQ(limits, (std::vector<int>{60, 30, 60}));
    EXPECT_EQ(counts.skipped, 0u);
}

struct LimitLine {
    const char* name;
    const char* tail;  // after the confusions
    bool parses;
    int limit;
};

class HistoryLimitField : public ::testing::TestWithParam<LimitLine> {};

TEST_P(HistoryLimitField, ParseOrSkip) {
    // The line has the eleven fields of version 1, and each tail brings its own leading blank, so
    // that a missing field and a doubled blank can be tested too.
    const std::string line = std::string("2026-12-20 10:57:03 21 done 30 125 130 5 250.0 A=30/2 A>S:2") + GetParam().tail;
    Entry e;
    EXPECT_EQ(history::parse_line(line, e, 2), GetParam().parses) << line;
    // After a refused line the entry's contents mean nothing, so the 0 in those cases is only a
    // filler.
    if (GetParam().parses) {
        EXPECT_EQ(e.limit_seconds, GetParam().limit);
    }
}

// A week is 7 * 24 * 3600 = 604800 seconds; the case beyond it is one second more.
INSTANTIATE_TEST_SUITE_P(Version2, HistoryLimitField,
                         ::testing::Values(LimitLine{"half_minute", " 30", true, 30},
                                           LimitLine{"ten_minutes", " 600", true, 600},
                                           LimitLine{"missing", "", false, 0},
                                           LimitLine{"zero", " 0", false, 0},
                                           LimitLine{"beyond_a_week", " 604801", false, 0},
                                           LimitLine{"not_a_number", " 3x", false, 0},
                                           LimitLine{"two_blanks", "  30", false, 0},
                                           LimitLine{"more_fields", " 30 1", false, 0}),
                         [](const ::testing::TestParamInfo<LimitLine>& test_info) { return test_info.param.name; });

}  // namespace

// A drill typed in kana input is its own item: the item field and the mark.
TEST(HistoryKanaInput, TheMarkAfterAnItemMakesAnItemOfItsOwn) {
    std::string line;  // the entry's item points into it
    // Each call replaces the text that the last entry's item points into, so e.item has to be
    // checked before the next call.
    const auto parsed = [&line](const std::string& item, Entry& e) {
        line = "2026-12-20 10:57:03 " + item + " done 60 70 90 0 70.0 T=2 - 60";
        return history::parse_line(line, e, 2);
    };
    Entry e;
    ASSERT_TRUE(parsed("42@kana", e));
    EXPECT_TRUE(e.kana_input);
    EXPECT_EQ(e.item_id, 0) << "never the menus' item 42";
    EXPECT_EQ(e.item, "42@kana");
    ASSERT_TRUE(parsed("kana@kana", e));
    EXPECT_TRUE(e.kana_input);
    ASSERT_TRUE(parsed("kana:my%20file.txt@kana", e));
    EXPECT_TRUE(e.kana_input);
    // The same Entry has just held marked items: parsing must clear kana_input again, as
    // HistoryParser also reuses one Entry for all its lines.
    ASSERT_TRUE(parsed("42", e));
    EXPECT_FALSE(e.kana_input);
    EXPECT_EQ(e.item_id, 42);
    // The mark needs an item before it, what stands before it must be valid by itself (19 is not
    // in the menus), and it may occur only once.
    EXPECT_FALSE(parsed("@kana", e));
    EXPECT_FALSE(parsed("19@kana", e)) << "no such item";
    EXPECT_FALSE(parsed("42@romaji", e));
    EXPECT_FALSE(parsed("42@kana@kana", e));
}

TEST(HistoryKanaInput, ADrillOfKanaInputIsWrittenWithTheMark) {
    drills::DrillResult result;
    result.kana_input = true;
    const std::string item = history::kana_input_item("41");  // the entry's item points into it
    const Entry e = history::entry_of(item, result, Stamp{});
    const std::string line = history::format_line(e);
    // The blanks on both sides make sure that the mark belongs to the item field and that nothing
    // else stands in it.
    EXPECT_NE(line.find(" 41@kana "), std::string::npos) << line;
    // A name cut to its bound keeps the mark.
    const std::string long_item = history::kana_input_item(history::words_item(std::string(2000, 'a')));
    // long_item is a variable of its own because the entry only points into it until format_line
    // has copied the text into the line.
    const std::string long_line = history::format_line(history::entry_of(long_item, result, Stamp{}));
    Entry back;
    ASSERT_TRUE(history::parse_line(std::string_view(long_line).substr(0, long_line.size() - 1), back));
    EXPECT_TRUE(back.kana_input);
}
