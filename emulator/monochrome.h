// The console's colours told without colour, for a terminal asked to show
// none (NO_COLOR, --color=never): every state a colour tells on the screens
// (a miss, the key to press, the typed part, a highlight) keeps its own look
// by bold, underline and reverse video.
//
//   console cell (after its reverse)     shown as
//   red letter on black (a miss)         reverse, bold
//   red block (a missed space or key)    reverse, bold, underline
//   any other block (key cells, strips)  reverse
//   magenta (titles, home keys)          bold (and reverse for a block)
//   green (a right answer, typed text)   bold
//   underlined (typed text, last choice) underline
//   every other colour                   plain
#pragma once

#include <string>

#include "emulator/screen_model.h"

namespace emulator {

struct MonochromeAttr {
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    friend bool operator==(const MonochromeAttr&, const MonochromeAttr&) = default;
};

// The look of a console cell's attributes without colour.
MonochromeAttr monochrome_of(const ScreenModel::Attr& attr);

// Appends the sequence that sets exactly `attr`: ESC [ 0 (;1) (;4) (;7) m.
void append_monochrome_sgr(std::string& out, const MonochromeAttr& attr);

}  // namespace emulator
