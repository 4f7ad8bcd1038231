// The command line: which command runs (the trainer, a drill of the command
// line, the report, help or the version) and the terminal variant.
#pragma once

#include <string>

#include "console/screen_control.h"

namespace shell {

enum class Command {
    TRAINER,      // the title screen and the menus
    WEAK,         // `weak`: a timed drill of the typist's weakest keys
    WORDS,        // `words FILE`: a timed word drill from the file
    REPORT,       // `report ...`: the arguments after the word go to the report
    HELP,         // `--help` or `-h`: the usage on standard output
    VERSION,      // `--version`
    USAGE_ERROR,  // an argument not understood; `message` says which
};

struct CommandLine {
    Command command = Command::TRAINER;
    console::TerminalVariant variant = console::VARIANT_PLAIN;  // from -m and -f, the last one wins
    const char* word_file = nullptr;  // WORDS: FILE as given
    int report_argc = 0;              // REPORT: the arguments after "report"
    char** report_argv = nullptr;     //   (report_argv[report_argc] is null, as argv's end)
    std::string message;              // USAGE_ERROR: one line without its line end
};

// Reads the arguments after the program name, first to last. "-m" and "-f",
// compared as a whole and ignoring case, choose the variant anywhere; the last
// one wins. The first bare word is the command ("weak", "words", "report");
// "words" takes the next bare word as FILE ("--" before a FILE that begins
// with '-'). Everything after "report" is the report's. "--help", "-h" and
// "--version" are taken when met. Any other argument is a usage error: an
// option (anything else beginning with '-'), a bare word that is no command,
// a second FILE, or "words" without one.
CommandLine parse_command_line(int argc, char** argv);

// The text of --help and of --version, each ending in a line end.
std::string usage_text();
std::string version_text();

}  // namespace shell
