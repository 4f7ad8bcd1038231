// libvterm as the terminal the tests look at: one emulator of a size, fed
// terminal bytes, read back cell by cell, its cursor and the properties it
// reports. The screen of the unit tests (testing/screen.h) and the session of
// the end-to-end tests (testing/pty_session.h) both stand on it. Header-only,
// so every program that links libvterm can use it as it is.
#pragma once

#include <vterm.h>

#include <string>
#include <string_view>

#include "testing/utf8.h"

namespace testing_support {

class VtermTerminal {
public:
    enum class CursorShape { Block, Underline, Bar };

    // A colour as the emulator keeps it: the terminal's own, one of its
    // indexed colours, or a direct colour.
    struct Colour {
        bool is_default = true;
        bool indexed = false;
        int index = 0;
    };

    // One cell as the emulator holds it; colours as set (reverse video not swapped).
    struct Cell {
        std::string text;           // UTF-8; "" for an empty cell or a right half
        int width = 1;
        bool continuation = false;  // the right half of a character two columns wide
        Colour fg, bg;
        bool reverse = false;
        bool underline = false;
        bool bold = false;
    };

    // What the emulator reports of the terminal.
    struct Props {
        bool altscreen = false;
        bool cursor_visible = true;
        bool cursor_blink = true;
        CursorShape cursor_shape = CursorShape::Block;
        int bells = 0;
    };

    VtermTerminal(int rows, int cols, bool with_altscreen) : rows_(rows), cols_(cols) {
        vt_ = vterm_new(rows, cols);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        if (with_altscreen) vterm_screen_enable_altscreen(screen_, 1);
        callbacks_.settermprop = &VtermTerminal::on_property;
        callbacks_.bell = &VtermTerminal::on_bell;
        vterm_screen_set_callbacks(screen_, &callbacks_, &props_);
        vterm_screen_reset(screen_, 1);
    }
    ~VtermTerminal() { vterm_free(vt_); }
    VtermTerminal(const VtermTerminal&) = delete;
    VtermTerminal& operator=(const VtermTerminal&) = delete;

    // What the emulator sends back (its answers to questions) goes to `sink`,
    // which must outlive the emulator; null: nowhere.
    void set_answer_sink(std::string* sink) {
        answer_sink_ = sink;
        vterm_output_set_callback(vt_, sink != nullptr ? &VtermTerminal::on_output : nullptr, this);
    }

    void write(std::string_view bytes) {
        if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
    }
    void resize(int rows, int cols) {
        rows_ = rows;
        cols_ = cols;
        vterm_set_size(vt_, rows, cols);
    }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool inside(int row, int col) const { return row >= 1 && row <= rows_ && col >= 1 && col <= cols_; }

    // The cell at (row, col), 1-based; a default blank outside the terminal.
    Cell cell(int row, int col) const {
        Cell out;
        VTermScreenCell c;
        if (!inside(row, col) || !vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c)) return out;
        if (c.chars[0] == 0xFFFFFFFFu) out.continuation = true;
        else
            for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) append_utf8(out.text, c.chars[i]);
        out.width = c.width;
        out.fg = colour_of(c.fg, true);
        out.bg = colour_of(c.bg, false);
        out.reverse = c.attrs.reverse != 0;
        out.underline = c.attrs.underline != 0;
        out.bold = c.attrs.bold != 0;
        return out;
    }

    int cursor_row() const { return cursor().row + 1; }  // 1-based
    int cursor_col() const { return cursor().col + 1; }
    const Props& props() const { return props_; }

private:
    static Colour colour_of(const VTermColor& c, bool foreground) {
        Colour out;
        out.is_default = foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c);
        out.indexed = VTERM_COLOR_IS_INDEXED(&c);
        if (out.indexed) out.index = c.indexed.idx;
        return out;
    }

    static int on_property(VTermProp prop, VTermValue* val, void* user) {
        auto* props = static_cast<Props*>(user);
        if (prop == VTERM_PROP_ALTSCREEN) props->altscreen = val->boolean != 0;
        if (prop == VTERM_PROP_CURSORVISIBLE) props->cursor_visible = val->boolean != 0;
        if (prop == VTERM_PROP_CURSORBLINK) props->cursor_blink = val->boolean != 0;
        if (prop == VTERM_PROP_CURSORSHAPE)
            props->cursor_shape = val->number == VTERM_PROP_CURSORSHAPE_UNDERLINE ? CursorShape::Underline
                                  : val->number == VTERM_PROP_CURSORSHAPE_BAR_LEFT ? CursorShape::Bar
                                                                                   : CursorShape::Block;
        return 1;
    }
    static void on_output(const char* bytes, size_t n, void* user) {
        auto* self = static_cast<VtermTerminal*>(user);
        if (self->answer_sink_ != nullptr) self->answer_sink_->append(bytes, n);
    }
    static int on_bell(void* user) {
        ++static_cast<Props*>(user)->bells;
        return 1;
    }

    VTermPos cursor() const {
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return pos;
    }

    int rows_;
    int cols_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermScreenCallbacks callbacks_{};
    Props props_;
    std::string* answer_sink_ = nullptr;
};

}  // namespace testing_support
