// The decimal writer: digits without sign, padding or terminator; and the
// units of a fixed-decimal text.
#include "encoding/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

// Checks whole-number digits and fixed-decimal units against literal texts and against what the C
// library prints and reads back. The helper here puts a '#' right after the 20 bytes a 64-bit
// number can take, so a write one byte too far shows up. It cuts the text at the returned count,
// because no terminating zero is written.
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

std::string c_fixed(double value, int precision) {
    char out[400];
    std::snprintf(out, sizeof out, "%.*f", precision, value);
    return out;
}

TEST(Decimal, CountsTheUnitsOfTheWrittenDecimals) {
    EXPECT_EQ(encoding::fixed_units(0.05, 1), 1u);
    // 0.25 is exact in binary, a true tie that goes to the even digit: "0.2", so 2 units. 0.05
    // above is stored slightly high and gives "0.1".
    EXPECT_EQ(encoding::fixed_units(0.25, 1), 2u);
    EXPECT_EQ(encoding::fixed_units(-12.35, 1), 123u);  // the magnitude
    EXPECT_EQ(encoding::fixed_units(999.94, 1), 9999u);
    EXPECT_EQ(encoding::fixed_units(999.95, 1), 10000u);  // 999.950000000000045...
    EXPECT_EQ(encoding::fixed_units(18446744073709549568.0, 0), 18446744073709549568u);  // below 2^64
    EXPECT_EQ(encoding::fixed_units(18446744073709551616.0, 0), std::nullopt);           // 2^64
    EXPECT_EQ(encoding::fixed_units(std::numeric_limits<double>::infinity(), 1), std::nullopt);
    EXPECT_EQ(encoding::fixed_units(std::numeric_limits<double>::quiet_NaN(), 1), std::nullopt);
}

// Tenths divided by ten give the double the C library reads back from the
// one-decimal text: the quotient of two exact integers is correctly rounded.
TEST(Decimal, TenthsOverTenAreTheWrittenTextReadBack) {
    // The fixed seed repeats the same values in each run, so a failure can be reproduced.
    std::mt19937_64 random(27);
    std::uniform_real_distribution<double> speeds(0.0, 100000.0);
    for (int i = 0; i < 20000; ++i) {
        // Odd i gives odd twentieths, which lie midway between two tenths, where rounding is most
        // delicate: i = 5 gives 0.25.
        const double v = i % 2 == 0 ? speeds(random) : static_cast<double>(i) / 20.0;
        const std::optional<std::uint64_t> tenths = encoding::fixed_units(v, 1);
        ASSERT_TRUE(tenths.has_value());
        const std::string text = c_fixed(v, 1);
        ASSERT_EQ(static_cast<double>(*tenths) / 10.0, std::strtod(text.c_str(), nullptr)) << text;
    }
}

// Evaluated by the compiler, so the build stops if write_decimal can no longer run in a constant
// expression.
static_assert([] {
    char out[encoding::MAX_DECIMAL_DIGITS];
    return encoding::write_decimal(2026, out) == 4 && out[0] == '2' && out[3] == '6';
}());

}  // namespace
