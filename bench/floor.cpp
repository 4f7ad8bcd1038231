// The floor: the least a raw-mode terminal program can do for a key, which is
// to read it and write it back. Its round trip bounds every program here.
#include <termios.h>
#include <unistd.h>

int main() {
    termios saved{};
    const bool tty = tcgetattr(0, &saved) == 0;
    if (tty) {
        termios raw = saved;
        cfmakeraw(&raw);
        tcsetattr(0, TCSAFLUSH, &raw);
    }
    if (write(1, "ready", 5) != 5) return 1;
    char buf[256];
    for (;;) {
        const ssize_t n = read(0, buf, sizeof buf);
        if (n <= 0) break;
        if (buf[0] == 'q') break;
        if (write(1, buf, static_cast<size_t>(n)) != n) break;
    }
    if (tty) tcsetattr(0, TCSAFLUSH, &saved);
    return 0;
}
