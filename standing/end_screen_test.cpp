// The end of a drill of the command line: a drill typed with known misses
// shows its speed, keys a minute, score and level, its best, its accuracy and
// the keys it missed most, each within its free row.
#include <gtest/gtest.h>

#include <cstring>

#include "drills/timed_drill.h"
#include "standing/end_screen.h"
#include "testing/drill_test_support.h"
#include "testing/screen.h"
#include "testing/test_io.h"

namespace {

using testing_support::Screen;
using testing_support::TestIo;

// Checks the lines drawn at the end of a drill by capturing the console's bytes, rebuilding a
// screen from them and comparing whole rows in UTF-8. One test types a real drill through
// run_timed_drill; the others fill in a DrillResult by hand, so that each figure can be worked out
// from the fields set. A TestIo has to exist before anything is drawn, since it is what collects
// the output. The last test calls most_missed_keys directly and needs no screen.
drills::ItemStanding best_of(double speed, const char* date) {
    drills::ItemStanding s;
    s.best_speed = speed;
    // Nine bytes: the eight of YY/MM/DD and the closing NUL, so `date` must be exactly that long.
    std::memcpy(s.best_date, date, 9);
    return s;
}

// "FJDKFJDKFJ" typed in 10 seconds with J missed twice and D once.
drills::DrillResult drill_with_misses(TestIo& io) {
    // F is right at 0 s; at 5 s the two x miss J and the q misses D before each is typed right;
    // seven right keys follow at 10 s. That makes 1 + 2 + 7 = 10 right and 3 missed, 13 keystrokes
    // in all.
    io.type(0, "F").type(5, "xxJqD").type(10, "KFJDKFJ");
    const drills::DrillResult r = drills::run_timed_drill(drills_test::letter_text("FJDKFJDKFJ"), drills::ItemStanding{});
    EXPECT_EQ(r.elapsed_seconds, 10);
    EXPECT_EQ(r.keystrokes, 13);
    EXPECT_EQ(r.misses, 3);
    EXPECT_DOUBLE_EQ(r.speed, 60.0);
    return r;
}

TEST(EndScreen, ADrillWithKnownMissesShowsItsFiguresAndKeys) {
    TestIo io;
    const drills::DrillResult r = drill_with_misses(io);
    standing::show_drill_end(r, best_of(80.0, "24/01/02"), standing::DrillScreen::TEXT);
    const Screen s = Screen::from_program_output(io.output());
    // 10 right in 10 s: 60 a minute; 60 × (10/13)³ = 27.3.
    EXPECT_EQ(s.row_text(18), std::string(20, ' ') + "速度 60.0文字／分  打鍵  60回／分  スコア  27 タマゴ");
    // The gap is 80.0 - 60.0 = 20.0. J stands before D because it was missed twice and D once.
    EXPECT_EQ(s.row_text(19), std::string(20, ' ') + "最高 80.0文字／分まであと 20.0  よくミスしたキー J D");
    EXPECT_EQ(s.row_text(20), std::string(20, ' ') + "正解 76.9%  打鍵13回中10回");
    EXPECT_TRUE(s.shows(18, 21, "速度", console::COLOR_CYAN, console::COLOR_BLACK));
    // Column 67 counts a full-width character as two: the speed takes 21-37, the keys a minute
    // 40-53, the score 56-65, then one blank.
    EXPECT_TRUE(s.shows(18, 67, "タマゴ", console::COLOR_YELLOW, console::COLOR_BLACK));
    // The bound is in UTF-8 bytes, not columns: 80 characters of at most three bytes each.
    for (int row = 18; row <= 20; ++row) EXPECT_LE(s.row_text(row).size(), 80u * 3) << row;
}

TEST(EndScreen, TheBestAsTheDrillStandsToIt) {
    drills::DrillResult r;
    r.started = true;
    // Without a keystroke nothing would be drawn, so this has to be above 0 for every case below.
    r.keystrokes = 100;
    r.elapsed_seconds = 60;
    // A key asked but not missed: the tally has an entry, yet the row must still read ミスなし.
    r.keys.ask(' ');
    const struct {
        const char* name;
        drills::DrillEnd end;
        double speed, best;
        const char* shown;
    } cases[] = {
        {"beaten", drills::DrillEnd::DONE, 100.0, 90.5, "最高 90.5文字／分を更新  ミスなし"},
        {"short of it", drills::DrillEnd::DONE, 90.0, 95.5, "最高 95.5文字／分まであと  5.5  ミスなし"},
        {"equalled", drills::DrillEnd::DONE, 95.5, 95.5, "最高 95.5文字／分と同じ  ミスなし"},
        {"broken off", drills::DrillEnd::BROKEN_OFF, 120.0, 95.5, "最高 95.5文字／分（中断）  ミスなし"},
        {"a first best", drills::DrillEnd::DONE, 50.0, 0.0, "はじめての記録  ミスなし"},
        {"no best yet", drills::DrillEnd::BROKEN_OFF, 50.0, 0.0, "最高記録なし  ミスなし"},
    };
    // Each case gets its own TestIo, so row 19 holds that case's text alone; `r` is shared, and
    // only its end and speed change.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestIo io;
        r.end = c.end;
        r.speed = c.speed;
        standing::show_drill_end(r, best_of(c.best, "24/01/02"), standing::DrillScreen::TEXT);
        EXPECT_EQ(Screen::from_program_output(io.output()).row_text(19), std::string(20, ' ') + c.shown);
    }
}

TEST(EndScreen, OnTheKeyboardScreenRowsFourAndTwenty) {
    TestIo io;
    drills::DrillResult r;
    r.started = true;
    r.keystrokes = 62;
    // The miss count and the key tally are separate fields, so filling them by hand means keeping
    // them in step: two misses, two keys.
    r.misses = 2;
    r.elapsed_seconds = 40;
    r.keys.miss('K', 'L');
    r.keys.miss(' ', 'L');
    standing::show_drill_end(r, drills::ItemStanding{}, standing::DrillScreen::KEYBOARD);
    const Screen s = Screen::from_program_output(io.output());
    // 60 right in 40 s: 90 a minute; 90 × (60/62)³ = 81.6.
    EXPECT_EQ(s.row_text(4), std::string(4, ' ') + "打鍵  90回／分  スコア  82 タマゴ  よくミスしたキー 空白 K");
    EXPECT_EQ(s.row_text(20), std::string(20, ' ') + "正解 96.8%  打鍵62回中60回");
    for (int row : {18, 19}) EXPECT_EQ(s.row_text(row), "") << "the keyboard's rows are left alone";
}

TEST(EndScreen, NothingWithoutAKeystroke) {
    TestIo io;
    drills::DrillResult r;
    r.started = true;
    standing::show_drill_end(r, drills::ItemStanding{}, standing::DrillScreen::TEXT);
    EXPECT_EQ(io.output(), "");
}

TEST(MostMissedKeys, ThreeAtMostMostFirstTiesInKeyOrder) {
    drills::KeyTally t;
    for (int i = 0; i < 3; ++i) t.miss('S', 'D');
    for (int i = 0; i < 5; ++i) t.miss('A', 'S');
    t.miss('Z', 'X');
    t.miss('B', 'V');
    // Z, B and the semicolon are tied at one miss and recorded in falling code order, so taking
    // the first one recorded would give Z instead.
    t.miss(';', 'L');
    t.ask('Q');
    const standing::MissedKeys m = standing::most_missed_keys(t);
    ASSERT_EQ(m.count, 3u);
    EXPECT_EQ(m.keys[0], 'A');
    EXPECT_EQ(m.keys[1], 'S');
    EXPECT_EQ(m.keys[2], ';') << "of the keys missed once, the lowest code";
    EXPECT_EQ(standing::most_missed_keys(drills::KeyTally{}).count, 0u);
}

}  // namespace
