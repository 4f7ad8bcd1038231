// The formatting of the screens and files: snprintf's bytes, given the
// arguments as the format checked at compile time takes them.
#include "encoding/format.h"

#include <gtest/gtest.h>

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

TEST(Format, FieldsAsTheScreensAndFilesWriteThem) {
    EXPECT_EQ(formatted("%-34s%7.1lf %.8s", "Home row", 123.45, "26/12/20extra"),
              "Home row                            123.5 26/12/20");
    EXPECT_EQ(formatted("%*d%2d|%5.1lf%%", 5, static_cast<short>(-3), static_cast<short>(7), 99.95), "   -3 7|100.0%");
    EXPECT_EQ(formatted("\\x%02X", static_cast<unsigned char>(0xE9)), "\\xE9");
    EXPECT_EQ(formatted("%ld.%u.tmp", 4242L, 17U), "4242.17.tmp");
    EXPECT_EQ(formatted("100%%"), "100%");
}

TEST(Format, ANullTextIsAnEmptyOne) {
    const char* none = nullptr;
    EXPECT_EQ(formatted("[%s][%3s]", none, none), "[][   ]");
}

TEST(Format, ShiftJisTextAroundTheFields) {
    // "正解%5.1lf%%  打鍵%d回中%d回" in Shift-JIS: no trail byte is a '%'.
    EXPECT_EQ(formatted("\x90\xB3\x89\xF0%5.1lf%%  \x91\xC5\x8C\xAE%d\x89\xF1\x92\x86%d\x89\xF1", 87.5, 40, 35),
              "\x90\xB3\x89\xF0 87.5%  \x91\xC5\x8C\xAE" "40\x89\xF1\x92\x86" "35\x89\xF1");
}

TEST(Format, AppendsToWhatIsThereHoweverLong) {
    std::string line = "20/12/26 ";
    encoding::append_format(line, "%-6s|%5.1lf", "ab", 12.25);
    EXPECT_EQ(line, "20/12/26 ab    | 12.2");
    std::string longer = "x";
    encoding::append_format(longer, "%300d|", 1);
    EXPECT_EQ(longer, "x" + std::string(299, ' ') + "1|");
}

// The compile-time check: what it lets through and what stops the build.
template <class... Args>
consteval bool accepted(const char* format) {
    using encoding::format_detail::gives;
    using encoding::format_detail::Takes;
    const Takes given[] = {gives<Args>()..., Takes::NOTHING};
    encoding::format_detail::check_format(format, given, sizeof...(Args));
    return true;
}
static_assert(accepted<int, const char*, double, char, unsigned long>("%-3d %.8s %5.1lf %c %lu %%"));
static_assert(accepted<int, short>("%*d"));
static_assert(accepted<long>("%ld"));
// An int passed where snprintf reads a long is a wrong kind, not a value.
static_assert(!encoding::format_detail::serves(encoding::format_detail::gives<int>(),
                                               encoding::format_detail::Takes::LONG));
template <class... Args>
constexpr bool rejected(const char* format) {
    using encoding::format_detail::read_conversion;
    for (const char* p = format; *p != '\0'; ++p)
        if (*p == '%') {
            if (read_conversion(p).type == 0) return true;
            p += read_conversion(p).length - 1;
        }
    return false;
}
static_assert(rejected("%e") && rejected("%g") && rejected("%5.2d") && rejected("%ls") && rejected("%05s") &&
              rejected("%.*f") && rejected("%lld") && rejected("%.41f") && rejected("%5%") && rejected("trailing %"));
static_assert(!rejected("%-04d %08.3f %x %X %.0s %c"));

}  // namespace
