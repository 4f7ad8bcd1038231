// One pass over the history: every drill's keys, and the best of the item's
// own finished drills with its date.
#include <gtest/gtest.h>

#include "personal/own_history.h"
#include "testing/test_io.h"

namespace {

// Writes a small history with finished, broken-off and foreign lines and one that does not parse,
// then reads it for two items and a missing file. The same OwnHistory serves the three reads, so
// each also shows that the values of the read before are cleared.
TEST(OwnHistory, TheBestOfTheItemsFinishedDrillsAndTheKeysOfEveryDrill) {
    testing_support::TempDir dir;
    dir.write("h.his",
              "norpelix-history 1\n"
              "2026-01-02 10:00:00 weak done 60 50 52 2 50.0 A=30/2,B=22 -\n"
              "2026-03-04 10:00:00 weak broken 20 99 99 0 299.0 A=99 -\n"        // never compared
              "2026-05-06 10:00:00 weak done 60 70 70 0 70.0 C=70 -\n"
              "2026-07-08 10:00:00 weak done 60 60 60 0 60.0 C=60 -\n"
              "2027-09-10 10:00:00 words:x.txt done 60 90 90 0 90.0 D=90 -\n"  // another item
              "2026-11-12 10:00:00 21 done 60 40 41 1 40.0 %20=6,S=35/1 -\n"
              "garbage\n");
    personal::OwnHistory h;
    personal::read_own_history("h.his", personal::WEAK_ITEM, h);
    EXPECT_EQ(h.drills, 4u);
    EXPECT_DOUBLE_EQ(h.best_speed, 70.0);
    EXPECT_STREQ(h.best_date, "26/05/06");
    EXPECT_EQ(h.keys.drills(), 6u);
    // A=30 and B=22 make the 52. The broken drill's 99 and the other items' keys count too, but
    // the six spaces (%20) of the last line do not.
    EXPECT_EQ(h.keys.total_asked(), 52u + 99 + 70 + 60 + 90 + 35) << "letters and digits of every drill";

    personal::read_own_history("h.his", "words:x.txt", h);
    EXPECT_DOUBLE_EQ(h.best_speed, 90.0);
    EXPECT_STREQ(h.best_date, "27/09/10");

    personal::read_own_history("missing.his", personal::WEAK_ITEM, h);
    EXPECT_EQ(h.drills, 0u);
    EXPECT_EQ(h.best_speed, 0.0);
    EXPECT_STREQ(h.best_date, "        ");
    EXPECT_EQ(h.keys.total_asked(), 0u);
}

}  // namespace
