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

// The value of an option: "--name=VALUE" (`long_name` is "--name="), or
// "-x VALUE" taking the next argument. True when `arg` is that option; then
// `value` is its value, null when the short form has none after it.
bool option_value(std::string_view arg, std::string_view short_name, std::string_view long_name, int& i,
                  int argc, char** argv, const char*& value) {
    if (arg.rfind(long_name, 0) == 0) {
        value = arg.data() + long_name.size();
        return true;
    }
    if (arg != short_name) return false;
    value = i + 1 < argc ? argv[++i] : nullptr;
    return true;
}

// Seconds from SHORTEST_LIMIT to LONGEST_LIMIT, decimal digits only; -1 otherwise.
int limit_of(std::string_view text) {
    if (text.empty() || text.size() > 3) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n >= SHORTEST_LIMIT && n <= LONGEST_LIMIT ? n : -1;
}

// A value refused: what the option takes, and what it was given.
CommandLine value_error(std::string_view option, std::string_view takes, const char* value) {
    if (value == nullptr) return usage_error(std::string(option) + " needs " + std::string(takes));
    const std::string_view given(value);
    return usage_error(std::string(option) + " takes " + std::string(takes) + ", not", &given);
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
            } else if (arg == "-q" || arg == "--quiet") {
                line.quiet = true;
            } else if (const char* value = nullptr;
                       option_value(arg, "-t", "--time=", i, argc, argv, value)) {
                const int limit = value == nullptr ? -1 : limit_of(value);
                if (limit < 0) return value_error(arg.substr(0, 2) == "--" ? "--time" : "-t", "SECONDS from 15 to 600", value);
                line.limit_seconds = limit;
            } else if (option_value(arg, "-d", "--dir=", i, argc, argv, value)) {
                if (value == nullptr || *value == '\0') return value_error(arg.substr(0, 2) == "--" ? "--dir" : "-d", "a DIR", nullptr);
                line.data_dir = value;
            } else if (arg.rfind("--color=", 0) == 0) {
                const std::string_view when = arg.substr(8);
                if (when == "always") line.colour = ColourWhen::ALWAYS;
                else if (when == "never") line.colour = ColourWhen::NEVER;
                else if (when == "auto") line.colour = ColourWhen::AUTO;
                else return value_error("--color", "always, never or auto", when.data());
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
            if (arg == "keys") {
                line.command = Command::KEYS;
                continue;
            }
            return usage_error("unknown command", &arg);
        }
        if (line.command == Command::WORDS && line.word_file == nullptr) {
            line.word_file = argv[i];
            options_ended = false;
            continue;
        }
        if (line.command == Command::KEYS && line.keys == nullptr) {
            line.keys = argv[i];
            continue;
        }
        return usage_error("unexpected argument", &arg);
    }
    if (line.command == Command::WORDS && line.word_file == nullptr) return usage_error("words needs a FILE");
    if (line.command == Command::KEYS && line.keys == nullptr) return usage_error("keys needs KEYS");
    return line;
}

std::string usage_text() {
    return "Usage: norpelix [OPTION]...\n"
           "       norpelix weak [OPTION]...\n"
           "       norpelix words FILE [OPTION]...\n"
           "       norpelix keys KEYS [OPTION]...\n"
           "       norpelix [-d DIR] report [--csv | --svg FILE] [--color=WHEN]\n"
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
           "  keys KEYS    a timed drill of random letters from KEYS (at least two\n"
           "               different letters, digits or ; , .), e.g. keys fjdk\n"
           "  report       your progress from the files below, on standard output\n"
           "\n"
           "Options (before report, or anywhere for the others):\n"
           "  -m, -f             other terminal variants (either case; the last wins)\n"
           "  -t, --time=SECONDS every timed and romaji drill lasts SECONDS (15 to 600;\n"
           "                     60 without it); only 60-second drills change the\n"
           "                     best speeds of norpelix.sei and norpelix.spd\n"
           "  -q, --quiet        no bell on a miss\n"
           "  --color=always|never|auto\n"
           "                     colour always, never or auto (a terminal, NO_COLOR\n"
           "                     unset); never: bold, underline and reverse instead\n"
           "  -d, --dir=DIR      the folder of the four files (default: NORPELIX_DIR,\n"
           "                     else the current directory)\n"
           "  --csv              report: every drill of the history as CSV\n"
           "  --csv=keys         report: every key and pair of keys as CSV\n"
           "  --keys=time        report: the keyboard with each key's mean time\n"
           "  --svg FILE         report: speed and practice charts as an SVG file\n"
           "  -h, --help         this text\n"
           "  --version          the version\n"
           "\n"
           "Files, in the data folder:\n"
           "  norpelix.sei   best speeds, their dates and practice times\n"
           "  norpelix.spd   one line for every new best speed\n"
           "  norpelix.log   one line for every run\n"
           "  norpelix.his   one line for every drill (read by weak and report)\n"
           "One history wherever you start: export NORPELIX_DIR=$HOME/.norpelix\n"
           "(after mkdir -p $HOME/.norpelix) in your shell's profile.\n"
           "\n"
           "Environment: NORPELIX_DIR the data folder; NO_COLOR no colour.\n"
           "\n"
           "Exit status: 0 when the results file was written, 255 when it was not,\n"
           "1 when the terminal is too small or the data folder unusable, 2 for a\n"
           "usage error or a bad FILE or KEYS.\n";
}

std::string version_text() { return std::string("norpelix ") + NORPELIX_VERSION + "\n"; }

}  // namespace shell
