// Comparing terminal settings before and after a program ran.
#include "testing/terminal_settings.h"

#include <unistd.h>

#include <sstream>

#include "testing/forkpty.h"

namespace testing_support {

// Reads the settings of a pseudo-terminal opened just for that, and compares two sets of settings
// field by field, gathering all differences into one message.
termios fresh_terminal_settings() {
    int master = -1;
    int slave = -1;
    // Zeroed, so a failed openpty returns all zeros.
    termios t{};
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
        tcgetattr(slave, &t);
        close(slave);
        close(master);
    }
    return t;
}

::testing::AssertionResult same_settings(const termios& found, const termios& left) {
    std::ostringstream diff;
    auto flags = [&](const char* name, tcflag_t a, tcflag_t b) {
        if (a != b) diff << " " << name << " " << std::hex << a << " -> " << b;
    };
    flags("iflag", found.c_iflag, left.c_iflag);
    flags("oflag", found.c_oflag, left.c_oflag);
    flags("cflag", found.c_cflag, left.c_cflag);
    flags("lflag", found.c_lflag, left.c_lflag);
    // The flags helper leaves the stream in hexadecimal once it has printed; std::dec keeps index
    // 10 from showing as a.
    for (int i = 0; i < NCCS; ++i)
        if (found.c_cc[i] != left.c_cc[i]) diff << " cc[" << std::dec << i << "]";
    if (cfgetispeed(&found) != cfgetispeed(&left) || cfgetospeed(&found) != cfgetospeed(&left)) diff << " speed";
    // Nothing written means that no compared field differed.
    if (diff.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "terminal settings changed:" << diff.str();
}

}  // namespace testing_support
