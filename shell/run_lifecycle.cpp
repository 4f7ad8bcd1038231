// The frame of a run around the main menu. The order of the steps matters: the
// variant is fixed before any output, the clock readings that mark the start of
// the run come first, and the usage log line is written before the last save
// of the results file.
#include "shell/run_lifecycle.h"

#include <cstdint>

#include "console/keyboard.h"
#include "menus/menu_loop.h"
#include "menus/screen_items.h"
#include "menus/title_screen.h"
#include "platform/io.h"
#include "platform/random.h"
#include "records/logs.h"
#include "records/results_store.h"
#include "records/write_troubles.h"

namespace shell {
namespace {

using namespace console;

constexpr int RANDOM_STIR = 100;  // draws discarded after seeding

// The clock texts that mark the start of the run, for the usage log at exit.
struct RunStamp {
    char date[9];  // MM/DD/YY and a terminating zero
    char time[9];  // HH:MM:SS and a terminating zero
};

void start_up(RunStamp& stamp, records::ResultsStore& store) {
    platform::Io& io = platform::io();
    io.date_text(stamp.date);
    io.time_text(stamp.time);
    store.run_start = io.calendar_seconds();
    platform::seed_random(static_cast<unsigned>(store.run_start & 0x7FFF));
    for (int i = 0; i < RANDOM_STIR; ++i) platform::next_random();
    // A missing file keeps the initial values; one not of the layout is not
    // loaded, and kept aside before the first save writes a new one.
    records::forget_write_troubles();
    records::open_results(store);
    fkey_line_hide();
    cursor_hide();
    clear_screen();
}

// Gives the screen back as the user had it before the run.
void restore_screen() {
    clear_screen();
    fkey_line_show();
    if (terminal_variant() == VARIANT_PLAIN) set_highlight(COLOR_BLACK);
    set_color(COLOR_WHITE);
    cursor_show();
}

}  // namespace

int terminal_rows_needed(TerminalVariant variant) { return variant == VARIANT_M ? 25 : 24; }

int run_session(void (*release_terminal)(), const platform::DataFolder& folder, const menus::MenuOptions& options,
                const RunBody& body) {
    RunStamp stamp;
    records::ResultsStore store;  // the run's practice records, handed down to every screen
    store.folder = folder;        // every file of the run is opened through it
    start_up(stamp, store);
    if (body) {
        body(store);
    } else {
        menus::show_title_screen();
        wait_key();  // any key opens the menu; it never chooses an entry
        menus::run_menu(store, menus::title_line_items, menus::main_menu_items, options);
    }

    restore_screen();
    platform::io().flush();
    // The user's terminal is given back before the files are written; the
    // backend's clock keeps running for the last readings.
    if (release_terminal != nullptr) release_terminal();

    store.run_end = platform::io().calendar_seconds();
    records::append_usage_log(store.folder, stamp.date, stamp.time, store.run_end - store.run_start);
    // The last save: a wait for another run's lock is said on standard error.
    records::save_results(store, records::LockWait::TOLD);
    // 255 when the results file was not saved (the status of a run whose save
    // failed); 1 when a log or history line was lost.
    return records::write_trouble_status();
}

}  // namespace shell
