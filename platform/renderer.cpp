// Stands in for the DOS/V console on a modern terminal: the console model
// (cursor, attributes, every cell) driven by the program's bytes, and the
// painter's terminal bytes that make the terminal show the same.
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

namespace platform {

Renderer::Renderer(Mode mode, int min_rows)
    : model_(std::make_unique<ConsoleModel>()), painter_(std::make_unique<Painter>(mode, min_rows)) {}

Renderer::~Renderer() = default;
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;

Renderer::Cell Renderer::cell(int row, int col) const {
    if (row < 1 || row > ROWS || col < 1 || col > COLS) return Cell{" ", 1, Attr{}, false};
    const ConsoleModel::Cell& c = model_->at(row, col);
    if (c.code == ConsoleModel::RIGHT_HALF) return Cell{"", 0, c.attr, c.painted};
    if (c.code == ConsoleModel::ERASED) return Cell{" ", 1, c.attr, c.painted};
    return Cell{painter_->text_of(c.code), ConsoleModel::width_of(c.code), c.attr, c.painted};
}

void Renderer::render(std::string_view program_bytes, std::string& terminal_out) {
    painter_->begin(*model_, &terminal_out);
    model_->feed(program_bytes, *painter_);
    painter_->end();
}

void Renderer::repaint(std::string& terminal_out) { painter_->repaint(*model_, terminal_out); }

void Renderer::resize(int rows, int cols, std::string& terminal_out) {
    painter_->resize(*model_, rows, cols, terminal_out);
}

}  // namespace platform
