// Stands in for the DOS/V screen on a modern terminal: the screen model
// (cursor, attributes, every cell) driven by the program's bytes, and the
// painter's terminal bytes that make the terminal show the same.
//
// What reaches the terminal after each piece of the program's output is the
// difference it made: the cells whose character or attributes now differ from
// what the terminal shows (the painter keeps its own copy of that), then the
// cursor where the screen model has it. Text the program writes again unchanged,
// moves that come back where they started, colours chosen and not used: none
// of it is sent. A terminal larger than the screen's 80 columns and 24 rows
// (25 with -m) shows them in its middle: every position below is offset by
// half the spare rows and columns (rounded down), and only the painter knows.
//
// Every sequence written to a UTF-8 terminal (ESC = 1B):
//
//   ESC [ r ; c H     cursor to row r, column c (ESC [ H for row 1, column 1 of
//                     the terminal), offset into the centred screen: the way to a
//                     changed cell or to the screen's cursor when no relative
//                     move below is shorter, and always when the terminal's
//                     cursor is not known (after a character at the terminal's
//                     last column or of uncertain width)
//   ESC [ n A / B     cursor n rows up / down (n left out when 1), when shorter
//   ESC [ n C / D     cursor n columns right / left (likewise), when shorter
//   ESC [ c G         cursor to column c of its row, when shorter
//   ESC [ p;... m     attributes, only before text or a clear and only when the
//                     terminal's differ from the screen's, only the parts that
//                     differ: 0 (when the terminal's are unknown), 3f and 4b
//                     (both colours always explicit, black included, so a light
//                     terminal theme shows the same screen), 4 / 24 (underline
//                     on / off). Never reverse video: it is resolved here.
//   ESC [0m           before a cell that was never written, which takes the
//                     terminal's own colours
//   ESC [0;36;40m     the size notice's colours, the screen's for its hints
//   ESC [2J           clear: the screen's, in its background (black when the
//                     screen is centred, so the region around it stays black, and
//                     the screen's cells then written in its background); at the
//                     start of a repaint and of the size notice
//   ESC [?25l         cursor off: the program's ESC [>5h and ESC [1v, and the
//                     backend's wish (see want_cursor); at the start of a repaint
//                     and of the size notice
//   ESC [?25h         cursor on: the program's ESC [>5l and ESC [0v, when the
//                     backend wants it too; at the end of a repaint likewise
//   BEL               the program's beep, passed on at once
// (The backend adds the cursor's shape, ESC [3 SP q and ESC [0 SP q, around the
// run: platform/terminal_io.cpp.)
//
// Text: printable ASCII as it is, every other character in UTF-8 (iconv, CP932).
// A double-byte character the terminal may draw one column wide ("●") is written
// over two blanks and followed by a cursor move, so it takes its two columns
// whatever the terminal's idea of its width. When a character overwrites one
// half of a two-column character, the other half is written again explicitly
// (the terminal would leave it in a state of its own). A space the program
// writes is sent even over a cell a clear left: the two look the same, but a
// terminal keeps them apart.
// Never written: ESC [s and ESC [u (terminals disagree on them: save and
// restore are the model's, written as moves), the function-key line sequences
// (ESC [>1h / ESC [>1l: nothing to do), control bytes and sequences the screen model
// does not know (dropped, never passed raw).
//
// A Shift-JIS terminal gets the same sequences, positions and changed cells;
// only the text goes out as the program's own Shift-JIS bytes, unconverted.
#include "emulator/renderer.h"

namespace emulator {

Renderer::Renderer(Mode mode, int min_rows)
    : model_(std::make_unique<ScreenModel>()), painter_(std::make_unique<Painter>(mode, min_rows)) {}

Renderer::~Renderer() = default;
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;

Renderer::Cell Renderer::cell(int row, int col) const {
    if (row < 1 || row > ROWS || col < 1 || col > COLS) return Cell{" ", 1, Attr{}, false};
    const ScreenModel::Cell& c = model_->at(row, col);
    if (c.code == ScreenModel::RIGHT_HALF) return Cell{"", 0, c.attr, c.painted};
    if (c.code == ScreenModel::ERASED) return Cell{" ", 1, c.attr, c.painted};
    return Cell{painter_->text_of(c.code), ScreenModel::width_of(c.code), c.attr, c.painted};
}

void Renderer::render(std::string_view program_bytes, std::string& terminal_out) {
    take(program_bytes, terminal_out);
    paint(terminal_out);
}

void Renderer::take(std::string_view program_bytes, std::string& terminal_out) {
    painter_->begin(*model_, &terminal_out);
    model_->feed(program_bytes, *painter_);
}

void Renderer::paint(std::string& terminal_out) {
    painter_->begin(*model_, &terminal_out);
    painter_->end();
}

void Renderer::repaint(std::string& terminal_out) { painter_->repaint(*model_, terminal_out); }

void Renderer::resize(int rows, int cols, std::string& terminal_out) {
    painter_->resize(*model_, rows, cols, terminal_out);
}

}  // namespace emulator
