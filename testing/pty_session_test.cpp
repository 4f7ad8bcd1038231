// The pseudo-terminal harness itself: what a program writes shows up as cells.
#include "testing/pty_session.h"

#include <gtest/gtest.h>

namespace {

using testing_support::PtySession;

// Runs a shell in a pseudo-terminal and checks the one character it draws, its colours, the bell
// and the exit status.
TEST(PtySession, ShowsWhatAProgramWritesAndItsExit) {
    PtySession::Options o;
    o.program = "/bin/sh";
    // The octal bytes are 字 in UTF-8; read keeps the shell alive until \r arrives, so the screen
    // is checked first.
    o.args = {"-c", "printf '\\033[?1049h\\033[3;5H\\033[0;4;32m\\345\\255\\227x\\007'; read line; exit 3"};
    PtySession s(o);
    ASSERT_TRUE(s.wait_for_text("字x", 5000)) << s.screen_text();
    EXPECT_TRUE(s.alternate_screen());
    const auto c = s.cell(3, 5);
    EXPECT_EQ(c.text, "字");
    EXPECT_EQ(c.width, 2);
    EXPECT_TRUE(s.cell(3, 6).continuation);
    EXPECT_EQ(c.fg, 2);
    EXPECT_EQ(c.bg, -1);
    EXPECT_TRUE(c.underline);
    EXPECT_EQ(s.bells(), 1);
    s.send("\r");
    EXPECT_EQ(s.wait_exit(5000), 3);
}

}  // namespace
