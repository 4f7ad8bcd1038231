// Writing a whole buffer to a terminal or pipe descriptor.
#pragma once

#include <string_view>

namespace platform {

// Writes all of `bytes` to `fd`, across signals, short writes and a descriptor
// someone made non-blocking (it waits in poll for room). False once a write
// fails for good (EIO after a hang-up, EPIPE, EBADF). Async-signal-safe.
bool write_fully(int fd, std::string_view bytes);

}  // namespace platform
