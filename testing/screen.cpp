// The test screen: the real renderer in front of libvterm.
#include "testing/screen.h"


#include <cstdio>
#include <utility>

#include "testing/utf8.h"
#include "testing/vterm_terminal.h"

namespace testing_support {

// Program bytes go through the renderer, whose output is gathered in a string and then fed to the
// emulator; feed, resize and repaint share this path, while feed_terminal goes round the renderer.
// The queries look only at the emulator, not at the renderer's shadow. at turns one emulator cell
// into a displayed one, and the row, text and shows functions build on it. Bytes written to the
// emulator are also kept, for terminal_bytes.
struct Screen::Emulator {
    VtermTerminal terminal;
    std::string written;  // every terminal byte fed in

    // The alternate screen stays disabled, so everything lands in the one buffer that at reads.
    Emulator(int rows, int cols) : terminal(rows, cols, false) {}

    void write(std::string_view bytes) {
        written.append(bytes);
        terminal.write(bytes);
    }
};

namespace {

// Index 3 stays 3, but index 9 or a direct colour becomes OTHER_COLOR. The two defaults have
// different numbers, so a swap of them can still be seen.
int color_number(const VtermTerminal::Colour& c, bool foreground) {
    if (c.is_default) return foreground ? Screen::DEFAULT_FG : Screen::DEFAULT_BG;
    if (c.indexed && c.index < 8) return c.index;
    return Screen::OTHER_COLOR;
}

// Length of the UTF-8 character that starts at s[0].
std::size_t utf8_length(std::string_view s) {
    // Where char is signed, 0xEF would be negative without this cast and count as one byte.
    const auto b = static_cast<unsigned char>(s[0]);
    // The first byte decides: 0xEF, which starts Ａ, gives 3. A stray continuation byte gives 2.
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // A character cut off at the end takes what is left; s must not be empty.
    return n <= s.size() ? n : s.size();
}

}  // namespace

std::string color_name(int color) {
    static const char* const names[] = {"black", "red", "green", "yellow", "blue", "magenta", "cyan", "white"};
    if (color >= 0 && color < 8) return names[color];
    if (color == Screen::DEFAULT_FG || color == Screen::DEFAULT_BG) return "default";
    return "other colour";
}

std::string Screen::Cell::describe() const {
    std::string text;
    if (second_half) text = "right half of a wide character";
    else text = (wide ? "full-width " : "") + (ch == " " ? std::string("blank") : ch);
    text += ", " + color_name(fg) + " on " + color_name(bg);
    if (underline) text += ", underlined";
    return text;
}

// The renderer learns the size before any program byte, and whatever it writes then is already
// part of terminal_bytes.
Screen::Screen(int rows, int cols, int min_rows)
    : emulator_(std::make_unique<Emulator>(rows, cols)),
      renderer_(emulator::Renderer::Mode::Utf8, min_rows) {
    std::string out;
    renderer_.resize(rows, cols, out);
    emulator_->write(out);
}

// Defined here because unique_ptr needs the complete Emulator to delete it. After a move the
// source has no emulator and must not be queried.
Screen::~Screen() = default;
Screen::Screen(Screen&&) noexcept = default;
Screen& Screen::operator=(Screen&&) noexcept = default;

Screen Screen::from_program_output(std::string_view program_bytes, int rows, int cols) {
    Screen screen(rows, cols);
    screen.feed(program_bytes);
    return screen;
}

void Screen::feed(std::string_view program_bytes) {
    std::string out;
    renderer_.render(program_bytes, out);
    emulator_->write(out);
}

void Screen::feed_terminal(std::string_view terminal_bytes) { emulator_->write(terminal_bytes); }

void Screen::resize(int rows, int cols) {
    // The emulator changes first, so that the renderer's bytes are read at the new size.
    emulator_->terminal.resize(rows, cols);
    std::string out;
    renderer_.resize(rows, cols, out);
    emulator_->write(out);
}

void Screen::repaint() {
    std::string out;
    renderer_.repaint(out);
    emulator_->write(out);
}

Screen::Cell Screen::at(int row, int col) const {
    Cell cell;
    if (!emulator_->terminal.inside(row, col)) return cell;
    const VtermTerminal::Cell vc = emulator_->terminal.cell(row, col);
    // The column test keeps the recursion below from asking for column 0.
    if (vc.continuation && col > 1) {
        // libvterm leaves the right half's own attributes stale; the character
        // is drawn across both columns in those of its left half
        cell = at(row, col - 1);
        // An empty ch makes text_at and row_text give a wide character once, not twice.
        cell.ch.clear();
        cell.wide = false;
        cell.second_half = true;
        return cell;
    }
    // An empty emulator cell keeps the " " that Cell starts with, so blanks compare as spaces.
    if (!vc.continuation && !vc.text.empty()) {
        cell.ch = vc.text;
        cell.wide = vc.width == 2;
    }
    // Numbers are taken before the swap: a reversed cell in default colours ends with fg -2 and bg
    // -1.
    cell.fg = color_number(vc.fg, true);
    cell.bg = color_number(vc.bg, false);
    if (vc.reverse) {
        // shown swapped; a default colour keeps its own name
        std::swap(cell.fg, cell.bg);
    }
    cell.underline = vc.underline;
    return cell;
}

std::string Screen::text_at(int row, int col, int n_cells) const {
    std::string text;
    // Stops at the right edge: four cells from column 79 of 80 give only two.
    for (int c = col; c < col + n_cells && c <= cols(); ++c) text += at(row, c).ch;
    return text;
}

std::string Screen::row_text(int row) const {
    std::string text = text_at(row, 1, cols());
    const std::size_t end = text.find_last_not_of(' ');
    // A row of blanks only, or one outside the terminal, becomes "".
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

::testing::AssertionResult Screen::shows(int row, int col, std::string_view text, int fg, int bg,
                                         bool underline) const {
    std::string wanted = "\"" + std::string(text) + "\" " + color_name(fg) + " on " + color_name(bg);
    if (underline) wanted += ", underlined";
    auto failure = [&](int c, const std::string& seen) {
        return ::testing::AssertionFailure() << "row " << row << ", column " << col << ": expected " << wanted
                                             << "; column " << c << " shows " << seen << "\n"
                                             << dump();
    };
    int c = col;
    std::size_t i = 0;
    // i counts bytes and c columns: Ａ moves i by 3 and c by 2. An empty text succeeds without
    // looking at a cell.
    while (i < text.size()) {
        const std::size_t n = utf8_length(text.substr(i));
        const std::string ch(text.substr(i, n));
        i += n;
        // Must come before at, which answers a default blank past the edge that an expected space
        // could match.
        if (c > cols()) return failure(c, "nothing (past the edge)");
        const Cell cell = at(row, c);
        if (cell.ch != ch || cell.fg != fg || cell.bg != bg || cell.underline != underline)
            return failure(c, cell.describe());
        if (cell.wide) {
            const Cell right = at(row, c + 1);
            if (right.fg != fg || right.bg != bg || right.underline != underline)
                return failure(c + 1, right.describe());
            ++c;
        }
        ++c;
    }
    return ::testing::AssertionSuccess();
}

int Screen::cursor_row() const { return emulator_->terminal.cursor_row(); }
int Screen::cursor_col() const { return emulator_->terminal.cursor_col(); }
bool Screen::cursor_visible() const { return emulator_->terminal.props().cursor_visible; }
int Screen::bells() const { return emulator_->terminal.props().bells; }
int Screen::rows() const { return emulator_->terminal.rows(); }
int Screen::cols() const { return emulator_->terminal.cols(); }
const std::string& Screen::terminal_bytes() const { return emulator_->written; }

std::string Screen::dump() const {
    std::string text;
    for (int r = 1; r <= rows(); ++r) {
        // Room for any int, the bar and the final null.
        char number[16];
        std::snprintf(number, sizeof number, "%2d|", r);
        text += number;
        text += row_text(r);
        text += '\n';
    }
    return text;
}

}  // namespace testing_support
