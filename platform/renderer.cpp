// Stands in for the DOS/V console on a modern terminal: a model of the console's
// 80 x 25 screen (cursor, attributes, every cell) driven by the program's bytes,
// and the terminal bytes that make the terminal show the same.
//
// Every sequence written to a UTF-8 terminal (ESC = 1B):
//
//   ESC [ r ; c H     cursor to row r, column c (ESC [ H for row 1, column 1):
//                     the program's moves, clamped to the screen; the restore of
//                     the saved position; the wrap after column 80 (so the
//                     layout holds in a wider terminal); the home after a clear;
//                     the position after a character of uncertain width
//   ESC [ p;... m     attributes, only before text or a clear and only when the
//                     terminal's differ from the console's, only the parts that
//                     differ: 0 (when the terminal's are unknown), 3f and 4b
//                     (both colours always explicit, black included, so a light
//                     terminal theme shows the same screen), 4 / 24 (underline
//                     on / off). Never reverse video: it is resolved here.
//   ESC [2J           clear, in the current background (the console's clear)
//   ESC [?25l         cursor off: the program's ESC [>5h and ESC [1v; at the start
//                     of a repaint and of the size notice
//   ESC [?25h         cursor on: the program's ESC [>5l and ESC [0v; at the end of
//                     a repaint when the program has the cursor on
//   ESC [0m           before the size notice (it uses the terminal's own colours)
//   BEL               the program's beep, passed on
//
// Text: printable ASCII as it is, every other character in UTF-8 (iconv, CP932).
// A double-byte character the terminal may draw one column wide ("●") is written
// over two blanks and followed by a cursor move, so it takes its two columns
// whatever the terminal's idea of its width. When a character overwrites one
// half of a two-column character, the other half is blanked explicitly (the
// terminal would leave it in a state of its own).
// Never written: ESC [s and ESC [u (terminals disagree on them), the
// function-key line sequences (ESC [>1h / ESC [>1l: nothing to do), control
// bytes and sequences the console does not know (dropped, never passed raw).
//
// On a Shift-JIS terminal the program's bytes go out unchanged; a repaint there
// uses the sequences above with Shift-JIS text and ends with ESC [s at the
// saved position, so the program's next ESC [u still finds it.
#include "platform/renderer.h"

#include <iconv.h>
#include <locale.h>
#include <wchar.h>

#include <algorithm>
#include <cerrno>

#include "platform/codeset.h"

namespace platform {

namespace {

constexpr std::uint16_t BLANK = 0x20;
constexpr std::uint16_t RIGHT_HALF = 0xFFFF;  // second column of a two-column character
constexpr int MAX_PARAMS = 16;
constexpr int MAX_PARAM_VALUE = 9999;          // larger numbers saturate

// Double-byte Shift-JIS: lead bytes 81-9F and E0-FC, trail bytes 40-7E and 80-FC.
constexpr bool is_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
constexpr bool is_trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
constexpr int LEADS = 60;
constexpr int TRAILS = 0xFC - 0x40 + 1;

constexpr int lead_index(unsigned char b) { return b <= 0x9F ? b - 0x81 : b - 0xE0 + 31; }

constexpr int width_of(std::uint16_t code) { return code > 0xFF ? 2 : 1; }

// Display width of a code point as the C library's UTF-8 locale has it, without
// touching the program's locale; `assumed` when no UTF-8 locale is installed.
int display_width(char32_t cp, int assumed) {
    static const locale_t utf8 = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (locale_t loc = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return loc;
        }
        return static_cast<locale_t>(nullptr);
    }();
    if (utf8 == nullptr) return assumed;
    const locale_t previous = uselocale(utf8);
    const int w = wcwidth(static_cast<wchar_t>(cp));
    uselocale(previous);
    return w;
}

// The code point of one UTF-8 character (input known to be well formed).
char32_t decode_utf8(const char* s, int len) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (len == 1) return b0;
    char32_t cp = b0 & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (int i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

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

// How one character code goes to the terminal.
struct Renderer::Glyph {
    enum Kind : std::uint8_t {
        UNFILLED,        // not converted yet
        NARROW,          // one column
        WIDE,            // two columns
        NARROW_IN_WIDE,  // two console columns, a glyph terminals may draw in one
    };
    char utf8[4];
    std::uint8_t len;
    Kind kind;
};

struct Renderer::Converter {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    std::array<Glyph, 256> single{};                                        // by byte
    std::vector<Glyph> twin = std::vector<Glyph>(LEADS * TRAILS, Glyph{}); // by lead and trail

    Converter() { cd = open_shift_jis_to_utf8(); }
    ~Converter() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The UTF-8 form of 1 or 2 Shift-JIS bytes; 0 when iconv has none.
    int convert(const char* in, std::size_t in_len, char out[4]) {
        if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        char* dst = out;
        std::size_t src_left = in_len;
        std::size_t dst_left = 4;
        if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1) || src_left != 0)
            return 0;
        return static_cast<int>(4 - dst_left);
    }

    static void set(Glyph& g, const char* text, int len, Glyph::Kind kind) {
        for (int i = 0; i < len && i < 4; ++i) g.utf8[i] = text[i];
        g.len = static_cast<std::uint8_t>(len);
        g.kind = kind;
    }

    const Glyph& lookup(std::uint16_t code) {
        if (code <= 0xFF) {
            Glyph& g = single[code];
            if (g.kind != Glyph::UNFILLED) return g;
            const char byte = static_cast<char>(code);
            char buf[4];
            const int n = code < 0x80 ? 0 : convert(&byte, 1, buf);
            if (code >= 0x20 && code < 0x7F) set(g, &byte, 1, Glyph::NARROW);
            else if (n > 0 && display_width(decode_utf8(buf, n), 1) == 1) set(g, buf, n, Glyph::NARROW);
            else set(g, "?", 1, Glyph::NARROW);
            return g;
        }
        const auto lead = static_cast<unsigned char>(code >> 8);
        const auto trail = static_cast<unsigned char>(code & 0xFF);
        Glyph& g = twin[static_cast<std::size_t>(lead_index(lead) * TRAILS + (trail - 0x40))];
        if (g.kind != Glyph::UNFILLED) return g;
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char buf[4];
        const int n = convert(bytes, 2, buf);
        const char32_t cp = n > 0 ? decode_utf8(buf, n) : 0;
        const bool private_use = cp >= 0xE000 && cp <= 0xF8FF;  // user-defined: means nothing elsewhere
        const int w = n > 0 && !private_use ? display_width(cp, 2) : 0;
        if (w == 2) set(g, buf, n, Glyph::WIDE);
        else if (w == 1) set(g, buf, n, Glyph::NARROW_IN_WIDE);
        else set(g, "\xE3\x80\x93", 3, Glyph::WIDE);  // 〓, the customary mark of a missing character
        return g;
    }
};

Renderer::Renderer(Mode mode, int min_rows)
    : mode_(mode),
      min_rows_(min_rows),
      cells_(static_cast<std::size_t>(ROWS * COLS), ShadowCell{BLANK, Attr{}, false}),
      converter_(std::make_unique<Converter>()) {}

Renderer::~Renderer() = default;
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;

const Renderer::Glyph& Renderer::glyph(std::uint16_t code) const { return converter_->lookup(code); }

Renderer::Cell Renderer::cell(int row, int col) const {
    if (row < 1 || row > ROWS || col < 1 || col > COLS) return Cell{" ", 1, Attr{}, false};
    const ShadowCell& c = at(row, col);
    if (c.code == RIGHT_HALF) return Cell{"", 0, c.attr, c.painted};
    const Glyph& g = glyph(c.code);
    return Cell{std::string_view(g.utf8, g.len), width_of(c.code), c.attr, c.painted};
}

// ---------------------------------------------------------------- input side

void Renderer::render(std::string_view program_bytes, std::string& terminal_out) {
    if (mode_ == Mode::Passthrough) {
        if (!small_) terminal_out.append(program_bytes);
        out_ = nullptr;  // the model only keeps the shadow
    } else {
        out_ = small_ ? nullptr : &terminal_out;
    }
    for (char c : program_bytes) feed(static_cast<unsigned char>(c));
    out_ = nullptr;
}

void Renderer::feed(unsigned char byte) {
    switch (state_) {
    case State::Ground:
        ground(byte);
        return;
    case State::Lead:
        state_ = State::Ground;
        if (is_trail(byte)) {
            put_code(static_cast<std::uint16_t>(lead_ << 8 | byte));
            return;
        }
        ground(byte);  // a lead byte alone is dropped; the byte after it stands for itself
        return;
    case State::Escape:
        if (byte == '[') {
            state_ = State::Csi;
            seq_len_ = 0;
            seq_overflow_ = false;
        } else if (byte == 0x1B) {
            // a new escape: stay
        } else if (byte >= 0x20 && byte < 0x7F) {
            state_ = State::Ground;  // a two-byte escape the console does not know
        } else {
            state_ = State::Ground;
            ground(byte);
        }
        return;
    case State::Csi:
        if (byte >= 0x40 && byte <= 0x7E) {
            state_ = State::Ground;
            if (!seq_overflow_) dispatch_csi(byte);
        } else if (byte >= 0x20 && byte <= 0x3F) {
            if (seq_len_ < MAX_SEQUENCE) seq_[static_cast<std::size_t>(seq_len_++)] = static_cast<char>(byte);
            else seq_overflow_ = true;
        } else if (byte == 0x1B) {
            state_ = State::Escape;  // the sequence is abandoned
        } else if (byte < 0x20) {
            ground(byte);  // a control byte inside a sequence acts on its own
        } else {
            state_ = State::Ground;  // not a sequence after all
            ground(byte);
        }
        return;
    }
}

void Renderer::ground(unsigned char byte) {
    if (byte == 0x1B) {
        state_ = State::Escape;
    } else if (byte == 0x07) {
        emit("\a");
    } else if (byte >= 0x20 && byte < 0x7F) {
        put_code(byte);
    } else if (byte >= 0xA1 && byte <= 0xDF) {
        put_code(byte);  // half-width katakana
    } else if (is_lead(byte)) {
        lead_ = byte;
        state_ = State::Lead;
    }
    // every other byte (controls, 7F, 80, A0, FD-FF) is dropped
}

void Renderer::dispatch_csi(unsigned char final_byte) {
    int i = 0;
    const bool private_marker = seq_len_ > 0 && seq_[0] == '>';
    if (private_marker) ++i;
    int params[MAX_PARAMS];
    int count = 0;
    if (i < seq_len_) {
        int value = 0;
        for (;; ++i) {
            if (i == seq_len_ || seq_[static_cast<std::size_t>(i)] == ';') {
                if (count == MAX_PARAMS) return;
                params[count++] = value;
                value = 0;
                if (i == seq_len_) break;
                continue;
            }
            const char c = seq_[static_cast<std::size_t>(i)];
            if (c < '0' || c > '9') return;  // '?', ':', intermediates: not the console's
            value = std::min(value * 10 + (c - '0'), MAX_PARAM_VALUE);
        }
    }
    auto param = [&](int k, int fallback) { return k < count && params[k] != 0 ? params[k] : fallback; };

    if (private_marker) {
        if (count != 1 || (final_byte != 'h' && final_byte != 'l')) return;
        if (params[0] == 5) {  // the cursor of VARIANT_M
            cursor_hidden_ = final_byte == 'h';
            emit(cursor_hidden_ ? "\x1b[?25l" : "\x1b[?25h");
        }
        // 1: the function-key line; a terminal has none
        return;
    }
    switch (final_byte) {
    case 'H':
        if (count > 2) return;
        row_ = std::clamp(param(0, 1), 1, ROWS);
        col_ = std::clamp(param(1, 1), 1, COLS);
        sync_cursor();
        return;
    case 'J':
        if (count == 1 && params[0] == 2) clear();
        return;
    case 'm':
        if (count == 0) {
            const int reset = 0;
            select_graphic_rendition(&reset, 1);
        } else {
            select_graphic_rendition(params, count);
        }
        return;
    case 's':
        if (count != 0) return;
        saved_row_ = row_;
        saved_col_ = col_;
        return;
    case 'u':
        if (count != 0) return;
        row_ = saved_row_;
        col_ = saved_col_;
        sync_cursor();
        return;
    case 'v':  // the cursor of VARIANT_F
        if (count != 1 || params[0] > 1) return;
        cursor_hidden_ = params[0] == 1;
        emit(cursor_hidden_ ? "\x1b[?25l" : "\x1b[?25h");
        return;
    default:
        return;
    }
}

// The console's attribute parameters, in order. Reverse swaps the colours in
// force when it is set, so a background chosen after it is the block's colour.
void Renderer::select_graphic_rendition(const int* params, int count) {
    for (int k = 0; k < count; ++k) {
        const int p = params[k];
        if (p == 0) {
            attr_ = Attr{};
            reversed_ = false;
        } else if (p == 4) {
            attr_.underline = true;
        } else if (p == 7) {
            if (!reversed_) std::swap(attr_.fg, attr_.bg);
            reversed_ = true;
        } else if (p >= 30 && p <= 37) {
            attr_.fg = static_cast<std::uint8_t>(p - 30);
        } else if (p >= 40 && p <= 47) {
            attr_.bg = static_cast<std::uint8_t>(p - 40);
        }
        // anything else has no meaning on the console: ignored
    }
}

void Renderer::put_code(std::uint16_t code) {
    const int width = width_of(code);
    if (col_ + width - 1 > COLS) wrap();  // a two-column character never straddles the edge
    write_cell(row_, col_, code, attr_);
    col_ += width;
    if (col_ > COLS) wrap();
    sync_cursor();
}

// Writes one character into the shadow and to the terminal.
void Renderer::write_cell(int row, int col, std::uint16_t code, Attr attr) {
    const int width = width_of(code);
    if (at(row, col).code == RIGHT_HALF) blank_orphan(row, col - 1);
    const int last = col + width - 1;
    if (at(row, last).code > 0xFF && at(row, last).code != RIGHT_HALF) blank_orphan(row, last + 1);
    at(row, col) = ShadowCell{code, attr, true};
    if (width == 2) at(row, col + 1) = ShadowCell{RIGHT_HALF, attr, true};
    emit_glyph(row, col, code, attr);
}

// The other half of a two-column character that is being overwritten becomes a blank.
void Renderer::blank_orphan(int row, int col) {
    ShadowCell& c = at(row, col);
    c.code = BLANK;
    emit_glyph(row, col, BLANK, c.attr);
}

// The console's automatic wrap: column 1 of the next row, scrolling at the bottom.
void Renderer::wrap() {
    col_ = 1;
    if (row_ < ROWS) ++row_;
    else scroll_up();
}

void Renderer::scroll_up() {
    std::move(cells_.begin() + COLS, cells_.end(), cells_.begin());
    std::fill(cells_.end() - COLS, cells_.end(), ShadowCell{BLANK, attr_, true});
    if (out_ != nullptr && mode_ == Mode::Utf8) repaint_screen();  // rare: the program never relies on it
}

void Renderer::clear() {
    std::fill(cells_.begin(), cells_.end(), ShadowCell{BLANK, attr_, true});
    cleared_ = true;
    clear_attr_ = attr_;
    row_ = 1;
    col_ = 1;
    if (out_ == nullptr) return;
    set_attr(attr_);
    emit("\x1b[2J");
    sync_cursor();
}

// --------------------------------------------------------------- output side

void Renderer::emit(std::string_view bytes) {
    if (out_ != nullptr) out_->append(bytes);
}

void Renderer::move_to(int row, int col) {
    if (out_ == nullptr || row > visible_rows()) return;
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

void Renderer::set_attr(Attr attr) {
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

void Renderer::emit_glyph(int row, int col, std::uint16_t code, Attr attr) {
    if (out_ == nullptr || row > visible_rows()) return;
    move_to(row, col);
    set_attr(attr);
    const int width = width_of(code);
    if (mode_ == Mode::Passthrough) {
        if (width == 2) *out_ += static_cast<char>(code >> 8);
        *out_ += static_cast<char>(code & 0xFF);
    } else {
        const Glyph& g = glyph(code);
        if (g.kind == Glyph::NARROW_IN_WIDE) {
            out_->append("  ");  // both columns blank, then the glyph over them
            term_col_ += 2;
            move_to(row, col);
            out_->append(g.utf8, g.len);
            term_row_ = 0;  // one column on or two: the terminal's choice
            return;
        }
        out_->append(g.utf8, g.len);
    }
    term_col_ += width;
    if (term_col_ > COLS) term_row_ = 0;  // past the edge: where it stands is the terminal's affair
}

// Everything the terminal shows, from the shadow. The clear paints the blanks
// of the last clear; only the other cells are written.
void Renderer::repaint_screen() {
    emit("\x1b[?25l");
    term_row_ = 0;
    term_attr_known_ = false;
    if (cleared_) {
        set_attr(clear_attr_);
    } else {
        emit("\x1b[0m");  // cells never written are the terminal's own blanks
    }
    emit("\x1b[2J");
    for (int r = 1; r <= visible_rows(); ++r) {
        for (int c = 1; c <= COLS; ++c) {
            const ShadowCell& cell = at(r, c);
            if (cell.code == RIGHT_HALF || !cell.painted) continue;
            if (cleared_ && cell.code == BLANK && cell.attr == clear_attr_) continue;
            emit_glyph(r, c, cell.code, cell.attr);
        }
    }
    if (mode_ == Mode::Passthrough) {  // the terminal keeps the saved position itself
        move_to(saved_row_, saved_col_);
        emit("\x1b[s");
    }
    sync_cursor();
    set_attr(attr_);
    if (!cursor_hidden_) emit("\x1b[?25h");
}

void Renderer::draw_notice() {
    std::string& out = *out_;
    out.append("\x1b[0m\x1b[?25l\x1b[2J");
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
    const int top = (term_rows_ - count) / 2 + 1;
    for (int k = 0; k < count; ++k) {
        std::string& text = lines[k];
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

void Renderer::repaint(std::string& terminal_out) {
    out_ = &terminal_out;
    if (small_) draw_notice();
    else repaint_screen();
    out_ = nullptr;
}

void Renderer::resize(int rows, int cols, std::string& terminal_out) {
    const bool was_small = small_;
    const bool changed = rows != term_rows_ || cols != term_cols_;
    const bool first = !size_known_;
    term_rows_ = rows;
    term_cols_ = cols;
    size_known_ = true;
    small_ = cols < COLS || rows < min_rows_;
    out_ = &terminal_out;
    if (small_) {
        if (changed || !was_small) draw_notice();
    } else if (was_small || (changed && !first)) {
        repaint_screen();
    }
    out_ = nullptr;
}

}  // namespace platform
