// Cursor, colour, highlight and terminal-mode control sequences for the three
// terminal variants, and the drawing of ScreenItems.
#pragma once

#include <cstdint>

#include "console/screen_item.h"

namespace console {

enum TerminalVariant : std::int16_t {
    VARIANT_M = 0,      // option "-m": function-key line off, row 25 usable
    VARIANT_F = 1,      // option "-f"
    VARIANT_PLAIN = 2,  // the default
};

// Set once by the shell before any output; read by every variant-dependent routine.
extern TerminalVariant terminal_variant;

enum Color : std::int16_t {
    COLOR_BLACK = 0,
    COLOR_RED = 1,
    COLOR_GREEN = 2,
    COLOR_YELLOW = 3,
    COLOR_BLUE = 4,
    COLOR_MAGENTA = 5,
    COLOR_CYAN = 6,
    COLOR_WHITE = 7,
};

void move_cursor(std::int16_t row, std::int16_t col);
void clear_screen();
void set_color(std::int16_t color);
void set_underline_color(std::int16_t color);
void set_highlight(std::int16_t color);
void beep();
void save_cursor();
void restore_cursor();
void cursor_hide();
void cursor_show();
void fkey_line_hide();
void fkey_line_show();
void park_cursor();
void put_item(const ScreenItem& item);
void put_items(const ScreenItem* items);

}  // namespace console
