// Building the report's bytes.
#include "report/output.h"

#include <cstdarg>
#include <cstdio>

#include "platform/text_conversion.h"

namespace report {

// Builds the report as one string of bytes and keeps the column reached beside it, each call
// returning the object for chaining. The column counts screen cells, not bytes written: Shift-JIS
// text counts by its size before conversion, as a two-byte character fills two cells, a block
// character counts as one, and colour sequences as none. pad_to relies on this count, and newline
// sets it back to 0.
Output& Output::sj(std::string_view sjis) {
    if (convert_) {
        text_ += platform::sjis_to_locale(sjis);
    } else {
        text_.append(sjis);
    }
    column_ += static_cast<int>(sjis.size());
    return *this;
}

Output& Output::ascii(std::string_view s) {
    // Control bytes become '?' too, so a line feed passed in here cannot break the column count.
    for (const char c : s) text_.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    column_ += static_cast<int>(s.size());
    return *this;
}

Output& Output::format(const char* fmt, ...) {
    char buf[256];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    // vsnprintf returns the full length wanted, so a text of 300 is cut to the 255 that fit beside
    // the terminator.
    if (n > 0) ascii(std::string_view(buf, static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1));
    return *this;
}

Output& Output::pad_to(int col) {
    // Text already at or past the column gets no blank.
    while (column_ < col) {
        text_.push_back(' ');
        ++column_;
    }
    return *this;
}

Output& Output::spark(int level) {
    static const char* const BLOCKS[8] = {"\u2581", "\u2582", "\u2583", "\u2584", "\u2585", "\u2586", "\u2587", "\u2588"};
    static constexpr char ASCII_LEVELS[] = "._-~=+*#";  // a Shift-JIS terminal has no eighth blocks
    if (level < 0) level = 0;
    if (level > 7) level = 7;
    if (blocks_) {
        text_ += BLOCKS[level];
    } else {
        text_.push_back(ASCII_LEVELS[level]);
    }
    ++column_;
    return *this;
}

Output& Output::bar(int cells) {
    for (int i = 0; i < cells; ++i) {
        if (blocks_) {
            text_ += "\u2588";
        } else {
            text_.push_back('#');
        }
    }
    column_ += cells > 0 ? cells : 0;
    return *this;
}

Output& Output::colour(int ansi) {
    if (!colour_) return *this;
    if (ansi == DIM) {
        text_ += "\x1b[2m";
    } else {
        text_ += "\x1b[3";
        // Makes a single digit, so `ansi` has to be 0 to 9: 1 gives the sequence ending in "31m".
        text_.push_back(static_cast<char>('0' + ansi));
        text_.push_back('m');
    }
    return *this;
}

Output& Output::plain() {
    if (colour_) text_ += "\x1b[0m";
    return *this;
}

Output& Output::newline() {
    text_.push_back('\n');
    column_ = 0;
    return *this;
}

}  // namespace report
