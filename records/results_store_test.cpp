// The results file: its lines byte for byte, the round trip through it, and a
// reader that survives cut, foreign and hostile files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <random>

#include "records/results_store.h"
#include "testing/catalogue_fixture.h"
#include "testing/test_io.h"

namespace {

using records::ItemRecord;
using testing_support::TempDir;
using testing_support::TestIo;

// Checks the results file from both sides: what a save writes, byte for byte, and what a load
// makes of intact, cut and damaged files. The helpers below build expected lines from raw fields,
// so a test can compare whole lines or spoil a single field and leave the rest in place. Most
// tests share a fixture with a fresh store, a temporary folder and a test clock; they save or
// load, then compare the store, the file or both. Widths matter throughout: labels are counted in
// Shift-JIS bytes, not in characters, and every offset used rests on a first line of 29 bytes and
// 70 for each other.
std::string sj(std::string_view utf8) { return testing_support::utf8_to_sjis(utf8); }

using testing_support::RESULTS_FILE_SIZE;
using testing_support::SLOT_COUNT;
// Signed, so that loops can pass the slot number straight to %d formats and to the int parameters
// of the line builders.
constexpr int SLOTS = static_cast<int>(SLOT_COUNT);

// Gives 19 bytes for any values that fit their widths: 5 for the hours, 4 for the hour word, 2 + 2
// for the minutes, 2 + 2 for the seconds and 2 for CR LF. Nothing is range-checked, so a test can
// ask for 99 minutes or for -999 hours and still get a field of the right width.
std::string hms(int h, int m, int s) {
    char b[32];
    std::snprintf(b, sizeof b, "%5d", h);
    std::string out = b + sj("時間");
    std::snprintf(b, sizeof b, "%2d", m);
    out += b + sj("分");
    std::snprintf(b, sizeof b, "%2d", s);
    return out + b + sj("秒") + "\r\n";
}

// Pads after the conversion, since the column is 34 bytes wide in Shift-JIS. The label must not be
// longer than that: the subtraction is unsigned and would wrap. The longest design label has 16
// full-width characters, 32 bytes, and gets 2 blanks.
std::string label34(std::string_view utf8) {
    std::string l = sj(utf8);
    return l + std::string(34 - l.size(), ' ');
}

// The label is five full-width characters, 10 bytes, so the line has 10 + 19 = 29 bytes and its
// hours start at byte 10.
std::string line1(int h, int m, int s) { return sj("練習時間　") + hms(h, m, s); }
// The 17 blanks stand where an item line has its speed (7), a blank, its date (8) and another
// blank, so the durations of both kinds of line share a column: 34 + 17 + 19 = 70 bytes.
std::string line2(int h, int m, int s) { return label34("ポジション練習") + std::string(17, ' ') + hms(h, m, s); }
// An item line from its raw fields: 7 speed bytes, 8 date bytes, then the
// duration field (with its leading blank and line end).
std::string item(int n, std::string_view speed, std::string_view date, std::string_view duration) {
    // Within the line the speed starts at byte 34, the date at 42 and the duration field at 50.
    // With fields of 7, 8 and 20 bytes the sum is 34 + 7 + 1 + 8 + 20 = 70; a field of another
    // width shifts all that follows it, which some tests want.
    return label34(testing_support::slot_label(static_cast<std::size_t>(n))) + std::string(speed) + " " +
           std::string(date) + std::string(duration);
}
std::string item(int n, std::string_view speed, std::string_view date, int h, int m, int s) {
    // Adds the blank between date and hours that the raw form expects as part of the duration
    // field.
    return item(n, speed, date, " " + hms(h, m, s));
}

// The tests' common ground. GoogleTest builds a new fixture for each test, so no store, folder or
// clock carries over from one to the next.
class ResultsFile : public ::testing::Test {
protected:
    // The record of the n-th item line (0 .. SLOT_COUNT - 1).
    ItemRecord& slot(int n) { return store.items[static_cast<std::size_t>(n)]; }
    // Everything the store holds, as the file would carry it.
    std::string snapshot() const { return records::format_results(store, store.previous_total_seconds); }

    // Starts with the initial values; tests that load more than once assign a fresh value in
    // between, because a line that fails to load leaves the old values standing.
    records::ResultsStore store;

    TempDir dir;
    // Supplies the clock that a save reads: it starts at TestIo::START and moves on with read_key,
    // so run times are exact numbers here.
    TestIo io;
};

// The one test that writes the file of the design's 17 items out label by
// label: every other test reads the items from the catalogue.
TEST_F(ResultsFile, InitialStoreIsNineteenLinesOf1289Bytes) {
    // Written out instead of taken from the catalogue, so that a label changed or moved there
    // shows up as a changed file.
    const char* const design_labels[] = {
        "ホームポジション", "上一段", "ホームポジション＋上一段", "下一段", "ホームポジション＋下一段",
        "ホームポジション＋上一段＋下一段", "数字", "全段", "基本英単語練習", "ＭＳＤＯＳコマンド練習", "Ｃ言語練習",
        "パスカル練習", "フォートラン練習", "ＢＡＳＩＣ練習", "８０８６アセンブラ練習", "ローマ字ランダム練習",
        "ローマ字単語練習",
    };
    std::string expected = line1(0, 0, 0) + line2(0, 0, 0);
    for (const char* label : design_labels) expected += label34(label) + "    0.0" + " " + "        " + " " + hms(0, 0, 0);
    store.run_start = TestIo::START;  // saved right after start-up
    ASSERT_EQ(records::save_results(store), 0);
    EXPECT_EQ(store.run_end, TestIo::START);
    EXPECT_EQ(dir.read("norpelix.sei"), expected);
    // 29 + 70 * 18 = 1289: the total, the position practice and 17 items.
    EXPECT_EQ(expected.size(), 1289u);
}

TEST_F(ResultsFile, FileOfTheOldLayoutLoads) {
    std::string file = line1(12, 34, 56) + line2(0, 59, 1);
    for (int line = catalogue::FIRST_ITEM_FILE_LINE; line < catalogue::FIRST_ITEM_FILE_LINE + SLOTS; ++line) {
        // The catalogue decides which slot a file line belongs to, so the lines are built in file
        // order and the values from the slot. Each slot gets values of its own, and a line loaded
        // into the wrong record would show: slot 3 has 30.5, a date, and 3:03:03, which is 10983
        // seconds.
        const int n = catalogue::item_on_file_line(catalogue::practice_items, static_cast<std::int16_t>(line))->slot;
        char speed[16];
        std::snprintf(speed, sizeof speed, "%7.1f", 10.0 * n + 0.5);
        file += item(n, speed, n % 2 ? "92/03/25" : "        ", n, n, n);
    }
    // The reader goes by the place of a line, and this one comes after the last place that has a
    // layout.
    file += "a line after the last item line is ignored\r\n";
    records::load_results_from(store, file);
    EXPECT_EQ(store.previous_total_seconds, 12 * 3600 + 34 * 60 + 56);
    EXPECT_EQ(store.position_total_seconds, 59 * 60 + 1);
    for (int n = 0; n < SLOTS; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(slot(n).best_speed, 10.0 * n + 0.5);
        EXPECT_STREQ(slot(n).best_date, n % 2 ? "92/03/25" : "        ");
        EXPECT_EQ(slot(n).total_seconds, n * 3600 + n * 60 + n);
    }
}

TEST_F(ResultsFile, SaveThenLoadGivesTheStoreBackWithOneDecimal) {
    store.run_start = TestIo::START - 7;
    store.previous_total_seconds = 1000;
    store.position_total_seconds = 4321;
    for (int n = 0; n < SLOTS; ++n) {
        // Slot 3 stays without a best speed, to take the blank date and 0.0 through the file as
        // well. The others end in .46, which one decimal rounds up to .5.
        slot(n).best_speed = n == 3 ? 0.0 : 100.0 + n + 0.46;
        // For slot 3 the format has no conversions and the numbers are ignored. The others get
        // real days, as a load would drop any other date: slot 12 gives 92/01/13, and no day goes
        // beyond 1 + n, 17 for 17 items.
        std::snprintf(slot(n).best_date, 9, n == 3 ? "        " : "%02d/%02d/%02d", 90 + n % 10, 1 + n % 12, 1 + n);
        // The last slot takes the largest duration the layout holds, 9999:59:59; the others stay
        // small and distinct.
        slot(n).total_seconds = n == SLOTS - 1 ? 9999 * 3600 + 59 * 60 + 59 : n * 1000 + 1;
    }
    ASSERT_EQ(records::save_results(store), 0);
    const std::string saved = dir.read("norpelix.sei");
    EXPECT_EQ(saved.size(), RESULTS_FILE_SIZE);

    // Emptied first, so that whatever is found afterwards can only have come from the file.
    store = records::ResultsStore{};
    std::FILE* f = std::fopen("norpelix.sei", "r");
    ASSERT_NE(f, nullptr);
    records::load_results(store, f);
    std::fclose(f);
    EXPECT_EQ(store.previous_total_seconds, 1007);
    EXPECT_EQ(store.position_total_seconds, 4321);
    for (int n = 0; n < SLOTS; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(slot(n).best_speed, n == 3 ? 0.0 : 100.0 + n + 0.5);  // 123.46 comes back as 123.5
        char date[9];
        std::snprintf(date, 9, n == 3 ? "        " : "%02d/%02d/%02d", 90 + n % 10, 1 + n % 12, 1 + n);
        EXPECT_STREQ(slot(n).best_date, date);
        EXPECT_EQ(slot(n).total_seconds, n == SLOTS - 1 ? 9999 * 3600 + 59 * 60 + 59 : n * 1000 + 1);
    }
    // Written again, the loaded store gives the same file; LF-only line ends load the same.
    store.run_start = TestIo::START;
    store.previous_total_seconds = 1007;
    EXPECT_EQ(snapshot(), saved);
    std::string lf = saved;
    // Each pass takes out one CR, so the search ends once no CR LF pair is left.
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
    store = records::ResultsStore{};
    records::load_results_from(store, lf);
    EXPECT_EQ(snapshot(), saved);
    store = records::ResultsStore{};
    EXPECT_TRUE(records::load_results_file(store, "norpelix.sei"));
    EXPECT_EQ(snapshot(), saved);
}

TEST_F(ResultsFile, TwoSavesInOneRunCountNothingTwice) {
    store.previous_total_seconds = 1000;
    store.run_start = TestIo::START;
    io.key(1000, 'x');
    // The clock moves one second for each key read.
    for (int i = 0; i < 30; ++i) io.read_key();  // 30 seconds pass
    ASSERT_EQ(records::save_results(store), 0);
    EXPECT_EQ(dir.read("norpelix.sei").substr(0, 29), line1(0, 17, 10));  // 1030 s
    for (int i = 0; i < 30; ++i) io.read_key();
    ASSERT_EQ(records::save_results(store), 0);
    // The total is the earlier runs' 1000 seconds plus the whole run so far, 1000 + 60, not the
    // 1030 already in the file plus 60.
    EXPECT_EQ(dir.read("norpelix.sei").substr(0, 29), line1(0, 17, 40));  // 1060 s
    // A save must leave this value alone: were it raised to 1030 by the first save, the time since
    // start-up would be added to it again.
    EXPECT_EQ(store.previous_total_seconds, 1000);
}

TEST_F(ResultsFile, DurationsAndSpeedsAreKeptWithinTheirFields) {
    store.run_start = TestIo::START + 50;  // a clock set back: a negative run
    // Far above the layout's limit; it must come out as 9999:59:59 and not widen the line.
    store.position_total_seconds = INT32_MAX;
    slot(0).best_speed = 123456.0;
    // One decimal would make this 8 characters in a field of 7 and push the rest of the line
    // along.
    slot(1).best_speed = 99999.96;  // would round up to 100000.0
    slot(2).best_speed = -1.0;
    // NaN compares false with every number, so a plain check against both limits would let it
    // through; it has to be written as 0.0.
    slot(3).best_speed = std::nan("");
    slot(4).total_seconds = -5;
    // Eight bytes and the terminating zero, filling the array exactly. The file must get blanks in
    // their place, since these bytes would act on a terminal.
    std::memcpy(slot(5).best_date, "\x1b[2J\x07xyz", 9);
    ASSERT_EQ(records::save_results(store), 0);
    const std::string saved = dir.read("norpelix.sei");
    EXPECT_EQ(saved.size(), RESULTS_FILE_SIZE);
    // The run comes out at -50 seconds, and the total is held at zero.
    EXPECT_EQ(saved.substr(0, 29), line1(0, 0, 0));
    EXPECT_EQ(saved.substr(29, 70), line2(9999, 59, 59));
    // The item lines start at 29 + 70 = 99 and follow every 70 bytes, so each spoiled slot can be
    // compared alone and a neighbour's line shows that nothing shifted.
    EXPECT_EQ(saved.substr(99, 70), item(0, "99999.9", "        ", 0, 0, 0));
    EXPECT_EQ(saved.substr(169, 70), item(1, "99999.9", "        ", 0, 0, 0));
    EXPECT_EQ(saved.substr(239, 70), item(2, "    0.0", "        ", 0, 0, 0));
    EXPECT_EQ(saved.substr(309, 70), item(3, "    0.0", "        ", 0, 0, 0));
    EXPECT_EQ(saved.substr(379, 70), item(4, "    0.0", "        ", 0, 0, 0));
    EXPECT_EQ(saved.substr(449, 70), item(5, "    0.0", "        ", 0, 0, 0));
}

// A cut file keeps its whole lines; the line the cut runs through starts as
// new, however much of it is left (a cut number would read as another one).
TEST_F(ResultsFile, CutFileKeepsItsWholeLines) {
    // The pieces add up to a proper file, so every cut length below can be given as an offset from
    // a line's start.
    std::string full = line1(1, 2, 3) + line2(4, 5, 6);
    for (int n = 0; n < SLOTS; ++n) full += item(n, "   77.7", "92/03/25", 0, 1, n);
    const std::size_t after_line2 = 29 + 70;
    const std::size_t line3 = after_line2;
    struct Case {
        const char* name;
        std::size_t length;
        std::int32_t previous, position;
        double speed0;
        const char* date0;
        std::int32_t total0;
        double speed1;
    };
    // The expected values are those of the lines before the cut: 1:02:03 is 3723 seconds, 4:05:06
    // is 14706 and slot 0 has one minute. An item line is complete at 68 bytes, as the last line
    // may lack its line end; a cut at 62 leaves the hours and minutes readable and still drops the
    // line.
    const Case cases[] = {
        {"empty", 0, 0, 0, 0.0, "        ", 0, 0.0},
        {"before the first hour digit", 14, 0, 0, 0.0, "        ", 0, 0.0},
        {"after the first hour digit", 15, 0, 0, 0.0, "        ", 0, 0.0},
        {"after line 2", after_line2, 3723, 4 * 3600 + 5 * 60 + 6, 0.0, "        ", 0, 0.0},
        {"inside a label", line3 + 10, 3723, 14706, 0.0, "        ", 0, 0.0},
        {"after the speed", line3 + 41, 3723, 14706, 0.0, "        ", 0, 0.0},
        {"inside the date", line3 + 46, 3723, 14706, 0.0, "        ", 0, 0.0},
        {"after half an item line", line3 + 50, 3723, 14706, 0.0, "        ", 0, 0.0},
        {"inside the duration", line3 + 62, 3723, 14706, 0.0, "        ", 0, 0.0},
        {"before the line end of line 3", line3 + 68, 3723, 14706, 77.7, "92/03/25", 60, 0.0},
        {"after line 3", line3 + 70, 3723, 14706, 77.7, "92/03/25", 60, 0.0},
        {"inside line 4", line3 + 70 + 41, 3723, 14706, 77.7, "92/03/25", 60, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = records::ResultsStore{};
        records::load_results_from(store, std::string_view(full).substr(0, c.length));
        EXPECT_EQ(store.previous_total_seconds, c.previous);
        EXPECT_EQ(store.position_total_seconds, c.position);
        EXPECT_EQ(slot(0).best_speed, c.speed0);
        EXPECT_STREQ(slot(0).best_date, c.date0);
        EXPECT_EQ(slot(0).total_seconds, c.total0);
        EXPECT_EQ(slot(1).best_speed, c.speed1);
        EXPECT_EQ(slot(1).total_seconds, 0);
        for (int n = 2; n < SLOTS; ++n) EXPECT_EQ(slot(n).best_speed, 0.0) << n;
    }
}

// Each line is checked against its own layout: a line with any field out of
// place, out of its range or not a number starts as new, and the lines after
// it load as written. A date field that holds no date is taken as none; the
// rest of its line stays.
TEST_F(ResultsFile, HostileFieldsAreCheckedNotTrusted) {
    struct Case {
        const char* name;
        std::string speed, date, duration;
        double want_speed;
        const char* want_date;
        std::int32_t want_total;
    };
    // The leading blank belongs to the duration field, which makes 20 bytes; 1:02:03 is the 3723
    // of the expected totals.
    const std::string valid_duration = " " + hms(1, 2, 3);
    // Two outcomes are told apart. A date of 8 bytes that is no day costs only the date, so 50.0
    // and 3723 stay. Anything else out of place costs the whole line: the 7-byte escape sequence
    // moves the duration one byte to the left, so even the speed before it is dropped. The control
    // bytes are given with their length because a zero byte stands among them, and they hold no
    // LF, which would split the line.
    const Case cases[] = {
        {"valid", "  123.4", "92/03/25", valid_duration, 123.4, "92/03/25", 3723},
        {"escape sequence as date, a byte short", "   50.0", "\x1b[2J\x1b[m", valid_duration, 0.0, "        ", 0},
        {"control bytes as date", "   50.0", std::string("\x01\x07\x08\x00\x7f\r\t\x9b", 8), valid_duration, 50.0,
         "        ", 3723},
        {"letters as date", "   50.0", "ab/cd/ef", valid_duration, 50.0, "        ", 3723},
        {"digits without slashes", "   50.0", "92033125", valid_duration, 50.0, "        ", 3723},
        {"a 13th month", "   50.0", "27/13/01", valid_duration, 50.0, "        ", 3723},
        {"a 45th day", "   50.0", "27/01/45", valid_duration, 50.0, "        ", 3723},
        {"month 13, day 45", "   50.0", "27/13/45", valid_duration, 50.0, "        ", 3723},
        {"day 0", "   50.0", "27/01/00", valid_duration, 50.0, "        ", 3723},
        {"31st of a 30-day month", "   50.0", "27/04/31", valid_duration, 50.0, "        ", 3723},
        {"29 February of a common year", "   50.0", "27/02/29", valid_duration, 50.0, "        ", 3723},
        {"29 February of a leap year", "   50.0", "28/02/29", valid_duration, 50.0, "28/02/29", 3723},
        {"29 February of 2000", "   50.0", "00/02/29", valid_duration, 50.0, "00/02/29", 3723},
        {"31 December", "   50.0", "27/12/31", valid_duration, 50.0, "27/12/31", 3723},
        {"negative speed", "  -50.0", "92/03/25", valid_duration, 0.0, "        ", 0},
        {"speed beyond its field", "9999999", "92/03/25", valid_duration, 0.0, "        ", 0},
        {"speed without its decimal", "     50", "92/03/25", valid_duration, 0.0, "        ", 0},
        {"not a number", "    nan", "92/03/25", valid_duration, 0.0, "        ", 0},
        {"infinity", "    inf", "92/03/25", valid_duration, 0.0, "        ", 0},
        {"huge hours", "   50.0", "92/03/25", " 99999" + sj("時間") + "99" + sj("分") + "99" + sj("秒") + "\r\n",
         0.0, "        ", 0},
        {"negative duration", "   50.0", "92/03/25", " " + hms(-999, -1, -1), 0.0, "        ", 0},
        {"minutes beyond 59", "   50.0", "92/03/25", " " + hms(1, 99, 0), 0.0, "        ", 0},
        {"garbage hours", "   50.0", "92/03/25", "     x" + sj("時間") + " 1" + sj("分") + " 1" + sj("秒") + "\r\n",
         0.0, "        ", 0},
        {"garbage seconds", "   50.0", "92/03/25", "     1" + sj("時間") + " 1" + sj("分") + "\x1b[" + sj("秒") + "\r\n",
         0.0, "        ", 0},
        {"hours left-aligned", "   50.0", "92/03/25", " 1    " + sj("時間") + " 2" + sj("分") + " 3" + sj("秒") + "\r\n",
         0.0, "        ", 0},
        {"a unit word in UTF-8", "   50.0", "92/03/25", "     1時間 2" + sj("分") + " 3" + sj("秒") + "\r\n", 0.0,
         "        ", 0},
        {"blanks after the line", "   50.0", "92/03/25", " " + hms(1, 2, 3).insert(17, "  "), 0.0, "        ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = records::ResultsStore{};
        // The spoiled line stands between good ones, so the checks below also show that the reader
        // finds its place again afterwards.
        std::string file = line1(1, 0, 0) + line2(0, 0, 0) + item(0, c.speed, c.date, c.duration);
        for (int n = 1; n < SLOTS; ++n) file += item(n, "   12.5", "92/03/25", 0, 0, 9);
        records::load_results_from(store, file);
        EXPECT_EQ(slot(0).best_speed, c.want_speed);
        EXPECT_STREQ(slot(0).best_date, c.want_date);
        EXPECT_EQ(slot(0).total_seconds, c.want_total);
        EXPECT_EQ(store.previous_total_seconds, 3600) << "the line before";
        for (int n = 1; n < SLOTS; ++n) {
            EXPECT_EQ(slot(n).best_speed, 12.5) << "the lines after: " << n;
            EXPECT_EQ(slot(n).total_seconds, 9) << n;
        }
        // Comparing the dates is enough to tell a proper file: no case has a blank date, and one
        // that loses its date or its whole line expects blanks. Either way the two differ, and
        // only the cases loaded in full are of the layout.
        EXPECT_EQ(records::is_results_layout(file), c.date == c.want_date)
            << "of the layout: every field as written, every date one of the calendar";
    }
}

// Whatever the bytes, the store ends up holding only what the screen and the
// file can show: dates of digits and slashes or blanks, durations and speeds
// within their fields. Run under the sanitizers this also shows no overrun.
TEST_F(ResultsFile, AnyBytesLeaveAStoreWithinItsFields) {
    // Starts from a proper file, so that many lines stay near enough to the layout to reach the
    // checks of single fields.
    std::string valid = line1(1, 2, 3) + line2(4, 5, 6);
    for (int n = 0; n < SLOTS; ++n) valid += item(n, "  123.4", "92/03/25", 1, 2, 3);
    const std::string alphabet = std::string("0123456789 -+.\r\n\t/eE\x1b\x07\x00\x7f\x80\x81\x40\xff", 27) + sj("時間");
    // A fixed seed, so that a failing round comes up again in the next run of the same build.
    std::mt19937 gen(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string file = valid;
        const int flips = 1 + static_cast<int>(gen() % 40);
        for (int i = 0; i < flips; ++i) {
            const std::size_t at = gen() % file.size();
            // One edit replaces a byte, takes out 1 to 8, or puts in 1 to 8 copies of one byte.
            // The last two shift everything behind them, which spoils the columns and not only a
            // value.
            switch (gen() % 3) {
                case 0: file[at] = alphabet[gen() % alphabet.size()]; break;
                case 1: file.erase(at, 1 + gen() % 8); break;
                default: file.insert(at, std::string(1 + gen() % 8, alphabet[gen() % alphabet.size()])); break;
            }
            // The next edit takes a remainder by the file's size, which must not be zero.
            if (file.empty()) file = "9";
        }
        // Every tenth round also cuts the file, anywhere from nothing left to its full length.
        if (round % 10 == 0) file.resize(gen() % (file.size() + 1));
        store = records::ResultsStore{};
        records::load_results_from(store, file);
        ASSERT_GE(store.previous_total_seconds, 0);
        ASSERT_LE(store.previous_total_seconds, records::MAX_STORED_SECONDS);
        ASSERT_GE(store.position_total_seconds, 0);
        ASSERT_LE(store.position_total_seconds, records::MAX_STORED_SECONDS);
        for (int n = 0; n < SLOTS; ++n) {
            const ItemRecord& r = slot(n);
            // Checked before the terminator, and both are needed: the date is handed on as a C
            // string.
            ASSERT_TRUE(records::is_stored_date(r.best_date)) << round << " " << n;
            ASSERT_EQ(r.best_date[8], '\0');
            ASSERT_TRUE(std::isfinite(r.best_speed));
            ASSERT_GE(r.best_speed, 0.0);
            ASSERT_LE(r.best_speed, records::MAX_STORED_SPEED);
            ASSERT_GE(r.total_seconds, 0);
            ASSERT_LE(r.total_seconds, records::MAX_STORED_SECONDS);
        }
        // Whatever was loaded, it fits its fields again when written, or the size would differ.
        ASSERT_EQ(snapshot().size(), RESULTS_FILE_SIZE);
    }
}

// Runs `body` in a child whose files may not grow beyond `limit` bytes (a full
// disk: writes past it fail with EFBIG); returns its exit status.
int in_child_with_file_limit(rlim_t limit, const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The default action of this signal would kill the child at the limit; ignored, it lets
        // the write fail with EFBIG, which the save can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        // _exit leaves without running destructors or exit handlers, so the child can't clean up
        // the folder the parent still uses. Status 100 tells a limit that could not be set from
        // the body's own result.
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no exit status can be.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ResultsFile, FailedSaveLeavesTheOldFileAndReportsIt) {
    store.previous_total_seconds = 3723;
    store.run_start = TestIo::START;
    ASSERT_EQ(records::save_results(store), 0);
    const std::string old = dir.read("norpelix.sei");
    // Gives the next save something new to write, so an old file that survives can be told from
    // one written again.
    store.position_total_seconds = 60;

    // The disk fills up half way through the new file.
    EXPECT_EQ(in_child_with_file_limit(500, [this] { return records::save_results(store) == -1 ? 0 : 1; }), 0);
    // The limit of 500 bytes lies inside the 1289 of a full file, so a save writing over the old
    // file in place would have damaged it.
    EXPECT_EQ(dir.read("norpelix.sei"), old);
    // The one entry is the results file itself: neither a temporary nor a lock file may stay
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left

    // The directory cannot be written (permission bits bind only a non-root user).
    if (::geteuid() != 0) {
        // Without write permission on the folder no entry can be made or replaced in it, even
        // though the results file itself may be writable.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
        EXPECT_EQ(records::save_results(store), -1);
        // Given back before the next steps, which remove and create entries in this folder.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        EXPECT_EQ(dir.read("norpelix.sei"), old);
    }

    // The name is taken by a directory: nothing is written, the next save tries again.
    ASSERT_EQ(std::remove("norpelix.sei"), 0);
    ASSERT_EQ(::mkdir("norpelix.sei", 0755), 0);
    EXPECT_EQ(records::save_results(store), -1);
    EXPECT_FALSE(records::load_results_file(store, "norpelix.sei"));
    // rmdir takes only an empty directory, so this also shows that the failed save put nothing
    // inside.
    ASSERT_EQ(::rmdir("norpelix.sei"), 0);
    EXPECT_EQ(records::save_results(store), 0);
    EXPECT_EQ(dir.read("norpelix.sei").size(), RESULTS_FILE_SIZE);
    records::load_results(store, nullptr);  // a null stream loads nothing
    // The 60 seconds set before the first failure are still there: neither the failed saves nor
    // the null stream touched them.
    EXPECT_EQ(store.position_total_seconds, 60);
}

// The store keeps one record per item with a best speed, in the items' slot
// order, and one practice count per item; position practice has no record.
TEST(ResultsStore, RecordsAndCountsFollowTheCatalogue) {
    records::ResultsStore store;
    // Items 11 and 21 drill the same row, one as position practice and one at random, which makes
    // them the pair most easily mixed up.
    const catalogue::PracticeItem& home_position = *catalogue::find_item(11);
    const catalogue::PracticeItem& last = catalogue::practice_items[catalogue::ITEM_COUNT - 1];
    store.practice_count(home_position) = 3;
    store.practice_count(last) = 5;
    EXPECT_EQ(store.practice_count(*catalogue::find_item(21)), 0) << "the random item of the same row counts apart";
    EXPECT_EQ(store.practice_count(home_position), 3);
    EXPECT_EQ(store.practice_count(last), 5);
    for (const catalogue::PracticeItem& item : catalogue::practice_items) {
        // Only a timed item has a slot, so the index is formed for those alone; the others must
        // give null and not some record.
        const records::ItemRecord* expected =
            catalogue::is_timed(item) ? &store.items[static_cast<std::size_t>(item.slot)] : nullptr;
        EXPECT_EQ(store.record_of(item), expected) << item.id;
    }
    EXPECT_EQ(store.record_of(*catalogue::find_item(21)), &store.items[0]) << "the first random item, the first record";
    // Goes through the whole range of ids, so that the gaps between the items are looked up too.
    for (std::int16_t id = 0; id < catalogue::ITEM_ID_LIMIT; ++id) {
        if (!catalogue::is_item_id(id)) {
            EXPECT_EQ(catalogue::find_item(id), nullptr) << id;
        }
    }
}

}  // namespace
