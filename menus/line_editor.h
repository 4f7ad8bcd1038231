// A line the typist types on a menu screen (a file's path, the keys of a
// drill): printable ASCII added at its end, Backspace taking the last
// character off, Return taking the line, ESC leaving it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace menus {

class LineEditor {
public:
    enum class Step {
        EDITING,  // the line goes on
        TAKEN,    // Return on a line that is not empty
        LEFT,     // ESC: the line is given up
    };

    explicit LineEditor(std::size_t longest) : longest_(longest) {}

    // One key code as wait_key reads it (kana lock's codes as the keys they
    // sit on). A character past `longest`, Return on an empty line, and any
    // other code change nothing.
    Step key(std::int16_t code);
    const std::string& text() const { return text_; }

private:
    std::size_t longest_;  // characters the line takes at most
    std::string text_;
};

// Draws the line at (row, col) as a field `width` columns wide, underlined,
// the end of a longer line shown behind "...".
void draw_line(const LineEditor& line, std::int16_t row, std::int16_t col, std::size_t width);

// Reads a line at (row, col) until Return or ESC, redrawing it after each key:
// the line taken, or none on ESC.
std::optional<std::string> edit_line(std::int16_t row, std::int16_t col, std::size_t width, std::size_t longest);

}  // namespace menus
