// Option parsing: the command, its FILE, the variant (whole-argument,
// case-insensitive, last one wins), and one line for anything else.
#include "shell/options.h"

#include <string_view>

#include "norpelix_version.h"
#include "personal/names.h"

namespace shell {
namespace {

constexpr std::string_view SEE_HELP = "; see norpelix --help";

// True when `arg` is "-" and the letter, the letter in either case, nothing more.
bool is_option(std::string_view arg, char lower_letter) {
    if (arg.size() != 2 || arg[0] != '-') return false;
    return arg[1] == lower_letter || arg[1] == lower_letter - ('a' - 'A');
}

// A usage error: `what` went wrong, about the argument `arg` (quoted) when given.
CommandLine usage_error(std::string_view what, const std::string_view* arg = nullptr) {
    CommandLine line;
    line.command = Command::USAGE_ERROR;
    line.message = "norpelix: " + std::string(what);
    if (arg != nullptr) line.message += " '" + personal::message_text(*arg) + "'";
    line.message += SEE_HELP;
    return line;
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv) {
    CommandLine line;
    bool chosen = false;        // a command word was met
    bool options_ended = false;  // after "--" every argument is a bare word
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] == nullptr ? std::string_view() : std::string_view(argv[i]);
        if (!options_ended && !arg.empty() && arg[0] == '-') {
            if (is_option(arg, 'f')) {
                line.variant = console::VARIANT_F;
            } else if (is_option(arg, 'm')) {
                line.variant = console::VARIANT_M;
            } else if (arg == "--help" || arg == "-h") {
                line = CommandLine();
                line.command = Command::HELP;
                return line;
            } else if (arg == "--version") {
                line = CommandLine();
                line.command = Command::VERSION;
                return line;
            } else if (arg == "--" && line.command == Command::WORDS && line.word_file == nullptr) {
                options_ended = true;
            } else {
                return usage_error("unknown option", &arg);
            }
            continue;
        }
        if (!chosen) {
            chosen = true;
            if (arg == "report") {
                line.command = Command::REPORT;
                line.report_argc = argc - i - 1;
                line.report_argv = argv + i + 1;
                return line;
            }
            if (arg == "weak") {
                line.command = Command::WEAK;
                continue;
            }
            if (arg == "words") {
                line.command = Command::WORDS;
                continue;
            }
            return usage_error("unknown command", &arg);
        }
        if (line.command == Command::WORDS && line.word_file == nullptr) {
            line.word_file = argv[i];
            options_ended = false;
            continue;
        }
        return usage_error("unexpected argument", &arg);
    }
    if (line.command == Command::WORDS && line.word_file == nullptr) return usage_error("words needs a FILE");
    return line;
}

std::string usage_text() {
    return "Usage: norpelix [-m | -f]\n"
           "       norpelix weak [-m | -f]\n"
           "       norpelix words FILE [-m | -f]\n"
           "       norpelix report [--csv | --svg FILE] [--color=always|never|auto]\n"
           "       norpelix --help | -h | --version\n"
           "\n"
           "A full-screen touch-typing trainer for the terminal.\n"
           "\n"
           "Commands:\n"
           "  (none)       the trainer: title screen, then the menus of drills\n"
           "  weak         a timed drill of random letters built from the keys you\n"
           "               miss most, as the history shows them\n"
           "  words FILE   a timed word drill with words from FILE: text, words\n"
           "               separated by blanks, '#' at the start of a line for a comment\n"
           "  report       your progress from the files below, on standard output\n"
           "\n"
           "Options:\n"
           "  -m, -f             other terminal variants (either case; the last wins)\n"
           "  --csv              report: every drill of the history as CSV\n"
           "  --csv=keys         report: every key and pair of keys as CSV\n"
           "  --keys=time        report: the keyboard with each key's mean time\n"
           "  --svg FILE         report: speed and practice charts as an SVG file\n"
           "  --color=WHEN       report: colour always, never or auto (a terminal,\n"
           "                     NO_COLOR unset)\n"
           "  -h, --help         this text\n"
           "  --version          the version\n"
           "\n"
           "Files, in the current directory:\n"
           "  norpelix.sei   best speeds, their dates and practice times\n"
           "  norpelix.spd   one line for every new best speed\n"
           "  norpelix.log   one line for every run\n"
           "  norpelix.his   one line for every drill (read by weak and report)\n"
           "\n"
           "Exit status: 0 when the results file was written, 255 when it was not,\n"
           "1 when the terminal is too small, 2 for a usage error or a bad FILE.\n";
}

std::string version_text() { return std::string("norpelix ") + NORPELIX_VERSION + "\n"; }

}  // namespace shell
