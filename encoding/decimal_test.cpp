// The decimal writer: digits without sign, padding or terminator.
#include "encoding/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

std::string written(std::uint64_t value) {
    char out[encoding::MAX_DECIMAL_DIGITS + 1];
    out[encoding::MAX_DECIMAL_DIGITS] = '#';
    const std::size_t count = encoding::write_decimal(value, out);
    EXPECT_EQ(out[encoding::MAX_DECIMAL_DIGITS], '#') << "written past the digits";
    return std::string(out, count);
}

TEST(Decimal, WritesEachNumberInFull) {
    EXPECT_EQ(written(0), "0");
    EXPECT_EQ(written(7), "7");
    EXPECT_EQ(written(10), "10");
    EXPECT_EQ(written(25), "25");
    EXPECT_EQ(written(10000000), "10000000");
    EXPECT_EQ(written(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(Decimal, AppendsToWhatIsThere) {
    std::string out = "ESC[";
    encoding::append_decimal(out, 12);
    out += ';';
    encoding::append_decimal(out, 0);
    EXPECT_EQ(out, "ESC[12;0");
}

static_assert([] {
    char out[encoding::MAX_DECIMAL_DIGITS];
    return encoding::write_decimal(2026, out) == 4 && out[0] == '2' && out[3] == '6';
}());

}  // namespace
