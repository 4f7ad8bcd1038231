// The folder of the program's four files (results, record log, usage log,
// history): the current directory unless the run names another (NORPELIX_DIR,
// -d DIR). The run chooses it once and hands it, as a value, to whatever
// opens one of the files, so no file of the run can land anywhere else.
#pragma once

#include <string>

namespace platform {

class DataFolder {
public:
    DataFolder() = default;                 // the current directory
    explicit DataFolder(std::string folder);  // "" for the current directory; trailing slashes dropped

    // The path of one of the program's files in this folder.
    std::string path(const char* name) const;
    // The folder as named ("" for the current directory).
    const std::string& name() const { return folder_; }

private:
    std::string folder_;  // "" = the current directory
};

// Whether `folder` can hold the files: a directory the program may create
// and replace files in.
enum class FolderState { USABLE, MISSING, NOT_A_FOLDER, NOT_WRITABLE };
FolderState data_folder_state(const std::string& folder);

}  // namespace platform
