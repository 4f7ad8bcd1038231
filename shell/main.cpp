// Program entry: the command line, the terminal, and one run.
#include <unistd.h>

#include <string>

#include "personal/word_file.h"
#include "platform/terminal.h"
#include "platform/write_fully.h"
#include "shell/options.h"
#include "shell/run_lifecycle.h"

namespace {

// Writes text that is the program's answer (help, version) or a diagnostic;
// the exit status of the answer: 0, or 1 when it could not be written.
int write_out(int fd, const std::string& text) { return platform::write_fully(fd, text) ? 0 : 1; }

constexpr int USAGE_STATUS = 2;  // a command line not understood

}  // namespace

int main(int argc, char** argv) {
    const shell::CommandLine line = shell::parse_command_line(argc, argv);
    switch (line.command) {
    case shell::Command::USAGE_ERROR:
        write_out(STDERR_FILENO, line.message + "\n");
        return USAGE_STATUS;
    case shell::Command::HELP: return write_out(STDOUT_FILENO, shell::usage_text());
    case shell::Command::VERSION: return write_out(STDOUT_FILENO, shell::version_text());
    case shell::Command::WORDS: {
        personal::WordList words;
        std::string message;
        if (!personal::load_word_file(line.word_file, words, message)) {
            write_out(STDERR_FILENO, message + "\n");
            return USAGE_STATUS;
        }
        [[fallthrough]];
    }
    case shell::Command::REPORT:
    case shell::Command::WEAK:
        // Stand-in until the report and the drills of the command line are wired.
        write_out(STDERR_FILENO, "norpelix: this command is not available yet\n");
        return USAGE_STATUS;
    case shell::Command::TRAINER: break;
    }
    console::terminal_variant = line.variant;
    if (!platform::start_terminal(shell::terminal_rows_needed(console::terminal_variant))) return 1;
    return shell::run_session(platform::stop_terminal);
}
