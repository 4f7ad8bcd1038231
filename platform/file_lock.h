// An advisory lock that runs sharing a directory take around a
// read-merge-write of a file they all rewrite: an fcntl record lock on a lock
// file beside it, held for moments only, never while the typist types.
#pragma once

#include <string>

namespace platform {

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Locks `file` (the file itself, links already followed) through the lock
    // file ".<base>.lock" beside it, waiting up to `wait_ms` for another run to
    // let go. 0 when held, else the errno: EROFS, EACCES when the directory
    // cannot take the lock file, ETIMEDOUT when another run kept it.
    int acquire(const std::string& file, int wait_ms = 10000);
    // Lets go and removes the lock file (it exists only while a lock is held).
    void release();
    bool held() const { return fd_ >= 0; }

    // The lock file of `file`.
    static std::string lock_name_of(const std::string& file);
    // Removes a lock file left by a run that died holding it (its lock died
    // with it); one that is held is left alone.
    static void clear_stale(const std::string& file);

private:
    int fd_ = -1;
    std::string name_;
};

}  // namespace platform
