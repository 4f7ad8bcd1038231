// The measurement of the ambiguous width. What it writes:
//   CR, U+2588 (a full block), ESC [6n   the block at the line's start, then
//                                         where is the cursor?
//   CR, ESC [K                            the line cleared again
#include "platform/ambiguous_width.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/clock.h"
#include "platform/write_fully.h"

namespace platform {

// Measures the width by drawing a block at the line's left edge and asking where the cursor
// stopped. ambiguous_is_wide turns off line buffering and echo, sends the question and gathers
// input until column_of_report finds a report, the time runs out or the input is too long. The
// parser reruns over everything gathered, so a report split between reads is still found.
std::optional<int> column_of_report(std::string_view bytes) {
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 1)) {
        std::size_t i = at + 2;
        // Takes at most five digits, so n cannot overflow; a sixth digit then fails the test for
        // ';' or 'R'.
        auto number = [&](int& n) {
            const std::size_t start = i;
            n = 0;
            while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9' && i - start < 5) n = n * 10 + (bytes[i++] - '0');
            return i > start;
        };
        int row = 0, col = 0;
        if (!number(row) || i >= bytes.size() || bytes[i++] != ';' || !number(col)) continue;
        if (i < bytes.size() && bytes[i] == 'R' && col > 0) return col;
    }
    return std::nullopt;
}

std::optional<bool> ambiguous_is_wide(int in_fd, int out_fd, std::chrono::milliseconds wait) {
    termios saved{};
    if (!isatty(in_fd) || !isatty(out_fd) || tcgetattr(in_fd, &saved) != 0) return std::nullopt;
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // With both at 0, read returns at once and the waiting is left to poll.
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 0;
    if (tcsetattr(in_fd, TCSANOW, &quiet) != 0) return std::nullopt;
    std::optional<bool> wide;
    if (write_fully(out_fd, "\r\xe2\x96\x88\x1b[6n")) {
        std::string answer;
        const auto deadline = monotonic_now() + wait;
        while (!column_of_report(answer) && answer.size() < 256) {
            // Rounded up, so a last fraction of a millisecond does not become 0 and end the wait
            // early.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - monotonic_now()).count();
            if (left <= 0) break;
            pollfd fd{in_fd, POLLIN, 0};
            const int ready = poll(&fd, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            char chunk[64];
            const ssize_t n = ::read(in_fd, chunk, sizeof chunk);
            if (n <= 0) break;
            answer.append(chunk, static_cast<std::size_t>(n));
        }
        // From column 1, a narrow block leaves the cursor in column 2, a wide one in column 3.
        if (const std::optional<int> col = column_of_report(answer)) wide = *col >= 3;
        write_fully(out_fd, "\r\x1b[K");
    }
    tcsetattr(in_fd, TCSANOW, &saved);
    return wide;
}

}  // namespace platform
