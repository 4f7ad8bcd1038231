// The report's text under construction: program texts in Shift-JIS turned into
// the locale's codeset, ASCII as it is, colours only when asked for, and the
// width of each line counted so that columns line up.
#pragma once

#include <string>
#include <string_view>

namespace report {

// ANSI colour numbers the report uses.
inline constexpr int GREEN = 2, YELLOW = 3, RED = 1, CYAN = 6, DIM = 8;

class Output {
public:
    // `blocks`: bars and sparklines of block elements (UTF-8 only), which a
    // terminal may draw one or two columns wide; else of ASCII.
    Output(bool colour, bool utf8, bool blocks = true) : colour_(colour), utf8_(utf8), blocks_(utf8 && blocks) {}
    // Text kept in the program's Shift-JIS, for callers that convert it themselves.
    static Output shift_jis() {
        Output out(false, false, false);
        out.convert_ = false;
        return out;
    }

    // Shift-JIS program text (every byte is one column: a double-byte character takes two).
    Output& sj(std::string_view sjis);
    // Printable ASCII; any other byte is shown as '?'.
    Output& ascii(std::string_view text);
    // printf-style ASCII.
    [[gnu::format(printf, 2, 3)]] Output& format(const char* format, ...);
    // Blanks up to `column` (0-based) of the current line.
    Output& pad_to(int column);
    // One of the eight block heights 0..7 of a sparkline, or a full bar cell.
    Output& spark(int level);
    Output& bar(int cells);
    Output& colour(int ansi);   // DIM: the terminal's faint attribute
    Output& plain();            // back to the default colour
    Output& newline();

    bool utf8() const { return utf8_; }
    int column() const { return column_; }
    const std::string& text() const { return text_; }

private:
    bool colour_;
    bool utf8_;
    bool blocks_;
    bool convert_ = true;  // Shift-JIS into the locale's codeset
    int column_ = 0;
    std::string text_;
};

}  // namespace report
