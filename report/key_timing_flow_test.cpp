// A typist with one slow key and one slow pair, typed on the fake clock's
// milliseconds: the history lines hold the times, the report puts the key and
// the pair first, and the weak-key drill names them. Old histories report as
// they did.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/practice_items.h"
#include "testing/drill_test_support.h"
#include "drills/timed_drill.h"
#include "history/history_line.h"
#include "history/history_writer.h"
#include "personal/command_drills.h"
#include "personal/own_history.h"
#include "report/history_scan.h"
#include "report/output.h"
#include "report/text_report.h"
#include "report/timing_report.h"
#include "testing/test_io.h"

namespace {

using testing_support::TempDir;
using testing_support::TestIo;

const std::int32_t TODAY = report::day_number(1992, 3, 25);  // the test clock's date

// F follows D once in six; J comes after anything.
const std::string GROUPS = "DFAJS GFHFK LFAFS JKFLA ";

// The gap before each key: 100 ms, J 400 ms, F after D 700 ms; a miss (typed
// as '!') halfway before each K after J.
void type(TestIo& io, const std::string& text, std::int64_t& at) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char before = i > 0 ? text[i - 1] : ' ';
        const std::int64_t gap = c == 'J' ? 400 : (before == 'D' && c == 'F') ? 700 : 100;
        if (before == 'J' && c == 'K') io.key_at_ms(at + gap / 2, '!');
        io.key_at_ms(at += gap, c);
    }
    at += 5000;
}

class TimedHistory : public ::testing::Test {
protected:
    void type_drills(int drills) {
        std::string letters;
        while (letters.size() + GROUPS.size() <= 119) letters += GROUPS;
        letters += GROUPS.substr(0, 119 - letters.size());
        const drills::DrillText text = drills_test::letter_text(letters);
        std::int64_t at = 1000;
        for (int d = 0; d < drills; ++d) {
            type(io, letters, at);
            const drills::DrillResult r = drills::run_timed_drill(text, drills::ItemStanding());
            ASSERT_EQ(r.end, drills::DrillEnd::DONE);
            history::append_history(platform::DataFolder(), *catalogue::find_item(21), r);
        }
    }

    TempDir dir;
    TestIo io;
};

TEST_F(TimedHistory, TheLinesHoldTheTimesAndTheSlowKeyAndPairComeFirst) {
    type_drills(6);

    // The history: a header, then six lines whose key times are the gaps.
    const std::string file = dir.read(history::HISTORY_FILE_NAME);
    ASSERT_EQ(file.rfind("norpelix-history 3\n", 0), 0u) << file;
    const std::string first = file.substr(19, file.find('\n', 19) - 19);
    history::Entry e;
    ASSERT_TRUE(history::parse_line(first, e, 3)) << first;
    for (std::size_t i = 0; i < e.key_time_count; ++i) {
        const history::KeyTime& t = e.key_times[i];
        if (t.key == 'J') {
            EXPECT_EQ(t.ms, t.presses * 400u);
        } else if (t.key == 'A') {
            EXPECT_EQ(t.ms, t.presses * 100u);
        }
    }
    bool df = false;
    for (std::size_t i = 0; i < e.pair_count; ++i) {
        const history::PairTime& p = e.pairs[i];
        if (p.first == 'D' && p.second == 'F') {
            df = true;
            EXPECT_EQ(p.ms, (p.presses - p.misses) * 700u);
        }
        if (p.first == 'J' && p.second == 'K') {
            EXPECT_EQ(p.misses * 2, p.presses) << "every K after J missed once";
        }
    }
    EXPECT_TRUE(df) << first;

    // The report: J the slowest key, D→F the slowest pair, J→K the most missed.
    report::Aggregate all(TODAY);
    const history::ReadCounts counts = report::scan_history(history::HISTORY_FILE_NAME, all);
    EXPECT_EQ(counts.entries, 6u);
    EXPECT_EQ(counts.skipped, 0u);
    report::Output out(false, true);
    report::write_history_report(out, all, counts);
    const std::string text = out.text();
    const std::size_t keys = text.find("おそいキー［");
    ASSERT_NE(keys, std::string::npos) << text;
    EXPECT_EQ(text.substr(text.find('\n', keys) + 1, 3), "  J") << text.substr(keys);
    const std::size_t pairs = text.find("おそいキーのつづき");
    ASSERT_NE(pairs, std::string::npos);
    EXPECT_EQ(text.substr(text.find('\n', pairs) + 1, 7), "  D→F") << text.substr(pairs);
    const std::size_t missed = text.find("ミスしやすいキーのつづき");
    ASSERT_NE(missed, std::string::npos);
    EXPECT_EQ(text.substr(text.find('\n', missed) + 1, 7), "  J→K") << text.substr(missed);

    // The keyboard of mean times.
    report::Output times(false, true);
    report::write_history_report(times, all, counts, report::KeysShown::TIME);
    EXPECT_NE(times.text().find("キーごとの時間"), std::string::npos);
    EXPECT_NE(times.text().find(" 400"), std::string::npos) << times.text();

    // The CSV of keys and pairs.
    struct Text : report::Sink {
        std::string bytes;
        void write(std::string_view b) override { bytes += b; }
    } csv;
    report::write_keys_csv(all, csv);
    EXPECT_EQ(csv.bytes.rfind("kind,key,presses,misses,mean_ms\r\n", 0), 0u);
    EXPECT_NE(csv.bytes.find("\r\nkey,J,"), std::string::npos) << csv.bytes;
    EXPECT_NE(csv.bytes.find(",400.0\r\n"), std::string::npos) << csv.bytes;
    EXPECT_NE(csv.bytes.find("\r\npair,DF,"), std::string::npos) << csv.bytes;
    EXPECT_NE(csv.bytes.find(",700.0\r\n"), std::string::npos) << csv.bytes;

    // The weak-key drill: K (missed after every J) and J (the slowest) first,
    // and the pairs D→F and J→K to practise.
    personal::OwnHistory own;
    personal::read_own_history(history::HISTORY_FILE_NAME, personal::WEAK_ITEM, own);
    const std::vector<personal::WeakKey> weak = personal::weakest_keys(own.keys.latest());
    ASSERT_GE(weak.size(), 2u);
    EXPECT_EQ(weak[0].key, 'K');
    EXPECT_EQ(weak[1].key, 'J');
    const std::vector<personal::WeakPair> weak_pairs = personal::weakest_pairs(own.keys.latest_pairs());
    ASSERT_GE(weak_pairs.size(), 2u);
    std::vector<std::string> named;
    for (const personal::WeakPair& p : weak_pairs) named.push_back(std::string{p.first, p.second});
    EXPECT_NE(std::find(named.begin(), named.end(), "DF"), named.end());
    EXPECT_NE(std::find(named.begin(), named.end(), "JK"), named.end());
    const std::string heading = personal::weak_heading(weak, weak_pairs);
    EXPECT_NE(heading.find(" DF"), std::string::npos) << heading;
}

TEST_F(TimedHistory, OldAndMixedHistoriesReportAsBefore) {
    const std::string old_lines =
        "norpelix-history 1\n"
        "1992-03-25 10:00:00 21 done 60 100 101 1 100.0 A=30/1,S=30 A>S:1\n"
        "1992-03-25 10:05:00 22 done 60 120 121 1 120.0 Q=30/1 Q>W:1\n";
    const auto report_of = [&](const std::string& bytes) {
        dir.write(history::HISTORY_FILE_NAME, bytes);
        report::Aggregate all(TODAY);
        const history::ReadCounts counts = report::scan_history(history::HISTORY_FILE_NAME, all);
        report::Output out(false, true);
        report::write_history_report(out, all, counts);
        return out.text();
    };
    const std::string old_report = report_of(old_lines);
    EXPECT_EQ(old_report.find("おそいキー"), std::string::npos) << "no timing section without timed lines";

    // The same drills under the newer header, without any timing: the same report.
    std::string v3 = "norpelix-history 3\n";
    for (const char* line : {"1992-03-25 10:00:00 21 done 60 100 101 1 100.0 A=30/1,S=30 A>S:1 60 - -\n",
                             "1992-03-25 10:05:00 22 done 60 120 121 1 120.0 Q=30/1 Q>W:1 60 - -\n"})
        v3 += line;
    EXPECT_EQ(report_of(v3), old_report);

    // Mixed: the old lines, then timed drills appended under their own header.
    dir.write(history::HISTORY_FILE_NAME, old_lines);
    type_drills(4);
    const std::string mixed = dir.read(history::HISTORY_FILE_NAME);
    EXPECT_NE(mixed.find("\nnorpelix-history 3\n"), std::string::npos) << mixed;
    report::Aggregate all(TODAY);
    const history::ReadCounts counts = report::scan_history(history::HISTORY_FILE_NAME, all);
    EXPECT_EQ(counts.entries, 6u);
    EXPECT_EQ(counts.skipped, 0u);
    EXPECT_EQ(all.timing.timed_drills(), 4u);
    // Read in ranges by threads, the same report.
    report::Aggregate threaded(TODAY);
    report::scan_history(history::HISTORY_FILE_NAME, threaded, {4, 0});
    report::Output one(false, true), four(false, true);
    report::write_history_report(one, all, counts);
    report::write_history_report(four, threaded, counts);
    EXPECT_EQ(four.text(), one.text());
}

// The slowest keys and pairs of a history read in ranges by threads are those
// of one pass: the look back's blocks close at the same segment ends.
TEST(TimedScan, RangesReadByThreadsGiveWhatOnePassGives) {
    TempDir dir;
    std::string bytes(history::HEADER_LINE);
    std::uint32_t seed = 7;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    const std::string keys = "ASDFGHJKLQWERTYUIOP ";
    for (int d = 0; d < 3000; ++d) {
        history::Entry e;
        e.end = {1992, 3, static_cast<std::int8_t>(1 + d % 25), 10, 0, 0};
        e.item = "21";
        e.item_id = 21;
        e.seconds = 60;
        e.key_count = 0;
        e.key_time_count = 0;
        e.timed = true;
        for (const char k : keys) {
            const std::uint32_t asked = 20 + next(20), missed = next(3);
            e.keys[e.key_count++] = {static_cast<std::uint8_t>(k), asked, missed};
        }
        std::sort(e.keys.begin(), e.keys.begin() + e.key_count,
                  [](const history::KeyCount& a, const history::KeyCount& b) { return a.key < b.key; });
        for (std::size_t i = 0; i < e.key_count; ++i)
            e.key_times[e.key_time_count++] = {e.keys[i].key, e.keys[i].asked - e.keys[i].missed,
                                               (e.keys[i].asked - e.keys[i].missed) * (100 + next(300))};
        e.pair_count = 0;
        for (int p = 0; p < 40; ++p) {
            const auto a = static_cast<std::uint8_t>(keys[next(static_cast<std::uint32_t>(keys.size()))]);
            const auto b = static_cast<std::uint8_t>(keys[next(static_cast<std::uint32_t>(keys.size()))]);
            e.pairs[e.pair_count++] = {a, b, 1, next(4) == 0 ? 1u : 0u, 150};
        }
        bytes += history::format_line(e);
    }
    dir.write(history::HISTORY_FILE_NAME, bytes);
    const auto report_of = [&](unsigned threads) {
        report::Aggregate all(TODAY);
        const history::ReadCounts counts =
            report::scan_history(history::HISTORY_FILE_NAME, all, {threads, 0, 64 * 1024});
        report::Output out(false, true);
        report::write_history_report(out, all, counts);
        return out.text();
    };
    const std::string one_pass = report_of(1);
    EXPECT_NE(one_pass.find("おそいキーのつづき"), std::string::npos);
    EXPECT_GT(bytes.size(), 16u * 64 * 1024) << "many segments";
    for (const unsigned threads : {2u, 3u, 4u}) EXPECT_EQ(report_of(threads), one_pass) << threads << " threads";
}

}  // namespace
