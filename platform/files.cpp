// Files in the current directory: the results file is replaced atomically, log
// lines are appended whole or not at all, and reads are bounded and never block.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "encoding/format.h"
#include "platform/record_header.h"
#include "platform/write_fully.h"

namespace platform {
namespace {

// The directory part of `name` ("." when it has none): the folder a relative
// link is read from.
std::string directory_of(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return name.substr(0, slash);
}

// The failure's errno, never 0 (a step that failed without saying why is EIO).
int failure() { return errno != 0 ? errno : EIO; }

// The temporary files of `name` are ".<base>.<pid>.<n>.tmp" beside it.
std::string temporary_prefix(const std::string& base) { return "." + base + "."; }
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";

// Whether a symbolic link whose status is `link`, in the folder whose status
// is `folder`, may be followed. In a folder that everyone may write in and
// only owners may delete from (world-writable and sticky, as /tmp is) anyone
// can plant a link under a name another user is about to write: such a link is
// followed only when it is the user's own, or its folder's owner's (who could
// replace it anyway). The kernel's protected symlinks draw the same line; the
// program draws it itself, so it holds where that protection is switched off.
bool link_may_be_followed(const struct stat& link, const struct stat& folder) {
    constexpr mode_t SHARED = S_ISVTX | S_IWOTH;
    return (folder.st_mode & SHARED) != SHARED || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The parts of a path between its slashes, last first (so the next part to
// walk is at the back); a name ending in '/' ends in ".", the folder itself.
void push_parts(std::vector<std::string>& parts, std::string_view path) {
    std::vector<std::string> in_order;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t slash = path.find('/', at);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > at) in_order.emplace_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    if (!path.empty() && path.back() == '/') in_order.emplace_back(".");
    for (auto it = in_order.rbegin(); it != in_order.rend(); ++it) parts.push_back(*it);
}

// Where a name leads, found by walking it a part at a time through open
// folders, so that what is written is in the folder the walk checked even if
// a name along the way is changed meanwhile.
struct Place {
    int folder = -1;          // the folder that holds the file
    std::string base;         // the file's name in it (no link)
    bool exists = false;      // whether the file is there
    struct stat status {};    // its status (not followed), when it exists
    int link_folder = -1;     // the folder of the last link that named the file, or -1
    std::string link_name;    // that link's name in it

    Place() = default;
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;
    ~Place() {
        if (folder >= 0) ::close(folder);
        if (link_folder >= 0) ::close(link_folder);
    }
};

// A folder opened for walking and naming in: O_PATH where the system has it,
// so a folder that may be searched but not listed can still be passed.
int open_folder(int at, const char* name) {
#if defined(O_PATH)
    constexpr int FLAGS = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#else
    constexpr int FLAGS = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
#endif
    int fd;
    do {
        fd = ::openat(at, name, FLAGS);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Walks `name` as the kernel would, following each symbolic link (relative
// ones from their own folder, up to 40) only where link_may_be_followed
// allows. 0 with `place` filled (the last part may be missing), else the errno:
// EACCES for a link that may not be followed, ELOOP, ENOENT or ENOTDIR for a
// folder on the way that is not there.
int find_place(const char* name, Place& place) {
    std::vector<std::string> parts;
    push_parts(parts, name);
    place.folder = open_folder(AT_FDCWD, name[0] == '/' ? "/" : ".");
    if (place.folder < 0) return failure();
    int links = 0;
    while (!parts.empty()) {
        const std::string part = std::move(parts.back());
        parts.pop_back();
        const bool last = parts.empty();
        struct stat st;
        if (::fstatat(place.folder, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !last) return failure();
            place.base = part;
            return 0;
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat folder;
            if (++links > 40) return ELOOP;
            if (::fstat(place.folder, &folder) != 0) return failure();
            if (!link_may_be_followed(st, folder)) return EACCES;
            char buf[4096];
            const ssize_t n = ::readlinkat(place.folder, part.c_str(), buf, sizeof buf);
            if (n < 0) return failure();
            if (n == 0 || static_cast<std::size_t>(n) >= sizeof buf) return n == 0 ? ENOENT : ENAMETOOLONG;
            if (last) {
                // The file is named by this link: remembered, for a link the
                // walk cannot follow by its text (a descriptor's under /proc).
                if (place.link_folder >= 0) ::close(place.link_folder);
                place.link_folder = ::fcntl(place.folder, F_DUPFD_CLOEXEC, 0);
                if (place.link_folder < 0) return failure();
                place.link_name = part;
            }
            push_parts(parts, std::string_view(buf, static_cast<std::size_t>(n)));
            if (buf[0] == '/') {
                ::close(place.folder);
                place.folder = open_folder(AT_FDCWD, "/");
                if (place.folder < 0) return failure();
            }
            continue;
        }
        if (last) {
            place.base = part;
            place.exists = true;
            place.status = st;
            return 0;
        }
        if (!S_ISDIR(st.st_mode)) return ENOTDIR;
        const int next = open_folder(place.folder, part.c_str());
        if (next < 0) return failure();
        ::close(place.folder);
        place.folder = next;
    }
    return ENOENT;  // an empty name
}

// Creates a fresh temporary file in `folder` next to `base`, exclusively, with
// `mode` (less the umask). Returns the descriptor, or -1 with errno set.
int create_temporary(int folder, const std::string& base, mode_t mode, std::string& temp_name) {
    static unsigned counter = 0;
    const std::string prefix = temporary_prefix(base);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_name = prefix;
        encoding::append_format(temp_name, "%ld.%u.tmp", static_cast<long>(::getpid()), counter++);
        const int fd = ::openat(folder, temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST && errno != EINTR) return -1;
    }
    errno = EEXIST;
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

// Syncs the folder so that a rename in it survives a crash. A file system
// that cannot sync folders (EINVAL) is not an error. 0 or the errno.
int sync_directory(int folder) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        if (errno != EINVAL) error = errno;
        break;
    }
    ::close(fd);
    return error;
}

// Replaces the regular file (or new file) of `place` through a temporary
// beside it; `old` is the status of the file replaced, null for a new one.
WriteResult replace_regular(const Place& place, const struct stat* old, std::string_view bytes) {
    std::string temp_name;
    // A file that replaces another is made private first and only then given
    // the old file's owner and mode, so its bytes are never readable by more
    // people than the old file's were.
    const int fd = create_temporary(place.folder, place.base, old != nullptr ? 0600 : 0666, temp_name);
    if (fd < 0) return {failure()};
    if (old != nullptr) {
        // The owner where this process may set it (root, or the group among
        // one's own); a change of owner clears the set-id bits, so the mode
        // follows it.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
            // Not allowed: the file is the writer's own, as a new file would be.
        }
        ::fchmod(fd, old->st_mode & 07777);
    }

    WriteResult result;
    if (!write_fully(fd, bytes) || !sync_file(fd)) result.error = failure();
    // A close can report a deferred write error; Linux releases the descriptor
    // even when close fails, so it is never retried.
    if (::close(fd) != 0 && result.ok()) result.error = failure();
    if (result.ok() && ::renameat(place.folder, temp_name.c_str(), place.folder, place.base.c_str()) != 0)
        result.error = failure();
    if (!result.ok()) {
        ::unlinkat(place.folder, temp_name.c_str(), 0);
        return result;
    }
    // The new file is in place; a failed folder sync means it may not
    // survive a crash, which the caller hears about.
    return {sync_directory(place.folder)};
}

// Writes `bytes` to a device, a FIFO or a file that cannot be replaced by
// name, through the name `name` in `folder`; `follow` lets the last link be
// followed by the kernel (one the walk checked). A FIFO without a reader is
// refused (ENXIO) rather than waited for.
WriteResult write_in_place(int folder, const char* name, bool follow, bool truncate, std::string_view bytes) {
    int fd;
    do {
        fd = ::openat(folder, name,
                      O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW) | (truncate ? O_TRUNC : 0));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return {failure()};
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    WriteResult result;
    if (!write_fully(fd, bytes)) result.error = failure();
    if (::close(fd) != 0 && result.ok()) result.error = failure();
    return result;
}

// The folder of a link of the path being followed and the link's status.
bool link_status(const std::string& path, struct stat& link, struct stat& folder) {
    return ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
           ::stat(directory_of(path).c_str(), &folder) == 0;
}

}  // namespace

std::string link_target(const char* name, int& error) {
    error = 0;
    std::string path = name != nullptr ? name : "";
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st, folder;
        if (!link_status(path, st, folder)) return path;
        if (!link_may_be_followed(st, folder)) {
            error = EACCES;
            return path;
        }
        char buf[4096];
        const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return path;
        const std::string to(buf, static_cast<std::size_t>(n));
        path = to[0] == '/' ? to : directory_of(path) + "/" + to;
    }
    return path;
}

std::string link_target(const char* name) {
    int error = 0;
    return link_target(name, error);
}

WriteResult replace_file(const char* name, std::string_view bytes) {
    if (name == nullptr || *name == '\0') return {ENOENT};
    errno = 0;
    Place place;
    const int error = find_place(name, place);
    // What a link names may be missing with the folder it would be in.
    const bool missing =
        error == 0 ? !place.exists : (error == ENOENT || error == ENOTDIR) && place.link_folder >= 0;
    if (error != 0 && !missing) return {error, error == EACCES ? LinkRefusal::NOT_TRUSTED : LinkRefusal::NONE};
    if (missing) {
        // A new file, unless a link named it: then the link leads nowhere and
        // is refused (nothing is made where it points), or it is one the walk
        // cannot read as a name (a pipe's descriptor under /proc, a deleted
        // file's): the kernel follows it, to write there in place.
        if (place.link_folder < 0) return replace_regular(place, nullptr, bytes);
        struct stat st;
        if (::fstatat(place.link_folder, place.link_name.c_str(), &st, 0) != 0)
            return {ENOENT, LinkRefusal::DANGLING};
        if (S_ISDIR(st.st_mode)) return {EISDIR};
        return write_in_place(place.link_folder, place.link_name.c_str(), true, S_ISREG(st.st_mode), bytes);
    }
    if (S_ISDIR(place.status.st_mode)) return {EISDIR};
    if (!S_ISREG(place.status.st_mode)) return write_in_place(place.folder, place.base.c_str(), false, false, bytes);
    return replace_regular(place, &place.status, bytes);
}

int find_destination(const char* name, Destination& out) {
    out = Destination{};
    if (name == nullptr || *name == '\0') return ENOENT;
    Place place;
    const int error = find_place(name, place);
    if (error != 0) return error;
    struct stat folder;
    if (::fstat(place.folder, &folder) != 0) return failure();
    out.folder = {static_cast<std::uint64_t>(folder.st_dev), static_cast<std::uint64_t>(folder.st_ino)};
    out.base = place.base;
    out.exists = place.exists;
    if (place.exists) out.file = {static_cast<std::uint64_t>(place.status.st_dev), static_cast<std::uint64_t>(place.status.st_ino)};
    out.through_link = place.link_folder >= 0;
    return 0;
}

int remove_dead_temporaries(const char* name) {
    if (name == nullptr || *name == '\0') return 0;
    // Only where a replace would write: never through a link it refuses.
    Place place;
    if (find_place(name, place) != 0) return 0;
    const std::string prefix = temporary_prefix(place.base);
    const int listing = ::openat(place.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return 0;
    DIR* d = ::fdopendir(listing);
    if (d == nullptr) {
        ::close(listing);
        return 0;
    }
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view entry = e->d_name;
        if (entry.size() <= prefix.size() + TEMPORARY_SUFFIX.size() || entry.substr(0, prefix.size()) != prefix ||
            entry.substr(entry.size() - TEMPORARY_SUFFIX.size()) != TEMPORARY_SUFFIX)
            continue;
        // "<pid>.<n>" between them, both in digits.
        const std::string_view middle =
            entry.substr(prefix.size(), entry.size() - prefix.size() - TEMPORARY_SUFFIX.size());
        const std::size_t dot = middle.find('.');
        if (dot == 0 || dot == std::string_view::npos || dot + 1 == middle.size() || dot > 9) continue;
        bool digits = true;
        long pid = 0;
        for (std::size_t i = 0; i < middle.size(); ++i) {
            if (i == dot) continue;
            if (middle[i] < '0' || middle[i] > '9') digits = false;
            if (i < dot && digits) pid = pid * 10 + (middle[i] - '0');
        }
        if (!digits || pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        // Alive, or someone else's that this process may not signal: kept.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const std::string temp(entry);
        struct stat st;
        if (::fstatat(place.folder, temp.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlinkat(place.folder, temp.c_str(), 0) == 0) ++removed;
    }
    ::closedir(d);
    return removed;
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
    const bool status = ::fstat(fd, &st) == 0;
    if (!status || !S_ISREG(st.st_mode)) {
        const int error = !status ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

namespace {

// One write of `bytes` on the appending descriptor `fd` of a file that held
// `size` bytes when it was opened; a short write is cut back off. `start` gets
// the offset the bytes landed at.
WriteResult write_at_end(int fd, std::string_view bytes, off_t size, off_t& start) {
    ssize_t n;
    do {
        n = ::write(fd, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    WriteResult result;
    // The appending write leaves the offset at the end of what it wrote.
    const off_t end = n > 0 ? ::lseek(fd, 0, SEEK_CUR) : -1;
    start = n > 0 && end >= n ? end - n : size;
    if (n < 0 || static_cast<std::size_t>(n) != bytes.size()) {
        result.error = n < 0 ? failure() : ENOSPC;  // a short write: the room ran out
        if (n > 0) {
            // Cut the partial line back off.
            while (::ftruncate(fd, start) != 0 && errno == EINTR) {
            }
        }
    }
    return result;
}

// True when the byte before `start` is there and is no line end: what was
// written at `start` ran on from a line cut for good.
bool runs_on(int fd, off_t start) {
    if (start <= 0) return false;
    char before = '\n';
    ssize_t n;
    do {
        n = ::pread(fd, &before, 1, start - 1);
    } while (n < 0 && errno == EINTR);
    return n == 1 && before != '\n';
}

// One appending write of `line`, for a record file (`header` given) with its
// header before it where the file is new or its lines are under another.
// Nothing is ever written on its own before the line: a look at the file's
// end may fall in the middle of another run's write, and a line end written on
// what that look saw would make an empty line. Where a line did run on from
// one cut for good (a run that died while writing it), the two make one line
// that no reader takes, and the line is written again after it, under its
// header (the one it ran on with, if any, is on that line).
WriteResult append_whole(const char* name, std::string_view line, const std::string_view* header) {
    if (name == nullptr || *name == '\0') return {ENOENT};
    struct stat st;
    // Read access as well for a look at a record file's header and end.
    const int mode = (header != nullptr ? O_RDWR : O_WRONLY) | O_APPEND;
    // A file this call creates is known as its own: one that nothing could be
    // written to is removed again, so a full disk leaves no empty files.
    bool created = false;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 10; ++attempt) {
        errno = 0;
        fd = open_regular_file(name, mode, st);
        if (fd >= 0 || errno != ENOENT) break;
        fd = open_regular_file(name, mode | O_CREAT | O_EXCL, st);
        created = fd >= 0;
        if (fd < 0 && errno != EEXIST) break;  // EEXIST: another run made it meanwhile
    }
    if (fd < 0) return {failure()};

    WriteResult result;
    // A cut line behind every attempt would take a run dying at each; three
    // bound the writes of one line.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string joined;
        std::string_view bytes = line;
        if (header != nullptr && (attempt > 0 || st.st_size == 0 || !ends_under_header(fd, st.st_size, *header))) {
            joined.reserve(header->size() + line.size());
            joined.append(*header).append(line);
            bytes = joined;
        }
        off_t start = 0;
        result = write_at_end(fd, bytes, st.st_size, start);
        if (!result.ok() || header == nullptr || !runs_on(fd, start) || ::fstat(fd, &st) != 0) break;
    }
    if (::close(fd) != 0 && result.ok()) result.error = failure();
    if (!result.ok() && created) {
        struct stat now;
        if (::stat(name, &now) == 0 && now.st_size == 0) ::unlink(name);
    }
    return result;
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

}  // namespace

WriteResult append_line(const char* name, std::string_view line) {
    return append_whole(name, line, nullptr);
}

WriteResult append_record_line(const char* name, std::string_view first_line, std::string_view line) {
    return append_whole(name, line, &first_line);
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
