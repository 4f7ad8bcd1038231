// The painter: terminal bytes for the screen model's cells, only where the
// terminal's cells differ from the model's.
#include "emulator/painter.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "emulator/monochrome.h"
#include "emulator/size_notice.h"
#include "encoding/decimal.h"

namespace emulator {

namespace {

constexpr std::uint16_t ERASED = ScreenModel::ERASED;
constexpr std::uint16_t RIGHT_HALF = ScreenModel::RIGHT_HALF;
constexpr int COLS = ScreenModel::COLS;

// A position or count of a sequence (never negative).
void append_number(std::string& out, int value) { encoding::append_decimal(out, static_cast<std::uint64_t>(value)); }

int digits_of(int value) { return value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1; }

// Whether the bytes of `count` cells are the same, eight bytes at a time in
// line: the spans a key compares are short, and the C library's comparison
// would bring a page and its many lines of code of its own into every key.
bool same_cells(const ScreenModel::Cell* a, const ScreenModel::Cell* b, std::size_t count) {
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    std::size_t n = count * sizeof(ScreenModel::Cell);
    for (; n >= 8; n -= 8, x += 8, y += 8) {
        std::uint64_t u;
        std::uint64_t v;
        std::memcpy(&u, x, 8);
        std::memcpy(&v, y, 8);
        if (u != v) return false;
    }
    for (; n > 0; --n, ++x, ++y)
        if (*x != *y) return false;
    return true;
}

// ESC [ n <final>, the count left out when it is 1 (the sequence's default).
int relative_length(int n) { return 3 + (n == 1 ? 0 : digits_of(n)); }

// The control sequences of one move or one change of attributes, built in
// place and appended at once: a key's paint grows the output a few times,
// not once a character.
class Sequences {
public:
    void start() {
        put('\x1b');
        put('[');
    }
    void put(char c) { text_[length_++] = c; }
    void put(const char* text) {
        while (*text != '\0') put(*text++);
    }
    void number(int value) { length_ += encoding::write_decimal(static_cast<std::uint64_t>(value), text_ + length_); }
    void relative(int n, char final_byte) {
        start();
        if (n != 1) number(n);
        put(final_byte);
    }
    void append_to(std::string& out) const { out.append(text_, length_); }

private:
    char text_[48];  // two sequences of a 10-digit count, or one of two; or the longest attributes
    std::size_t length_ = 0;
};

}  // namespace

Painter::Painter(Mode mode, int min_rows)
    : mode_(mode),
      min_rows_(min_rows),
      seen_(static_cast<std::size_t>(ScreenModel::ROWS * COLS), Cell{ERASED, Attr{}, false}) {}

std::string_view Painter::text_of(std::uint16_t code) {
    const GlyphTable::Glyph& g = glyphs_.lookup(code);
    return std::string_view(g.utf8, g.len);
}

int Painter::visible_rows() const {
    const int rows = term_rows_ - row_offset_;
    return rows < ScreenModel::ROWS ? rows : ScreenModel::ROWS;
}

void Painter::begin(ScreenModel& model, std::string* out) {
    model_ = &model;
    out_ = small_ ? nullptr : out;
}

void Painter::end() {
    if (out_ != nullptr) {
        hide_cursor_if_due();
        if (stale_ || model_->changes() != changes_seen_) paint_changes();
        show_cursor_if_due();
    }
    model_ = nullptr;
    out_ = nullptr;
}

// ------------------------------------------------------------ model events

void Painter::bell() { emit("\a"); }

// Whatever the terminal's cursor is, the program's switch is answered with
// the terminal's own sequence.
void Painter::cursor_switched() { term_cursor_ = CursorState::Unknown; }

// ------------------------------------------------------------ the changes

void Painter::paint_changes() {
    if (model_->clears() != clears_seen_) clear_terminal();
    if (stale_) {
        paint_all_rows();
    } else {
        // The damaged rows the terminal shows; the others keep their damage
        // for a terminal that grows (which paints every row).
        const int rows = visible_rows();
        std::uint32_t due = model_->damaged_rows() & (rows <= 0 ? 0 : (std::uint32_t{2} << (rows - 1)) - 1);
        while (due != 0) {
            const int r = std::countr_zero(due) + 1;
            due &= due - 1;
            const ScreenModel::Damage& d = model_->damage(r);
            paint_row(r, d.from, d.to);
        }
    }
    sync_cursor();
    changes_seen_ = model_->changes();
    stale_ = false;
}

void Painter::paint_all_rows() {
    for (int r = 1; r <= visible_rows(); ++r) paint_row(r, 1, COLS);
}

// The columns `from`..`to` of a row: where the model's cells were written
// since the row was painted (ScreenModel::damage), or all of them. A write
// that cuts a character of the terminal in two leaves its other half in a
// state of the terminal's own: a half to the right is looked at next (the
// columns looked at grow past it), a half to the left in a second pass over
// the whole row.
void Painter::paint_row(int row, int from, int to) {
    for (int pass = 0; pass < 2; ++pass) {
        bool again = false;
        for (int c = next_to_look_at(row, from, to); c <= to; c = next_to_look_at(row, c + 1, to)) {
            if (model_->at(row, c).code == RIGHT_HALF || !differs(row, c)) continue;
            if (seen(row, c).code == RIGHT_HALF && c > 1) {
                seen(row, c - 1).code = UNKNOWN;
                again = true;
            }
            put_cell(row, c);
            to = std::max(to, std::min(COLS, c + ScreenModel::width_of(model_->at(row, c).code)));
        }
        if (!again) break;
        from = 1;
        to = COLS;
    }
    model_->take_damage(row);
}

// The first column from `col` to `last` that may differ: the one before the
// first cell that differs, as a character there may be two columns wide;
// past `last` when none does. A key changes a cell or two of a row, so the
// rest is passed over a block of cells at a time. (A cell's bytes are its
// fields, so equal bytes are equal cells.)
int Painter::next_to_look_at(int row, int col, int last) const {
    static_assert(sizeof(Cell) == sizeof(std::uint16_t) + sizeof(Attr) + sizeof(bool));
    static_assert(sizeof(Attr) == 3);
    constexpr int BLOCK = 8;
    const int from = col;
    while (col <= last) {
        const int n = std::min(BLOCK, last - col + 1);
        if (!same_cells(&model_->at(row, col), &seen(row, col), static_cast<std::size_t>(n))) break;
        col += n;
    }
    if (col > last) return last + 1;
    while (col <= last && model_->at(row, col) == seen(row, col)) ++col;  // within the block that differs
    return col > from ? col - 1 : col;
}

bool Painter::differs(int row, int col) const {
    const Cell& m = model_->at(row, col);
    if (!(m == seen(row, col))) return true;
    return ScreenModel::width_of(m.code) == 2 && !(model_->at(row, col + 1) == seen(row, col + 1));
}

void Painter::put_cell(int row, int col) {
    const Cell& m = model_->at(row, col);
    const int width = ScreenModel::width_of(m.code);
    const int last = col + width - 1;
    const Cell& covered = seen(row, last);
    if (covered.code > 0xFF && covered.code != RIGHT_HALF && last < COLS) seen(row, last + 1).code = UNKNOWN;
    move_to(row, col);
    if (m.painted) {
        set_attr(m.attr);
    } else {
        emit("\x1b[0m");  // a cell never written: the terminal's own blank
        term_attr_known_ = false;
    }
    write_glyph(row, col, m.code);
    seen(row, col) = m;
    if (width == 2) seen(row, col + 1) = model_->at(row, col + 1);
}

// The screen's clear. Outside the screen's rows and columns the terminal is
// always black; a clear in another background paints the screen's cells
// after it.
void Painter::clear_terminal() {
    Attr attr = model_->clear_attributes();
    if (row_offset_ != 0 || col_offset_ != 0) attr.bg = 0;
    set_attr(attr);
    emit("\x1b[2J");
    forget_cells(Cell{ERASED, attr, true});
    clears_seen_ = model_->clears();
}

void Painter::forget_cells(Cell as) { std::fill(seen_.begin(), seen_.end(), as); }

void Painter::hide_cursor_if_due() {
    if (cursor_due() || term_cursor_ == CursorState::Hidden) return;
    emit("\x1b[?25l");
    term_cursor_ = CursorState::Hidden;
}

void Painter::show_cursor_if_due() {
    if (!cursor_due() || term_cursor_ == CursorState::Shown) return;
    emit("\x1b[?25h");
    term_cursor_ = CursorState::Shown;
}

// ------------------------------------------------------------------ output

void Painter::emit(std::string_view bytes) {
    if (out_ != nullptr) out_->append(bytes);
}

// The shortest way there: the absolute move, or (the terminal's cursor known)
// up or down and then to the column, absolutely or forward or back.
void Painter::move_to(int row, int col) {
    if (out_ == nullptr || row > visible_rows()) return;
    if (term_row_ == row && term_col_ == col) return;
    const int abs_row = row + row_offset_;
    const int abs_col = col + col_offset_;
    const int absolute = abs_row == 1 && abs_col == 1 ? 3 : 4 + digits_of(abs_row) + digits_of(abs_col);
    int vertical = 0, horizontal = 0;
    enum { NONE, ABSOLUTE_COLUMN, FORWARD, BACK } how = NONE;
    if (term_row_ != 0) {
        if (row != term_row_) vertical = relative_length(std::abs(row - term_row_));
        if (col != term_col_) {
            const int to_column = 3 + digits_of(abs_col);
            const int step = relative_length(std::abs(col - term_col_));
            how = step < to_column ? (col > term_col_ ? FORWARD : BACK) : ABSOLUTE_COLUMN;
            horizontal = std::min(step, to_column);
        }
    }
    Sequences move;
    if (term_row_ == 0 || vertical + horizontal >= absolute) {
        move.start();
        if (absolute != 3) {
            move.number(abs_row);
            move.put(';');
            move.number(abs_col);
        }
        move.put('H');
    } else {
        if (row < term_row_) move.relative(term_row_ - row, 'A');
        if (row > term_row_) move.relative(row - term_row_, 'B');
        if (how == FORWARD) move.relative(col - term_col_, 'C');
        if (how == BACK) move.relative(term_col_ - col, 'D');
        if (how == ABSOLUTE_COLUMN) {
            move.start();
            move.number(abs_col);
            move.put('G');
        }
    }
    move.append_to(*out_);
    term_row_ = row;
    term_col_ = col;
}

void Painter::set_attr(Attr attr) {
    if (out_ == nullptr || (term_attr_known_ && term_attr_ == attr)) return;
    std::string& out = *out_;
    if (monochrome_) {
        const MonochromeAttr look = monochrome_of(attr);
        if (!term_attr_known_ || !(monochrome_of(term_attr_) == look)) append_monochrome_sgr(out, look);
        term_attr_ = attr;
        term_attr_known_ = true;
        return;
    }
    Sequences sgr;
    sgr.start();
    bool first = true;
    auto part = [&](const char* text, int digit = -1) {
        if (!first) sgr.put(';');
        first = false;
        sgr.put(text);
        if (digit >= 0) sgr.put(static_cast<char>('0' + digit));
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
    sgr.put('m');
    sgr.append_to(out);
    term_attr_ = attr;
    term_attr_known_ = true;
}

// The character's bytes at the terminal's cursor, which stands at (row, col).
void Painter::write_glyph(int row, int col, std::uint16_t code) {
    if (out_ == nullptr || row > visible_rows()) return;
    std::string& out = *out_;
    const int width = ScreenModel::width_of(code);
    if (code == ERASED) {
        out += ' ';  // erased in the terminal's eyes only by a clear: a blank
    } else if (mode_ == Mode::Passthrough) {
        if (width == 2) out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    } else {
        const GlyphTable::Glyph& g = glyphs_.lookup(code);
        if (g.kind == GlyphTable::Glyph::NARROW_IN_WIDE) {
            out.append("  ");  // both columns blank, then the glyph over them
            term_col_ += 2;
            if (term_col_ + col_offset_ > term_cols_) term_row_ = 0;  // stopped at the edge, not past it
            move_to(row, col);
            out.append(g.utf8, g.len);
            term_row_ = 0;  // one column on or two: the terminal's choice
            return;
        }
        out.append(g.utf8, g.len);
    }
    term_col_ += width;
    if (term_col_ + col_offset_ > term_cols_) term_row_ = 0;  // at the edge: the terminal's affair
}

// ----------------------------------------------------- repaint and notice

// Everything the terminal shows, from the model: the clear paints the blanks
// of the last clear, then every cell that differs from them.
void Painter::repaint_screen() {
    ScreenModel& m = *model_;
    emit("\x1b[?25l");
    term_cursor_ = CursorState::Hidden;
    term_row_ = 0;
    term_attr_known_ = false;
    if (m.cleared()) {
        clear_terminal();
    } else {
        emit("\x1b[0m\x1b[2J");  // cells never written are the terminal's own blanks
        forget_cells(Cell{ERASED, Attr{}, false});
        clears_seen_ = m.clears();
    }
    paint_all_rows();
    sync_cursor();
    changes_seen_ = m.changes();
    stale_ = false;
    show_cursor_if_due();
}

// The request for a larger terminal, in the screen's language and colours,
// centred in whatever the terminal has.
void Painter::draw_notice() {
    std::string& out = *out_;
    out.append(monochrome_ ? "\x1b[0m" : "\x1b[0;36;40m");
    out.append("\x1b[?25l\x1b[2J");
    term_cursor_ = CursorState::Hidden;
    term_row_ = 0;
    term_attr_known_ = false;
    stale_ = true;
    if (term_rows_ < 1 || term_cols_ < 1) return;
    const std::string lines[2] = {size_request_sjis(min_rows_), size_now_sjis(term_cols_, term_rows_)};
    const int count = term_rows_ >= 2 ? 2 : 1;
    const int top = (term_rows_ - count) / 2 + 1;
    for (int k = 0; k < count; ++k) put_notice_line(lines[k], top + k);
}

// One line of Shift-JIS text at `row`, centred, cut after the last character
// that fits.
void Painter::put_notice_line(std::string_view sjis, int row) {
    std::string text;
    int width = 0;
    for (std::size_t i = 0; i < sjis.size();) {
        const auto lead = static_cast<unsigned char>(sjis[i]);
        const bool twin = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
        const std::size_t n = twin && i + 1 < sjis.size() ? 2 : 1;
        const int columns = n == 2 ? 2 : 1;
        if (width + columns > term_cols_) break;
        const auto code = static_cast<std::uint16_t>(n == 2 ? lead << 8 | static_cast<unsigned char>(sjis[i + 1]) : lead);
        if (mode_ == Mode::Passthrough) text.append(sjis.substr(i, n));
        else text.append(text_of(code));
        width += columns;
        i += n;
    }
    std::string& out = *out_;
    out.append("\x1b[");
    append_number(out, row);
    out += ';';
    append_number(out, (term_cols_ - width) / 2 + 1);
    out += 'H';
    out.append(text);
}

void Painter::repaint(ScreenModel& model, std::string& out) {
    model_ = &model;
    out_ = &out;
    if (small_) draw_notice();
    else repaint_screen();
    model_ = nullptr;
    out_ = nullptr;
}

void Painter::resize(ScreenModel& model, int rows, int cols, std::string& out) {
    const bool was_small = small_;
    const bool changed = rows != term_rows_ || cols != term_cols_;
    const bool first = !size_known_;
    term_rows_ = rows;
    term_cols_ = cols;
    size_known_ = true;
    small_ = cols < COLS || rows < min_rows_;
    if (!small_) {
        row_offset_ = (rows - min_rows_) / 2;
        col_offset_ = (cols - COLS) / 2;
    }
    model_ = &model;
    out_ = &out;
    if (small_) {
        if (changed || !was_small) draw_notice();
    } else if (was_small || (changed && !first)) {
        repaint_screen();
    }
    model_ = nullptr;
    out_ = nullptr;
}

}  // namespace emulator
