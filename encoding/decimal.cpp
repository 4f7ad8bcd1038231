// Decimal digits appended to a text, and the units of a fixed-decimal text.
#include "encoding/decimal.h"

#include <cmath>
#include <cstdio>

namespace encoding {

void append_decimal(std::string& out, std::uint64_t value) {
    char digits[MAX_DECIMAL_DIGITS];
    out.append(digits, write_decimal(value, digits));
}

std::optional<std::uint64_t> fixed_units(double value, int precision) {
    if (!std::isfinite(value) || std::fabs(value) >= 18446744073709551616.0) return std::nullopt;
    precision = precision < 0 ? 0 : precision > 17 ? 17 : precision;
    // The text the screens and files show, read back digit by digit: below
    // 2^64 it has at most 20 digits before the point and `precision` after.
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%.*f", precision, std::fabs(value));
    std::uint64_t units = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] == '.') continue;
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        if (units > (UINT64_MAX - digit) / 10) return std::nullopt;
        units = units * 10 + digit;
    }
    return units;
}

}  // namespace encoding
