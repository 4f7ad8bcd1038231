// What a folder holds, for the menus that offer the typist's own files: whether
// a name is a regular file, and the regular files of a folder by their ending.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when `path` names a regular file (a symbolic link followed).
bool is_regular_file(const std::string& path);

// The names (not paths) of the regular files in `folder` ("" for the current
// directory) whose names end in `ending`, in byte order of their names;
// hidden files (a leading '.') left out. Empty when the folder cannot be read.
std::vector<std::string> regular_files_ending(const std::string& folder, std::string_view ending);

}  // namespace platform
