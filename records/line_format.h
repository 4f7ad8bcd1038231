// printf-style formatting appended to a line under construction (numbers in
// the C locale, as everywhere in the program): the program's own formatter.
#pragma once

#include "encoding/format.h"

namespace records {

// Appends the formatted text to `line`, however long it turns out.
using encoding::append_format;

}  // namespace records
