// Option parsing: the command, its FILE, the variant (whole-argument,
// case-insensitive, last one wins), and one line for anything else.
#include "shell/options.h"

#include <string_view>

#include "norpelix_version.h"
#include "console/sjis_text.h"
#include "personal/names.h"
#include "platform/message_language.h"

namespace shell {
namespace {

constexpr std::size_t ARGUMENT_WIDTH = 20;  // columns of an argument in a message

// True when `arg` is "-" and the letter, the letter in either case, nothing more.
bool is_option(std::string_view arg, char lower_letter) {
    // The length test comes first because a lone "-" has no second character to read. It also
    // makes the match a whole-argument one: "-f" passes, "-ff" does not.
    if (arg.size() != 2 || arg[0] != '-') return false;
    // 'a' - 'A' is 32 in ASCII, so for 'f' (102) the second comparison is with 70, which is 'F'.
    return arg[1] == lower_letter || arg[1] == lower_letter - ('a' - 'A');
}

// A usage error: what went wrong (`english`, `japanese` in Shift-JIS), about
// the argument `arg` (quoted, cut to fit) when given.
CommandLine usage_error(std::string_view english, std::string_view japanese, const std::string_view* arg = nullptr) {
    // Starts from a fresh CommandLine, so options already parsed do not survive into the error.
    // main looks at the command and the message, prints the message to standard error and ends
    // with status 2.
    CommandLine line;
    line.command = Command::USAGE_ERROR;
    // The leading space and the quotes belong to the inserted piece, so a message without an
    // argument leaves no gap or empty quotes before the "; see".
    const std::string quoted = arg != nullptr ? " '" + personal::message_text(*arg, ARGUMENT_WIDTH) + "'" : "";
    // Each language has its own "{}" where the quoted argument goes. "unknown option" about --foo
    // becomes "norpelix: unknown option '--foo'; see norpelix --help". Callers pass only the
    // middle part, without the program name or the closing hint.
    line.message = platform::localized("norpelix: " + std::string(english) + "{}; see norpelix --help",
                                       "norpelix: " + std::string(japanese) + "{}（norpelix --help 参照）"_sj,
                                       {quoted});
    return line;
}

// The value of an option: "--name=VALUE" (`long_name` is "--name="), or
// "-x VALUE" taking the next argument. True when `arg` is that option; then
// `value` is its value, null when the short form has none after it.
bool option_value(std::string_view arg, std::string_view short_name, std::string_view long_name, int& i,
                  int argc, char** argv, const char*& value) {
    // rfind with position 0 tests for a prefix only. The value is then a pointer into the same
    // argv string, still ended by its NUL, so it can be used as a C string. "--time=" yields an
    // empty string, not null, which lets callers tell an empty value from an absent one.
    if (arg.rfind(long_name, 0) == 0) {
        value = arg.data() + long_name.size();
        return true;
    }
    // The short form must stand alone: "-t30" does not match here and ends up as an unknown
    // option.
    if (arg != short_name) return false;
    // `i` is the caller's loop index, taken by reference, so advancing it keeps the value from
    // being parsed again as an argument. With "-t 90 weak" the loop goes on at "weak". The next
    // argument is taken whatever it looks like, so "-t -q" gives the value "-q", which limit_of
    // then refuses.
    value = i + 1 < argc ? argv[++i] : nullptr;
    return true;
}

// Seconds from SHORTEST_LIMIT to LONGEST_LIMIT, decimal digits only; -1 otherwise.
int limit_of(std::string_view text) {
    // Three digits at most keep n at 999 or below, so the sum cannot overflow however long the
    // argument is. Leading zeros count towards the length: "090" is 90, "0090" is refused.
    if (text.empty() || text.size() > 3) return -1;
    int n = 0;
    for (char c : text) {
        // Signs, blanks and decimal points are refused here, so "+60" and "60s" both give -1.
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n >= SHORTEST_LIMIT && n <= LONGEST_LIMIT ? n : -1;
}

// A target from `lowest` to `highest`, decimal digits only; -1 otherwise.
int target_of(std::string_view text, int lowest, int highest) {
    // The same parsing as limit_of, with the range given by the caller because learn and learn
    // kana count in different units. Since -1 stands for a refusal, `lowest` must not be negative.
    if (text.empty() || text.size() > 3) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n >= lowest && n <= highest ? n : -1;
}

// A value refused: what the option takes (`takes`, `takes_japanese` in
// Shift-JIS), and what it was given.
CommandLine value_error(std::string_view option, std::string_view takes, std::string_view takes_japanese,
                        const char* value) {
    // Copied into a string because the message is built with +, which a string_view does not offer
    // together with std::string before C++26.
    const std::string name(option);
    // A null value means the option came last with nothing after it, so the message says what it
    // needs and quotes no argument.
    if (value == nullptr)
        return usage_error(name + " needs " + std::string(takes), name + " には "_sj + std::string(takes_japanese) + " が要ります"_sj);
    // `value` has to be NUL-terminated here. The callers pass pointers to the tails of argv
    // strings, which are.
    const std::string_view given(value);
    // The sentence ends in "not" so that usage_error can append the quoted value: "-t 9" gives
    // "norpelix: -t takes SECONDS from 15 to 600, not '9'; see norpelix --help".
    return usage_error(name + " takes " + std::string(takes) + ", not",
                       name + " は "_sj + std::string(takes_japanese) + "（値が違います）:"_sj, &given);
}

// True when `arg`, beginning with "--", is one of long_options: the whole
// name, or the part up to and with '=' of a name that takes a value.
bool known_long_option(std::string_view arg) {
    // The first '=' ends the name, so a value may itself contain '=', as in "--dir=a=b".
    const std::size_t equals = arg.find('=');
    for (const LongOption& option : long_options) {
        const std::string_view name(option.name);
        if (name == arg) return true;
        // The cut keeps the '=', so "--time=90" is compared as "--time=". A name without '='
        // cannot match this way: "--quiet=1" is cut to "--quiet=", which differs from "--quiet".
        if (equals != std::string_view::npos && name.substr(0, equals + 1) == arg.substr(0, equals + 1)) return true;
    }
    return false;
}

// The commands that take a FILE.
bool takes_file(const CommandLine& line) {
    // KANA is included though its FILE is optional: a bare word after it is what turns it into
    // KANA_FILE. The parser pairs this test with word_file == nullptr, so a second bare word is
    // not taken as another FILE.
    return line.command == Command::WORDS || line.command == Command::KANA || line.command == Command::KANA_FILE ||
           line.command == Command::YOMI;
}

}  // namespace

// One pass over the arguments, each being an option or a bare word. The first bare word names the
// command, later ones are its operands. Options may stand before or after the command, so checks
// that depend on both wait until the loop is over. The result keeps pointers into argv instead of
// copies, so argv must outlive it. Errors, help, version and report return early.
CommandLine parse_command_line(int argc, char** argv) {
    CommandLine line;
    bool chosen = false;        // a command word was met
    bool options_ended = false;  // after "--" every argument is a bare word
    const char* target = nullptr;  // the value of the last --target=N, checked once the command is known
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty view. An empty argument skips the option branch and counts
        // as a bare word, so as the first one it is reported as an unknown command.
        const std::string_view arg = argv[i] == nullptr ? std::string_view() : std::string_view(argv[i]);
        if (!options_ended && !arg.empty() && arg[0] == '-') {
            // Tested before the branches below so that a long name missing from long_options is
            // refused at once. The size test lets a plain "--" through to its own branch.
            if (arg.size() > 2 && arg[1] == '-' && !known_long_option(arg)) {
                return usage_error("unknown option", "知らないオプション"_sj, &arg);
            } else if (is_option(arg, 'f')) {
                // Plain assignment makes the last of several -f and -m win; the other repeatable
                // options work the same way.
                line.variant = console::VARIANT_F;
            } else if (is_option(arg, 'm')) {
                line.variant = console::VARIANT_M;
            } else if (arg == "-q" || arg == "--quiet") {
                line.quiet = true;
            } else if (const char* value = nullptr;
                       option_value(arg, "-t", "--time=", i, argc, argv, value)) {
                // A missing value and a bad one both become -1 here. value_error tells them apart
                // again by whether `value` is null. `arg` still views the option itself even when
                // its value came from the next argument, so its first two characters show which
                // spelling to name in the message.
                const int limit = value == nullptr ? -1 : limit_of(value);
                if (limit < 0) return value_error(arg.substr(0, 2) == "--" ? "--time" : "-t", "SECONDS from 15 to 600",
                                              "15 から 600 の秒数"_sj, value);
                line.limit_seconds = limit;
            } else if (option_value(arg, "-d", "--dir=", i, argc, argv, value)) {
                // An empty DIR is treated like a missing one, and null is passed on purpose so
                // that the message reads "needs a DIR" instead of quoting nothing. The `value`
                // used here was declared in the -t condition above, whose scope covers the rest of
                // the else-if chain.
                if (value == nullptr || *value == '\0') return value_error(arg.substr(0, 2) == "--" ? "--dir" : "-d", "a DIR", "DIR"_sj, nullptr);
                line.data_dir = value;
            } else if (arg.rfind("--target=", 0) == 0) {
                // Only stored for now: the permitted range depends on learn or learn kana, and the
                // command may come later, as in "--target=50 learn". "--target=" leaves a pointer
                // to an empty string, which is not null and so is refused later instead of being
                // taken as the default.
                target = arg.substr(9).data();
            } else if (arg.rfind("--color=", 0) == 0) {
                // 8 is the length of "--color=". The comparison is exact, so "Always" is refused.
                const std::string_view when = arg.substr(8);
                if (when == "always") line.colour = ColourWhen::ALWAYS;
                else if (when == "never") line.colour = ColourWhen::NEVER;
                else if (when == "auto") line.colour = ColourWhen::AUTO;
                else return value_error("--color", "always, never or auto", "always か never か auto"_sj, when.data());
            } else if (arg == "--kana-input" || arg == "--kana-input=jis") {
                // The exact spellings have to be tested before the "--kana-input=" prefix below,
                // which refuses whatever value is left.
                line.kana_input = platform::KanaInput::JIS;
            } else if (arg == "--kana-input=us") {
                line.kana_input = platform::KanaInput::US;
            } else if (arg.rfind("--kana-input=", 0) == 0) {
                return value_error("--kana-input", "jis or us", "jis か us"_sj, arg.substr(13).data());
            } else if (arg == "--help" || arg == "-h") {
                // Drops what was parsed so far and returns, so nothing after it is looked at and
                // the operand checks at the end do not apply: "words --help" shows the help
                // instead of asking for a FILE. An error in an earlier argument still wins.
                line = CommandLine();
                line.command = Command::HELP;
                return line;
            } else if (arg == "--version") {
                line = CommandLine();
                line.command = Command::VERSION;
                return line;
            } else if (arg == "--" && takes_file(line) && line.word_file == nullptr) {
                // Accepted only while a FILE is awaited, so that a name beginning with '-' can be
                // given: in "words -- -list.txt -q" the FILE is "-list.txt". Anywhere else "--" is
                // an unknown option.
                options_ended = true;
            } else {
                // Also reached by a lone "-": it does not stand for standard input, and "words -"
                // is refused here.
                return usage_error("unknown option", "知らないオプション"_sj, &arg);
            }
            continue;
        }
        // Options do not set `chosen`, so the command word may follow them, as in "-q weak". When
        // no bare word comes at all, line.command keeps its initial value.
        if (!chosen) {
            chosen = true;
            const CommandWord* word = nullptr;
            for (const CommandWord& w : command_words)
                if (arg == w.word) word = &w;
            if (word == nullptr) return usage_error("unknown command", "知らないコマンド"_sj, &arg);
            line.command = word->command;
            if (line.command == Command::REPORT) {
                // Everything after the word goes to the report unparsed, since it has options of
                // its own. For "norpelix -d logs report --csv" argc is 5 and i is 3, so
                // report_argc is 1 and report_argv[0] is "--csv". Options before the word, such as
                // -d, are already in `line`.
                line.report_argc = argc - i - 1;
                line.report_argv = argv + i + 1;
                return line;
            }
            continue;
        }
        if (takes_file(line) && line.word_file == nullptr) {
            // Has to come after takes_file has been asked. From here on the command is KANA_FILE,
            // which main handles by loading the file instead of using the built-in words.
            if (line.command == Command::KANA) line.command = Command::KANA_FILE;
            line.word_file = argv[i];
            // "--" covers the FILE alone: options are recognised again after it, so the -q in
            // "words -- -list.txt -q" still silences the bell.
            options_ended = false;
            continue;
        }
        // Holds only while the command is LEARN, so a second "kana" falls through to the
        // unexpected argument below.
        if (line.command == Command::LEARN && arg == "kana") {
            line.command = Command::LEARN_KANA;
            continue;
        }
        // One operand, kept as typed; main checks it with keys_of or kana_key_set_of, and a
        // refusal there ends with the same status 2 as a usage error.
        if ((line.command == Command::KEYS || line.command == Command::KANA_KEYS) && line.keys == nullptr) {
            line.keys = argv[i];
            continue;
        }
        // Reached by a bare word that the command has no place for, such as "fjdk" in "weak fjdk"
        // or a second FILE.
        return usage_error("unexpected argument", "余分な引数"_sj, &arg);
    }
    // These wait for the end of the loop because options may stand between the command and its
    // operand. KANA and KANA_KEYS have no such check: without an operand, main runs the built-in
    // words for the first and starts from ROW_3 for the second.
    if (line.command == Command::WORDS && line.word_file == nullptr) return usage_error("words needs a FILE", "words には FILE が要ります"_sj);
    if (line.command == Command::YOMI && line.word_file == nullptr) return usage_error("yomi needs a FILE", "yomi には FILE が要ります"_sj);
    if (line.command == Command::KEYS && line.keys == nullptr) return usage_error("keys needs KEYS", "keys には KEYS が要ります"_sj);
    // Checked here and not in the option branch because --kana-input may come before "learn kana".
    // Any value other than ROMAJI means the option was given.
    if (line.command == Command::LEARN_KANA && line.kana_input != platform::KanaInput::ROMAJI)
        return usage_error("--kana-input does not go with learn kana",
                           "--kana-input は learn kana（ローマ字のレッスン）には使えません"_sj);
    if (line.command == Command::LEARN_KANA) {
        // The default applies only when the option is absent. A value that was given but is
        // malformed or out of range becomes -1 and is reported: "--target=500" is refused, not cut
        // down to 400. The bounds and defaults of both lessons are repeated in the messages and in
        // both usage texts, so they have to change together.
        line.target = target == nullptr ? 100 : target_of(target, 30, 400);
        if (line.target < 0)
            return value_error("--target", "KPM from 30 to 400", "30 から 400 の KPM（1 分のかな数）"_sj, target);
    } else if (line.command == Command::LEARN) {
        line.target = target == nullptr ? 35 : target_of(target, 10, 150);
        if (line.target < 0) return value_error("--target", "WPM from 10 to 150", "10 から 150 の WPM"_sj, target);
    } else if (target != nullptr) {
        // The value is not examined here: "weak --target=abc" is told that the option goes with
        // learn, not that the number is bad.
        return usage_error("--target goes with learn only", "--target は learn だけのオプションです"_sj);
    }
    return line;
}

namespace {

std::string english_usage() {
    // Adjacent literals join into one string, so each line needs its own "\n" and the column
    // alignment is done by hand with spaces. An option or command changed in the parser has to be
    // changed here and in japanese_usage as well.
    return "Usage: norpelix [OPTION]...\n"
           "       norpelix weak [OPTION]...\n"
           "       norpelix words FILE [OPTION]...\n"
           "       norpelix keys KEYS [OPTION]...\n"
           "       norpelix kana [FILE] [OPTION]...\n"
           "       norpelix kana-keys [ROW] [OPTION]...\n"
           "       norpelix bun [OPTION]...\n"
           "       norpelix learn [kana] [--target=N] [OPTION]...\n"
           "       norpelix yomi FILE\n"
           "       norpelix [-d DIR] report [--csv[=drills|keys] [--bom]] [--svg FILE]\n"
           "                                [--keys=misses|time] [--color=WHEN] [--ascii]\n"
           "       norpelix --help | -h | --version\n"
           "\n"
           "A full-screen touch-typing trainer for the terminal.\n"
           "\n"
           "Commands:\n"
           "  (none)       the trainer: title screen, then the menus of drills; menu 7\n"
           "               holds kana, bun, kana FILE and kana-keys, menu 8 weak,\n"
           "               words FILE, keys and learn\n"
           "  weak         a timed drill of random letters built from the keys you\n"
           "               miss most, as the history shows them\n"
           "  words FILE   a timed word drill with words from FILE: text, words\n"
           "               separated by blanks, '#' at the start of a line for a comment\n"
           "  keys KEYS    a timed drill of random letters from KEYS (at least two\n"
           "               different letters, digits or ; , .), e.g. keys fjdk\n"
           "  kana         a timed romaji drill of everyday Japanese words with small\n"
           "               kana, a small tsu, the long mark and katakana\n"
           "  kana FILE    your own Japanese from FILE typed as romaji, line by line:\n"
           "               UTF-8 text, a line of kana, or a text and its reading in kana\n"
           "               after a TAB ('#' at the start of a line for a comment); a\n"
           "               line of text without one is read with MeCab, if installed\n"
           "  kana-keys [ROW]\n"
           "               position practice on the kana keys of a JIS keyboard: the\n"
           "               home row, the rows above and below, the top row, then all\n"
           "               (ROW 1 to 4 or all: that one only)\n"
           "  bun          Japanese sentences with kanji typed as romaji, drawn at\n"
           "               random: each shown above its reading in kana, as kana FILE\n"
           "               shows a line (--kana-input too)\n"
           "  learn        guided lessons: words of the letters opened so far, from the\n"
           "               six most frequent; the next opens once every letter open is\n"
           "               fast and sure (--target=WPM, 10 to 150, default 35)\n"
           "  yomi FILE    FILE's lines with MeCab's readings after a TAB, on standard\n"
           "               output: check and correct them, then practise with kana FILE\n"
           "  learn kana   guided lessons of romaji: words of the kana rows opened so far,\n"
           "               from the a row; the next row opens once every kana open is\n"
           "               fast and sure (--target=KPM, kana a minute, 30 to 400,\n"
           "               default 100)\n"
           "  report       your progress from the files below, on standard output\n"
           "\n"
           "Options (before report, or anywhere for the others):\n"
           "  -m, -f             other terminal variants (either case; the last wins)\n"
           "  -t, --time=SECONDS every timed and romaji drill lasts SECONDS (15 to 600;\n"
           "                     60 without it); only 60-second drills change the\n"
           "                     best speeds of norpelix.sei and norpelix.spd\n"
           "  -q, --quiet        no bell on a miss\n"
           "  --kana-input[=jis|us]\n"
           "                     the romaji drills (menus 41 and 42, kana, kana FILE)\n"
           "                     typed as kana keys with the IME off: jis (the default)\n"
           "                     a JIS keyboard, us a US keyboard by position; voiced\n"
           "                     kana as the kana and then the voiced-mark key; kana\n"
           "                     lock works too; the history keeps them apart, the\n"
           "                     results file never sees them (layout: man norpelix)\n"
           "  --color=always|never|auto\n"
           "                     colour always, never or auto (a terminal, NO_COLOR\n"
           "                     unset); never: bold, underline and reverse instead\n"
           "  -d, --dir=DIR      the folder of the four files (default: NORPELIX_DIR,\n"
           "                     else the current directory)\n"
           "  --target=N         learn: the words a minute (WPM) a letter must reach;\n"
           "                     learn kana: the kana a minute (KPM) a kana must reach\n"
           "  --csv              report: every drill of the history as CSV\n"
           "  --csv=scores       report: the same with each drill's score\n"
           "  --csv=keys         report: every key and pair of keys as CSV\n"
           "  --keys=time        report: the keyboard with each key's mean time\n"
           "  --bom              report: the CSV after a byte order mark, for a spreadsheet\n"
           "  --svg FILE         report: speed and practice charts as an SVG file\n"
           "  --ascii            report: bars and sparklines of ASCII characters\n"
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
           "Environment: NORPELIX_DIR the data folder; NO_COLOR no colour;\n"
           "NORPELIX_READINGS=off kana FILE leaves out lines without a reading (no MeCab).\n"
           "\n"
           "Exit status: 0 when the results file was written, 255 when it was not,\n"
           "1 when the terminal is too small or the data folder unusable, 2 for a\n"
           "usage error or a bad FILE or KEYS.\n";
}

// The same in Japanese, in Shift-JIS.
std::string japanese_usage() {
    // The _sj suffix on the last piece applies to the whole joined literal, so it must stay at the
    // end when lines are added. Full-width characters take two columns on a terminal, which
    // matters when aligning. This text includes the kana key layout, where the English one refers
    // to the manual page.
    return "使い方: norpelix [OPTION]...\n"
           "        norpelix weak [OPTION]...\n"
           "        norpelix words FILE [OPTION]...\n"
           "        norpelix keys KEYS [OPTION]...\n"
           "        norpelix kana [FILE] [OPTION]...\n"
           "        norpelix kana-keys [ROW] [OPTION]...\n"
           "        norpelix bun [OPTION]...\n"
           "        norpelix learn [kana] [--target=N] [OPTION]...\n"
           "        norpelix yomi FILE\n"
           "        norpelix [-d DIR] report [--csv[=drills|keys] [--bom]] [--svg FILE]\n"
           "                                 [--keys=misses|time] [--color=WHEN] [--ascii]\n"
           "        norpelix --help | -h | --version\n"
           "\n"
           "端末で使うフルスクリーンのタッチタイピング練習です。\n"
           "\n"
           "コマンド:\n"
           "  (なし)       練習: タイトル画面のあと練習のメニュー。メニュー 7 に\n"
           "               kana、bun、kana FILE、kana-keys、8 に weak、words FILE、\n"
           "               keys、learn\n"
           "  weak         履歴からみてよく打ち間違えるキーのランダム練習\n"
           "  words FILE   FILE の単語の単語練習: テキストで、単語は空白で区切り、\n"
           "               行頭の '#' からはコメント\n"
           "  keys KEYS    KEYS のキーのランダム練習（英字、数字、; , . のうち\n"
           "               違うものを 2 つ以上）例: keys fjdk\n"
           "  kana         小さいかな、っ、ー、カタカナの入ったふだんの単語のローマ字練習\n"
           "  kana FILE    FILE の日本語を 1 行ずつローマ字で: UTF-8 のテキストで、\n"
           "               かなの行か、TAB のあとにかなの読みを付けた行\n"
           "               （行頭の '#' からはコメント）。読みのない行は\n"
           "               MeCab があればその読みで\n"
           "  kana-keys [ROW]\n"
           "               JIS キーボードのかなキーのポジション練習: 中段、上段、下段、\n"
           "               数字の段、そして全段（ROW は 1 から 4 か all: その段だけ）\n"
           "  bun          漢字まじりの日本語の文をランダムにローマ字で: kana FILE の\n"
           "               行のように文の下にかなの読み（--kana-input も）\n"
           "  learn        英字のレッスン: よく使う 6 キーから、入ったキーがみな目標の\n"
           "               速さとミスの少なさに達するとつぎのキーが入ります（--target=WPM\n"
           "               10 から 150、なければ 35）\n"
           "  yomi FILE    FILE の行に TAB と MeCab の読みを付けて標準出力へ: 読みを\n"
           "               直してから kana FILE で練習\n"
           "  learn kana   ローマ字のレッスン: あ行から、入った行のかながみな目標の\n"
           "               速さとミスの少なさに達するとつぎの行が入ります（--target=KPM\n"
           "               1 分のかな数、30 から 400、なければ 100）\n"
           "  report       下のファイルからみた上達のようす（標準出力へ）\n"
           "\n"
           "オプション（report の前に、ほかはどこにでも）:\n"
           "  -m, -f             端末の別の種類（大文字でも可、最後のものが有効）\n"
           "  -t, --time=SECONDS 制限時間を SECONDS 秒に（15 から 600、なければ 60）。\n"
           "                     norpelix.sei と norpelix.spd の最高速度を変えるのは\n"
           "                     60 秒の練習だけ\n"
           "  -q, --quiet        打ち間違えてもベルを鳴らさない\n"
           "  --kana-input[=jis|us]\n"
           "                     ローマ字の練習（メニューの 41 と 42、kana、kana FILE）を\n"
           "                     IME を切ってかなキーで打つ: jis（=jis を付けないときも）は\n"
           "                     JIS キーボード、us は US キーボードを同じところで。が、ぱ\n"
           "                     などはかなのあと ゛ か ゜ のキー。カナロックも使えます。\n"
           "                     履歴では別の項目、成績ファイルは変わりません。かなの\n"
           "                     ならび:\n"
           "                       ぬ ふ あ う え お や ゆ よ わ ほ へ ー\n"
           "                        た て い す か ん な に ら せ ゛ ゜\n"
           "                         ち と し は き く ま の り れ け む\n"
           "                          つ さ そ ひ こ み も ね る め ろ\n"
           "                     シフトで ぁぃぅぇぉ ゃゅょ を っ 「」 、。・\n"
           "  --color=always|never|auto\n"
           "                     色をいつも、使わない、auto（端末で NO_COLOR がない\n"
           "                     とき）。never では太字、下線、反転で\n"
           "  -d, --dir=DIR      4 つのファイルのフォルダ（なければ NORPELIX_DIR、\n"
           "                     それもなければいまのディレクトリ）\n"
           "  --target=N         learn: キーが達するべき速さ（1 分の単語数 WPM）、\n"
           "                     learn kana: かなが達するべき速さ（1 分のかな数 KPM）\n"
           "  --csv              report: 履歴のすべての練習を CSV で\n"
           "  --csv=keys         report: キーごとと、つづけて打つキーごとの CSV\n"
           "  --keys=time        report: キーボードにキーごとの平均時間を\n"
           "  --bom              report: CSV の前にバイト順マークを（表計算ソフトのために）\n"
           "  --csv=scores       report: 同じ CSV に練習ごとのスコアも\n"
           "  --svg FILE         report: 速度と練習時間のグラフを SVG ファイルに\n"
           "  --ascii            report: 棒グラフと小さなグラフを ASCII の文字で\n"
           "  -h, --help         この説明\n"
           "  --version          版\n"
           "\n"
           "ファイル（データのフォルダ）:\n"
           "  norpelix.sei   最高速度とその日付、練習時間\n"
           "  norpelix.spd   最高速度を更新するたびに 1 行\n"
           "  norpelix.log   起動するたびに 1 行\n"
           "  norpelix.his   練習するたびに 1 行（weak と report が読みます）\n"
           "どこで始めても同じ履歴に: シェルのプロファイルで\n"
           "export NORPELIX_DIR=$HOME/.norpelix（mkdir -p $HOME/.norpelix のあと）\n"
           "\n"
           "環境変数: NORPELIX_DIR データのフォルダ、NO_COLOR 色を使わない、\n"
           "NORPELIX_READINGS=off kana FILE で読みのない行を除く（MeCab を使わない）\n"
           "\n"
           "終了ステータス: 成績ファイルを書けたとき 0、書けなかったとき 255、\n"
           "端末が小さすぎるかデータのフォルダが使えないとき 1、使い方の誤りと\n"
           "使えない FILE か KEYS のとき 2。\n"_sj;
}

}  // namespace

// Both texts are built on each call and localized picks one. main prints the result on standard
// output, so asking for help ends with 0 unless the writing fails.
std::string usage_text() { return platform::localized(english_usage(), japanese_usage()); }

// The same line in either language, with its own newline because write_out adds none.
std::string version_text() { return std::string("norpelix ") + NORPELIX_VERSION + "\n"; }

}  // namespace shell
