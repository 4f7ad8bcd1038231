// Option parsing: whole-argument, case-insensitive comparison, last one wins.
#include "shell/options.h"

namespace shell {
namespace {

// True when `arg` is "-" and the letter, the letter in either case, nothing more.
bool is_option(const char* arg, char lower_letter) {
    if (arg == nullptr || arg[0] != '-' || arg[1] == '\0' || arg[2] != '\0') return false;
    const char c = arg[1];
    return c == lower_letter || c == lower_letter - ('a' - 'A');
}

}  // namespace

console::TerminalVariant parse_options(int argc, const char* const* argv) {
    console::TerminalVariant variant = console::VARIANT_PLAIN;
    for (int i = 1; i < argc; ++i) {
        if (is_option(argv[i], 'f')) variant = console::VARIANT_F;
        if (is_option(argv[i], 'm')) variant = console::VARIANT_M;
    }
    return variant;
}

}  // namespace shell
