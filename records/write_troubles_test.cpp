// The lines at exit: one per reason, naming every file it kept from being
// written, the results file first; the status they give.
#include "records/write_troubles.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

class WriteTroubles : public ::testing::Test {
protected:
    ~WriteTroubles() override { records::forget_write_troubles(); }
};

TEST_F(WriteTroubles, NothingNotedSaysNothing) {
    records::forget_write_troubles();
    EXPECT_EQ(records::write_trouble_lines(false), "");
    EXPECT_EQ(records::write_trouble_status(), 0);
}

TEST_F(WriteTroubles, OneLinePerReasonTheResultsFileFirst) {
    records::forget_write_troubles();
    records::note_line_lost("norpelix.his", ENOSPC);
    records::note_results_save("norpelix.sei", ENOSPC);
    records::note_line_lost("norpelix.log", EACCES);
    records::note_line_lost("norpelix.his", ENOSPC);  // a second line of the same file
    EXPECT_EQ(records::write_trouble_lines(false),
              "norpelix: could not write norpelix.sei, norpelix.his: No space left on device\n"
              "norpelix: could not write norpelix.log: Permission denied\n");
    EXPECT_EQ(records::write_trouble_status(), 255);
}

TEST_F(WriteTroubles, ALaterSaveMakesGoodAnEarlierOne) {
    records::forget_write_troubles();
    records::note_results_save("norpelix.sei", EROFS);
    EXPECT_TRUE(records::results_unsaved());
    records::note_results_save("norpelix.sei", 0);
    EXPECT_FALSE(records::results_unsaved());
    EXPECT_EQ(records::write_trouble_lines(false), "");
    records::note_line_lost("norpelix.spd", EROFS);
    EXPECT_EQ(records::write_trouble_status(), 1) << "a line lost";
}

// Under a Japanese locale in Japanese (here the C locale's: UTF-8 text).
TEST_F(WriteTroubles, InJapanese) {
    records::forget_write_troubles();
    records::note_results_save("norpelix.sei", ENOSPC);
    records::note_kept_aside("norpelix.sei.broken-20261220-103000");
    EXPECT_EQ(records::write_trouble_lines(true),
              "norpelix: norpelix.sei に書き込めませんでした（ディスクがいっぱいです）\n"
              "norpelix: 読めない結果ファイルを残しました: norpelix.sei.broken-20261220-103000\n");
}

}  // namespace
