// The terminal settings a program must leave as it found them, for the tests
// that run the program in a pseudo-terminal.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>

namespace testing_support {

// The settings a new pseudo-terminal starts with: what a program finds there.
termios fresh_terminal_settings();

// Success when `left` (after the program) equals `found` (before it): flags,
// control characters and speeds; else which of them changed.
::testing::AssertionResult same_settings(const termios& found, const termios& left);

}  // namespace testing_support
