// Listing a folder through the C library's directory stream, each entry
// checked with stat so that a link to a file counts and a link to a folder
// does not.
#include "platform/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace platform {

bool is_regular_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> regular_files_ending(const std::string& folder, std::string_view ending) {
    std::vector<std::string> names;
    const std::string opened = folder.empty() ? std::string(".") : folder;
    DIR* d = ::opendir(opened.c_str());
    if (d == nullptr) return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name(e->d_name);
        if (name.empty() || name[0] == '.' || !name.ends_with(ending) || name.size() == ending.size()) continue;
        const std::string path = opened == "/" ? "/" + std::string(name) : opened + "/" + std::string(name);
        if (is_regular_file(path)) names.emplace_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform
