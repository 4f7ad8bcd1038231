// The formatter against the C library's snprintf: the same bytes for every
// conversion, flag, width and precision the program writes, and for doubles
// rounded from their exact binary value.
#include "encoding/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

// Gives the formatter and snprintf the same format and arguments and expects the same bytes.
// EXPECT_AS_C_LIBRARY runs both helpers; the FormatFor parameter of the first also checks the
// literal against the arguments while compiling. Tests that need a format held in a variable, or
// one the check would refuse, call append_formatted directly. The static_asserts at the end
// exercise the check itself, so a failure there stops the build instead of a test.
template <class... Args>
std::string formatted(encoding::FormatFor<Args...> format, const Args&... args) {
    // Starts from a text that is not empty: if the formatter replaced it instead of appending,
    // cutting off the first character would spoil the comparison.
    std::string out = "<";
    encoding::append_format(out, format, args...);
    return out.substr(1);
}

template <class... Args>
std::string c_library(const char* format, const Args&... args) {
    // snprintf returns the full length even when it cuts the text, so the formats tested here have
    // to stay below 1024 bytes.
    char buf[1024];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::snprintf(buf, sizeof buf, format, args...);
#pragma GCC diagnostic pop
    return n < 0 ? "(error)" : std::string(buf, static_cast<std::size_t>(n));
}

// Both writers on one format and its arguments.
#define EXPECT_AS_C_LIBRARY(format, ...) EXPECT_EQ(formatted(format, __VA_ARGS__), c_library(format, __VA_ARGS__))

TEST(Format, IntegersWithWidthsAndFlags) {
    // The values lie on both sides of the widths 2, 3 and 4. INT_MIN is there because its
    // magnitude, 2147483648, does not fit an int.
    for (const int v : {0, 1, -1, 7, 42, -42, 999, 1000, -1000, 12345, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(v);
        EXPECT_AS_C_LIBRARY("%d", v);
        EXPECT_AS_C_LIBRARY("%i|", v);
        EXPECT_AS_C_LIBRARY("%2d", v);
        EXPECT_AS_C_LIBRARY("%3d", v);
        EXPECT_AS_C_LIBRARY("%4d", v);
        EXPECT_AS_C_LIBRARY("%-4d|", v);
        EXPECT_AS_C_LIBRARY("%04d", v);
        // '-' wins over '0': 42 becomes "42  |", since zeros after the digits would change the
        // number.
        EXPECT_AS_C_LIBRARY("%-04d|", v);
        // A negative int is cut to 32 bits before it is written unsigned, so -1 gives 4294967295
        // and not 2^64 - 1.
        EXPECT_AS_C_LIBRARY("%u", v);
        EXPECT_AS_C_LIBRARY("%x %X %08X", v, v, v);
        EXPECT_AS_C_LIBRARY("%*d|", 5, v);
        // A negative '*' width means '-' with its magnitude: 7 becomes "7    |".
        EXPECT_AS_C_LIBRARY("%*d|", -5, v);
        // The cast comes before the product, which would overflow an int for the larger values.
        EXPECT_AS_C_LIBRARY("%ld", static_cast<long>(v) * 100000);
    }
    EXPECT_AS_C_LIBRARY("%ld %lu %lx", LONG_MIN, ULONG_MAX, ULONG_MAX);
    EXPECT_AS_C_LIBRARY("%u %lu", UINT_MAX, 0UL);
    const unsigned char byte = 0xE9;
    EXPECT_AS_C_LIBRARY("\\x%02X", byte);
    const short hours = -3;
    // Types narrower than int count as INT, matching their promotion in a variadic call. The
    // result is "   -3 7".
    EXPECT_AS_C_LIBRARY("%5d%2d", hours, static_cast<short>(7));
    EXPECT_AS_C_LIBRARY("%ld.%u.tmp", 4242L, 17U);
}

// A null %s on purpose (the C library's "(null)"): GCC's check of snprintf's
// arguments after inlining would take it for a mistake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif
TEST(Format, TextsBytesAndPercent) {
    const char date[9] = "26/12/20";
    EXPECT_AS_C_LIBRARY("%s %.8s %-34s|", "26/12/20", "12:34:56789", "Home row");
    // A width never cuts: the 42 letters overrun 34 and come out whole. The date is passed as an
    // array, which the formatter decays to a pointer.
    EXPECT_AS_C_LIBRARY("%-34s%7.1lf %.8s", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop", 123.45, date);
    EXPECT_AS_C_LIBRARY("%5s|%-5s|%.0s|%.2s|%s", "ab", "ab", "ab", "abc", "");
    // 0x82 is negative where char is signed; going through unsigned char keeps the byte the same.
    EXPECT_AS_C_LIBRARY("[%c%c%3c%-3c]", 'a', static_cast<char>(0x82), 'b', 'c');
    EXPECT_AS_C_LIBRARY("%5.1lf%%  %d%%", 99.95, 100);
    // Called without the macro, which needs at least one argument after the format.
    EXPECT_EQ(formatted("100%%"), "100%");
    EXPECT_EQ(formatted("plain"), "plain");
    const char* none = nullptr;
    EXPECT_AS_C_LIBRARY("[%s][%.6s][%10s]", none, none, none);
    // "(null)" has six characters, so a precision of 5 leaves nothing at all rather than "(null".
    EXPECT_AS_C_LIBRARY("[%.5s]", none);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(Format, ShiftJisTextAroundTheFields) {
    // "正解%5.1lf%%  打鍵%d回中%d回" in Shift-JIS: no trail byte is a '%'.
    const char* format = "\x90\xB3\x89\xF0%5.1lf%%  \x91\xC5\x8C\xAE%d\x89\xF1\x92\x86%d\x89\xF1";
    std::string out;
    // The view points into the temporary that format_args returns, which lasts until the end of
    // this statement; a view kept longer would dangle.
    encoding::format_detail::append_formatted(out, format, encoding::format_args(87.5, 40, 35).view());
    EXPECT_EQ(out, c_library(format, 87.5, 40, 35));
}

// The name becomes part of the test's name, so it has to stay unique once its punctuation is
// replaced.
struct FixedCase {
    const char* name;
    double value;
};

// Halfway cases, values either side of a tie, the extremes and the signs.
const FixedCase FIXED_CASES[] = {
    {"zero", 0.0},
    {"negative zero", -0.0},
    {"tie 0.05", 0.05},
    {"tie 0.25", 0.25},
    {"tie 0.125", 0.125},
    {"tie 2.5", 2.5},
    {"tie 3.5", 3.5},
    {"tie 0.5", 0.5},
    {"tie 1.5", 1.5},
    {"1234.45", 1234.45},
    {"0.15", 0.15},
    {"0.35", 0.35},
    {"99.95", 99.95},
    {"below 2.5", std::nextafter(2.5, 0.0)},
    {"above 2.5", std::nextafter(2.5, 3.0)},
    {"below 0.25", std::nextafter(0.25, 0.0)},
    {"above 0.25", std::nextafter(0.25, 1.0)},
    {"negative tie", -2.5},
    {"negative", -1234.45},
    {"small negative", -0.04},
    {"tiny", 1e-300},
    {"smallest subnormal", std::numeric_limits<double>::denorm_min()},
    {"smallest normal", std::numeric_limits<double>::min()},
    {"large", 1e300},
    {"largest", std::numeric_limits<double>::max()},
    {"2^64", 18446744073709551616.0},
    {"2^53 + 2", 9007199254740994.0},
    {"one third", 1.0 / 3.0},
    {"speed", 123.4},
    {"infinity", std::numeric_limits<double>::infinity()},
    {"negative infinity", -std::numeric_limits<double>::infinity()},
    {"nan", std::numeric_limits<double>::quiet_NaN()},
    {"negative nan", -std::numeric_limits<double>::quiet_NaN()},
};

class FixedFormat : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedFormat, AsTheCLibraryWritesIt) {
    const double v = GetParam().value;
    EXPECT_AS_C_LIBRARY("%f", v);
    EXPECT_AS_C_LIBRARY("%.0f", v);
    EXPECT_AS_C_LIBRARY("%.1f", v);
    EXPECT_AS_C_LIBRARY("%.2f", v);
    EXPECT_AS_C_LIBRARY("%.3lf", v);
    EXPECT_AS_C_LIBRARY("%.17f", v);
    EXPECT_AS_C_LIBRARY("%.40f", v);
    EXPECT_AS_C_LIBRARY("%5.1lf", v);
    EXPECT_AS_C_LIBRARY("%7.1lf|", v);
    EXPECT_AS_C_LIBRARY("%-8.2f|", v);
    // Zeros go between sign and digits, -2.5 giving "-0002.50", but infinities and NaNs are padded
    // with blanks.
    EXPECT_AS_C_LIBRARY("%08.2f|", v);
    EXPECT_AS_C_LIBRARY("%-08.1f|", v);
    EXPECT_AS_C_LIBRARY("%*.1f|", 9, v);
}

INSTANTIATE_TEST_SUITE_P(Values, FixedFormat, testing::ValuesIn(FIXED_CASES), [](const testing::TestParamInfo<FixedCase>& row) {
    std::string name;
    // Test names may hold only letters, digits and underscores. The cast is needed because isalnum
    // is undefined for a negative char.
    for (const char* p = row.param.name; *p != '\0'; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(Format, RandomDoublesAsTheCLibraryWritesThem) {
    // The fixed seed repeats the same values in each run, so a failure can be reproduced.
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> speeds(0.0, 2000.0);
    for (int i = 0; i < 4000; ++i) {
        // Half of them any bit pattern (every exponent), half of them in the
        // range of the speeds and rates, cut to few binary digits now and
        // then so that exact ties come up.
        double v = std::bit_cast<double>(random());
        if (i % 2 == 1) {
            v = speeds(random);
            // Cuts to a multiple of 1/64: 100.26 becomes 6416 / 64 = 100.25, an exact tie at one
            // decimal.
            if (i % 4 == 1) v = static_cast<double>(static_cast<long>(v * 64)) / 64;
        }
        const int precision = static_cast<int>(random() % 4);
        SCOPED_TRACE(testing::Message() << "bits " << std::bit_cast<std::uint64_t>(v) << " precision " << precision);
        // The formatter refuses "%.*f" and its format has to be a constant, so each precision
        // needs its own literal.
        switch (precision) {
        case 0: EXPECT_AS_C_LIBRARY("%12.0f", v); break;
        case 1: EXPECT_AS_C_LIBRARY("%12.1f", v); break;
        case 2: EXPECT_AS_C_LIBRARY("%12.2f", v); break;
        default: EXPECT_AS_C_LIBRARY("%12.3f", v); break;
        }
        if (HasFailure()) break;
    }
}

TEST(Format, ABufferTakesWhatFitsAndTellsTheWholeLength) {
    char buf[8] = "#######";
    // The whole text, "abc=12345", has 9 bytes, of which 4 are stored; the '#' after them shows
    // that neither digits nor a terminator follow.
    EXPECT_EQ(encoding::format_to(buf, 4, "%s=%d", "abc", 12345), 9u);
    EXPECT_EQ(std::string(buf, 7), "abc=###");
    EXPECT_EQ(encoding::format_to(buf, 0, "%d", 7), 1u);
}

TEST(Format, AppendsToWhatIsThere) {
    std::string line = "20/12/26 ";
    encoding::append_format(line, "%-6s|%5.1lf", "ab", 12.25);
    // 12.25 is a tie and goes to the even digit, 12.2, with one blank to fill the width of 5.
    EXPECT_EQ(line, "20/12/26 ab    | 12.2");
    std::string longer;
    encoding::append_format(longer, "%300d|", 1);
    EXPECT_EQ(longer, std::string(299, ' ') + "1|");
}

TEST(Format, AFormatNotCheckedStopsAtWhatItDoesNotKnow) {
    // Only a format bypassing the compile-time check can get here.
    std::string out;
    encoding::format_detail::append_formatted(out, "a%db%ec%d", encoding::format_args(1, 2.0, 3).view());
    // The text before the unknown "%e" is already written when the formatter stops; the later "%d"
    // is not reached although its argument is there.
    EXPECT_EQ(out, "a1b");
    out.clear();
    encoding::format_detail::append_formatted(out, "a%sb", encoding::format_args(1).view());
    // The kind is compared before the argument is read, so the integer is not used as a pointer.
    EXPECT_EQ(out, "a");
    out.clear();
    encoding::format_detail::append_formatted(out, "a%d%d", encoding::format_args(1).view());
    EXPECT_EQ(out, "a1");
}

// The compile-time check: what it lets through and what stops the build.
template <class... Args>
consteval bool accepted(const char* format) {
    using encoding::format_detail::gives;
    using encoding::format_detail::Takes;
    // The extra NOTHING keeps the array from having zero elements when there are no arguments; the
    // count passed below leaves it out.
    const Takes given[] = {gives<Args>()..., Takes::NOTHING};
    // A refused format calls a function that is not constexpr, which stops the build, so this can
    // only return true. Refusals are therefore tested through read_conversion in rejected.
    encoding::format_detail::check_format(format, given, sizeof...(Args));
    return true;
}
static_assert(accepted<int, const char*, double, char, unsigned long>("%-3d %.8s %5.1lf %c %lu %%"));
static_assert(accepted<int, short>("%*d"));
static_assert(accepted<int>("%ld"));  // an int serves a long
template <class... Args>
constexpr bool rejected(const char* format) {
    using encoding::format_detail::read_conversion;
    for (const char* p = format; *p != '\0'; ++p)
        if (*p == '%') {
            if (read_conversion(p).type == 0) return true;
            // The loop adds the last step itself. Skipping the whole conversion keeps the second
            // '%' of "%%" from being read as a new one.
            p += read_conversion(p).length - 1;
        }
    return false;
}
// "%.41f" is one decimal past the limit, "%lld" fails on its second 'l', and "trailing %" finds
// the terminating zero where the type letter belongs.
static_assert(rejected("%e") && rejected("%g") && rejected("%5.2d") && rejected("%ls") && rejected("%05s") &&
              rejected("%.*f") && rejected("%lld") && rejected("%.41f") && rejected("%5%") && rejected("trailing %"));
static_assert(!rejected("%-04d %08.3f %x %X %.0s %c"));

}  // namespace
