// Cursor, colour, highlight and terminal-mode control sequences for the three
// terminal variants, and the drawing of ScreenItems.
#pragma once

#include <cstdint>

#include "console/screen_item.h"
#include "platform/io.h"
#include "platform/run_config.h"

namespace console {

using platform::TerminalVariant;
using platform::VARIANT_F;
using platform::VARIANT_M;
using platform::VARIANT_PLAIN;

// The variant of this run, from the run configuration the seam carries.
inline TerminalVariant terminal_variant() { return platform::io().config().variant; }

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
