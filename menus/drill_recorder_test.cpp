// Recording a drill: what reaches the store, the record log and the results
// file for each way a drill can end, byte for byte.
#include "menus/drill_recorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/practice_items.h"
#include "records/logs.h"
#include "records/write_troubles.h"
#include "testing/catalogue_fixture.h"
#include "testing/test_io.h"

namespace {

using drills::DrillEnd;
using drills::DrillResult;

std::string sj(std::string_view utf8) { return testing_support::utf8_to_sjis(utf8); }

// Fields not set here keep DrillResult's defaults. The best tests rely on limit_seconds defaulting
// to DRILL_LIMIT_SECONDS: with any other limit record_in_store returns after adding the time, and
// no best, log line or save follows.
DrillResult result_of(DrillEnd end, std::int32_t seconds, double speed, bool started = true) {
    DrillResult r;
    r.started = started;
    r.end = end;
    r.elapsed_seconds = seconds;
    r.speed = speed;
    return r;
}

// The tests name their files relative to the current directory, which is the folder `dir` looks
// into. `dir` is declared first, so it exists before the console and the store, and outlives them.
class DrillRecorder : public ::testing::Test {
protected:
    // Starts the run 60 seconds before TestIo's START, which gives the 0時間 1分 0秒 in the first line
    // of the results file expected below.
    DrillRecorder() { store.run_start = testing_support::TestIo::START - 60; }

    const catalogue::PracticeItem& item(std::int16_t id) const { return *catalogue::find_item(id); }
    // Only for items that keep a record: record_of gives null for position practice (11, 12, 18
    // here), and the dereference would then be invalid.
    records::ItemRecord& record(std::int16_t id) { return *store.record_of(item(id)); }
    // Covers the record log and the results file only. The history file is left out on purpose,
    // since a drill whose clock started gets its history line even when it is no best.
    bool nothing_written() const {
        return !dir.exists(records::RECORD_LOG_NAME) && !dir.exists(records::RESULTS_FILE_NAME);
    }

    testing_support::TempDir dir;
    testing_support::TestIo io;
    records::ResultsStore store;
};

// The speed of 75.0 would beat the 10.0 stored, so only the way the drill ended keeps it from
// becoming the best. The time is added before that check: 500 + 20 = 520.
TEST_F(DrillRecorder, BrokenOffDrillAddsItsSecondsOnly) {
    record(21).total_seconds = 500;
    record(21).best_speed = 10.0;
    menus::record_drill(store, item(21), result_of(DrillEnd::BROKEN_OFF, 20, 75.0));
    EXPECT_EQ(record(21).total_seconds, 520);
    EXPECT_EQ(store.practice_count(item(21)), 0);
    EXPECT_EQ(record(21).best_speed, 10.0) << "a speed of a drill broken off is never a best";
    EXPECT_TRUE(nothing_written());
}

TEST_F(DrillRecorder, EqualSpeedIsNotABest) {
    record(21).best_speed = 150.0;
    // A date unlike the test clock's, so that a best wrongly rewritten at the same speed would
    // show in the date.
    std::snprintf(record(21).best_date, sizeof record(21).best_date, "91/12/31");
    menus::record_drill(store, item(21), result_of(DrillEnd::DONE, 60, 150.0));
    EXPECT_EQ(record(21).best_speed, 150.0);
    EXPECT_STREQ(record(21).best_date, "91/12/31");
    EXPECT_EQ(store.practice_count(item(21)), 1);
    EXPECT_EQ(record(21).total_seconds, 60);
    EXPECT_TRUE(nothing_written());
}

TEST_F(DrillRecorder, FirstBestIsStoredLoggedAndSaved) {
    menus::record_drill(store, item(21), result_of(DrillEnd::DONE, 60, 150.0));
    EXPECT_EQ(record(21).best_speed, 150.0);
    // The console gives the date as MM/DD/YY; the record keeps it as YY/MM/DD.
    EXPECT_STREQ(record(21).best_date, "92/03/25");
    EXPECT_TRUE(dir.exists(records::RECORD_LOG_NAME));
    EXPECT_TRUE(dir.exists(records::RESULTS_FILE_NAME));
}

// A store of a data folder: the best's save, its record-log line and the
// drill's history line go into that folder, the same results file the exit
// saves, and nothing into the current directory.
TEST_F(DrillRecorder, NewBestGoesIntoTheStoresDataFolder) {
    ASSERT_EQ(::mkdir("data", 0755), 0);
    // Set before the drill is recorded, because the history line, the log line and the save each
    // take their path from store.folder at that moment.
    store.folder = platform::DataFolder("data");
    menus::record_drill(store, item(21), result_of(DrillEnd::DONE, 60, 150.0));
    EXPECT_TRUE(dir.exists("data/norpelix.sei"));
    EXPECT_TRUE(dir.exists("data/norpelix.spd"));
    EXPECT_TRUE(dir.exists("data/norpelix.his"));
    EXPECT_TRUE(nothing_written()) << "nothing in the current directory";
    EXPECT_FALSE(dir.exists("norpelix.his"));
}

// The record log line and the results file after a new best, byte for byte.
TEST_F(DrillRecorder, NewBestWritesTheLogLineAndTheResultsFile) {
    record(21).best_speed = 100.0;
    // 3663 seconds before the drill and 120 from it make 3783, the 1時間 3分 3秒 expected in both
    // files. The time is added before the log line is written, so the line already includes this
    // drill.
    record(21).total_seconds = 3600 + 60 + 3;
    io.date = "04/05/93";
    io.time = "21:09:08";
    menus::record_drill(store, item(21), result_of(DrillEnd::DONE, 120, 150.0));

    // The label's 8 characters take 16 bytes in Shift_JIS; the field is padded to 34 bytes, not 34
    // characters.
    const std::string label_field = sj("ホームポジション") + std::string(34 - 16, ' ');
    EXPECT_EQ(dir.read(records::RECORD_LOG_NAME),
              "93/04/05 21:09:08 " + label_field + " 150.0" + sj("     1時間 3分 3秒") + "\r\n");

    std::string expected = sj("練習時間　    0時間 1分 0秒") + "\r\n";
    // 14 bytes of label and 36 blanks make 50, and the time text begins with 5 more. An item's
    // line has 34 + 17 = 51 bytes before a time text with 4, so the hours stand in the same
    // column, at byte 55.
    expected += sj("ポジション練習") + std::string(20 + 16, ' ') + sj("     0時間 0分 0秒") + "\r\n";
    expected += label_field + "  150.0 93/04/05 " + sj("    1時間 3分 3秒") + "\r\n";
    // Starts at 1 because slot 0, the first item line of the file, is the item 21 appended just
    // above.
    for (std::size_t n = 1; n < catalogue::SLOT_COUNT; ++n) {  // the others, in file-line order
        const auto line_number = static_cast<std::int16_t>(catalogue::FIRST_ITEM_FILE_LINE + n);
        std::string line = catalogue::item_on_file_line(catalogue::practice_items, line_number)->label;
        // An item without a best shows 0.0 and blanks where the date would be, 17 bytes in all as
        // in a line with a date.
        expected += line + std::string(34 - line.size(), ' ') + "    0.0          " + sj("    0時間 0分 0秒") + "\r\n";
    }
    EXPECT_EQ(dir.read(records::RESULTS_FILE_NAME), expected);
    EXPECT_EQ(expected.size(), testing_support::RESULTS_FILE_SIZE);
}

TEST_F(DrillRecorder, RomajiBestIsLoggedUnderItsLabel) {
    record(41).best_speed = 99.0;
    io.date = "12/31/99";
    io.time = "23:59:59";
    menus::record_drill(store, item(41), result_of(DrillEnd::DONE, 60, 100.0));
    EXPECT_EQ(record(41).best_speed, 100.0);
    EXPECT_STREQ(record(41).best_date, "99/12/31");
    const std::string label = item(41).label;
    const std::string label_field = label + std::string(34 - label.size(), ' ');
    EXPECT_EQ(dir.read(records::RECORD_LOG_NAME),
              "99/12/31 23:59:59 " + label_field + " 100.0" + sj("     0時間 1分 0秒") + "\r\n");
    // The results file sets two blanks before this speed, the log line one, so the same label
    // field is followed by different text in each.
    EXPECT_NE(dir.read(records::RESULTS_FILE_NAME).find(label_field + "  100.0 99/12/31 " + sj("    0時間 1分 0秒") +
                                                        "\r\n"),
              std::string::npos);
}

// The seconds of both items go into the shared total whether the drill was finished or broken off:
// 1000 + 47 + 16 = 1063. The count stays with the item and needs a finished drill, so 12 gets one
// and 18 none.
TEST_F(DrillRecorder, PositionPracticeSharesOneTimeAndCountsPerItem) {
    store.position_total_seconds = 1000;
    menus::record_drill(store, item(12), result_of(DrillEnd::DONE, 47, 0.0));
    menus::record_drill(store, item(18), result_of(DrillEnd::BROKEN_OFF, 16, 0.0));
    menus::record_drill(store, item(18), result_of(DrillEnd::BROKEN_OFF, 0, 0.0, false));
    EXPECT_EQ(store.position_total_seconds, 1000 + 47 + 16);
    EXPECT_EQ(store.practice_count(item(12)), 1);
    EXPECT_EQ(store.practice_count(item(18)), 0);
    for (const records::ItemRecord& r : store.items) EXPECT_EQ(r.total_seconds, 0);
    EXPECT_TRUE(nothing_written()) << "position practice keeps no best";
}

TEST_F(DrillRecorder, TimesAndCountsStopAtTheirLimits) {
    record(31).total_seconds = INT32_MAX - 5;
    store.practice_count(item(31)) = INT16_MAX;
    // Adding 60 to INT32_MAX - 5 would overflow, so the sum stops at INT32_MAX. The speed of 0.0
    // does not beat the empty best, which keeps the log and the save out of this test.
    menus::record_drill(store, item(31), result_of(DrillEnd::DONE, 60, 0.0));
    EXPECT_EQ(record(31).total_seconds, INT32_MAX);
    EXPECT_EQ(store.practice_count(item(31)), INT16_MAX);
}

TEST_F(DrillRecorder, StandingShowsTheStoreToTheDrill) {
    record(42) = {87.5, "05/01/02", 59};
    store.practice_count(item(42)) = 3;
    const drills::ItemStanding s = menus::standing_of(store, item(42));
    EXPECT_EQ(s.best_speed, 87.5);
    EXPECT_STREQ(s.best_date, "05/01/02");
    EXPECT_EQ(s.practice_count, 3);
    // Position practice has no record, so standing_of leaves the best at ItemStanding's defaults:
    // 0.0 and a date of eight blanks.
    const drills::ItemStanding position = menus::standing_of(store, item(11));
    EXPECT_EQ(position.best_speed, 0.0);
    EXPECT_STREQ(position.best_date, "        ");
}

// A best that cannot be saved is told under the drill, in red, with why;
// the store keeps it for the next save.
TEST_F(DrillRecorder, AFailedSaveIsToldUnderTheDrill) {
    ASSERT_EQ(::mkdir(".norpelix.sei.lock", 0755), 0);  // nothing can take the results file's lock
    // Drops the output so far, so that what is searched below comes from this drill alone.
    io.take_output();
    menus::record_drill(store, item(21), result_of(DrillEnd::DONE, 60, 150.0));
    const std::string out = io.take_output();
    EXPECT_NE(out.find("\x1b[22;21H"), std::string::npos) << "at row 22, column 21";
    EXPECT_NE(out.find(sj("結果を保存できません：ディレクトリがじゃまをしています")), std::string::npos);
    EXPECT_NE(out.find("\x1b[0;31m\x1b[22;21H"), std::string::npos) << "in red";
    EXPECT_FALSE(dir.exists(records::RESULTS_FILE_NAME));
    // The record is changed before the save is tried, so a failed save does not lose the best.
    EXPECT_EQ(record(21).best_speed, 150.0);
    EXPECT_TRUE(records::results_unsaved());
    ::rmdir(".norpelix.sei.lock");
    // The trouble is remembered outside the store and the fixture; left in place it would reach
    // later tests, such as the next one, which expects nothing unsaved.
    records::forget_write_troubles();
}

TEST_F(DrillRecorder, ASavedDrillShowsNoNotice) {
    io.take_output();
    menus::record_drill(store, item(21), result_of(DrillEnd::DONE, 60, 150.0));
    EXPECT_EQ(io.take_output().find("\x1b[22;21H"), std::string::npos);
    EXPECT_FALSE(records::results_unsaved());
}

}  // namespace

namespace {

// A kana-input drill: its history line marked, the item's record, the results
// file and the record log untouched; the best shown is the best of the
// item's kana-input drills.
TEST_F(DrillRecorder, AKanaInputDrillGoesIntoTheHistoryAlone) {
    // The configuration has to be set before typed_in_kana_input is asked, since it looks up the
    // layout in the console's current configuration.
    platform::RunConfig config;
    config.kana_input = platform::KanaInput::JIS;
    io.set_config(config);
    EXPECT_TRUE(menus::typed_in_kana_input(item(41)));
    EXPECT_FALSE(menus::typed_in_kana_input(item(21)));
    record(41).best_speed = 50.0;
    record(41).total_seconds = 500;
    menus::KanaInputHost host(store, item(41), drills::DRILL_LIMIT_SECONDS);
    // The 50.0 in the item's record must not show here: the host takes its best from the history's
    // kana-input lines.
    EXPECT_EQ(host.standing().best_speed, 0.0) << "no kana-input drill yet";
    DrillResult r = result_of(DrillEnd::DONE, 60, 120.0);
    // This flag makes record_in_store return right after the count, before it touches the item's
    // record.
    r.kana_input = true;
    host.record(r);
    EXPECT_EQ(record(41).best_speed, 50.0);
    EXPECT_EQ(record(41).total_seconds, 500);
    EXPECT_EQ(store.practice_count(item(41)), 1);
    EXPECT_TRUE(nothing_written());
    EXPECT_EQ(host.standing().best_speed, 120.0);
    EXPECT_NE(dir.read("norpelix.his").find(" 41@kana done 60 "), std::string::npos);
    // Chosen again: the best is read back from the history.
    menus::KanaInputHost again(store, item(41), drills::DRILL_LIMIT_SECONDS);
    // The new host can know 120.0 only from the history line just written, as its constructor
    // reads the file; the count comes from the store.
    EXPECT_EQ(again.standing().best_speed, 120.0);
    EXPECT_EQ(again.standing().practice_count, 1);
}

}  // namespace
