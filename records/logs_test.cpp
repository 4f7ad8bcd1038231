// The record log and usage log lines, byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "console/sjis_text.h"
#include "records/logs.h"
#include "testing/test_io.h"

namespace {

using testing_support::TempDir;

// Expected text goes through the test helper at run time, not the `_sj` literals the logs use;
// each kana or kanji becomes two bytes, which the size checks count on.
std::string sj(std::string_view utf8) { return testing_support::utf8_to_sjis(utf8); }

const platform::DataFolder HERE;  // the test's directory, the current one

TEST(RecordLog, LinesAreAppendedInTheirLayout) {
    // Must come before the first append: HERE resolves to the current directory, which this makes
    // a fresh one.
    TempDir dir;
    records::append_record_log(HERE, "ホームポジション＋上一段＋下一段"_sj, "03/25/92", "10:20:30", 87.5, 3723);
    const std::string first = "92/03/25 10:20:30 " + sj("ホームポジション＋上一段＋下一段") + "    87.5     1" +
                              sj("時間") + " 2" + sj("分") + " 3" + sj("秒") + "\r\n";
    // 8 date + 1 + 8 time + 1 + 34 label + 1 + 5 speed + 1 + 17 duration + 2 line end = 78; the
    // label's 16 characters fill 32 of its 34 bytes.
    EXPECT_EQ(first.size(), 78u);
    EXPECT_EQ(dir.read("norpelix.spd"), first);

    // A first best after 0.0, a short label, a long duration: a second line below.
    records::append_record_log(HERE, "数字"_sj, "12/31/99", "23:59:59", 123.46, 36000 + 59 * 60 + 9);
    // The 4-byte label is padded with 30 spaces to 34, 123.46 rounds to 123.5, and 39549 s splits
    // into 10 h 59 min 9 s.
    const std::string second = "99/12/31 23:59:59 " + sj("数字") + std::string(30, ' ') + " 123.5    10" +
                               sj("時間") + "59" + sj("分") + " 9" + sj("秒") + "\r\n";
    EXPECT_EQ(second.size(), 78u);
    EXPECT_EQ(dir.read("norpelix.spd"), first + second);
}

TEST(UsageLog, LineHasAThreeWideHourField) {
    TempDir dir;
    records::append_usage_log(HERE, "03/25/92", "10:20:30", 3723);
    records::append_usage_log(HERE, "01/02/05", "08:00:00", 42);
    const std::string lines = "92/03/25 10:20:30 " + sj("練習時間") + "  1" + sj("時間") + " 2" + sj("分") + " 3" +
                              sj("秒") + "\r\n" + "05/01/02 08:00:00 " + sj("練習時間") + "  0" + sj("時間") + " 0" +
                              sj("分") + "42" + sj("秒") + "\r\n";
    // 17 for date and time, a space, 8 for the label, 15 for the duration and 2 for the line end
    // give 43.
    EXPECT_EQ(lines.size(), 2u * 43u);
    EXPECT_EQ(dir.read("norpelix.log"), lines);
}

TEST(Logs, ALogThatCannotBeOpenedIsSkippedSilently) {
    TempDir dir;
    ASSERT_EQ(::mkdir("norpelix.log", 0755), 0);  // a directory where the log should be
    // Opening a directory for appending fails, so this line is lost, but the call returns normally
    // and the other log is still written.
    records::append_usage_log(HERE, "03/25/92", "10:20:30", 60);
    records::append_record_log(HERE, "数字"_sj, "03/25/92", "10:20:30", 50.0, 60);
    EXPECT_EQ(dir.read("norpelix.spd").size(), 78u);
}

TEST(Logs, LinesGoIntoTheDataFolderTheyAreGiven) {
    TempDir dir;
    ASSERT_EQ(::mkdir("data", 0755), 0);
    const platform::DataFolder data("data/");
    records::append_usage_log(data, "03/25/92", "10:20:30", 60);
    records::append_record_log(data, "数字"_sj, "03/25/92", "10:20:30", 50.0, 60);
    EXPECT_EQ(dir.read("data/norpelix.log").size(), 43u);
    EXPECT_EQ(dir.read("data/norpelix.spd").size(), 78u);
    // The folder's path alone decides the place; nothing may fall back to the current directory.
    EXPECT_FALSE(dir.exists("norpelix.log"));
    EXPECT_FALSE(dir.exists("norpelix.spd"));
}

}  // namespace
