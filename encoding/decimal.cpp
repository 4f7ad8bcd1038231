// Decimal digits appended to a text, and doubles written with a fixed count of
// decimals. A finite double is m * 2^e exactly (m below 2^53); times 10^p it is
// m * 5^p * 2^(e+p), an integer when e+p >= 0 and otherwise a quotient by a
// power of two whose dropped bits decide the rounding. The products are held in
// a fixed-size wide integer of 32-bit limbs: the largest, the largest double
// with the most decimals, takes about 1160 bits.
#include "encoding/decimal.h"

#include <bit>

namespace encoding {

void append_decimal(std::string& out, std::uint64_t value) {
    char digits[MAX_DECIMAL_DIGITS];
    out.append(digits, write_decimal(value, digits));
}

namespace {

constexpr int LIMBS = 38;                     // 1216 bits
constexpr std::uint32_t FIVE_TO_THE_13 = 1220703125;
constexpr std::uint32_t BILLION = 1000000000;  // nine decimal digits a limb of output

// An unsigned integer of LIMBS 32-bit limbs, least significant first.
struct Wide {
    std::uint32_t limb[LIMBS] = {};  // those from `size` on are zero
    int size = 0;                    // limbs in use; the top one is not zero (0 for zero)

    explicit Wide(std::uint64_t value) {
        limb[0] = static_cast<std::uint32_t>(value);
        limb[1] = static_cast<std::uint32_t>(value >> 32);
        size = 2;
        trim();
    }
    void trim() {
        while (size > 0 && limb[size - 1] == 0) --size;
    }
    bool fits_64() const { return size <= 2; }
    std::uint64_t low_64() const { return (static_cast<std::uint64_t>(limb[1]) << 32) | limb[0]; }
    bool bit(int index) const {
        const int at = index / 32;
        return at < size && ((limb[at] >> (index % 32)) & 1) != 0;
    }
    // Whether any bit below `index` is set.
    bool any_below(int index) const {
        const int whole = index / 32 < size ? index / 32 : size;
        for (int i = 0; i < whole; ++i)
            if (limb[i] != 0) return true;
        return whole < size && index % 32 != 0 && (limb[whole] & ((std::uint32_t{1} << (index % 32)) - 1)) != 0;
    }

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint64_t t = static_cast<std::uint64_t>(limb[i]) * factor + carry;
            limb[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limb[size++] = static_cast<std::uint32_t>(carry);
    }
    void multiply_by_power_of_5(int power) {
        for (; power >= 13; power -= 13) multiply(FIVE_TO_THE_13);
        std::uint32_t rest = 1;
        for (; power > 0; --power) rest *= 5;
        multiply(rest);
    }
    void shift_left(int bits) {
        if (size == 0) return;
        const int whole = bits / 32;
        const int part = bits % 32;
        for (int i = size - 1; i >= 0; --i) {
            const std::uint64_t t = static_cast<std::uint64_t>(limb[i]) << part;
            limb[i + whole + 1] |= static_cast<std::uint32_t>(t >> 32);
            limb[i + whole] = static_cast<std::uint32_t>(t);
        }
        for (int i = 0; i < whole; ++i) limb[i] = 0;
        size += whole + 1;
        trim();
    }
    void shift_right(int bits) {
        const int whole = bits / 32;
        const int part = bits % 32;
        const int kept = whole < size ? size - whole : 0;
        for (int i = 0; i < kept; ++i) {
            std::uint64_t t = limb[i + whole];
            if (i + 1 < kept) t |= static_cast<std::uint64_t>(limb[i + whole + 1]) << 32;
            limb[i] = static_cast<std::uint32_t>(t >> part);
        }
        for (int i = kept; i < size; ++i) limb[i] = 0;
        size = kept;
        trim();
    }
    // Divides by `divisor` in place and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (int i = size - 1; i >= 0; --i) {
            const std::uint64_t t = (rest << 32) | limb[i];
            limb[i] = static_cast<std::uint32_t>(t / divisor);
            rest = t % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(rest);
    }
    void add_one() {
        for (int i = 0; i < size; ++i)
            if (++limb[i] != 0) return;
        limb[size++] = 1;
    }
};

// The bits of a double, taken apart.
struct Parts {
    bool negative;
    bool finite;
    bool nan;
    std::uint64_t mantissa;  // below 2^53
    int exponent;            // the value is mantissa * 2^exponent
};

Parts parts_of(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    Parts p{bits >> 63 != 0, biased != 0x7FF, biased == 0x7FF && fraction != 0, fraction, 0};
    if (biased == 0) {
        p.exponent = -1074;  // subnormal
    } else {
        p.mantissa |= std::uint64_t{1} << 52;
        p.exponent = biased - 1075;
    }
    return p;
}

int clamped_precision(int precision) {
    return precision < 0 ? 0 : precision > MAX_FIXED_PRECISION ? MAX_FIXED_PRECISION : precision;
}

// mantissa * 2^exponent * 10^precision rounded to the nearest integer, a tie
// to the even one.
Wide scaled_units(const Parts& p, int precision) {
    Wide units(p.mantissa);
    units.multiply_by_power_of_5(precision);
    const int shift = p.exponent + precision;
    if (shift >= 0) {
        units.shift_left(shift);
        return units;
    }
    const int dropped = -shift;
    const bool half = units.bit(dropped - 1);
    const bool beyond_half = units.any_below(dropped - 1);
    units.shift_right(dropped);
    if (half && (beyond_half || units.bit(0))) units.add_one();
    return units;
}

// Writes the decimal digits of `value` (destroyed) and returns how many.
std::size_t write_wide(Wide& value, char* out) {
    std::uint32_t groups[LIMBS + 2];  // nine digits each, least significant first
    int count = 0;
    while (!value.fits_64()) groups[count++] = value.divide(BILLION);
    std::size_t length = write_decimal(value.low_64(), out);
    while (count > 0) {
        std::uint32_t group = groups[--count];
        for (int i = 8; i >= 0; --i) {
            out[length + static_cast<std::size_t>(i)] = static_cast<char>('0' + group % 10);
            group /= 10;
        }
        length += 9;
    }
    return length;
}

std::size_t write_word(const char* word, char* out) {
    std::size_t n = 0;
    for (; word[n] != '\0'; ++n) out[n] = word[n];
    return n;
}

}  // namespace

std::size_t write_fixed(double value, int precision, char* out) {
    const Parts p = parts_of(value);
    std::size_t n = 0;
    if (p.negative) out[n++] = '-';
    if (!p.finite) return n + write_word(p.nan ? "nan" : "inf", out + n);
    const std::size_t decimals = static_cast<std::size_t>(clamped_precision(precision));
    Wide units = scaled_units(p, static_cast<int>(decimals));
    char digits[MAX_FIXED_CHARS];
    const std::size_t count = write_wide(units, digits);
    // At least one digit before the point: zeros in front of a short count.
    const std::size_t leading = count <= decimals ? decimals + 1 - count : 0;
    const std::size_t whole = count + leading - decimals;
    for (std::size_t i = 0; i < count + leading; ++i) {
        if (i == whole) out[n++] = '.';
        out[n++] = i < leading ? '0' : digits[i - leading];
    }
    return n;
}

std::optional<std::uint64_t> fixed_units(double value, int precision) {
    const Parts p = parts_of(value);
    if (!p.finite) return std::nullopt;
    const Wide units = scaled_units(p, clamped_precision(precision));
    if (!units.fits_64()) return std::nullopt;
    return units.low_64();
}

}  // namespace encoding
