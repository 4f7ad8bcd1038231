// The data folder: the one place where the files' paths are chosen.
#include "platform/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// Holds the run's folder in one function-local static, made on first use, and builds paths from
// it. data_path reads it at each call, so a path built before set_data_folder keeps the earlier
// folder.
std::string& folder_of_run() {
    static std::string folder;  // "" = the current directory
    return folder;
}

}  // namespace

void set_data_folder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folder_of_run() = std::move(folder);
}

const std::string& data_folder() { return folder_of_run(); }

std::string data_path(const char* name) {
    const std::string& folder = folder_of_run();
    if (folder.empty() || name == nullptr || name[0] == '/') return name == nullptr ? std::string() : name;
    // The root keeps its slash when set, so joining as below would give "//name".
    if (folder == "/") return "/" + std::string(name);
    return folder + "/" + name;
}

FolderState data_folder_state(const std::string& folder) {
    struct stat st;
    // ENOTDIR means that a parent in the path is no directory; other failures count as not
    // writable.
    if (::stat(folder.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? FolderState::MISSING : FolderState::NOT_WRITABLE;
    if (!S_ISDIR(st.st_mode)) return FolderState::NOT_A_FOLDER;
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return FolderState::NOT_WRITABLE;
    return FolderState::USABLE;
}

}  // namespace platform
