// The one line that says why lines without a reading got none from MeCab:
// not installed (the packages to install), or it did not start (its reason).
#pragma once

#include <string>

#include "reading/mecab_reader.h"

namespace personal {

// "norpelix: ..." (no line end, in the locale's language and codeset, within
// the message columns) when `reader` was asked for a reading and could not
// give one; "" when it was never asked or it started.
std::string reading_notice(const reading::MecabReader& reader);

}  // namespace personal
