// The cursor position report read out of what the terminal sent.
#include "platform/ambiguous_width.h"

#include <gtest/gtest.h>

namespace {

// Checks the report parser on whole, cut and malformed sequences, and the measurement on
// descriptors that are no terminal.
TEST(AmbiguousWidth, ColumnOfACursorPositionReport) {
    EXPECT_EQ(platform::column_of_report("\x1b[1;2R"), 2);
    EXPECT_EQ(platform::column_of_report("\x1b[12;3R"), 3);
    EXPECT_EQ(platform::column_of_report("ab\x1b[A\x1b[5;80R"), 80) << "after keys typed meanwhile";
    EXPECT_EQ(platform::column_of_report("\x1b[1;2"), std::nullopt) << "not yet whole";
    EXPECT_EQ(platform::column_of_report("\x1b[;2R"), std::nullopt);
    EXPECT_EQ(platform::column_of_report("\x1b[1;0R"), std::nullopt);
    EXPECT_EQ(platform::column_of_report("\x1b[1;2c"), std::nullopt);
    // 12345 is taken as the column, then the 6 stands where 'R' must be.
    EXPECT_EQ(platform::column_of_report("\x1b[1;123456R"), std::nullopt) << "no number that long";
    EXPECT_EQ(platform::column_of_report(""), std::nullopt);
}

TEST(AmbiguousWidth, NoTerminalNoQuestion) {
    // isatty fails for -1, so the call returns before it writes or waits.
    EXPECT_EQ(platform::ambiguous_is_wide(-1, -1, std::chrono::milliseconds(10)), std::nullopt);
}

}  // namespace
