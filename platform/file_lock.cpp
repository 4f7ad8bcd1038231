// The lock file protocol. The lock file is removed by the run that holds the
// lock, so a run that opened the old lock file before it went is not locked
// by it: after taking the lock, a run checks that its descriptor is still the
// file under the name, and starts again when it is not.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform {
namespace {

// Tries once for a write lock on the whole file; 0, EAGAIN when another run
// holds it, or the errno.
int try_lock(int fd) {
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, F_SETLK, &fl) == 0) return 0;
        if (errno == EINTR) continue;
        return errno == EACCES || errno == EAGAIN ? EAGAIN : errno;
    }
}

// Whether `fd` is still the file called `name`.
bool still_named(int fd, const std::string& name) {
    struct stat by_fd, by_name;
    return ::fstat(fd, &by_fd) == 0 && ::stat(name.c_str(), &by_name) == 0 && by_fd.st_dev == by_name.st_dev &&
           by_fd.st_ino == by_name.st_ino;
}

int open_lock_file(const std::string& name, bool create) {
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Milliseconds of the monotonic clock.
long long now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void sleep_ms(long ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

}  // namespace

std::string FileLock::lock_name_of(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) return "." + file + ".lock";
    return file.substr(0, slash + 1) + "." + file.substr(slash + 1) + ".lock";
}

int FileLock::acquire(const std::string& file, int wait_ms) {
    release();
    const std::string name = lock_name_of(file);
    const long long deadline = now_ms() + wait_ms;
    long pause = 1;  // ms, doubled up to 32
    for (;;) {
        const int fd = open_lock_file(name, true);
        if (fd < 0) return errno != 0 ? errno : EIO;
        const int error = try_lock(fd);
        if (error == 0 && still_named(fd, name)) {
            fd_ = fd;
            name_ = name;
            return 0;
        }
        ::close(fd);
        if (error != 0 && error != EAGAIN) return error;
        if (error == 0) continue;  // the lock file went meanwhile: a fresh one
        if (now_ms() >= deadline) return ETIMEDOUT;
        sleep_ms(pause);
        if (pause < 32) pause *= 2;
    }
}

void FileLock::release() {
    if (fd_ < 0) return;
    // Removed while still held: no other run can hold a lock on it now.
    ::unlink(name_.c_str());
    ::close(fd_);
    fd_ = -1;
    name_.clear();
}

void FileLock::clear_stale(const std::string& file) {
    const std::string name = lock_name_of(file);
    const int fd = open_lock_file(name, false);
    if (fd < 0) return;
    if (try_lock(fd) == 0 && still_named(fd, name)) ::unlink(name.c_str());
    ::close(fd);
}

}  // namespace platform
