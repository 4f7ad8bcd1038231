// Program entry: the command line, the terminal, and one run.
#include <cstring>

#include "platform/io.h"
#include "platform/run_config.h"
#include "platform/terminal.h"
#include "report/report.h"
#include "shell/options.h"
#include "shell/run_lifecycle.h"

int main(int argc, char** argv) {
    // The report is a command of its own: it prints and exits, the terminal untouched.
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) return report::run_report(argc - 2, argv + 2);
    platform::RunConfig config;
    config.variant = shell::parse_options(argc, argv);
    if (!platform::start_terminal(shell::terminal_rows_needed(config.variant))) return 1;
    platform::io().set_config(config);  // before any output of the run
    return shell::run_session(platform::stop_terminal);
}
