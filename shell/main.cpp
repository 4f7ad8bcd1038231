// Program entry: the command line; the report, which prints and ends; the
// terminal, and one run of the trainer or of a drill of the command line.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <string>

#include "history/history_entry.h"
#include "history/history_line.h"
#include "lessons/lesson_drills.h"
#include "personal/command_drills.h"
#include "personal/kana_keys.h"
#include "console/sjis_text.h"
#include "personal/kana_file.h"
#include "personal/names.h"
#include "personal/word_file.h"
#include "personal/yomi_file.h"
#include "records/write_troubles.h"
#include "platform/data_folder.h"
#include "platform/io.h"
#include "platform/message_language.h"
#include "platform/run_config.h"
#include "emulator/size_notice.h"
#include "platform/terminal.h"
#include "platform/write_fully.h"
#include "report/report.h"
#include "shell/options.h"
#include "shell/run_lifecycle.h"
#include "shell/terminal_check.h"

namespace {

constexpr int USAGE_STATUS = 2;  // a command line or a word file not understood

// Writes text that is the program's answer (help, version) or a diagnostic;
// the exit status of the answer: 0, or 1 when it could not be written (an
// answer that could not be written is said on standard error, with why,
// unless its reader went away).
int write_out(int fd, const std::string& text) {
    if (platform::write_fully(fd, text)) return 0;
    const int error = errno != 0 ? errno : EIO;
    if (fd == STDOUT_FILENO && error != EPIPE)
        platform::write_fully(STDERR_FILENO,
                              std::string("norpelix: cannot write to standard output: ") + std::strerror(error) + "\n");
    return 1;
}

// No colour on the screens: --color=never, or NO_COLOR set (not empty) unless
// --color=always.
bool monochrome(const shell::CommandLine& line) {
    if (line.colour != shell::ColourWhen::AUTO) return line.colour == shell::ColourWhen::NEVER;
    const char* no_color = std::getenv("NO_COLOR");
    return no_color != nullptr && *no_color != '\0';
}

// Where kana FILE finds the readings a line lacks: MeCab, unless
// NORPELIX_READINGS is "off" (the file's own readings alone, as a typist who
// wants no guessed reading asks).
personal::MissingReadings missing_readings() {
    const char* readings = std::getenv("NORPELIX_READINGS");
    return readings != nullptr && std::string_view(readings) == "off" ? personal::MissingReadings::LEFT_OUT
                                                                      : personal::MissingReadings::FROM_MECAB;
}

// The folder of the files: -d DIR, else NORPELIX_DIR (set and not empty),
// else the current directory. None, after one line on standard error, when
// the folder named does not exist or is not a folder: the terminal is not
// touched. A folder that cannot be written in is taken as the current
// directory is: the report reads it, and every save that fails is told.
std::optional<platform::DataFolder> choose_data_folder(const shell::CommandLine& line) {
    const char* env = std::getenv("NORPELIX_DIR");
    const char* folder = line.data_dir != nullptr ? line.data_dir : (env != nullptr && *env != '\0' ? env : nullptr);
    if (folder == nullptr) return platform::DataFolder();
    const std::string shown = personal::message_text(folder);
    switch (platform::data_folder_state(folder)) {
    case platform::FolderState::USABLE:
    case platform::FolderState::NOT_WRITABLE: return platform::DataFolder(folder);
    case platform::FolderState::MISSING:
        write_out(STDERR_FILENO, platform::localized("norpelix: the data folder '{}' does not exist",
                                                     "norpelix: データフォルダ '{}' がありません"_sj, {shown}) +
                                     "\n");
        return std::nullopt;
    case platform::FolderState::NOT_A_FOLDER: break;
    }
    write_out(STDERR_FILENO, platform::localized("norpelix: the data folder '{}' is not a folder",
                                                 "norpelix: データフォルダ '{}' はフォルダではありません"_sj, {shown}) +
                                 "\n");
    return std::nullopt;
}

// The terminal, then one run with `body` (empty: the trainer's menus), its
// files in `folder`.
int run_on_terminal(const shell::CommandLine& line, const platform::DataFolder& folder, const shell::RunBody& body) {
    platform::RunConfig config;
    config.variant = line.variant;
    config.quiet = line.quiet;
    config.kana_input = line.kana_input;
    // Refused before anything is written, the terminal untouched.
    const std::string refusal = shell::terminal_refusal(isatty(STDIN_FILENO) == 1, isatty(STDOUT_FILENO) == 1,
                                                        std::getenv("TERM"), emulator::messages_in_japanese());
    if (!refusal.empty()) {
        write_out(STDERR_FILENO, refusal);
        return 1;
    }
    if (!platform::start_terminal(shell::terminal_rows_needed(config.variant), monochrome(line))) return 1;
    platform::io().set_config(config);  // before any output of the run
    // --target goes with a lesson of the command line only: the menus' lessons take the default.
    const menus::MenuOptions options{line.limit_seconds, lessons::DEFAULT_TARGET_WPM, missing_readings()};
    const int status = shell::run_session(platform::stop_terminal, folder, options, body);
    // What could not be written, said once the terminal is the user's again.
    const std::string troubles = records::write_trouble_lines(emulator::messages_in_japanese());
    if (!troubles.empty()) write_out(STDERR_FILENO, troubles);
    return status;
}

// The history item whose best a command's drills are shown.
std::string typed_item(const shell::CommandLine& line, std::string_view item) {
    return personal::typed_item(line.kana_input, item);
}

}  // namespace

int main(int argc, char** argv) {
    const shell::CommandLine line = shell::parse_command_line(argc, argv);
    switch (line.command) {
    case shell::Command::USAGE_ERROR:
        write_out(STDERR_FILENO, line.message + "\n");
        return USAGE_STATUS;
    case shell::Command::HELP: return write_out(STDOUT_FILENO, shell::usage_text());
    case shell::Command::VERSION: return write_out(STDOUT_FILENO, shell::version_text());
    case shell::Command::YOMI: {
        // Reads FILE and prints: no data folder, no terminal.
        std::string out, err;
        const int status = personal::run_yomi(line.word_file, out, err);
        if (!err.empty()) write_out(STDERR_FILENO, err);
        if (status != 0) return status;
        return write_out(STDOUT_FILENO, out);
    }
    default: break;
    }
    // Every other command reads and writes the files in the data folder.
    const std::optional<platform::DataFolder> chosen = choose_data_folder(line);
    if (!chosen) return 1;
    const platform::DataFolder& folder = *chosen;
    const std::string history_path = folder.path(history::HISTORY_FILE_NAME);
    switch (line.command) {
    // The report is a command of its own: it prints and exits, the terminal untouched.
    case shell::Command::REPORT: return report::run_report(line.report_argc, line.report_argv, folder);
    case shell::Command::WEAK: {
        personal::OwnHistory history;
        std::string message;
        if (!personal::prepare_weak_drills(history_path.c_str(), history, message, line.limit_seconds)) {
            write_out(STDERR_FILENO, message + "\n");
            return 0;  // nothing wrong: nothing to practise yet
        }
        return run_on_terminal(
            line, folder, [&](records::ResultsStore&) { personal::run_weak_drills(history, folder); });
    }
    case shell::Command::WORDS: {
        personal::WordList words;
        std::string message;
        if (!personal::load_word_file(line.word_file, words, message)) {
            write_out(STDERR_FILENO, message + "\n");
            return USAGE_STATUS;
        }
        personal::OwnHistory history;
        personal::read_own_history(history_path.c_str(), personal::words_item_of(line.word_file), history,
                                   line.limit_seconds);
        const int status = run_on_terminal(line, folder, [&](records::ResultsStore&) {
            personal::run_word_drills(words, line.word_file, history, folder);
        });
        // Said once the terminal is the user's again, where it stays readable.
        const std::string left_out = personal::left_out_line(line.word_file, words);
        if (!left_out.empty()) write_out(STDERR_FILENO, left_out + "\n");
        return status;
    }
    case shell::Command::KEYS: {
        std::string keys;
        std::string message;
        if (!personal::keys_of(line.keys, keys, message)) {
            write_out(STDERR_FILENO, message + "\n");
            return USAGE_STATUS;
        }
        personal::OwnHistory history;
        personal::read_own_history(history_path.c_str(), personal::keys_item_of(keys), history, line.limit_seconds);
        return run_on_terminal(line, folder,
                               [&](records::ResultsStore&) { personal::run_keys_drills(keys, history, folder); });
    }
    case shell::Command::KANA: {
        personal::OwnHistory history;
        personal::read_own_history(history_path.c_str(), typed_item(line, personal::KANA_ITEM), history,
                                   line.limit_seconds);
        return run_on_terminal(line, folder,
                               [&](records::ResultsStore&) { personal::run_kana_drills(history, folder); });
    }
    case shell::Command::BUN: {
        personal::OwnHistory history;
        personal::read_own_history(history_path.c_str(), typed_item(line, personal::BUN_ITEM), history,
                                   line.limit_seconds);
        return run_on_terminal(line, folder,
                               [&](records::ResultsStore&) { personal::run_sentence_drills(history, folder); });
    }
    case shell::Command::KANA_FILE: {
        personal::KanaFile kana;
        std::string message;
        if (!personal::load_kana_file(line.word_file, kana, message, missing_readings())) {
            write_out(STDERR_FILENO, message + "\n");
            return USAGE_STATUS;
        }
        personal::OwnHistory history;
        personal::read_own_history(history_path.c_str(), typed_item(line, personal::kana_file_item_of(line.word_file)),
                                   history, line.limit_seconds);
        const int status = run_on_terminal(line, folder, [&](records::ResultsStore&) {
            personal::run_kana_file_drills(kana, line.word_file, history, folder);
        });
        const std::string left_out = personal::kana_left_out_line(line.word_file, kana.left_out);
        if (!left_out.empty()) write_out(STDERR_FILENO, left_out + "\n");
        if (!kana.reading_notice.empty()) write_out(STDERR_FILENO, kana.reading_notice + "\n");
        return status;
    }
    case shell::Command::KANA_KEYS: {
        drills::KanaKeySet set = drills::KanaKeySet::ROW_3;
        std::string message;
        if (line.keys != nullptr && !personal::kana_key_set_of(line.keys, set, message)) {
            write_out(STDERR_FILENO, message + "\n");
            return USAGE_STATUS;
        }
        return run_on_terminal(line, folder, [&](records::ResultsStore&) {
            personal::run_kana_key_drills(set, line.keys != nullptr, folder);
        });
    }
    case shell::Command::LEARN: {
        lessons::Lesson lesson = lessons::read_lesson(history_path.c_str(), line.target, line.limit_seconds);
        return run_on_terminal(line, folder,
                               [&](records::ResultsStore&) { lessons::run_lesson_drills(lesson, folder); });
    }
    case shell::Command::LEARN_KANA: {
        lessons::KanaLesson lesson = lessons::read_kana_lesson(history_path.c_str(), line.target, line.limit_seconds);
        return run_on_terminal(line, folder,
                               [&](records::ResultsStore&) { lessons::run_kana_lesson_drills(lesson, folder); });
    }
    case shell::Command::TRAINER:
    case shell::Command::YOMI:
    case shell::Command::USAGE_ERROR:
    case shell::Command::HELP:
    case shell::Command::VERSION: break;
    }
    return run_on_terminal(line, folder, {});
}
