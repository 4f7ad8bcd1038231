// The painter of the real terminal: makes a terminal of any size show the
// screen model's cells. It keeps its own copy of what the terminal shows
// and, after each piece of the program's output, sends only the cells that
// differ from the model (with the moves and colours they need), as curses
// does; it places the screen's rows and columns in the middle of a larger
// terminal, repaints everything when the terminal's contents were lost, and
// stands the size notice in for the screen while the terminal is too small.
// Nothing outside the painter knows the offset of the centred screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/screen_model.h"
#include "emulator/glyphs.h"

namespace emulator {

class Painter final : public ScreenModel::Events {
public:
    enum class Mode {
        Utf8,         // translate for a UTF-8, xterm-like terminal
        Passthrough,  // a Shift-JIS terminal: the text bytes go out unconverted
    };
    using Attr = ScreenModel::Attr;

    Painter(Mode mode, int min_rows);

    // Between begin() and end() the model takes the program's bytes; the bell
    // goes out at once, and end() paints what changed. `out` null: the
    // terminal is not to be written (nothing is appended, the changes wait).
    void begin(ScreenModel& model, std::string* out);
    void end();

    // Everything again from the model, or the size notice while it is shown.
    void repaint(ScreenModel& model, std::string& out);
    // The terminal's size; see Renderer::resize.
    void resize(ScreenModel& model, int rows, int cols, std::string& out);
    // The backend's side of the cursor: shown only when the program has it on
    // and this is true. Takes effect at the next end().
    void want_cursor(bool shown) { cursor_wanted_ = shown; }
    // Attributes without colour from now on (platform/monochrome.h).
    void set_monochrome(bool on) {
        monochrome_ = on;
        term_attr_known_ = false;
    }

    Mode mode() const { return mode_; }
    void set_min_rows(int rows) { min_rows_ = rows; }
    int min_rows() const { return min_rows_; }
    bool showing_size_notice() const { return small_; }
    // Where the screen's row 1, column 1 stands: terminal row 1 + row_offset().
    int row_offset() const { return row_offset_; }
    int col_offset() const { return col_offset_; }
    // The UTF-8 text of a character code.
    std::string_view text_of(std::uint16_t code);

    // ScreenModel::Events
    void bell() override;
    void cursor_switched() override;

private:
    using Cell = ScreenModel::Cell;
    static constexpr std::uint16_t UNKNOWN = 0;  // a terminal cell whose contents are not known
    enum class CursorState : std::uint8_t { Shown, Hidden, Unknown };

    void paint_changes();
    void paint_all_rows();
    void paint_row(int row, int from, int to);
    int next_to_look_at(int row, int col, int last) const;
    bool differs(int row, int col) const;
    void put_cell(int row, int col);
    void clear_terminal();
    void repaint_screen();
    void draw_notice();
    void put_notice_line(std::string_view sjis, int row);
    void hide_cursor_if_due();
    void show_cursor_if_due();
    bool cursor_due() const { return model_->cursor_visible() && cursor_wanted_; }

    void emit(std::string_view bytes);
    void move_to(int row, int col);
    void sync_cursor() { move_to(model_->cursor_row(), model_->cursor_col()); }
    void set_attr(Attr attr);
    void write_glyph(int row, int col, std::uint16_t code);
    Cell& seen(int row, int col) { return seen_[static_cast<std::size_t>((row - 1) * ScreenModel::COLS + col - 1)]; }
    const Cell& seen(int row, int col) const {
        return seen_[static_cast<std::size_t>((row - 1) * ScreenModel::COLS + col - 1)];
    }
    void forget_cells(Cell as);
    int visible_rows() const;

    Mode mode_;
    int min_rows_;
    GlyphTable glyphs_;

    ScreenModel* model_ = nullptr;  // of the current call (the painter takes its damage)
    std::string* out_ = nullptr;           // output of the current call; null: write nothing

    // The terminal as it stands after what was appended, in screen coordinates.
    std::vector<Cell> seen_;                   // ROWS x COLS: what each cell shows
    std::uint32_t clears_seen_ = 0;            // the model's clears painted so far
    std::uint32_t changes_seen_ = 0;           // the model's changes painted so far
    bool stale_ = false;                       // something may differ: compare at the next end()
    int term_row_ = 0, term_col_ = 0;          // its cursor; row 0 = unknown
    Attr term_attr_;
    bool term_attr_known_ = false;
    CursorState term_cursor_ = CursorState::Shown;
    bool cursor_wanted_ = true;
    bool monochrome_ = false;                  // no colour: bold, underline, reverse
    int term_rows_ = ScreenModel::ROWS, term_cols_ = ScreenModel::COLS;  // its size
    int row_offset_ = 0, col_offset_ = 0;
    bool size_known_ = false;
    bool small_ = false;                       // the size notice is shown
};

}  // namespace emulator
