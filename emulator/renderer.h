// The screen renderer: turns the stream the program writes for its DOS/V
// screen (Shift-JIS text, the ESC "[" sequences of the three terminal variants,
// BEL) into the bytes a modern terminal needs to show the same 80 x 25 screen.
// Two machines: the screen model (emulator/screen_model.h) takes the
// program's bytes and keeps the screen; the painter (emulator/painter.h) makes
// the terminal show it, and paints it again after a resize or a suspend.
// Pure translation: bytes in, bytes out, no I/O.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "emulator/screen_model.h"
#include "emulator/painter.h"

namespace emulator {

class Renderer {
public:
    using Mode = Painter::Mode;

    static constexpr int ROWS = ScreenModel::ROWS;  // the screen the program writes for
    static constexpr int COLS = ScreenModel::COLS;

    using Attr = ScreenModel::Attr;

    // One cell of the shadow screen.
    struct Cell {
        std::string_view text;  // the character in UTF-8; " " blank; "" right half of a wide one
        int width;              // 1, 2 (left half of a two-column character) or 0 (its right half)
        Attr attr;
        bool painted;           // false: not written since start (the terminal's own blank)
    };

    // A renderer for a terminal of at least 80 columns and `min_rows` rows
    // (24, or 25 when the program uses row 25). The size is assumed large enough
    // until resize() says otherwise; the terminal's cursor and attributes are
    // taken as unknown, so the first output sets them explicitly.
    explicit Renderer(Mode mode, int min_rows = 24);
    ~Renderer();
    Renderer(Renderer&&) noexcept;
    Renderer& operator=(Renderer&&) noexcept;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Appends to `terminal_out` what the terminal must receive for
    // `program_bytes`: the cells that now differ from what the terminal shows,
    // then the cursor put where the screen model has it. Input may be cut anywhere
    // (inside a sequence or a double-byte character): the rest is awaited in
    // the next call. While the size notice is shown, only the shadow is
    // updated and nothing is appended.
    void render(std::string_view program_bytes, std::string& terminal_out);

    // render() in two halves, for a backend that hands over the program's
    // output as it is written: take() gives the screen model each piece (a
    // bell goes out at once), paint() appends what changed since the last
    // paint. Between them the same `terminal_out` is used, and no repaint or
    // resize comes: those follow a paint().
    void take(std::string_view program_bytes, std::string& terminal_out);
    void paint(std::string& terminal_out);
    // A control sequence already parsed (ScreenModel::apply_parsed_sequence), between
    // take() and paint() as its bytes would be; false: give its bytes instead.
    bool apply_parsed_sequence(unsigned char final_byte, const int* values, int count) {
        return model_->apply_parsed_sequence(final_byte, values, count);
    }

    // Appends a complete redraw of the screen from the shadow (clear, every
    // written cell, the cursor put back and the current attributes and cursor
    // visibility restored), or the size notice again while it is shown. For a
    // terminal whose contents were lost or disturbed (after a suspend).
    void repaint(std::string& terminal_out);

    // Tells the terminal's size. Too small (fewer than 80 columns or min_rows
    // rows): appends a centred notice asking for 80 x min_rows and giving the
    // current size, then keeps the terminal untouched until a resize makes it
    // large enough, which appends a repaint. A change of size while large enough
    // also repaints (terminals disturb their contents on resize). The first call
    // only records a size that is large enough.
    void resize(int rows, int cols, std::string& terminal_out);

    // The backend's say in the cursor: the terminal's cursor shows only while
    // the program has it on and this is true (true until told otherwise).
    // Takes effect at the next render().
    void want_cursor(bool shown) { painter_->want_cursor(shown); }
    // Bold, underline and reverse video instead of colours (emulator/monochrome.h).
    void set_monochrome(bool on) { painter_->set_monochrome(on); }
    // Where the screen's row 1, column 1 stands in a larger terminal: terminal
    // row 1 + row_offset(), column 1 + col_offset() (the screen is centred).
    int row_offset() const { return painter_->row_offset(); }
    int col_offset() const { return painter_->col_offset(); }

    // The rows the terminal needs (24 or 25); takes effect at the next resize().
    void set_min_rows(int rows) { painter_->set_min_rows(rows); }
    int min_rows() const { return painter_->min_rows(); }
    // True while the size notice stands in for the screen.
    bool showing_size_notice() const { return painter_->showing_size_notice(); }

    // The screen's cursor, 1-based, always inside 1..25 x 1..80.
    int cursor_row() const { return model_->cursor_row(); }
    int cursor_col() const { return model_->cursor_col(); }
    // The attributes the next character will be written in.
    Attr attributes() const { return model_->attributes(); }
    // False after the program switched the cursor off.
    bool cursor_visible() const { return model_->cursor_visible(); }
    // The shadow's cell at 1-based (row, col); the text stays valid while the
    // renderer lives. Out of range: a blank, unpainted cell.
    Cell cell(int row, int col) const;

private:
    std::unique_ptr<ScreenModel> model_;
    std::unique_ptr<Painter> painter_;
};

}  // namespace emulator
