// Numbers as decimal digits for the places that build bytes one at a time (a
// control sequence, a line of the history): whole numbers written without a
// locale, and the units of a double as its fixed-decimal text shows them.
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

// The magnitude of `value` times 10 to the `precision` (0 to 17), rounded as
// snprintf's "%.*f" rounds it: the digits it writes without the point. None
// for an infinity, a NaN, or 2^64 and beyond.
std::optional<std::uint64_t> fixed_units(double value, int precision);

}  // namespace encoding
