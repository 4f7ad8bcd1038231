// The screen model's parser and screen. Sequences it knows (ESC = 1B):
//   ESC [ r ; c H   move (missing or 0 parameters are 1; clamped to the screen)
//   ESC [ 2 J       clear in the current attributes, cursor home
//   ESC [ p;... m   attributes 0, 4, 7, 30-37, 40-47 (others ignored)
//   ESC [ s, ESC [ u   save and restore the cursor
//   ESC [ > 5 h/l   cursor off/on (VARIANT_M); ESC [ > 1 h/l the function-key line
//   ESC [ 1 v, ESC [ 0 v   cursor off/on (VARIANT_F)
//   BEL             the bell
// Everything else (other sequences, control bytes, bytes that are no
// character) is dropped; a sequence longer than the screen model keeps is dropped
// whole at its end.
#include "emulator/screen_model.h"

#include <algorithm>

namespace emulator {

namespace {

constexpr int MAX_PARAM_VALUE = 9999;  // larger numbers saturate

// Double-byte Shift-JIS: lead bytes 81-9F and E0-FC, trail bytes 40-7E and 80-FC.
constexpr bool is_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
constexpr bool is_trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

}  // namespace

ScreenModel::ScreenModel() : cells_(static_cast<std::size_t>(ROWS * COLS), Cell{ERASED, Attr{}, false}) {}

void ScreenModel::feed(std::string_view program_bytes, Events& events) {
    events_ = &events;
    for (char c : program_bytes) feed_byte(static_cast<unsigned char>(c));
    events_ = nullptr;
}

void ScreenModel::feed_byte(unsigned char byte) {
    switch (state_) {
    case State::Ground: ground(byte); return;
    case State::Lead: after_lead(byte); return;
    case State::Escape: after_escape(byte); return;
    case State::Csi: in_sequence(byte); return;
    }
}

void ScreenModel::ground(unsigned char byte) {
    if (byte == 0x1B) {
        state_ = State::Escape;
    } else if (byte == 0x07) {
        events_->bell();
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

void ScreenModel::after_lead(unsigned char byte) {
    state_ = State::Ground;
    if (is_trail(byte)) {
        put_code(static_cast<std::uint16_t>(lead_ << 8 | byte));
        return;
    }
    ground(byte);  // a lead byte alone is dropped; the byte after it stands for itself
}

void ScreenModel::after_escape(unsigned char byte) {
    if (byte == '[') {
        state_ = State::Csi;
        seq_len_ = 0;
        seq_overflow_ = false;
    } else if (byte == 0x1B) {
        // a new escape: stay
    } else if (byte >= 0x20 && byte < 0x7F) {
        state_ = State::Ground;  // a two-byte escape the screen model does not know
    } else {
        state_ = State::Ground;
        ground(byte);
    }
}

void ScreenModel::in_sequence(unsigned char byte) {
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
}

// Decimal parameters separated by ';' from seq_[from] on; false for anything
// else in them ('?', ':', intermediates: not the screen's) or too many.
bool ScreenModel::parse_params(int from, Params& params) const {
    params.count = 0;
    if (from >= seq_len_) return true;
    int value = 0;
    for (int i = from;; ++i) {
        if (i == seq_len_ || seq_[static_cast<std::size_t>(i)] == ';') {
            if (params.count == MAX_PARAMS) return false;
            params.values[params.count++] = value;
            value = 0;
            if (i == seq_len_) return true;
            continue;
        }
        const char c = seq_[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = std::min(value * 10 + (c - '0'), MAX_PARAM_VALUE);
    }
}

void ScreenModel::dispatch_csi(unsigned char final_byte) {
    const bool private_marker = seq_len_ > 0 && seq_[0] == '>';
    Params params;
    if (!parse_params(private_marker ? 1 : 0, params)) return;
    if (private_marker) private_mode(params, final_byte);
    else dispatch(final_byte, params);
}

// What the bytes would do, to the letter: a parameter text longer than the
// model keeps, or more parameters than it parses, is dropped as theirs is.
bool ScreenModel::apply_parsed_sequence(unsigned char final_byte, const int* values, int count) {
    if (state_ != State::Ground || count < 0) return false;
    if (final_byte != 'H' && final_byte != 'J' && final_byte != 'm' && final_byte != 's' && final_byte != 'u')
        return false;
    if (count > MAX_PARAMS) return true;
    // Three numbers of at most ten digits always fit.
    static_assert(3 * 10 + 2 <= MAX_SEQUENCE);
    if (count > 3 && parameter_text_length(values, count) > MAX_SEQUENCE) return true;
    Params params;
    params.count = count;
    for (int k = 0; k < count; ++k) params.values[k] = std::clamp(values[k], 0, MAX_PARAM_VALUE);
    dispatch(final_byte, params);
    return true;
}

// The length of "v;v;...;v" for the values (a negative one written as 0).
int ScreenModel::parameter_text_length(const int* values, int count) {
    int length = count - 1;
    for (int k = 0; k < count; ++k) {
        ++length;
        for (int rest = values[k]; rest >= 10; rest /= 10) ++length;
    }
    return length;
}

void ScreenModel::dispatch(unsigned char final_byte, const Params& params) {
    switch (final_byte) {
    case 'H': move(params); return;
    case 'J': erase(params); return;
    case 'm': select_graphic_rendition(params); return;
    case 's': save_cursor(params); return;
    case 'u': restore_cursor(params); return;
    case 'v': cursor_switch_f(params); return;
    default: return;
    }
}

// ESC [ > 5 h / l: the cursor of VARIANT_M; ESC [ > 1 h / l: the function-key
// line, which a terminal does not have.
void ScreenModel::private_mode(const Params& params, unsigned char final_byte) {
    if (params.count != 1 || (final_byte != 'h' && final_byte != 'l')) return;
    if (params.values[0] == 5) switch_cursor(final_byte == 'h');
}

void ScreenModel::move(const Params& params) {
    if (params.count > 2) return;
    row_ = std::clamp(params.get(0, 1), 1, ROWS);
    col_ = std::clamp(params.get(1, 1), 1, COLS);
    ++changes_;
}

void ScreenModel::erase(const Params& params) {
    if (params.count == 1 && params.values[0] == 2) clear();
}

// The screen's attribute parameters, in order. Reverse swaps the colours in
// force when it is set, so a background chosen after it is the block's colour.
void ScreenModel::select_graphic_rendition(const Params& params) {
    const int count = params.count == 0 ? 1 : params.count;  // ESC [ m is ESC [ 0 m
    for (int k = 0; k < count; ++k) {
        const int p = params.count == 0 ? 0 : params.values[k];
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
        // anything else has no meaning on the screen: ignored
    }
}

void ScreenModel::save_cursor(const Params& params) {
    if (params.count != 0) return;
    saved_row_ = row_;
    saved_col_ = col_;
}

void ScreenModel::restore_cursor(const Params& params) {
    if (params.count != 0) return;
    row_ = saved_row_;
    col_ = saved_col_;
    ++changes_;
}

// ESC [ 1 v / ESC [ 0 v: the cursor of VARIANT_F.
void ScreenModel::cursor_switch_f(const Params& params) {
    if (params.count != 1 || params.values[0] > 1) return;
    switch_cursor(params.values[0] == 1);
}

void ScreenModel::switch_cursor(bool hidden) {
    cursor_hidden_ = hidden;
    ++changes_;
    events_->cursor_switched();
}

void ScreenModel::put_code(std::uint16_t code) {
    const int width = width_of(code);
    if (col_ + width - 1 > COLS) wrap();  // a two-column character never straddles the edge
    write_cell(row_, col_, code);
    col_ += width;
    if (col_ > COLS) wrap();
    ++changes_;
}

// One character into the screen. The other half of a two-column character it
// overwrites becomes a blank.
void ScreenModel::write_cell(int row, int col, std::uint16_t code) {
    const int width = width_of(code);
    if (cell_at(row, col).code == RIGHT_HALF) {
        cell_at(row, col - 1).code = BLANK;
    }
    const int last = col + width - 1;
    if (cell_at(row, last).code > 0xFF && cell_at(row, last).code != RIGHT_HALF) {
        cell_at(row, last + 1).code = BLANK;
    }
    cell_at(row, col) = Cell{code, attr_, true};
    if (width == 2) cell_at(row, col + 1) = Cell{RIGHT_HALF, attr_, true};
    damaged_rows_ |= std::uint32_t{1} << (row - 1);
    Damage& d = damage_[static_cast<std::size_t>(row - 1)];
    d.from = static_cast<std::uint8_t>(std::min<int>(d.from, std::max(1, col - 1)));
    d.to = static_cast<std::uint8_t>(std::max<int>(d.to, std::min(COLS, last + 1)));
}

// The screen's automatic wrap: column 1 of the next row, scrolling at the bottom.
void ScreenModel::wrap() {
    col_ = 1;
    if (row_ < ROWS) ++row_;
    else scroll_up();
}

void ScreenModel::scroll_up() {
    std::move(cells_.begin() + COLS, cells_.end(), cells_.begin());
    std::fill(cells_.end() - COLS, cells_.end(), Cell{ERASED, attr_, true});
    all_rows_changed();
}

void ScreenModel::clear() {
    std::fill(cells_.begin(), cells_.end(), Cell{ERASED, attr_, true});
    cleared_ = true;
    clear_attr_ = attr_;
    row_ = 1;
    col_ = 1;
    ++clears_;
    ++changes_;
    all_rows_changed();
}

void ScreenModel::all_rows_changed() {
    damaged_rows_ = (std::uint32_t{1} << ROWS) - 1;
    damage_.fill(Damage{1, COLS});
}

}  // namespace emulator
