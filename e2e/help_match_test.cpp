// What the program takes and what it says it takes stay in step: every
// command word and every long option the parsers know (their tables) is named
// by --help in English and in Japanese, by the manual (its synopsis, its
// options and commands) and by the README; and the README's CSV columns are
// the header rows the report writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "report/report.h"
#include "shell/options.h"
#include "testing/history_lines.h"
#include "testing/test_io.h"

namespace {

using testing_support::TempDir;

struct Run {
    int status = -1;
    std::string out, err;
};

// Runs the program in `dir` with `args`, its messages chosen by LANG = `lang`
// as a user's (LC_ALL, LC_MESSAGES and LC_CTYPE unset), standard input empty.
Run run_program(const TempDir& dir, const std::vector<std::string>& args, const char* lang) {
    const std::string out_name = dir.path() + "/.help.out", err_name = dir.path() + "/.help.err";
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(out_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(err_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_CTYPE", "NORPELIX_DIR", "NO_COLOR"}) unsetenv(name);
        setenv("LANG", lang, 1);
        std::vector<char*> argv = {const_cast<char*>(NORPELIX_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(NORPELIX_BINARY, argv.data());
        _exit(127);
    }
    Run run;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = dir.read(".help.out");
    run.err = dir.read(".help.err");
    unlink(out_name.c_str());
    unlink(err_name.c_str());
    return run;
}

std::string source_file(const char* name) {
    std::ifstream in(std::string(NORPELIX_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A character that belongs to a word, an option or a command name.
bool word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// True when `text` has `word` standing alone: no word character right before
// it, none right after it.
bool has_word(std::string_view text, std::string_view word) {
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !word_char(text[at - 1])) && (end == text.size() || !word_char(text[end]))) return true;
    }
    return false;
}

// The name of an option as the texts give it: a table's "--time=" is "--time".
std::string doc_name(std::string_view table_name) {
    std::string name(table_name);
    if (!name.empty() && name.back() == '=') name.pop_back();
    return name;
}

// True when `text` names the option `name`: "--bom" standing alone (a value
// may follow it), or "--keys=time" as it is or among the values of its
// option, as in "--keys=misses|time" or "--csv[=drills|keys]".
bool names_option(std::string_view text, const std::string& name) {
    const std::size_t equals = name.find('=');
    if (has_word(text, name)) return true;
    if (equals == std::string::npos) return false;
    const std::string option = name.substr(0, equals), value = name.substr(equals + 1);
    for (std::size_t at = text.find(option); at != std::string_view::npos; at = text.find(option, at + 1)) {
        if (at > 0 && word_char(text[at - 1])) continue;
        std::size_t i = at + option.size();
        if (i < text.size() && text[i] == '[') ++i;
        if (i == text.size() || text[i] != '=') continue;
        const std::size_t end = text.find_first_of(" \t\n)", i);
        std::string_view values = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        while (!values.empty()) {
            const std::size_t bar = values.find('|');
            std::string_view one = values.substr(0, bar);
            while (!one.empty() && one.front() == '=') one.remove_prefix(1);
            while (!one.empty() && one.back() == ']') one.remove_suffix(1);
            if (one == value) return true;
            values = bar == std::string_view::npos ? std::string_view() : values.substr(bar + 1);
        }
    }
    return false;
}

// The usage lines at the top of a help text (up to its first empty line),
// each invocation with its continuation lines joined.
std::vector<std::string> help_synopsis(const std::string& help) {
    std::vector<std::string> entries;
    std::istringstream in(help.substr(0, help.find("\n\n")));
    for (std::string line; std::getline(in, line);) {
        if (line.find("norpelix") != std::string::npos || entries.empty()) entries.push_back(line);
        else entries.back() += " " + line;
    }
    return entries;
}

// The entries of a synopsis that name `command`, joined.
std::string entries_of(const std::vector<std::string>& synopsis, const char* command) {
    std::string joined;
    for (const std::string& entry : synopsis)
        if (has_word(entry, command)) joined += entry + "\n";
    return joined;
}

// ---- The manual, read from its source ----

// Splits the arguments of a request line: blanks between them, a quoted one
// as one.
std::vector<std::string> request_arguments(std::string_view rest) {
    std::vector<std::string> args;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ') ++i;
        if (i == rest.size()) break;
        std::string arg;
        if (rest[i] == '"') {
            for (++i; i < rest.size() && rest[i] != '"'; ++i) arg += rest[i];
            ++i;
        } else {
            for (; i < rest.size() && rest[i] != ' '; ++i) arg += rest[i];
        }
        args.push_back(arg);
    }
    return args;
}

// A line of the manual's text with its escapes read: \- a hyphen, fonts and
// \c dropped, \e a backslash, a special character \(xx a blank.
std::string unescaped(std::string_view line) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            text += line[i];
            continue;
        }
        const char c = line[++i];
        if (c == '-') text += '-';
        else if (c == 'e') text += '\\';
        else if (c == 'f' && i + 1 < line.size()) ++i;
        else if (c == '(' && i + 2 < line.size()) i += 2, text += ' ';
        else if (c == '&' || c == 'c') continue;
        else text += c;
    }
    return text;
}

// The manual as lines of text: a font request (.B, .BR, .RI ...) becomes
// its text, a line ending in \c runs on into the next, and every other
// request stays a line of its own beginning with '.' (".SH COMMANDS",
// ".TP", ".SY norpelix", ".YS").
std::vector<std::string> manual_lines(const std::string& troff) {
    std::vector<std::string> lines;
    bool run_on = false;  // the last line ended in \c
    std::istringstream in(troff);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".\\\"", 0) == 0) continue;
        const bool ends_joined = line.size() >= 2 && line.compare(line.size() - 2, 2, "\\c") == 0;
        std::string text;
        bool request = false;
        if (!line.empty() && line[0] == '.') {
            const std::size_t blank = line.find(' ');
            const std::string name = line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
            const std::vector<std::string> args =
                request_arguments(blank == std::string::npos ? std::string_view() : std::string_view(line).substr(blank));
            const bool alternating = name.size() == 2 && std::string_view("BIR").find(name[0]) != std::string_view::npos &&
                                     std::string_view("BIR").find(name[1]) != std::string_view::npos;
            if (name == "B" || name == "I" || alternating) {
                for (const std::string& arg : args) text += (text.empty() || alternating ? "" : " ") + arg;
            } else {
                text = line;
                request = true;
            }
        } else {
            text = line;
        }
        text = unescaped(text);
        if (run_on && !request && !lines.empty()) lines.back() += text;
        else lines.push_back(text);
        run_on = ends_joined && !request;
    }
    return lines;
}

// The lines of the manual's section `name`.
std::vector<std::string> manual_section(const std::vector<std::string>& lines, std::string_view name) {
    std::vector<std::string> section;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.rfind(".SH ", 0) == 0) inside = line.substr(4) == name;
        else if (inside) section.push_back(line);
    }
    return section;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        if (line.empty() || line[0] != '.') text += line + "\n";
    return text;
}

// The invocations of the manual's synopsis (.SY to .YS), each on one line.
std::vector<std::string> manual_synopsis(const std::vector<std::string>& lines) {
    std::vector<std::string> entries;
    for (const std::string& line : manual_section(lines, "SYNOPSIS")) {
        if (line.rfind(".SY ", 0) == 0) entries.push_back(line.substr(4));
        else if (!entries.empty() && !line.empty() && line[0] != '.') entries.back() += " " + line;
    }
    return entries;
}

// The tagged paragraphs (.TP) of a section: each tag with the text under it,
// up to the next tag, indent change or paragraph.
struct Tagged {
    std::string tag, body;
};
std::vector<Tagged> tagged_paragraphs(const std::vector<std::string>& section) {
    std::vector<Tagged> paragraphs;
    bool tag_next = false, in_body = false;
    for (const std::string& line : section) {
        if (line == ".TP") {
            tag_next = true;
            in_body = false;
        } else if (!line.empty() && line[0] == '.') {
            in_body = false;
        } else if (tag_next) {
            paragraphs.push_back({line, ""});
            tag_next = false;
            in_body = true;
        } else if (in_body) {
            paragraphs.back().body += line + "\n";
        }
    }
    return paragraphs;
}

std::string first_word(const std::string& text) { return text.substr(0, text.find(' ')); }

// ---- What the parsers take ----

struct Texts {
    std::string english_help, japanese_help;            // norpelix --help
    std::string english_report_help, japanese_report_help;  // norpelix report --help
    std::vector<std::string> manual;                   // manual_lines of doc/norpelix.1
    std::string readme;
};

const Texts& texts() {
    static const Texts t = [] {
        TempDir dir;
        Texts read;
        const Run english = run_program(dir, {"--help"}, "C");
        const Run japanese = run_program(dir, {"--help"}, "ja_JP.UTF-8");
        const Run english_report = run_program(dir, {"report", "--help"}, "C");
        const Run japanese_report = run_program(dir, {"report", "--help"}, "ja_JP.UTF-8");
        for (const Run* run : {&english, &japanese, &english_report, &japanese_report}) {
            EXPECT_EQ(run->status, 0) << run->err;
            EXPECT_EQ(run->err, "");
        }
        read.english_help = english.out;
        read.japanese_help = japanese.out;
        read.english_report_help = english_report.out;
        read.japanese_report_help = japanese_report.out;
        read.manual = manual_lines(source_file("doc/norpelix.1"));
        read.readme = source_file("README.md");
        return read;
    }();
    return t;
}

// The report's options in its synopsis: all but --help, which has a
// synopsis line of its own.
bool in_report_synopsis(const char* option) { return std::string_view(option) != "--help"; }

TEST(HelpMatch, TheTextsAreThere) {
    const Texts& t = texts();
    EXPECT_EQ(t.english_help.rfind("Usage: norpelix", 0), 0u) << t.english_help;
    // Japanese in the locale's codeset (UTF-8 here, or ASCII's stand-in UTF-8
    // where the machine has no Japanese locale).
    EXPECT_EQ(t.japanese_help.rfind("使い方: norpelix", 0), 0u) << t.japanese_help;
    EXPECT_EQ(t.english_report_help.rfind("usage: norpelix report", 0), 0u) << t.english_report_help;
    EXPECT_EQ(t.japanese_report_help.rfind("使い方: norpelix report", 0), 0u) << t.japanese_report_help;
    EXPECT_FALSE(manual_synopsis(t.manual).empty());
    EXPECT_NE(t.readme.find("# norpelix"), std::string::npos);
}

// Every command: a usage line and an entry of the command list in both
// helps, a synopsis line and a paragraph of COMMANDS in the manual, and a
// mention in the README.
TEST(HelpMatch, EveryCommandIsNamedEverywhere) {
    const Texts& t = texts();
    const std::vector<std::string> synopsis = manual_synopsis(t.manual);
    const std::vector<Tagged> commands = tagged_paragraphs(manual_section(t.manual, "COMMANDS"));
    for (const shell::CommandWord& command : shell::command_words) {
        const std::string word = command.word;
        for (const std::string* help : {&t.english_help, &t.japanese_help}) {
            const char* language = help == &t.english_help ? "English" : "Japanese";
            EXPECT_NE(entries_of(help_synopsis(*help), command.word), "")
                << word << " has no usage line in the " << language << " help";
            EXPECT_TRUE(help->find("\n  " + word + " ") != std::string::npos ||
                        help->find("\n  " + word + "\n") != std::string::npos)
                << word << " is not in the " << language << " help's list of commands";
        }
        EXPECT_NE(entries_of(synopsis, command.word), "") << word << " is not in the manual's synopsis";
        bool described = false;
        for (const Tagged& p : commands) described = described || first_word(p.tag) == word;
        EXPECT_TRUE(described) << word << " has no paragraph under COMMANDS in the manual";
        EXPECT_TRUE(has_word(t.readme, "norpelix " + word)) << "the README never shows norpelix " << word;
    }
}

// Every long option before the command: in both helps and in the README;
// in the manual's OPTIONS, or for one that goes with one command only, in
// that command's paragraph under COMMANDS, and on its usage lines and
// synopsis.
TEST(HelpMatch, EveryLongOptionIsNamedEverywhere) {
    const Texts& t = texts();
    const std::string options = joined(manual_section(t.manual, "OPTIONS"));
    const std::vector<std::string> synopsis = manual_synopsis(t.manual);
    const std::vector<Tagged> commands = tagged_paragraphs(manual_section(t.manual, "COMMANDS"));
    for (const shell::LongOption& option : shell::long_options) {
        const std::string name = doc_name(option.name);
        EXPECT_TRUE(names_option(t.english_help, name)) << name << " is not in the English help";
        EXPECT_TRUE(names_option(t.japanese_help, name)) << name << " is not in the Japanese help";
        EXPECT_TRUE(names_option(t.readme, name)) << name << " is not in the README";
        if (option.only_with == nullptr) {
            EXPECT_TRUE(names_option(options, name)) << name << " is not under OPTIONS in the manual";
            continue;
        }
        std::string paragraph;
        for (const Tagged& p : commands)
            if (first_word(p.tag) == option.only_with) paragraph += p.tag + "\n" + p.body;
        EXPECT_TRUE(names_option(paragraph, name))
            << name << " is not in the manual's paragraph of " << option.only_with;
        EXPECT_TRUE(names_option(entries_of(help_synopsis(t.english_help), option.only_with), name))
            << name << " is not on the English help's usage line of " << option.only_with;
        EXPECT_TRUE(names_option(entries_of(help_synopsis(t.japanese_help), option.only_with), name))
            << name << " is not on the Japanese help's usage line of " << option.only_with;
        EXPECT_TRUE(names_option(entries_of(synopsis, option.only_with), name))
            << name << " is not in the manual's synopsis of " << option.only_with;
    }
}

// Every option of the report: in both helps of the program and of the
// report, on the report's usage line and synopsis, in the manual's paragraph
// of the report and in the README.
TEST(HelpMatch, EveryReportOptionIsNamedEverywhere) {
    const Texts& t = texts();
    // The report's paragraph under COMMANDS, its options indented under it.
    std::string report_paragraphs;
    bool inside = false;
    std::string before;
    for (const std::string& line : manual_section(t.manual, "COMMANDS")) {
        if (line == ".RE") inside = false;
        if (inside) report_paragraphs += line + "\n";
        if (before == ".TP" && line == "report") inside = true;
        before = line;
    }
    const std::string manual_report = entries_of(manual_synopsis(t.manual), "report");
    for (const char* option : report::report_options) {
        const std::string name = doc_name(option);
        const struct {
            const std::string& text;
            const char* name;
        } helps[] = {{t.english_help, "norpelix --help"},
                     {t.japanese_help, "norpelix --help in Japanese"},
                     {t.english_report_help, "norpelix report --help"},
                     {t.japanese_report_help, "norpelix report --help in Japanese"}};
        for (const auto& help : helps) {
            EXPECT_TRUE(names_option(help.text, name)) << name << " is not in " << help.name;
            if (in_report_synopsis(option)) {
                EXPECT_TRUE(names_option(entries_of(help_synopsis(help.text), "report"), name))
                    << name << " is not on the report's usage line of " << help.name;
            }
        }
        if (in_report_synopsis(option)) {
            EXPECT_TRUE(names_option(manual_report, name)) << name << " is not in the manual's synopsis: " << manual_report;
        }
        EXPECT_TRUE(names_option(report_paragraphs, name)) << name << " is not under the manual's report";
        EXPECT_TRUE(names_option(t.readme, name)) << name << " is not in the README";
    }
}

// The header row of a CSV the report writes, from a history of one drill.
std::string csv_header(const std::string& which) {
    TempDir dir;
    dir.write("norpelix.his", "norpelix-history 1\n" + testing_support::all_rows_history_line("2026-12-19 10:00:00"));
    const Run csv = run_program(dir, {"report", which}, "C");
    EXPECT_EQ(csv.status, 0) << csv.err;
    const std::size_t end = csv.out.find("\r\n");
    EXPECT_NE(end, std::string::npos) << csv.out;
    EXPECT_GT(csv.out.size(), end + 2) << "a row after the header";
    return csv.out.substr(0, end);
}

// The README gives each CSV's header row as the report writes it, and the
// manual's paragraph of each describes every column.
TEST(HelpMatch, TheCsvColumnsAreTheReports) {
    const Texts& t = texts();
    const std::vector<Tagged> paragraphs = tagged_paragraphs(manual_section(t.manual, "COMMANDS"));
    for (const char* which : {"--csv", "--csv=keys"}) {
        const std::string header = csv_header(which);
        ASSERT_FALSE(header.empty()) << which;
        EXPECT_NE(t.readme.find("`" + header + "`"), std::string::npos)
            << "the README does not give the columns of " << which << " as `" << header << "`";
        const Tagged* described = nullptr;
        for (const Tagged& p : paragraphs)
            if (p.tag == which) described = &p;
        ASSERT_NE(described, nullptr) << which << " has no paragraph in the manual";
        std::istringstream columns(header);
        for (std::string column; std::getline(columns, column, ',');)
            EXPECT_TRUE(has_word(described->body, column)) << which << ": column " << column << " not in the manual";
    }
}

}  // namespace
