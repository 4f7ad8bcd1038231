// The painter of the real terminal: makes a terminal of any size show the
// console model's screen. It knows the terminal's cursor, attributes and size,
// writes only what the terminal lacks, repaints the whole screen from the model
// when the terminal's contents were lost, and stands the size notice in for
// the screen while the terminal is too small.
#pragma once

#include <string>
#include <string_view>

#include "platform/console_model.h"
#include "platform/glyphs.h"

namespace platform {

class Painter final : public ConsoleModel::Events {
public:
    enum class Mode {
        Utf8,         // translate for a UTF-8, xterm-like terminal
        Passthrough,  // a Shift-JIS terminal: the program's bytes go out unchanged
    };
    using Attr = ConsoleModel::Attr;

    Painter(Mode mode, int min_rows);

    // Between begin() and end() the model's events are painted into `out`
    // (null: nothing is written, the terminal is not ours to draw on).
    void begin(const ConsoleModel& model, std::string* out);
    void end();

    void repaint(const ConsoleModel& model, std::string& out);
    void resize(const ConsoleModel& model, int rows, int cols, std::string& out);

    Mode mode() const { return mode_; }
    void set_min_rows(int rows) { min_rows_ = rows; }
    int min_rows() const { return min_rows_; }
    bool showing_size_notice() const { return small_; }
    // The UTF-8 text of a character code.
    std::string_view text_of(std::uint16_t code);

    // ConsoleModel::Events
    void cell_changed(int row, int col) override;
    void cursor_moved() override;
    void cleared() override;
    void scrolled() override;
    void bell() override;
    void cursor_switched() override;

private:
    void emit(std::string_view bytes);
    void emit_glyph(int row, int col, std::uint16_t code, Attr attr);
    void move_to(int row, int col);
    void sync_cursor() { move_to(model_->cursor_row(), model_->cursor_col()); }
    void set_attr(Attr attr);
    void repaint_screen();
    void draw_notice();
    int visible_rows() const { return term_rows_ < ConsoleModel::ROWS ? term_rows_ : ConsoleModel::ROWS; }

    Mode mode_;
    int min_rows_;
    GlyphTable glyphs_;

    const ConsoleModel* model_ = nullptr;  // of the current call
    std::string* out_ = nullptr;           // output of the current call; null: write nothing

    // The terminal as it stands after what was appended.
    int term_row_ = 0, term_col_ = 0;          // its cursor; row 0 = unknown
    Attr term_attr_;
    bool term_attr_known_ = false;
    int term_rows_ = ConsoleModel::ROWS, term_cols_ = ConsoleModel::COLS;  // its size
    bool size_known_ = false;
    bool small_ = false;                       // the size notice is shown
};

}  // namespace platform
