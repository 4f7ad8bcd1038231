// `norpelix report`: a picture of the typist's progress from the files in the
// data folder, printed to standard output; never takes the terminal.
//   norpelix report [--csv[=drills|scores|keys] [--bom]] [--svg FILE] [--keys=misses|time]
//                   [--color=always|never|auto] [--ascii]
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"

namespace report {

// What the command reads from its surroundings, so that tests can set it.
struct Environment {
    std::int32_t today;       // the local date as a day number (days since 1970-01-01)
    bool stdout_is_terminal;
    bool no_color;            // NO_COLOR is set and not empty
    bool utf8;                // text in UTF-8 (false: Shift-JIS or another codeset, such as EUC-JP)
    // Asks the terminal of standard output whether it draws the ambiguous
    // characters of bars and sparklines two columns wide; null: not asked.
    bool (*ambiguous_wide)() = nullptr;
    platform::DataFolder folder{};  // where the files are read (the run's data folder)
};

// Where the command's output goes: standard output in pieces, or a string.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void write(std::string_view bytes) = 0;
    // False once a write has failed (a closed pipe, a full disk).
    virtual bool ok() const { return true; }
    // The errno of the failed write, 0 while none has failed.
    virtual int error() const { return 0; }
};

// The whole command with its arguments (those after the word `report`).
// Returns the exit status: 0, 1 when an output cannot be written, 2 for a usage error.
int run_report(const std::vector<std::string>& args, const Environment& env, Sink& out, Sink& err);

// The entry from main: argv holds the arguments after `report`; the files
// are read in `folder`.
int run_report(int argc, char** argv, const platform::DataFolder& folder);

}  // namespace report
