// The files a menu offers for a drill on the typist's own file (a word file,
// a kana file): those drilled before, newest first, then the data folder's
// text files. The history keeps only a file's last path part, so a file is
// looked for where the typist keeps one: the current directory, then the
// data folder; one found in neither is not offered.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"

namespace menus {

// The file names of the history's drills whose item begins with `prefix`
// ("words:", "kana:"), kana input or not, unescaped, each once, the one
// drilled last first. A name that holds a '/' or is "." or ".." was never
// written by the program and is left out.
std::vector<std::string> names_drilled_before(const char* history_file, std::string_view prefix);

// Where the file `name` of the history is: the path in the current directory,
// else in `folder`, that names a regular file; "" when neither does.
std::string find_drilled_file(std::string_view name, const platform::DataFolder& folder);

// What the menu offers, at most `most` paths as they are opened: the files
// drilled before that are found, newest first, then the ".txt" files of the
// data folder not among them, in the order of their names.
std::vector<std::string> file_choices(const char* history_file, std::string_view prefix,
                                      const platform::DataFolder& folder, std::size_t most);

}  // namespace menus
