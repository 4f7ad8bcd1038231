// The request for a larger terminal in both languages.
#include "emulator/size_notice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/text_conversion.h"

namespace {

// Compares whole texts, the Shift-JIS ones after conversion to UTF-8, so one wrong byte or size
// fails; the request takes only the rows because its 80 columns are fixed.
TEST(SizeNotice, TextsNameBothSizes) {
    EXPECT_EQ(platform::sjis_to_utf8(emulator::size_request_sjis(25)), "端末を 80 x 25 以上に広げてください");
    EXPECT_EQ(platform::sjis_to_utf8(emulator::size_now_sjis(79, 24)), "（いまは 79 x 24）");
    EXPECT_EQ(emulator::size_request_english(24), "Please make the terminal at least 80 x 24");
    EXPECT_EQ(emulator::size_now_english(60, 20), "(it is now 60 x 20)");
}

}  // namespace
