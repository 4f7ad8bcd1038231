// The header line in effect at the end of a record file: a record file names
// its format and version on a line of its own ("norpelix-history 3"), which may
// appear again further down and sets the version of the lines after it. An
// append of a line in another version must first say so.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace platform {

// True when the last line of the open file `fd` (of `size` bytes) that begins
// with `header`'s name (its text up to and including its last blank) is
// `header` itself (given with or without its line end). The file is read
// backwards from its end until such a line or its start; what was read of the
// same file before (the same device and inode, no shorter) is not read again.
bool ends_under_header(int fd, off_t size, std::string_view header);

}  // namespace platform
