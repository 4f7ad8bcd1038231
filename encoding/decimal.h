// Numbers as decimal digits, the one writer the screens, the terminal and the
// files use: no locale, no allocation for the digits themselves, usable where
// a formatting library is too much (a control sequence, a line of a file).
// Whole numbers, and doubles with a fixed count of decimals, rounded from the
// exact binary value with integer arithmetic alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace encoding {

// The most digits a 64-bit number takes.
inline constexpr std::size_t MAX_DECIMAL_DIGITS = 20;

// Writes the decimal digits of `value` at `out`, most significant first, and
// returns how many (1 to MAX_DECIMAL_DIGITS): no sign, no leading zeros, no
// terminating zero. `out` has room for as many as `value` takes.
constexpr std::size_t write_decimal(std::uint64_t value, char* out) {
    char reversed[MAX_DECIMAL_DIGITS];
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}

// Appends the decimal digits of `value` to `out`.
void append_decimal(std::string& out, std::uint64_t value);

// The most decimals write_fixed writes, and the most characters it writes:
// a sign, the 309 digits of the largest double, the point and the decimals.
inline constexpr int MAX_FIXED_PRECISION = 40;
inline constexpr std::size_t MAX_FIXED_CHARS = 1 + 309 + 1 + MAX_FIXED_PRECISION;

// Writes `value` with `precision` decimals (0 to MAX_FIXED_PRECISION, beyond
// that the nearest bound) at `out` and returns how many characters: the exact
// binary value rounded to the nearest, a tie to the even last digit, as the C
// library's "%.*f" writes it in its default rounding. "-" when the sign bit is
// set (also "-0.0"), "inf" and "nan" for those; no point when `precision` is
// 0, no terminating zero. `out` has room for MAX_FIXED_CHARS.
std::size_t write_fixed(double value, int precision, char* out);

// The magnitude of `value` times 10 to the `precision` (0 to
// MAX_FIXED_PRECISION), rounded as write_fixed rounds it: the digits it writes
// without the point. None for an infinity, a NaN, or 2^64 and beyond.
std::optional<std::uint64_t> fixed_units(double value, int precision);

}  // namespace encoding
