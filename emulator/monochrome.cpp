// The console's colours as attributes for a terminal without colour.
#include "emulator/monochrome.h"

namespace emulator {
namespace {

constexpr std::uint8_t BLACK = 0, RED = 1, GREEN = 2, MAGENTA = 5;

}  // namespace

MonochromeAttr monochrome_of(const ScreenModel::Attr& attr) {
    MonochromeAttr mono;
    const bool block = attr.bg != BLACK;  // a highlight: reverse video on the console
    const std::uint8_t colour = block ? attr.bg : attr.fg;
    mono.reverse = block || colour == RED;
    mono.bold = colour == RED || colour == MAGENTA || colour == GREEN;
    mono.underline = attr.underline || (block && colour == RED);
    return mono;
}

void append_monochrome_sgr(std::string& out, const MonochromeAttr& attr) {
    out.append("\x1b[0");
    if (attr.bold) out.append(";1");
    if (attr.underline) out.append(";4");
    if (attr.reverse) out.append(";7");
    out += 'm';
}

}  // namespace emulator
