// Program entry: the command line, the terminal, and one run.
#include "platform/terminal.h"
#include "shell/options.h"
#include "shell/run_lifecycle.h"

int main(int argc, char** argv) {
    console::terminal_variant = shell::parse_options(argc, argv);
    if (!platform::start_terminal(shell::terminal_rows_needed(console::terminal_variant))) return 1;
    return shell::run_session(platform::stop_terminal);
}
