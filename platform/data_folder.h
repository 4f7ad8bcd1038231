// The folder of the program's four files (results, record log, usage log,
// history): the current directory unless the run names another (NORPELIX_DIR,
// -d DIR). Only the choice of paths lives here; the files themselves are
// read and written alike in any folder.
#pragma once

#include <string>

namespace platform {

// The folder the run's files go into; "" for the current directory.
void set_data_folder(std::string folder);
const std::string& data_folder();

// The path of one of the program's files: its name in the data folder.
std::string data_path(const char* name);

// Whether `folder` can hold the files: a directory the program may create
// and replace files in.
enum class FolderState { USABLE, MISSING, NOT_A_FOLDER, NOT_WRITABLE };
FolderState data_folder_state(const std::string& folder);

}  // namespace platform
