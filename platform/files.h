// Files of the program: whole-file atomic replacement, whole-line appends and
// bounded reads. Every failure is reported with its errno, never half-done.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Why a replace would not go where a symbolic link leads.
enum class LinkRefusal {
    NONE,
    NOT_TRUSTED,  // another user's link in a shared folder (error EACCES)
    DANGLING,     // a link to no file (error ENOENT): nothing is made
};

// What became of a write: 0, or the errno of the step that failed.
struct WriteResult {
    int error = 0;
    LinkRefusal link = LinkRefusal::NONE;  // when a link was refused
    bool ok() const { return error == 0; }
    explicit operator bool() const { return ok(); }
};

// Replaces the file `name` with `bytes`. A symbolic link is followed to the
// file it names, which is replaced in its own directory, but only a link of
// the user's own (the effective user's) or of its folder's owner, or one in a
// folder that is not world-writable and sticky: another user's link in /tmp is
// refused with EACCES, as the kernel's protected symlinks refuse it. A link to
// no file is refused with ENOENT and nothing is made. A regular file (or a
// new one) is replaced atomically: a temporary file beside it (created
// exclusively, given the old file's mode and, where allowed, owner; a new file
// gets 0666 less the umask), every write, fsync and close checked, renamed
// over the old file, the directory synced; on failure the old file is
// untouched and the temporary removed. A file with several hard links is
// replaced under this name only: its other names keep the old bytes. A device
// or a FIFO is written directly (so /dev/stdout works); a directory is refused
// with EISDIR.
WriteResult replace_file(const char* name, std::string_view bytes);

// The name of the file `name` leads to: every symbolic link along it followed
// (relative links from their own directory), up to 40 of them; a dangling
// link gives the name it points to. `name` itself when it is no link. A link
// replace_file would not follow ends the walk there with `error` EACCES.
std::string link_target(const char* name, int& error);
std::string link_target(const char* name);

// Where replace_file would put the file `name`: the folder that holds it and
// its name there, and the file itself when it exists, each by identity
// (device and inode), so that two names of one file compare equal.
struct FileId {
    std::uint64_t device = 0, inode = 0;
    bool operator==(const FileId&) const = default;
};
struct Destination {
    FileId folder;              // the folder the file is (or would be) in
    std::string base;           // the file's name in that folder
    bool exists = false;        // whether there is a file there
    FileId file;                // the file, when it exists
    bool through_link = false;  // whether a symbolic link named it
};
// 0 with `out` filled, or the errno replace_file would give (EACCES for a
// link it refuses, ENOENT for a missing folder on the way).
int find_destination(const char* name, Destination& out);

// Removes the temporary files replace_file left beside `name` (the file a
// link leads to) in runs that died during a replace: only names of its own
// pattern, only regular files, only when the process whose id is in the name
// is no longer alive. Returns how many were removed.
int remove_dead_temporaries(const char* name);

// Appends `line` to `name` (created if absent) with one write; a short write is
// cut back so the line is on disk whole or not at all, and a file this call
// created is removed again when nothing could be written to it.
WriteResult append_line(const char* name, std::string_view line);

// Appends `line` as append_line does, for a record file that names its format
// on its first line: into an empty (or new) file `first_line` goes before it,
// in the same write, and so it does after lines under another first line (a
// header of another version, or none). Nothing goes on its own before the
// line (what the file's end looks like may be another run's write half done,
// and a line end put after it would leave an empty line): where the line ran
// on from a last line cut for good (no line end), it is written again after
// it, under `first_line`.
WriteResult append_record_line(const char* name, std::string_view first_line, std::string_view line);

// Streams the regular file `name` to `chunk` in pieces of up to 64 KiB, at most
// `limit` bytes in all. Returns false when it cannot be opened, is not a
// regular file (a directory, a FIFO, a device: never opened for a blocking
// read) or a read fails; `truncated` says whether bytes beyond `limit` were left.
bool stream_file(const char* name, std::uint64_t limit, void (*chunk)(std::string_view bytes, void* context),
                 void* context, bool& truncated);

// Reads at most `limit` bytes of the regular file `name` into `out`. Returns
// false when it cannot be opened or is not a regular file.
bool read_file(const char* name, std::string& out, std::size_t limit);

// What became of a read of a whole file.
enum class WholeFile {
    READ,         // `out` holds the whole file
    MISSING,      // no such file (or a dangling link)
    DIRECTORY,    // a directory
    NOT_REGULAR,  // a FIFO, a device or a socket: never opened
    TOO_LARGE,    // more than `limit` bytes
    UNREADABLE,   // cannot be opened or read (`error` holds errno)
};

// Reads the regular file `name` whole into `out` when it holds at most `limit`
// bytes; anything else is looked at (stat) but not opened, and leaves `out`
// empty. `error` is the errno of a failure, 0 otherwise.
WholeFile read_whole_file(const char* name, std::string& out, std::size_t limit, int& error);

// A regular file opened for reading at any offset, by several threads at once
// (pread). Opening refuses what stream_file refuses, without blocking.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const char* name);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool is_open() const { return fd_ >= 0; }
    std::uint64_t size() const { return size_; }
    // Reads up to `n` bytes at `offset`; the count read, 0 at the end, -1 on an error.
    long read_at(std::uint64_t offset, char* buf, std::size_t n) const;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace platform
