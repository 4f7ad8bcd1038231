// The command line: the command, its FILE, the variant, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "norpelix_version.h"
#include "shell/options.h"
#include "testing/message_locale.h"
#include "testing/utf8.h"

namespace {

using namespace console;
using shell::Command;

// A row of the table: the arguments and what parsing them has to give. A field left at its default
// is still compared for an accepted line, so a row without a FILE states that none was taken. For
// a refused line the comparison ends after the command and the message.
struct OptionCase {
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores,
    // and no two rows of one list may share it.
    const char* name;
    std::vector<std::string> args;  // after the program name
    Command command;
    TerminalVariant variant = VARIANT_PLAIN;
    const char* file = nullptr;       // WORDS: FILE
    std::vector<std::string> report;  // REPORT: what the report gets
    // Empty for an accepted line, which then has to leave its message empty too.
    const char* message = "";         // USAGE_ERROR: the whole line
};

// Lays the arguments out as main() receives them: the program name first, a null after the last.
// The result can hold raw pointers into the strings and the array, which is why the caller's own
// vector is taken by reference and has to stay unchanged while the result is read.
shell::CommandLine parse(std::vector<std::string>& args) {
    // Static because report_argv is read after this returns, and a local array would be gone by
    // then. The next call refills it, so read one result's report arguments before parsing again.
    static std::vector<char*> argv;
    // Drops the previous call's entries. The cast is there because argv is an array of char* while
    // the literal is const; writing through this entry is not allowed.
    argv.assign({const_cast<char*>("norpelix")});
    // The loop goes by reference so that the pointers lead to the caller's strings and not to
    // copies that end with each turn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The closing null is not counted: for {"-f", "-m"} the array has four entries and argc is 3.
    return shell::parse_command_line(static_cast<int>(argv.size() - 1), argv.data());
}

// A command line refused with this message.
OptionCase refused(const char* name, std::vector<std::string> args, const char* message) {
    // The plain variant, null FILE and empty report are fillers here, since the test stops before
    // comparing them.
    return OptionCase{name, std::move(args), Command::USAGE_ERROR, VARIANT_PLAIN, nullptr, {}, message};
}
// A command line taken, without a FILE or report arguments.
OptionCase taken(const char* name, std::vector<std::string> args, Command command,
                 TerminalVariant variant = VARIANT_PLAIN, const char* file = nullptr) {
    // The empty report list is compared, so a row made here also states that nothing was handed to
    // the report.
    return OptionCase{name, std::move(args), command, variant, file, {}, ""};
}

// Carries no state of its own; it lets several lists of rows share one test body, each list under
// its own prefix.
class CommandLineTable : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineTable, Parses) {
    const OptionCase& c = GetParam();
    // The parameter is const and shared, while argv needs writable characters. The copy has a name
    // so that it lasts as long as the pointers in the result.
    std::vector<std::string> args = c.args;
    const shell::CommandLine line = parse(args);
    // Prints the parser's own message on a mismatch, which tells why a line meant to be accepted
    // was refused.
    EXPECT_EQ(line.command, c.command) << line.message;
    EXPECT_EQ(line.message, c.message);
    // What the other fields hold after a usage error is left open by this test.
    if (c.command == Command::USAGE_ERROR) return;
    EXPECT_EQ(line.variant, c.variant);
    // Null means that no FILE was given, which is not the same as an empty name.
    if (c.file == nullptr) {
        EXPECT_EQ(line.word_file, nullptr);
    } else {
        EXPECT_STREQ(line.word_file, c.file);
    }
    // Copied into strings so that the comparison below goes by text and not by address.
    std::vector<std::string> report;
    for (int i = 0; i < line.report_argc; ++i) report.emplace_back(line.report_argv[i]);
    EXPECT_EQ(report, c.report);
    // Checked for the report alone, because report_argv is null by default and indexing it would
    // then read through a null pointer. With arguments "--csv" after "report", report_argc is 1
    // and entry 1 has to be the null that ends argv.
    if (c.command == Command::REPORT) {
        EXPECT_EQ(line.report_argv[line.report_argc], nullptr);
    }
}

// Without a bare word the command stays the trainer. The last variant wins whatever its case:
// "-m", "-f", "-M" goes from M to F and back to M.
INSTANTIATE_TEST_SUITE_P(
    Trainer, CommandLineTable,
    ::testing::Values(taken("none", {}, Command::TRAINER),
                      taken("f", {"-f"}, Command::TRAINER, VARIANT_F),
                      taken("m", {"-m"}, Command::TRAINER, VARIANT_M),
                      taken("capital_M", {"-M"}, Command::TRAINER, VARIANT_M),
                      taken("capital_F", {"-F"}, Command::TRAINER, VARIANT_F),
                      taken("f_then_m", {"-f", "-m"}, Command::TRAINER, VARIANT_M),
                      taken("m_then_f", {"-m", "-f"}, Command::TRAINER, VARIANT_F),
                      taken("m_then_f_then_capital_M", {"-m", "-f", "-M"}, Command::TRAINER, VARIANT_M)),
    [](const ::testing::TestParamInfo<OptionCase>& test_info) { return test_info.param.name; });

// The place of a word decides its meaning. "report" after "words" is a file name, and "-m" after
// "--" is one too. "-m" before "report" sets the variant, but after it the same "-m" is passed on
// and the variant stays plain. "--help" still wins after a complete "words x".
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandLineTable,
    ::testing::Values(
        taken("weak", {"weak"}, Command::WEAK),
        taken("weak_with_variants_around", {"-f", "weak", "-m"}, Command::WEAK, VARIANT_M),
        taken("words", {"words", "list.txt"}, Command::WORDS, VARIANT_PLAIN, "list.txt"),
        taken("words_variant_after_file", {"words", "list.txt", "-F"}, Command::WORDS, VARIANT_F, "list.txt"),
        taken("words_variant_between", {"words", "-m", "list.txt"}, Command::WORDS, VARIANT_M, "list.txt"),
        taken("words_file_named_like_a_command", {"words", "report"}, Command::WORDS, VARIANT_PLAIN, "report"),
        taken("words_file_after_double_hyphen", {"words", "--", "-m"}, Command::WORDS, VARIANT_PLAIN, "-m"),
        taken("kana_file", {"kana", "nikki.txt"}, Command::KANA_FILE, VARIANT_PLAIN, "nikki.txt"),
        taken("kana_file_variant_around", {"-m", "kana", "nikki.txt", "-f"}, Command::KANA_FILE, VARIANT_F,
              "nikki.txt"),
        taken("kana_file_after_double_hyphen", {"kana", "--", "-f"}, Command::KANA_FILE, VARIANT_PLAIN, "-f"),
        taken("yomi", {"yomi", "nikki.txt"}, Command::YOMI, VARIANT_PLAIN, "nikki.txt"),
        taken("yomi_after_double_hyphen", {"yomi", "--", "-m"}, Command::YOMI, VARIANT_PLAIN, "-m"),
        taken("report_alone", {"report"}, Command::REPORT),
        OptionCase{"report_gets_the_rest", {"report", "--svg", "out.svg", "-m", "--help"}, Command::REPORT,
                   VARIANT_PLAIN, nullptr, {"--svg", "out.svg", "-m", "--help"}, ""},
        OptionCase{"variant_before_report", {"-m", "report", "--csv"}, Command::REPORT, VARIANT_M, nullptr,
                   {"--csv"}, ""},
        taken("help", {"--help"}, Command::HELP),
        taken("h", {"-h"}, Command::HELP),
        taken("help_after_a_command", {"words", "x", "--help"}, Command::HELP),
        taken("version", {"--version"}, Command::VERSION),
        taken("version_after_variant", {"-m", "--version"}, Command::VERSION)),
    [](const ::testing::TestParamInfo<OptionCase>& test_info) { return test_info.param.name; });

// Arguments are judged in order, so "-x" is refused before "--help" is reached. An option has to
// match as a whole: "-fx" is not "-f". Control bytes in an argument come back as visible text, ESC
// as \x1B and the line feed as \x0A, which keeps the message on one line. The expected texts are
// the English ones, so these rows depend on the message language in force.
INSTANTIATE_TEST_SUITE_P(
    Refused, CommandLineTable,
    ::testing::Values(
        refused("other_option", {"-x"}, "norpelix: unknown option '-x'; see norpelix --help"),
        refused("longer_than_the_option", {"-fx"}, "norpelix: unknown option '-fx'; see norpelix --help"),
        refused("double_hyphen_m", {"--m"}, "norpelix: unknown option '--m'; see norpelix --help"),
        refused("hyphen_alone", {"-"}, "norpelix: unknown option '-'; see norpelix --help"),
        refused("capital_H", {"-H"}, "norpelix: unknown option '-H'; see norpelix --help"),
        refused("double_hyphen_without_words", {"--"}, "norpelix: unknown option '--'; see norpelix --help"),
        refused("misspelt_after_option", {"-f", "-mm"}, "norpelix: unknown option '-mm'; see norpelix --help"),
        refused("slash", {"/f"}, "norpelix: unknown command '/f'; see norpelix --help"),
        refused("bare_word", {"f"}, "norpelix: unknown command 'f'; see norpelix --help"),
        refused("yomi_without_file", {"yomi"}, "norpelix: yomi needs a FILE; see norpelix --help"),
        refused("yomi_second_file", {"yomi", "a.txt", "b.txt"}, "norpelix: unexpected argument 'b.txt'; see norpelix --help"),
        refused("command_in_capitals", {"WEAK"}, "norpelix: unknown command 'WEAK'; see norpelix --help"),
        refused("empty_argument", {""}, "norpelix: unknown command ''; see norpelix --help"),
        refused("words_without_file", {"words"}, "norpelix: words needs a FILE; see norpelix --help"),
        refused("words_with_only_a_variant", {"words", "-m"}, "norpelix: words needs a FILE; see norpelix --help"),
        refused("words_with_two_files", {"words", "a", "b"}, "norpelix: unexpected argument 'b'; see norpelix --help"),
        refused("kana_with_two_files", {"kana", "a", "b"}, "norpelix: unexpected argument 'b'; see norpelix --help"),
        refused("bun_with_a_file", {"bun", "nikki.txt"},
                "norpelix: unexpected argument 'nikki.txt'; see norpelix --help"),
        refused("weak_with_a_word", {"weak", "now"}, "norpelix: unexpected argument 'now'; see norpelix --help"),
        refused("second_command", {"weak", "report"}, "norpelix: unexpected argument 'report'; see norpelix --help"),
        refused("unknown_before_help", {"-x", "--help"}, "norpelix: unknown option '-x'; see norpelix --help"),
        refused("escape_bytes_shown_escaped", {"\x1b[2J\n"},
                "norpelix: unknown command '\\x1B[2J\\x0A'; see norpelix --help")),
    [](const ::testing::TestParamInfo<OptionCase>& test_info) { return test_info.param.name; });

// The options of a practice run: quiet, the time limit, colour, the folder.
struct PracticeOptionCase {
    // Used as the test's name, under the same limits as in the other table.
    const char* name;
    std::vector<std::string> args;
    Command command;
    // The rows fill these fields by position, so a row that sets a late one repeats the defaults
    // before it. A new field belongs at the end, or the existing rows shift.
    bool quiet = false;
    // Rows without a time option thereby state that the default limit is 60 seconds; a change of
    // the drills' default has to be made here too.
    int limit = 60;
    shell::ColourWhen colour = shell::ColourWhen::AUTO;
    // Null means that no folder was given.
    const char* dir = nullptr;
    // Null for a command without KEYS.
    const char* keys = nullptr;
};

// A fixture of its own because its rows have another type, and a parameterised fixture takes one.
class PracticeOptions : public ::testing::TestWithParam<PracticeOptionCase> {};

TEST_P(PracticeOptions, Parses) {
    const PracticeOptionCase& c = GetParam();
    std::vector<std::string> args = c.args;
    const shell::CommandLine line = parse(args);
    // Stops the test at once on a wrong command: the remaining fields would add only noise to the
    // refusal printed here. No row of this table expects a usage error.
    ASSERT_EQ(line.command, c.command) << line.message;
    EXPECT_EQ(line.quiet, c.quiet);
    EXPECT_EQ(line.limit_seconds, c.limit);
    EXPECT_EQ(line.colour, c.colour);
    // The macro expands to a complete if/else, so the else on the next line pairs with the test of
    // c.dir.
    if (c.dir == nullptr) EXPECT_EQ(line.data_dir, nullptr);
    else EXPECT_STREQ(line.data_dir, c.dir);
    if (c.keys == nullptr) EXPECT_EQ(line.keys, nullptr);
    else EXPECT_STREQ(line.keys, c.keys);
}

using shell::ColourWhen;
// Both ends of the time range, 15 and 600, are accepted. Later options replace earlier ones: "-t
// 30" then "--time=45" gives 45, and "--color=auto" undoes "--color=never". Options count before
// and after the command, while a folder meant for the report comes before the word "report".
INSTANTIATE_TEST_SUITE_P(
    Taken, PracticeOptions,
    ::testing::Values(
        PracticeOptionCase{"none", {}, Command::TRAINER},
        PracticeOptionCase{"q", {"-q"}, Command::TRAINER, true},
        PracticeOptionCase{"quiet", {"--quiet"}, Command::TRAINER, true},
        PracticeOptionCase{"t_apart", {"-t", "30"}, Command::TRAINER, false, 30},
        PracticeOptionCase{"time_long", {"--time=600"}, Command::TRAINER, false, 600},
        PracticeOptionCase{"time_shortest", {"--time=15"}, Command::TRAINER, false, 15},
        PracticeOptionCase{"later_time_wins", {"-t", "30", "--time=45"}, Command::TRAINER, false, 45},
        PracticeOptionCase{"time_on_words", {"words", "w.txt", "-t", "120"}, Command::WORDS, false, 120},
        PracticeOptionCase{"color_never", {"--color=never"}, Command::TRAINER, false, 60, ColourWhen::NEVER},
        PracticeOptionCase{"color_always", {"--color=always"}, Command::TRAINER, false, 60, ColourWhen::ALWAYS},
        PracticeOptionCase{"color_auto", {"--color=never", "--color=auto"}, Command::TRAINER, false, 60,
                           ColourWhen::AUTO},
        PracticeOptionCase{"d_apart", {"-d", "/tmp/x"}, Command::TRAINER, false, 60, ColourWhen::AUTO, "/tmp/x"},
        PracticeOptionCase{"dir_long", {"--dir=here"}, Command::TRAINER, false, 60, ColourWhen::AUTO, "here"},
        PracticeOptionCase{"dir_before_report", {"-d", "d", "report"}, Command::REPORT, false, 60,
                           ColourWhen::AUTO, "d"},
        PracticeOptionCase{"keys", {"keys", "fjdk"}, Command::KEYS, false, 60, ColourWhen::AUTO, nullptr, "fjdk"},
        PracticeOptionCase{"keys_with_options", {"-q", "keys", "a;", "-t", "20"}, Command::KEYS, true, 20,
                           ColourWhen::AUTO, nullptr, "a;"},
        PracticeOptionCase{"kana", {"kana"}, Command::KANA},
        PracticeOptionCase{"kana_with_options", {"-m", "kana", "-q"}, Command::KANA, true},
        PracticeOptionCase{"bun", {"bun"}, Command::BUN},
        PracticeOptionCase{"bun_with_options", {"-q", "bun", "-t", "30", "-d", "d"}, Command::BUN, true, 30,
                           ColourWhen::AUTO, "d"}),
    [](const ::testing::TestParamInfo<PracticeOptionCase>& test_info) { return test_info.param.name; });

// The neighbours of the accepted range, 14 and 601, fail. So does "+30", although its value lies
// within the range, and so does "1m". A missing value and a bad one get different messages: "-t"
// alone "needs" SECONDS, while "-t 14" is told what it "takes". These rows run through the first
// table's test body.
INSTANTIATE_TEST_SUITE_P(
    PracticeRefused, CommandLineTable,
    ::testing::Values(
        refused("t_without_seconds", {"-t"}, "norpelix: -t needs SECONDS from 15 to 600; see norpelix --help"),
        refused("t_too_short", {"-t", "14"},
                "norpelix: -t takes SECONDS from 15 to 600, not '14'; see norpelix --help"),
        refused("t_too_long", {"-t", "601"},
                "norpelix: -t takes SECONDS from 15 to 600, not '601'; see norpelix --help"),
        refused("t_not_a_number", {"-t", "1m"},
                "norpelix: -t takes SECONDS from 15 to 600, not '1m'; see norpelix --help"),
        refused("time_empty", {"--time="}, "norpelix: --time takes SECONDS from 15 to 600, not ''; see norpelix --help"),
        refused("time_signed", {"--time=+30"},
                "norpelix: --time takes SECONDS from 15 to 600, not '+30'; see norpelix --help"),
        refused("color_unknown", {"--color=sometimes"},
                "norpelix: --color takes always, never or auto, not 'sometimes'; see norpelix --help"),
        refused("d_without_dir", {"-d"}, "norpelix: -d needs a DIR; see norpelix --help"),
        refused("dir_empty", {"--dir="}, "norpelix: --dir needs a DIR; see norpelix --help"),
        refused("keys_without_keys", {"keys"}, "norpelix: keys needs KEYS; see norpelix --help"),
        refused("q_in_capitals", {"-Q"}, "norpelix: unknown option '-Q'; see norpelix --help")),
    [](const ::testing::TestParamInfo<OptionCase>& test_info) { return test_info.param.name; });

// Pins down which commands, options and file names the help mentions, not its wording, so
// sentences can be reworded freely. Something new on the command line is not noticed here until it
// is added to the list.
TEST(Usage, NamesEveryCommandOptionAndFile) {
    const std::string text = shell::usage_text();
    for (const char* part : {"-m", "-f", "weak", "words FILE", "kana FILE", "kana [FILE]", "bun", "report", "--csv",
                             "--svg FILE",
                             "--color=always|never|auto", "--help", "-h", "--version", "norpelix.sei",
                             "norpelix.spd", "norpelix.log", "norpelix.his"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // Start of the line being measured.
    std::size_t start = 0;
    // Steps from one line end to the next. For "ab\ncd\n" start goes 0, 3, 6, and the search then
    // finds nothing more. The length leaves out the line end and is counted in bytes.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
    // After the loop start stands just past the last line end. An unfinished last line, as in
    // "ab\ncd", would leave it at 3 with a size of 5.
    EXPECT_EQ(start, text.size()) << "ends with a line end";
}

TEST(Usage, VersionIsTheProjects) {
    EXPECT_EQ(shell::version_text(), std::string("norpelix ") + NORPELIX_VERSION + "\n");
    // The comparison above uses the same macro on its expected side, so it could hold with an
    // empty version as well.
    EXPECT_FALSE(std::string(NORPELIX_VERSION).empty());
}

}  // namespace

namespace {

// Usage errors and the usage in the user's language, every line within 80
// columns; a long argument is cut to its end.
TEST(Usage, JapaneseUnderAJapaneseLocale) {
    // Set before the first text is asked for, and kept in a named object so that it lasts for the
    // messages further down too.
    testing_support::MessageLocale locale("ja_JP.UTF-8");
    const std::string text = shell::usage_text();
    // Searching backwards from position 0 can match only at the very start, so this tests what the
    // text begins with.
    EXPECT_EQ(text.rfind("使い方: norpelix", 0), 0u) << text;
    // Commands, options and file names stay as they are in the translated text; they are what the
    // user has to type or look for.
    for (const char* part : {"-m", "-f", "weak", "words FILE", "report", "--csv", "--svg FILE",
                             "--color=always|never|auto", "--help", "-h", "--version", "norpelix.sei",
                             "norpelix.spd", "norpelix.log", "norpelix.his"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    std::size_t start = 0;
    // Measured in screen columns, because a Japanese character takes three bytes in UTF-8 but two
    // columns, and a byte count would reject lines that fit.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(testing_support::columns_of(text.substr(start, end - start)), 79u) << text.substr(start, end - start);
    EXPECT_EQ(start, text.size()) << "ends with a line end";

    // At 203 characters it cannot fit a line of 80 columns. The different ending shows which part
    // survives the cut.
    const std::string long_word = std::string(200, 'x') + "end";
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The last case expects three dots and then the tail of the word, so the end of a long
    // argument stays readable.
    for (const Case& c : {Case{{"-x"}, "norpelix: 知らないオプション '-x'（norpelix --help 参照）"},
                          Case{{"play"}, "norpelix: 知らないコマンド 'play'（norpelix --help 参照）"},
                          Case{{"weak", "now"}, "norpelix: 余分な引数 'now'（norpelix --help 参照）"},
                          Case{{"words"}, "norpelix: words には FILE が要ります（norpelix --help 参照）"},
                          Case{{long_word}, "norpelix: 知らないコマンド '...xxxxxxxxxxxxxxend'（norpelix --help 参照）"}}) {
        // Built in place, unlike in the helper above: the result is used within this turn of the
        // loop, so a local array lasts long enough.
        std::vector<char*> argv = {const_cast<char*>("norpelix")};
        std::vector<std::string> args = c.args;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The added one counts the program name; the closing null stays outside the count.
        const shell::CommandLine line = shell::parse_command_line(static_cast<int>(args.size() + 1), argv.data());
        EXPECT_EQ(line.command, shell::Command::USAGE_ERROR);
        EXPECT_EQ(line.message, c.message);
        // Applied to the short messages as well as the cut one, again in columns since the text is
        // Japanese.
        EXPECT_LE(testing_support::columns_of(line.message), 80u);
    }
}

}  // namespace

namespace {

// --kana-input chooses the layout for the whole run; kana-keys takes a ROW or none.
TEST(KanaInputOption, ChoosesTheLayoutAndKanaKeysItsRow) {
    // Takes the list by value because a braced list cannot bind to the non-const reference that
    // parse asks for.
    const auto parsed = [](std::vector<std::string> args) { return parse(args); };
    EXPECT_EQ(parsed({}).kana_input, platform::KanaInput::ROMAJI);
    // The bare option means the JIS layout, whereas leaving the option out keeps romaji.
    EXPECT_EQ(parsed({"--kana-input"}).kana_input, platform::KanaInput::JIS);
    EXPECT_EQ(parsed({"--kana-input=jis"}).kana_input, platform::KanaInput::JIS);
    // The option is accepted after the command as well as before it.
    EXPECT_EQ(parsed({"kana", "--kana-input=us"}).kana_input, platform::KanaInput::US);
    // The bare form counts as a full choice, so it replaces the earlier "us" with JIS.
    EXPECT_EQ(parsed({"--kana-input=us", "--kana-input"}).kana_input, platform::KanaInput::JIS) << "the last wins";
    const shell::CommandLine bad = parsed({"--kana-input=dvorak"});
    EXPECT_EQ(bad.command, Command::USAGE_ERROR);
    EXPECT_EQ(bad.message, "norpelix: --kana-input takes jis or us, not 'dvorak'; see norpelix --help");
    EXPECT_EQ(parsed({"kana-keys"}).command, Command::KANA_KEYS);
    // A missing ROW is accepted and shows as null, unlike "keys", which is refused without its
    // word.
    EXPECT_EQ(parsed({"kana-keys"}).keys, nullptr);
    // ROW arrives in the same field as the KEYS of "keys", as text and not as a number.
    EXPECT_STREQ(parsed({"kana-keys", "2", "--kana-input=us"}).keys, "2");
    // One ROW at most: the second bare word is refused.
    EXPECT_EQ(parsed({"kana-keys", "2", "3"}).command, Command::USAGE_ERROR);
}

}  // namespace
