// The command line: the terminal variant is the only thing it chooses.
#pragma once

#include "console/screen_control.h"

namespace shell {

// The variant the arguments after the program name choose: "-f" gives
// VARIANT_F and "-m" VARIANT_M, each compared as a whole and ignoring case; the
// last one wins; any other argument is ignored. VARIANT_PLAIN without either.
console::TerminalVariant parse_options(int argc, const char* const* argv);

}  // namespace shell
