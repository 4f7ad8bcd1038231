// What the user sees: the program's bytes go through the real UTF-8 renderer
// into a terminal emulator (libvterm), which answers, cell by cell, what a
// modern terminal shows.
//
//   Screen screen = Screen::from_program_output(io.output());
//   // row 14, column 10: full-width Ａ, magenta on black
//   EXPECT_TRUE(screen.shows(14, 10, "Ａ", COLOR_MAGENTA, COLOR_BLACK));
//   EXPECT_EQ(screen.text_at(8, 1, 6), "ＡＳＤ");
//   EXPECT_EQ(screen.text_at(1, 19, 4), "● ● ");  // see below
//
// Rows and columns are 1-based, as the program's. A character the terminal draws
// one column wide in the two columns the console gives it ("●", most symbols
// outside the kana and kanji) shows as the character followed by a blank cell.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "emulator/renderer.h"

namespace testing_support {

class Screen {
public:
    static constexpr int DEFAULT_FG = -1;   // the terminal's own foreground colour
    static constexpr int DEFAULT_BG = -2;   // the terminal's own background colour
    static constexpr int OTHER_COLOR = -3;  // any colour beyond the eight

    // One cell as displayed.
    struct Cell {
        std::string ch = " ";      // UTF-8 character; " " blank; "" right half of a wide one
        bool wide = false;         // left half of a character two columns wide
        bool second_half = false;  // right half of a character two columns wide
        int fg = DEFAULT_FG;       // displayed colours 0-7 (reverse video already
        int bg = DEFAULT_BG;       //   swapped) or DEFAULT_FG / DEFAULT_BG / OTHER_COLOR
        bool underline = false;
        friend bool operator==(const Cell&, const Cell&) = default;
        // "full-width Ａ, magenta on black, underlined"
        std::string describe() const;
    };

    // An empty terminal of the given size (the renderer learns it, so a size
    // below 80 x min_rows shows the size notice).
    explicit Screen(int rows = 25, int cols = 80, int min_rows = 24);
    ~Screen();
    Screen(Screen&&) noexcept;
    Screen& operator=(Screen&&) noexcept;

    // The screen after the program wrote `program_bytes` (e.g. TestIo::output()).
    static Screen from_program_output(std::string_view program_bytes, int rows = 25, int cols = 80);

    // Program bytes (Shift-JIS and console sequences), through the renderer.
    void feed(std::string_view program_bytes);
    // Terminal bytes (UTF-8, xterm sequences) straight into the emulator.
    void feed_terminal(std::string_view terminal_bytes);
    // The terminal changes size; the renderer is told and writes what it must.
    void resize(int rows, int cols);
    // The renderer repaints the terminal from its shadow.
    void repaint();

    // The cell at (row, col); outside the terminal, a default blank.
    Cell at(int row, int col) const;
    // The row's text: each character once, blank cells as spaces, trailing
    // blanks removed.
    std::string row_text(int row) const;
    // The text of `n_cells` cells from (row, col), each character once (a wide
    // one counts two cells; a right half at the start adds nothing); not trimmed.
    std::string text_at(int row, int col, int n_cells) const;
    // Whether the text stands at (row, col), every cell it covers (both halves of
    // a wide character) in these displayed colours and underline; the failure
    // message says what is there instead.
    ::testing::AssertionResult shows(int row, int col, std::string_view text, int fg, int bg,
                                     bool underline = false) const;

    int cursor_row() const;  // 1-based
    int cursor_col() const;
    bool cursor_visible() const;
    int bells() const;       // BEL characters that reached the terminal
    int rows() const;
    int cols() const;
    // Every row as text, numbered, for failure messages.
    std::string dump() const;

    emulator::Renderer& renderer() { return renderer_; }
    const emulator::Renderer& renderer() const { return renderer_; }
    // Every terminal byte the renderer has written so far.
    const std::string& terminal_bytes() const;

private:
    struct Emulator;
    std::unique_ptr<Emulator> emulator_;
    emulator::Renderer renderer_;
};

// The colour's name ("magenta"; "default" for the terminal's own colours).
std::string color_name(int color);

}  // namespace testing_support
