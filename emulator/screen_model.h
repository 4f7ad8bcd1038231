// The screen the program writes for: a model of the DOS/V machine's 80 x 25 text
// screen (cursor, saved cursor, attributes, cursor switch and every cell),
// driven by the program's bytes (Shift-JIS text, the ESC "[" sequences of the
// three terminal variants, BEL), or by those sequences already parsed. It
// writes nothing itself: what the terminal must be told is the painter's
// business, which compares the model's screen with the terminal's; the model
// only reports the bell and the program's cursor switch, which are events
// rather than state.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace emulator {

class ScreenModel {
public:
    static constexpr int ROWS = 25;
    static constexpr int COLS = 80;

    static constexpr std::uint16_t BLANK = 0x20;   // a space the program wrote
    static constexpr std::uint16_t ERASED = 0x01;  // a cell a clear left (no character at all)
    static constexpr std::uint16_t RIGHT_HALF = 0xFFFF;  // second column of a two-column character

    // Displayed attributes of a cell, with the screen's meaning already applied
    // (reverse video has swapped the colours; there is no reverse flag).
    struct Attr {
        std::uint8_t fg = 7;     // colour 0-7
        std::uint8_t bg = 0;     // colour 0-7
        bool underline = false;
        friend bool operator==(const Attr&, const Attr&) = default;
    };

    // One cell: a single byte (ASCII or half-width katakana), a double-byte
    // Shift-JIS code (its left column), RIGHT_HALF or ERASED. An erased cell
    // and a space look the same; a terminal keeps them apart (a space is text
    // that is copied with the line), so the painter does too.
    struct Cell {
        std::uint16_t code;
        Attr attr;
        bool painted;  // false: not written since start (the terminal's own blank)
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    static constexpr int width_of(std::uint16_t code) { return code > 0xFF ? 2 : 1; }

    // What the model tells while it takes bytes, in the order it happens.
    class Events {
    public:
        virtual void bell() = 0;
        virtual void cursor_switched() = 0;  // the program turned its cursor on or off
    protected:
        ~Events() = default;
    };

    ScreenModel();

    // Takes the program's bytes. Input may be cut anywhere (inside a sequence
    // or a double-byte character): the rest is awaited in the next call.
    void feed(std::string_view program_bytes, Events& events);
    // A control sequence the program gives already parsed, ESC "[" values
    // final without a private marker: the same as its bytes in feed(). Only
    // sequences that tell no event (move, clear, attributes, save and restore
    // the cursor) are taken. False, with nothing done, for any other, or while
    // a sequence or a double-byte character is being read: its bytes then go
    // after what came before.
    bool apply_parsed_sequence(unsigned char final_byte, const int* values, int count);

    int cursor_row() const { return row_; }  // 1-based, always on the screen
    int cursor_col() const { return col_; }
    int saved_row() const { return saved_row_; }
    int saved_col() const { return saved_col_; }
    Attr attributes() const { return attr_; }
    bool cursor_visible() const { return !cursor_hidden_; }
    // The screen has been cleared at least once, and in what attributes last.
    bool cleared() const { return cleared_; }
    Attr clear_attributes() const { return clear_attr_; }
    // Counts every clear: a painter that has seen fewer starts from a clear.
    std::uint32_t clears() const { return clears_; }
    // Counts every change of a cell, the cursor or its switch: equal counts,
    // nothing to paint.
    std::uint32_t changes() const { return changes_; }
    // The rows with damage (bit row - 1): a painter looks only at those.
    std::uint32_t damaged_rows() const { return damaged_rows_; }
    // The columns of a row written since the painter last took them: every
    // column a write may have changed, the neighbouring halves of two-column
    // characters included; from > to when there is none. A clear or a scroll
    // gives whole rows.
    struct Damage {
        std::uint8_t from = COLS + 1;
        std::uint8_t to = 0;
    };
    const Damage& damage(int row) const { return damage_[static_cast<std::size_t>(row - 1)]; }
    void take_damage(int row) {
        damage_[static_cast<std::size_t>(row - 1)] = Damage{};
        damaged_rows_ &= ~(std::uint32_t{1} << (row - 1));
    }
    const Cell& at(int row, int col) const { return cells_[index(row, col)]; }

private:
    enum class State : std::uint8_t { Ground, Lead, Escape, Csi };
    static constexpr int MAX_SEQUENCE = 32;  // longest parameter text of a sequence kept
    static constexpr int MAX_PARAMS = 16;

    // A parsed control sequence: its parameters (empty ones are 0).
    struct Params {
        int values[MAX_PARAMS];
        int count = 0;
        int get(int k, int fallback) const { return k < count && values[k] != 0 ? values[k] : fallback; }
    };

    static std::size_t index(int row, int col) { return static_cast<std::size_t>((row - 1) * COLS + (col - 1)); }
    Cell& cell_at(int row, int col) { return cells_[index(row, col)]; }

    // One routine per state of the parser.
    void feed_byte(unsigned char byte);
    void ground(unsigned char byte);
    void after_lead(unsigned char byte);
    void after_escape(unsigned char byte);
    void in_sequence(unsigned char byte);
    // The complete sequence, by its final byte.
    void dispatch_csi(unsigned char final_byte);
    void dispatch(unsigned char final_byte, const Params& params);
    bool parse_params(int from, Params& params) const;
    static int parameter_text_length(const int* values, int count);
    void private_mode(const Params& params, unsigned char final_byte);
    void move(const Params& params);
    void erase(const Params& params);
    void select_graphic_rendition(const Params& params);
    void save_cursor(const Params& params);
    void restore_cursor(const Params& params);
    void cursor_switch_f(const Params& params);
    void switch_cursor(bool hidden);

    void put_code(std::uint16_t code);
    void write_cell(int row, int col, std::uint16_t code);
    void wrap();
    void scroll_up();
    void clear();
    void all_rows_changed();

    Events* events_ = nullptr;  // of the current feed()

    // Parser.
    State state_ = State::Ground;
    unsigned char lead_ = 0;                // first byte of a double-byte character
    std::array<char, MAX_SEQUENCE> seq_{};  // parameter bytes of the sequence being read
    int seq_len_ = 0;
    bool seq_overflow_ = false;             // longer than seq_: dropped at its end

    int row_ = 1, col_ = 1;                 // cursor
    int saved_row_ = 1, saved_col_ = 1;     // ESC "[s" position
    Attr attr_;                             // current attributes
    bool reversed_ = false;                 // reverse already applied since the last reset
    bool cursor_hidden_ = false;
    bool cleared_ = false;
    std::uint32_t clears_ = 0;
    std::uint32_t changes_ = 0;
    std::uint32_t damaged_rows_ = 0;
    static_assert(ROWS <= 32, "a bit for each row");
    std::array<Damage, ROWS> damage_{};
    Attr clear_attr_;
    std::vector<Cell> cells_;               // ROWS x COLS, row by row
};

}  // namespace emulator
