// The line editor: a pure step on each key, and its field on the screen.
#include "menus/line_editor.h"

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/text_output.h"

namespace menus {

namespace {

constexpr std::int16_t KEY_BACKSPACE = 8;  // Ctrl-H, what some terminals send for Backspace
constexpr std::int16_t KEY_DELETE = 127;   // what most terminals send for Backspace

}  // namespace

LineEditor::Step LineEditor::key(std::int16_t code) {
    code = console::kana_key_to_ascii(code);
    if (code == console::KEY_ESC) return Step::LEFT;
    if (code == console::KEY_RETURN) return text_.empty() ? Step::EDITING : Step::TAKEN;
    if (code == KEY_BACKSPACE || code == KEY_DELETE) {
        if (!text_.empty()) text_.pop_back();
    } else if (code >= ' ' && code <= '~' && text_.size() < longest_) {
        text_ += static_cast<char>(code);
    }
    return Step::EDITING;
}

void draw_line(const LineEditor& line, std::int16_t row, std::int16_t col, std::size_t width) {
    const std::string& text = line.text();
    std::string shown = text;
    if (width > 3 && text.size() > width - 1) shown = "..." + text.substr(text.size() - (width - 4));
    shown.resize(width, ' ');  // the rest of the field, and a place after the text for the next character
    console::set_underline_color(console::COLOR_WHITE);
    console::move_cursor(row, col);
    console::put_bytes(shown);
    console::set_color(console::COLOR_WHITE);
}

std::optional<std::string> edit_line(std::int16_t row, std::int16_t col, std::size_t width, std::size_t longest) {
    LineEditor line(longest);
    for (;;) {
        draw_line(line, row, col, width);
        console::park_cursor();
        switch (line.key(console::wait_key())) {
        case LineEditor::Step::TAKEN: return line.text();
        case LineEditor::Step::LEFT: return std::nullopt;
        case LineEditor::Step::EDITING: break;
        }
    }
}

}  // namespace menus
