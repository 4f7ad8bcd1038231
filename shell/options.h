// The command line: which command runs (the trainer, a drill of the command
// line, the report, help or the version) and the terminal variant.
#pragma once

#include <cstdint>
#include <string>

#include "console/screen_control.h"
#include "drills/drill_result.h"
#include "platform/run_config.h"

namespace shell {

enum class Command {
    TRAINER,      // the title screen and the menus
    WEAK,         // `weak`: a timed drill of the typist's weakest keys
    WORDS,        // `words FILE`: a timed word drill from the file
    KEYS,         // `keys KEYS`: a timed random-letter drill of the keys named
    KANA_KEYS,    // `kana-keys [ROW]`: position practice on the JIS kana keys
    KANA,         // `kana`: a timed romaji drill of everyday Japanese words
    KANA_FILE,    // `kana FILE`: the file's Japanese typed as romaji, line by line
    BUN,          // `bun`: built-in Japanese sentences, each above its reading, typed as romaji
    LEARN,        // `learn`: guided lessons over the letters, opened by confidence
    YOMI,         // `yomi FILE`: the file's lines with MeCab's readings, on standard output
    REPORT,       // `report ...`: the arguments after the word go to the report
    HELP,         // `--help` or `-h`: the usage on standard output
    VERSION,      // `--version`
    USAGE_ERROR,  // an argument not understood; `message` says which
};

// When the trainer's screens are in colour (--color=WHEN).
enum class ColourWhen { AUTO, ALWAYS, NEVER };

// The shortest and longest time limit -t takes, in seconds.
inline constexpr int SHORTEST_LIMIT = 15;
inline constexpr int LONGEST_LIMIT = 600;

struct CommandLine {
    Command command = Command::TRAINER;
    console::TerminalVariant variant = console::VARIANT_PLAIN;  // from -m and -f, the last one wins
    const char* word_file = nullptr;  // WORDS, KANA_FILE, YOMI: FILE as given
    const char* keys = nullptr;       // KEYS: KEYS as given; KANA_KEYS: ROW as given (null: none)
    bool quiet = false;               // -q, --quiet: no bell on a miss
    std::int32_t limit_seconds = drills::DRILL_LIMIT_SECONDS;  // -t SECONDS, --time=SECONDS: every timed drill's limit
    ColourWhen colour = ColourWhen::AUTO;  // --color=WHEN: AUTO follows NO_COLOR
    const char* data_dir = nullptr;   // -d DIR, --dir=DIR: the folder of the files (null: not given)
    platform::KanaInput kana_input = platform::KanaInput::ROMAJI;  // --kana-input[=jis|us]
    int target_wpm = 35;              // LEARN: --target=WPM, the lesson's target speed (10 to 150)
    int report_argc = 0;              // REPORT: the arguments after "report"
    char** report_argv = nullptr;     //   (report_argv[report_argc] is null, as argv's end)
    std::string message;              // USAGE_ERROR: one line without its line end
};

// Reads the arguments after the program name, first to last. "-m" and "-f",
// compared as a whole and ignoring case, choose the variant anywhere; the last
// one wins. The first bare word is the command ("weak", "words", "keys",
// "kana", "bun", "yomi", "report"); "words", "kana" and "yomi" take the next
// bare word as FILE ("--" before a FILE that begins with '-'; "kana" without
// one is the built-in word list), "keys" the next as KEYS. Everything after "report" is the
// report's. "-q"/"--quiet", "-t SECONDS"/"--time=SECONDS" (15 to 600),
// "--color=WHEN" (always, never, auto), "--kana-input[=jis|us]" and "-d
// DIR"/"--dir=DIR" may stand
// anywhere before it; a later one wins. "--target=WPM" (10 to 150) goes
// with "learn" only. "--help", "-h" and "--version" are
// taken when met. Any other argument is a usage error: an option (anything
// else beginning with '-'), a value an option does not take, a bare word that
// is no command, a second FILE, or "words", "yomi" or "keys" without its word.
CommandLine parse_command_line(int argc, char** argv);

// The text of --help and of --version, each ending in a line end.
std::string usage_text();
std::string version_text();

}  // namespace shell
