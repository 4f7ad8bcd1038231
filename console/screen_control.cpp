// Every control sequence the program writes, by variant (ESC = 1B, BEL = 07):
//
//   routine               VARIANT_M        VARIANT_F     VARIANT_PLAIN
//   move_cursor(r, c)     ESC [ r ; c H    same          same
//   clear_screen          ESC [2J          same          same
//   set_color(n)          ESC [0;3n m      same          same
//   set_underline_color   ESC [0;4;3n m    same          same
//   set_highlight(n)      ESC [0;3n;7m     same          ESC [0;7m ESC [4n m
//   beep                  BEL              same          same   (nothing when quiet)
//   save_cursor           ESC [s           same          same
//   restore_cursor        ESC [u           same          same
//   cursor_hide           ESC [>5h         ESC [1v       nothing
//   cursor_show           ESC [>5l         ESC [0v       nothing
//   fkey_line_hide        ESC [>1h         nothing       nothing
//   fkey_line_show        ESC [>1l         nothing       nothing
//   park_cursor           nothing          nothing       ESC [1;1H
//
// Every screen the program draws writes its control sequences through these
// routines and no others. Those that tell the screen no event (moves, clear,
// attributes, the saved cursor) are offered to the backend already parsed
// first (platform::Io::apply_parsed_sequence): the real terminal's screen model takes
// them without the round trip through their digits; every other backend gets
// the bytes of the table. Below them, two layers write ESC for the real
// terminal: the painter (emulator/) turns these sequences into those of the
// terminal it runs on, and the terminal backend (platform/terminal_io.cpp, and
// platform/signals.h for a fatal signal) takes the terminal and gives it back
// (alternate screen, autowrap, cursor shape). Apart from the screen, only the
// report's colours on standard output (report/output.cpp) use ESC.
#include "console/screen_control.h"

#include <string_view>

#include "console/text_output.h"
#include "encoding/decimal.h"

namespace console {

namespace {

// A row or column as the sequence gives it: 0 for a negative one.
std::int16_t position(std::int16_t value) { return value < 0 ? std::int16_t{0} : value; }

char color_digit(std::int16_t color) { return static_cast<char>('0' + (color & 7)); }
std::int16_t color_value(std::int16_t base, std::int16_t color) { return static_cast<std::int16_t>(base + (color & 7)); }

// A sequence given to the backend parsed where it takes it so (the screen
// model of the real terminal), else as its bytes: the same on the screen.
void put_sequence(const platform::ScreenSequence& sequence, std::string_view bytes) {
    if (!platform::io().apply_parsed_sequence(sequence)) put_bytes(bytes);
}

}  // namespace

void move_cursor(std::int16_t row, std::int16_t col) {
    const platform::ScreenSequence sequence{'H', 2, {position(row), position(col), 0}};
    if (platform::io().apply_parsed_sequence(sequence)) return;
    char buf[16];  // ESC [, two numbers of at most 5 digits, ; and H
    std::size_t n = 0;
    buf[n++] = '\x1b';
    buf[n++] = '[';
    n += encoding::write_decimal(static_cast<std::uint64_t>(sequence.values[0]), buf + n);
    buf[n++] = ';';
    n += encoding::write_decimal(static_cast<std::uint64_t>(sequence.values[1]), buf + n);
    buf[n++] = 'H';
    put_bytes(std::string_view(buf, n));
}

void clear_screen() { put_sequence({'J', 1, {2, 0, 0}}, "\x1b[2J"); }

void set_color(std::int16_t color) {
    const char seq[] = {'\x1b', '[', '0', ';', '3', color_digit(color), 'm'};
    put_sequence({'m', 2, {0, color_value(30, color), 0}}, std::string_view(seq, sizeof seq));
}

void set_underline_color(std::int16_t color) {
    const char seq[] = {'\x1b', '[', '0', ';', '4', ';', '3', color_digit(color), 'm'};
    put_sequence({'m', 3, {0, 4, color_value(30, color)}}, std::string_view(seq, sizeof seq));
}

void set_highlight(std::int16_t color) {
    if (terminal_variant() == VARIANT_PLAIN) {
        put_sequence({'m', 2, {0, 7, 0}}, "\x1b[0;7m");
        const char seq[] = {'\x1b', '[', '4', color_digit(color), 'm'};
        put_sequence({'m', 1, {color_value(40, color), 0, 0}}, std::string_view(seq, sizeof seq));
    } else {
        const char seq[] = {'\x1b', '[', '0', ';', '3', color_digit(color), ';', '7', 'm'};
        put_sequence({'m', 3, {0, color_value(30, color), 7}}, std::string_view(seq, sizeof seq));
    }
}

// A quiet run (-q) shows its misses without the bell.
void beep() {
    if (!platform::io().config().quiet) put_bytes("\x07");
}

void save_cursor() { put_sequence({'s', 0, {0, 0, 0}}, "\x1b[s"); }

void restore_cursor() { put_sequence({'u', 0, {0, 0, 0}}, "\x1b[u"); }

void cursor_hide() {
    if (terminal_variant() == VARIANT_M) put_bytes("\x1b[>5h");
    else if (terminal_variant() == VARIANT_F) put_bytes("\x1b[1v");
}

void cursor_show() {
    if (terminal_variant() == VARIANT_M) put_bytes("\x1b[>5l");
    else if (terminal_variant() == VARIANT_F) put_bytes("\x1b[0v");
}

void fkey_line_hide() {
    if (terminal_variant() == VARIANT_M) put_bytes("\x1b[>1h");
}

void fkey_line_show() {
    if (terminal_variant() == VARIANT_M) put_bytes("\x1b[>1l");
}

void park_cursor() {
    if (terminal_variant() == VARIANT_PLAIN) move_cursor(1, 1);
}

void put_item(const ScreenItem& item) {
    move_cursor(item.row, item.col);
    put_text(item.label);
}

void put_items(const ScreenItem* items) {
    for (const ScreenItem* item = items; item->label != nullptr; ++item) put_item(*item);
}

}  // namespace console
