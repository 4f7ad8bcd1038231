// forkpty(3) and openpty(3): <pty.h> on Linux, <util.h> on macOS and the other
// BSDs, <libutil.h> on FreeBSD; which one this system has is found by the
// build (cmake/platform.cmake), as is the library that holds them.
#pragma once

#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>

#if defined(NORPELIX_HAVE_PTY_H)
#include <pty.h>
#elif defined(NORPELIX_HAVE_UTIL_H)
#include <util.h>
#elif defined(NORPELIX_HAVE_LIBUTIL_H)
#include <libutil.h>
#else
#error "no header of this system declares forkpty (looked for pty.h, util.h, libutil.h)"
#endif
