// Files in the current directory: the results file is replaced atomically, log
// lines are appended whole or not at all, and reads are bounded and never block.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/record_header.h"
#include "platform/write_fully.h"

namespace platform {
namespace {

// The directory part of `name` ("." when it has none), for the temporary file
// and the directory sync.
std::string directory_of(const char* name) {
    const char* slash = std::strrchr(name, '/');
    if (slash == nullptr) return ".";
    if (slash == name) return "/";
    return std::string(name, static_cast<std::size_t>(slash - name));
}

// Creates a fresh temporary file next to `name`, exclusively, with the mode a
// new file gets (0666 less the umask). Returns the descriptor, or -1.
int create_temporary(const char* name, std::string& temp_name) {
    static unsigned counter = 0;
    const std::string dir = directory_of(name);
    const char* slash = std::strrchr(name, '/');
    const char* base = slash ? slash + 1 : name;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(::getpid()), counter++);
        temp_name = dir + "/." + base + suffix;
        const int fd = ::open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST && errno != EINTR) return -1;
    }
    return -1;
}

// Puts the data of `fd` on the storage itself, retrying after signals.
// macOS's fsync only hands the data to the drive, whose cache may still lose
// it; F_FULLFSYNC (where the system has it) asks the drive to flush. A file
// system that does not support it falls back to fsync.
bool sync_file(int fd) {
#if defined(F_FULLFSYNC)
    for (;;) {
        if (::fcntl(fd, F_FULLFSYNC) != -1) return true;
        if (errno != EINTR) break;
    }
    // Only "not supported here" falls back; a real failure (EIO) is reported.
    if (errno != ENOTSUP && errno != EOPNOTSUPP && errno != EINVAL && errno != ENOTTY) return false;
#endif
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// Syncs the directory so that a rename in it survives a crash. A file system
// that cannot sync directories (EINVAL) is not an error.
bool sync_directory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        ok = errno == EINVAL;
        break;
    }
    ::close(fd);
    return ok;
}

}  // namespace

bool replace_file(const char* name, std::string_view bytes) {
    if (name == nullptr || *name == '\0') return false;
    std::string temp_name;
    const int fd = create_temporary(name, temp_name);
    if (fd < 0) return false;

    bool ok = write_fully(fd, bytes) && sync_file(fd);
    // A close can report a deferred write error; Linux releases the descriptor
    // even when close fails, so it is never retried.
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temp_name.c_str(), name) != 0) ok = false;
    if (!ok) {
        ::unlink(temp_name.c_str());
        return false;
    }
    // The new file is in place; a failed directory sync means it may not
    // survive a crash, which the caller hears about.
    return sync_directory(directory_of(name));
}

namespace {

// Opens `name` (a new file gets mode 0666 less the umask) and keeps it only when
// it is a regular file, whose status is left in `st`; -1 otherwise. O_NONBLOCK
// keeps a FIFO from blocking the open before it is refused.
int open_regular_file(const char* name, int flags, struct stat& st) {
    int fd;
    do {
        fd = ::open(name, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

namespace {

// One appending write of `prefix` and `line` (the prefix chosen from the file's
// status and last byte); a short write is cut back off.
bool append_whole(const char* name, std::string_view line,
                  std::string (*prefix_for)(int fd, const struct stat& st, void* context), void* context) {
    if (name == nullptr || *name == '\0') return false;
    struct stat st;
    // Read access as well when the prefix depends on the file's last byte.
    const int fd = open_regular_file(name, (prefix_for ? O_RDWR : O_WRONLY) | O_APPEND | O_CREAT, st);
    if (fd < 0) return false;

    std::string joined;
    std::string_view bytes = line;
    if (prefix_for != nullptr) {
        joined = prefix_for(fd, st, context);
        if (!joined.empty()) {
            joined.append(line);
            bytes = joined;
        }
    }

    ssize_t n;
    do {
        n = ::write(fd, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    bool ok = n >= 0 && static_cast<std::size_t>(n) == bytes.size();
    if (!ok && n > 0) {
        // Cut the partial line back off: it began n bytes before the offset the
        // appending write left.
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        const off_t start = end >= n ? end - n : st.st_size;
        while (::ftruncate(fd, start) != 0 && errno == EINTR) {
        }
    }
    if (::close(fd) != 0) ok = false;
    return ok;
}

// Reads from `fd` until its end or `limit` bytes; false on a read error.
bool read_up_to(int fd, std::string& out, std::size_t limit) {
    char buf[4096];
    while (out.size() < limit) {
        const std::size_t want = limit - out.size() < sizeof buf ? limit - out.size() : sizeof buf;
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

// The first line for an empty file, a line end after a cut last line, and
// the first line again after lines of another version.
std::string record_prefix(int fd, const struct stat& st, void* context) {
    const std::string_view first_line = *static_cast<const std::string_view*>(context);
    if (st.st_size == 0) return std::string(first_line);
    char last = '\n';
    ssize_t n;
    do {
        n = ::pread(fd, &last, 1, st.st_size - 1);
    } while (n < 0 && errno == EINTR);
    std::string prefix = n == 1 && last != '\n' ? std::string("\n") : std::string();
    if (!ends_under_header(fd, st.st_size, first_line)) prefix.append(first_line);
    return prefix;
}

}  // namespace

bool append_line(const char* name, std::string_view line) { return append_whole(name, line, nullptr, nullptr); }

bool append_record_line(const char* name, std::string_view first_line, std::string_view line) {
    return append_whole(name, line, record_prefix, &first_line);
}

bool read_file(const char* name, std::string& out, std::size_t limit) {
    out.clear();
    if (name == nullptr || *name == '\0') return false;
    struct stat st;
    const int fd = open_regular_file(name, O_RDONLY, st);
    if (fd < 0) return false;
    const bool ok = read_up_to(fd, out, limit);
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

WholeFile read_whole_file(const char* name, std::string& out, std::size_t limit, int& error) {
    out.clear();
    error = 0;
    if (name == nullptr || *name == '\0') return WholeFile::MISSING;
    // Looked at before it is opened: a FIFO or a device is never opened at all.
    struct stat st;
    if (::stat(name, &st) != 0) {
        error = errno;
        return error == ENOENT || error == ENOTDIR ? WholeFile::MISSING : WholeFile::UNREADABLE;
    }
    if (S_ISDIR(st.st_mode)) return WholeFile::DIRECTORY;
    if (!S_ISREG(st.st_mode)) return WholeFile::NOT_REGULAR;
    if (static_cast<std::uint64_t>(st.st_size) > limit) return WholeFile::TOO_LARGE;

    // The name may have been replaced since: open_regular_file checks again.
    errno = 0;
    const int fd = open_regular_file(name, O_RDONLY, st);
    if (fd < 0) {
        error = errno;
        return error == 0 ? WholeFile::NOT_REGULAR : WholeFile::UNREADABLE;
    }
    // One byte more than the limit tells a file that grew past it.
    const bool ok = read_up_to(fd, out, limit < SIZE_MAX ? limit + 1 : limit);
    if (!ok) error = errno;
    ::close(fd);
    if (!ok || out.size() > limit) {
        out.clear();
        return ok ? WholeFile::TOO_LARGE : WholeFile::UNREADABLE;
    }
    return WholeFile::READ;
}

}  // namespace platform

namespace platform {

bool stream_file(const char* name, std::uint64_t limit, void (*chunk)(std::string_view bytes, void* context),
                 void* context, bool& truncated) {
    truncated = false;
    if (name == nullptr || *name == '\0') return false;
    struct stat st;
    const int fd = open_regular_file(name, O_RDONLY, st);
    if (fd < 0) return false;
    // The descriptor was opened non-blocking for the check; a regular file never
    // blocks, but clear it so a read gives data rather than EAGAIN.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    static constexpr std::size_t CHUNK = 64 * 1024;
    char buf[CHUNK];
    std::uint64_t total = 0;
    bool ok = true;
    while (total < limit) {
        const std::size_t want = limit - total < CHUNK ? static_cast<std::size_t>(limit - total) : CHUNK;
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        chunk(std::string_view(buf, static_cast<std::size_t>(n)), context);
    }
    if (ok && total >= limit) {
        char probe;
        ssize_t n;
        do {
            n = ::read(fd, &probe, 1);
        } while (n < 0 && errno == EINTR);
        truncated = n > 0;
    }
    ::close(fd);
    return ok;
}

ReadOnlyFile::ReadOnlyFile(const char* name) {
    if (name == nullptr || *name == '\0') return;
    struct stat st;
    fd_ = open_regular_file(name, O_RDONLY, st);
    if (fd_ < 0) return;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    size_ = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

long ReadOnlyFile::read_at(std::uint64_t offset, char* buf, std::size_t n) const {
    if (fd_ < 0) return -1;
    for (;;) {
        const ssize_t got = ::pread(fd_, buf, n, static_cast<off_t>(offset));
        if (got >= 0) return static_cast<long>(got);
        if (errno != EINTR) return -1;
    }
}

}  // namespace platform
