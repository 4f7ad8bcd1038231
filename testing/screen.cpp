// The test screen: the real renderer in front of libvterm.
#include "testing/screen.h"

#include <vterm.h>

#include <cstdio>
#include <utility>

#include "testing/utf8.h"

namespace testing_support {

struct Screen::Emulator {
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    VTermState* state = nullptr;
    VTermScreenCallbacks callbacks{};
    int rows = 0;
    int cols = 0;
    int bells = 0;
    bool cursor_visible = true;
    std::string written;  // every terminal byte fed in

    Emulator(int r, int c) : rows(r), cols(c) {
        vt = vterm_new(rows, cols);
        vterm_set_utf8(vt, 1);
        screen = vterm_obtain_screen(vt);
        state = vterm_obtain_state(vt);
        callbacks.bell = [](void* user) {
            ++static_cast<Emulator*>(user)->bells;
            return 1;
        };
        callbacks.settermprop = [](VTermProp prop, VTermValue* val, void* user) {
            if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursor_visible = val->boolean != 0;
            return 1;
        };
        vterm_screen_set_callbacks(screen, &callbacks, this);
        vterm_screen_reset(screen, 1);
    }
    ~Emulator() { vterm_free(vt); }
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void write(std::string_view bytes) {
        written.append(bytes);
        if (!bytes.empty()) vterm_input_write(vt, bytes.data(), bytes.size());
    }
};

namespace {

int color_number(const VTermColor& c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c))
        return foreground ? Screen::DEFAULT_FG : Screen::DEFAULT_BG;
    if (VTERM_COLOR_IS_INDEXED(&c) && c.indexed.idx < 8) return c.indexed.idx;
    return Screen::OTHER_COLOR;
}

// Length of the UTF-8 character that starts at s[0].
std::size_t utf8_length(std::string_view s) {
    const auto b = static_cast<unsigned char>(s[0]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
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

Screen::Screen(int rows, int cols, int min_rows)
    : emulator_(std::make_unique<Emulator>(rows, cols)),
      renderer_(platform::Renderer::Mode::Utf8, min_rows) {
    std::string out;
    renderer_.resize(rows, cols, out);
    emulator_->write(out);
}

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
    emulator_->rows = rows;
    emulator_->cols = cols;
    vterm_set_size(emulator_->vt, rows, cols);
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
    if (row < 1 || row > emulator_->rows || col < 1 || col > emulator_->cols) return cell;
    VTermScreenCell vc;
    vterm_screen_get_cell(emulator_->screen, VTermPos{row - 1, col - 1}, &vc);
    if (vc.chars[0] == 0xFFFFFFFFu && col > 1) {
        // libvterm leaves the right half's own attributes stale; the character
        // is drawn across both columns in those of its left half
        cell = at(row, col - 1);
        cell.ch.clear();
        cell.wide = false;
        cell.second_half = true;
        return cell;
    }
    if (vc.chars[0] != 0) {
        cell.ch.clear();
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && vc.chars[i] != 0; ++i) append_utf8(cell.ch, vc.chars[i]);
        cell.wide = vc.width == 2;
    }
    cell.fg = color_number(vc.fg, true);
    cell.bg = color_number(vc.bg, false);
    if (vc.attrs.reverse) {
        // shown swapped; a default colour keeps its own name
        std::swap(cell.fg, cell.bg);
    }
    cell.underline = vc.attrs.underline != 0;
    return cell;
}

std::string Screen::text_at(int row, int col, int n_cells) const {
    std::string text;
    for (int c = col; c < col + n_cells && c <= emulator_->cols; ++c) text += at(row, c).ch;
    return text;
}

std::string Screen::row_text(int row) const {
    std::string text = text_at(row, 1, emulator_->cols);
    const std::size_t end = text.find_last_not_of(' ');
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
    while (i < text.size()) {
        const std::size_t n = utf8_length(text.substr(i));
        const std::string ch(text.substr(i, n));
        i += n;
        if (c > emulator_->cols) return failure(c, "nothing (past the edge)");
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

int Screen::cursor_row() const {
    VTermPos pos;
    vterm_state_get_cursorpos(emulator_->state, &pos);
    return pos.row + 1;
}

int Screen::cursor_col() const {
    VTermPos pos;
    vterm_state_get_cursorpos(emulator_->state, &pos);
    return pos.col + 1;
}

bool Screen::cursor_visible() const { return emulator_->cursor_visible; }
int Screen::bells() const { return emulator_->bells; }
int Screen::rows() const { return emulator_->rows; }
int Screen::cols() const { return emulator_->cols; }
const std::string& Screen::terminal_bytes() const { return emulator_->written; }

std::string Screen::dump() const {
    std::string text;
    for (int r = 1; r <= emulator_->rows; ++r) {
        char number[16];
        std::snprintf(number, sizeof number, "%2d|", r);
        text += number;
        text += row_text(r);
        text += '\n';
    }
    return text;
}

}  // namespace testing_support
