// The data folder: the one place where the files' paths are made.
#include "platform/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

// Joins file names to one folder and tells whether a folder can hold files. The constructor cuts
// trailing slashes but keeps a lone one, so path puts a single separator before the name.
DataFolder::DataFolder(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string DataFolder::path(const char* name) const {
    if (name == nullptr) return std::string();
    if (folder_.empty() || name[0] == '/') return name;
    if (folder_ == "/") return "/" + std::string(name);
    return folder_ + "/" + name;
}

FolderState data_folder_state(const std::string& folder) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? FolderState::MISSING : FolderState::NOT_WRITABLE;
    if (!S_ISDIR(st.st_mode)) return FolderState::NOT_A_FOLDER;
    // Creating or replacing an entry changes the directory itself, which takes both write and
    // search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return FolderState::NOT_WRITABLE;
    return FolderState::USABLE;
}

}  // namespace platform
