// The painter: terminal bytes for the console model's screen.
#include "platform/painter.h"

#include <algorithm>

namespace platform {

namespace {

// Turns changes of the console model into terminal bytes, writing only what differs from the
// terminal's tracked state. Model events between begin() and end() append single changes, while
// repaint() and resize() redraw everything or show the size notice. All of them go through out_
// and the term_ fields, which must be updated with every byte that moves the cursor or changes
// attributes; otherwise a later move or colour change is wrongly left out.
constexpr std::uint16_t BLANK = ConsoleModel::BLANK;
constexpr std::uint16_t RIGHT_HALF = ConsoleModel::RIGHT_HALF;
constexpr int COLS = ConsoleModel::COLS;

// The digits come out lowest first and are appended in reverse; the do loop makes 0 give "0".
void append_number(std::string& out, int value) {
    char digits[8];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 8);
    while (n > 0) out += digits[--n];
}

}  // namespace

Painter::Painter(Mode mode, int min_rows) : mode_(mode), min_rows_(min_rows) {}

std::string_view Painter::text_of(std::uint16_t code) {
    const GlyphTable::Glyph& g = glyphs_.lookup(code);
    return std::string_view(g.utf8, g.len);
}

// While the size notice is shown the output is null, so events leave it untouched. The model is
// set all the same, because sync_cursor() reads it before move_to() tests the output.
void Painter::begin(const ConsoleModel& model, std::string* out) {
    model_ = &model;
    out_ = small_ ? nullptr : out;
}

void Painter::end() {
    model_ = nullptr;
    out_ = nullptr;
}

// ------------------------------------------------------------ model events

void Painter::cell_changed(int row, int col) {
    const ConsoleModel::Cell& c = model_->at(row, col);
    emit_glyph(row, col, c.code, c.attr);
}

void Painter::cursor_moved() { sync_cursor(); }

void Painter::cleared() {
    if (out_ == nullptr) return;
    // The erase fills the screen with the current background, so the attributes must go out before
    // it.
    set_attr(model_->attributes());
    emit("\x1b[2J");
    sync_cursor();
}

void Painter::scrolled() {
    if (out_ != nullptr && mode_ == Mode::Utf8) repaint_screen();  // rare: the program never relies on it
}

void Painter::bell() { emit("\a"); }

void Painter::cursor_switched() { emit(model_->cursor_visible() ? "\x1b[?25h" : "\x1b[?25l"); }

// ------------------------------------------------------------------ output

void Painter::emit(std::string_view bytes) {
    if (out_ != nullptr) out_->append(bytes);
}

void Painter::move_to(int row, int col) {
    // A row below the terminal's last is skipped with the tracked position unchanged, so the next
    // visible move is still compared with the truth.
    if (out_ == nullptr || row > visible_rows()) return;
    // An unknown position has row 0, which no screen row equals, so the move is then written.
    if (term_row_ == row && term_col_ == col) return;
    if (row == 1 && col == 1) {
        out_->append("\x1b[H");
    } else {
        out_->append("\x1b[");
        append_number(*out_, row);
        *out_ += ';';
        append_number(*out_, col);
        *out_ += 'H';
    }
    term_row_ = row;
    term_col_ = col;
}

// Writes the parts that differ: from colours 7 on 0 to underlined 2 on 0 gives ESC [4;32m. With
// the terminal's attributes unknown, a leading 0 resets it and both colours follow, as in ESC
// [0;37;40m.
void Painter::set_attr(Attr attr) {
    if (out_ == nullptr || (term_attr_known_ && term_attr_ == attr)) return;
    std::string& out = *out_;
    out.append("\x1b[");
    bool first = true;
    auto part = [&](const char* text, int digit = -1) {
        if (!first) out += ';';
        first = false;
        out.append(text);
        if (digit >= 0) out += static_cast<char>('0' + digit);
    };
    if (!term_attr_known_) {
        part("0");
        part("3", attr.fg);
        part("4", attr.bg);
        if (attr.underline) part("4");
    } else {
        if (term_attr_.underline != attr.underline) part(attr.underline ? "4" : "24");
        if (term_attr_.fg != attr.fg) part("3", attr.fg);
        if (term_attr_.bg != attr.bg) part("4", attr.bg);
    }
    out += 'm';
    term_attr_ = attr;
    term_attr_known_ = true;
}

void Painter::emit_glyph(int row, int col, std::uint16_t code, Attr attr) {
    if (out_ == nullptr || row > visible_rows()) return;
    move_to(row, col);
    set_attr(attr);
    const int width = ConsoleModel::width_of(code);
    if (mode_ == Mode::Passthrough) {
        if (width == 2) *out_ += static_cast<char>(code >> 8);
        *out_ += static_cast<char>(code & 0xFF);
    } else {
        const GlyphTable::Glyph& g = glyphs_.lookup(code);
        if (g.kind == GlyphTable::Glyph::NARROW_IN_WIDE) {
            out_->append("  ");  // both columns blank, then the glyph over them
            // Counting the blanks makes the move back differ from the tracked position, so
            // move_to() does write it.
            term_col_ += 2;
            move_to(row, col);
            out_->append(g.utf8, g.len);
            // Row 0 forces an explicit move before the next character.
            term_row_ = 0;  // one column on or two: the terminal's choice
            return;
        }
        out_->append(g.utf8, g.len);
    }
    term_col_ += width;
    // A one-column character in column 80 leaves 81 here, so the next output is placed explicitly
    // instead of relying on the terminal's wrap.
    if (term_col_ > COLS) term_row_ = 0;  // past the edge: where it stands is the terminal's affair
}

// Everything the terminal shows, from the model. The clear paints the blanks
// of the last clear; only the other cells are written.
void Painter::repaint_screen() {
    const ConsoleModel& m = *model_;
    emit("\x1b[?25l");
    // Position and attributes are forgotten, so the first of each is sent in full whatever the
    // terminal was left with.
    term_row_ = 0;
    term_attr_known_ = false;
    if (m.cleared()) {
        set_attr(m.clear_attributes());
    } else {
        emit("\x1b[0m");  // cells never written are the terminal's own blanks
    }
    emit("\x1b[2J");
    for (int r = 1; r <= visible_rows(); ++r) {
        for (int c = 1; c <= COLS; ++c) {
            const ConsoleModel::Cell& cell = m.at(r, c);
            // A right half is drawn together with its left half, and writing it separately would
            // overwrite the character.
            if (cell.code == RIGHT_HALF || !cell.painted) continue;
            if (m.cleared() && cell.code == BLANK && cell.attr == m.clear_attributes()) continue;
            emit_glyph(r, c, cell.code, cell.attr);
        }
    }
    if (mode_ == Mode::Passthrough) {  // the terminal keeps the saved position itself
        move_to(m.saved_row(), m.saved_col());
        emit("\x1b[s");
    }
    sync_cursor();
    // The last cell drawn may have had other attributes than those the program has set now.
    set_attr(m.attributes());
    if (m.cursor_visible()) emit("\x1b[?25h");
}

void Painter::draw_notice() {
    std::string& out = *out_;
    out.append("\x1b[0m\x1b[?25l\x1b[2J");
    // The notice moves and colours the terminal without tracking it, so what was known is dropped.
    term_row_ = 0;
    term_attr_known_ = false;
    if (term_rows_ < 1 || term_cols_ < 1) return;
    std::string lines[2];
    lines[0] = "Please make the terminal at least 80 x ";
    append_number(lines[0], min_rows_);
    lines[1] = "(it is now ";
    append_number(lines[1], std::max(term_cols_, 0));
    lines[1] += " x ";
    append_number(lines[1], std::max(term_rows_, 0));
    lines[1] += ')';
    const int count = term_rows_ >= 2 ? 2 : 1;
    // Centres the lines: with 20 rows and 2 lines the first is on row (20 - 2) / 2 + 1 = 10.
    const int top = (term_rows_ - count) / 2 + 1;
    for (int k = 0; k < count; ++k) {
        std::string& text = lines[k];
        // Cutting the text to the width keeps the left column at 1 or more.
        if (static_cast<int>(text.size()) > term_cols_) text.resize(static_cast<std::size_t>(term_cols_));
        const int left = (term_cols_ - static_cast<int>(text.size())) / 2 + 1;
        out.append("\x1b[");
        append_number(out, top + k);
        out += ';';
        append_number(out, left);
        out += 'H';
        out.append(text);
    }
}

// Sets the output directly instead of through begin(), which would null it while the notice has to
// be drawn.
void Painter::repaint(const ConsoleModel& model, std::string& out) {
    model_ = &model;
    out_ = &out;
    if (small_) draw_notice();
    else repaint_screen();
    end();
}

void Painter::resize(const ConsoleModel& model, int rows, int cols, std::string& out) {
    // The old state is taken before the fields below are overwritten, as the choice of what to
    // draw compares old with new.
    const bool was_small = small_;
    const bool changed = rows != term_rows_ || cols != term_cols_;
    const bool first = !size_known_;
    term_rows_ = rows;
    term_cols_ = cols;
    size_known_ = true;
    small_ = cols < COLS || rows < min_rows_;
    model_ = &model;
    out_ = &out;
    if (small_) {
        // Redrawn when the size it quotes has changed or when it first appears; the same small
        // size again writes nothing.
        if (changed || !was_small) draw_notice();
    } else if (was_small || (changed && !first)) {
        repaint_screen();
    }
    end();
}

}  // namespace platform
