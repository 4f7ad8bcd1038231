// printf-style formatting for the screens, the files and the messages: the C
// library's snprintf (numbers in the C locale, which the program never leaves
// for numbers). The screens' formats are Shift-JIS literals the compiler's own
// printf check cannot read, so the format literal is checked against the
// conversions below and the arguments at compile time here: a conversion not
// in the list, an argument of the wrong kind or a count that differs stops
// the build instead of printing a guess.
//   %d %i %ld %li   a signed integer        %u %lu %x %X %lx %lX   an unsigned one
//   %c              one byte                %s %.Ns                a text, at most N bytes
//   %f %lf %.Nf     a double, N decimals (6 unless given, at most MAX_FIXED_PRECISION)
//   %%              a percent sign
// Flags '-' and '0'; a width as digits or '*' (an int argument before the
// value). A null text is written as an empty one.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

namespace encoding {

namespace format_detail {

// What a conversion takes from the arguments, and what an argument can give.
enum class Takes : unsigned char { NOTHING, INT, LONG, REAL, TEXT, UNKNOWN };

// One conversion of a format ("%-34s", "%5.1lf", "%*d", "%%"), as read.
struct Conversion {
    char type = 0;           // d i u x X c s f %, or 0: one the formatter does not know
    bool left = false;       // '-': the text first, then the blanks
    bool zeros = false;      // '0': zeros between the sign and the digits
    bool star = false;       // '*': the width is the argument before the value
    bool wide = false;       // 'l': the value is a long
    int width = 0;           // written width (0 with '*')
    int precision = -1;      // -1: none written
    std::size_t length = 0;  // bytes from the '%' to the type letter, both included
};

// A written width or precision beyond this is not taken.
inline constexpr int MAX_WRITTEN_WIDTH = 4096;
// The most decimals a '%f' conversion is given.
inline constexpr int MAX_FIXED_PRECISION = 40;

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads the conversion that starts at `at` (a '%').
constexpr Conversion read_conversion(const char* at) {
    Conversion c;
    std::size_t i = 1;
    for (;; ++i) {
        if (at[i] == '-') c.left = true;
        else if (at[i] == '0') c.zeros = true;
        else break;
    }
    if (at[i] == '*') {
        c.star = true;
        ++i;
    }
    for (; is_digit(at[i]) && !c.star; ++i) {
        c.width = c.width * 10 + (at[i] - '0');
        if (c.width > MAX_WRITTEN_WIDTH) return Conversion{};
    }
    if (at[i] == '.') {
        c.precision = 0;
        for (++i; is_digit(at[i]); ++i) {
            c.precision = c.precision * 10 + (at[i] - '0');
            if (c.precision > MAX_WRITTEN_WIDTH) return Conversion{};
        }
    }
    if (at[i] == 'l') {
        c.wide = true;
        ++i;
    }
    const char type = at[i];
    c.length = i + 1;
    bool known = false;
    switch (type) {
    case '%': known = i == 1; break;
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X': known = c.precision < 0; break;
    case 'c': known = c.precision < 0 && !c.zeros && !c.wide; break;
    case 's': known = !c.zeros && !c.wide; break;
    case 'f': known = c.precision <= MAX_FIXED_PRECISION; break;
    default: break;
    }
    if (!known) return Conversion{};
    c.type = type;
    return c;
}

// What the value of conversion `c` takes.
constexpr Takes value_takes(const Conversion& c) {
    switch (c.type) {
    case '%': return Takes::NOTHING;
    case 'f': return Takes::REAL;
    case 's': return Takes::TEXT;
    case 'c': return Takes::INT;
    default: return c.wide ? Takes::LONG : Takes::INT;
    }
}

// What an argument of type T gives.
template <class T>
constexpr Takes gives() {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, bool>) return Takes::UNKNOWN;
    else if constexpr (std::is_integral_v<U>) return sizeof(U) <= sizeof(int) ? Takes::INT : sizeof(U) == sizeof(long) ? Takes::LONG : Takes::UNKNOWN;
    else if constexpr (std::is_same_v<U, double> || std::is_same_v<U, float>) return Takes::REAL;
    else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) return Takes::TEXT;
    else return Takes::UNKNOWN;
}

// Reached only while a format is checked at compile time, where calling one
// stops the build with its name as the reason. Never defined.
void format_conversion_unknown_to_the_formatter();
void format_argument_of_the_wrong_kind_for_its_conversion();
void format_has_more_conversions_than_arguments();
void format_has_more_arguments_than_conversions();

// An argument giving `given` serves a conversion taking `taken`: the kinds
// agree exactly, since snprintf reads a long where an int was passed wrongly.
constexpr bool serves(Takes given, Takes taken) { return given == taken; }

consteval void check_format(const char* format, const Takes* given, std::size_t count) {
    std::size_t next = 0;
    const auto take = [&](Takes taken) {
        if (next == count) format_has_more_conversions_than_arguments();
        if (!serves(given[next++], taken)) format_argument_of_the_wrong_kind_for_its_conversion();
    };
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        const Conversion c = read_conversion(p);
        if (c.type == 0) format_conversion_unknown_to_the_formatter();
        if (c.star) take(Takes::INT);
        if (value_takes(c) != Takes::NOTHING) take(value_takes(c));
        p += c.length - 1;
    }
    if (next != count) format_has_more_arguments_than_conversions();
}

inline const char* text_or_empty(const char* text) { return text != nullptr ? text : ""; }

// A value as snprintf reads it: integers promoted as a call of a variadic
// function promotes them, a null text as an empty one.
template <class T>
auto argument(const T& value) {
    if constexpr (gives<T>() == Takes::TEXT) return text_or_empty(value);
    else if constexpr (gives<T>() == Takes::REAL) return static_cast<double>(value);
    else return +value;
}

// vsnprintf's text appended to `out` (format.cpp): the checked formats reach
// the C library here, through one call the compiler does not second-guess.
void append_printf(std::string& out, const char* format, ...);

}  // namespace format_detail

// A format literal checked against the arguments Args (see the file's head).
template <class... Args>
struct FormatString {
    const char* text;
    consteval FormatString(const char* format) : text(format) {
        constexpr format_detail::Takes given[] = {format_detail::gives<Args>()..., format_detail::Takes::NOTHING};
        format_detail::check_format(format, given, sizeof...(Args));
    }
};

// The format parameter of a call: its arguments come from the call's values.
template <class... Args>
using FormatFor = FormatString<std::type_identity_t<Args>...>;

// Appends the formatted text to `out`, however long it turns out.
template <class... Args>
void append_format(std::string& out, FormatFor<Args...> format, const Args&... args) {
    format_detail::append_printf(out, format.text, format_detail::argument(args)...);
}

}  // namespace encoding
