// The screen renderer: turns the stream the program writes for its DOS/V
// console (Shift-JIS text, the ESC "[" sequences of the three terminal variants,
// BEL) into the bytes a modern terminal needs to show the same 80 x 25 screen,
// and keeps a shadow of that screen to paint it again after a resize or a
// suspend. Pure translation: bytes in, bytes out, no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Renderer {
public:
    enum class Mode {
        Utf8,         // translate for a UTF-8, xterm-like terminal
        Passthrough,  // a Shift-JIS terminal: the program's bytes go out unchanged
    };

    static constexpr int ROWS = 25;  // the console the program writes for
    static constexpr int COLS = 80;

    // Displayed attributes of a cell, with the console's meaning already applied
    // (reverse video has swapped the colours; there is no reverse flag).
    struct Attr {
        std::uint8_t fg = 7;     // colour 0-7
        std::uint8_t bg = 0;     // colour 0-7
        bool underline = false;
        friend bool operator==(const Attr&, const Attr&) = default;
    };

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
    // `program_bytes`. Input may be cut anywhere (inside a sequence or a
    // double-byte character): the rest is awaited in the next call. While the
    // size notice is shown, only the shadow is updated and nothing is appended.
    void render(std::string_view program_bytes, std::string& terminal_out);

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

    // The rows the terminal needs (24 or 25); takes effect at the next resize().
    void set_min_rows(int rows) { min_rows_ = rows; }
    int min_rows() const { return min_rows_; }
    // True while the size notice stands in for the screen.
    bool showing_size_notice() const { return small_; }

    // The console's cursor, 1-based, always inside 1..25 x 1..80.
    int cursor_row() const { return row_; }
    int cursor_col() const { return col_; }
    // The attributes the next character will be written in.
    Attr attributes() const { return attr_; }
    // False after the program switched the cursor off.
    bool cursor_visible() const { return !cursor_hidden_; }
    // The shadow's cell at 1-based (row, col); the text stays valid while the
    // renderer lives. Out of range: a blank, unpainted cell.
    Cell cell(int row, int col) const;

private:
    struct Glyph;  // how one character code is written, filled on first use
    struct ShadowCell {
        std::uint16_t code;  // Shift-JIS: one byte, a double-byte code, or RIGHT_HALF
        Attr attr;
        bool painted;
    };
    enum class State : std::uint8_t { Ground, Lead, Escape, Csi };
    static constexpr int MAX_SEQUENCE = 32;  // longest parameter text of a sequence kept

    // Input side.
    void feed(unsigned char byte);
    void ground(unsigned char byte);
    void dispatch_csi(unsigned char final_byte);
    void select_graphic_rendition(const int* params, int count);
    void put_code(std::uint16_t code);
    void write_cell(int row, int col, std::uint16_t code, Attr attr);
    void blank_orphan(int row, int col);
    void wrap();
    void scroll_up();
    void clear();
    // Output side: every byte for the terminal goes through these.
    void emit(std::string_view bytes);
    void emit_glyph(int row, int col, std::uint16_t code, Attr attr);
    void move_to(int row, int col);
    void sync_cursor() { move_to(row_, col_); }
    void set_attr(Attr attr);
    void repaint_screen();
    void draw_notice();
    const Glyph& glyph(std::uint16_t code) const;
    ShadowCell& at(int row, int col) { return cells_[static_cast<std::size_t>((row - 1) * COLS + (col - 1))]; }
    const ShadowCell& at(int row, int col) const { return cells_[static_cast<std::size_t>((row - 1) * COLS + (col - 1))]; }
    int visible_rows() const { return term_rows_ < ROWS ? term_rows_ : ROWS; }

    Mode mode_;
    int min_rows_;

    // Parser.
    State state_ = State::Ground;
    unsigned char lead_ = 0;                   // first byte of a double-byte character
    std::array<char, MAX_SEQUENCE> seq_{};     // parameter bytes of the sequence being read
    int seq_len_ = 0;
    bool seq_overflow_ = false;                // longer than seq_: dropped at its end

    // The console model.
    int row_ = 1, col_ = 1;                    // cursor
    int saved_row_ = 1, saved_col_ = 1;        // ESC "[s" position
    Attr attr_;                                // current attributes
    bool reversed_ = false;                    // reverse already applied since the last reset
    bool cursor_hidden_ = false;
    bool cleared_ = false;                     // the screen has been cleared at least once
    Attr clear_attr_;                          // attributes of the last clear
    std::vector<ShadowCell> cells_;            // ROWS x COLS, row by row

    // The terminal as it stands after what was appended.
    std::string* out_ = nullptr;               // output of the current call; null: write nothing
    int term_row_ = 0, term_col_ = 0;          // its cursor; row 0 = unknown
    Attr term_attr_;
    bool term_attr_known_ = false;
    int term_rows_ = ROWS, term_cols_ = COLS;  // its size
    bool size_known_ = false;
    bool small_ = false;                       // the size notice is shown

    // Conversion to UTF-8, through iconv and cached per code.
    struct Converter;
    std::unique_ptr<Converter> converter_;
};

}  // namespace platform
