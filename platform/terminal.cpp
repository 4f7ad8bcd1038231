// Start and stop of the real terminal, a mirrored pair: the locale's codeset
// chooses how the screen is rendered and keys are read, the size is checked
// before anything is written, and stop puts back everything start changed.
#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "emulator/codeset.h"
#include "emulator/size_notice.h"
#include "platform/signals.h"
#include "platform/terminal_io.h"
#include "platform/text_conversion.h"
#include "platform/write_fully.h"

namespace platform {
namespace {

constexpr int MIN_COLUMNS = 80;

std::optional<TerminalIo> terminal;  // the backend while the terminal is ours
bool active = false;                 // between start_terminal and stop_terminal
bool exit_hook = false;              // stop_terminal is registered with atexit

// At exit the backend itself goes too: it is destroyed with the other statics.
void stop_at_exit() {
    stop_terminal();
    if (terminal) set_io(nullptr);
}

// Why the program does not start, on standard error: in Japanese and in
// English for a user who reads Japanese, in English otherwise.
void refuse_size(int rows, int cols, int min_rows) {
    std::string text;
    if (emulator::messages_in_japanese())
        text += "norpelix: " +
                sjis_to_locale(emulator::size_request_sjis(min_rows) + emulator::size_now_sjis(cols, rows)) + "\n";
    std::string english = emulator::size_request_english(min_rows) + " " + emulator::size_now_english(cols, rows);
    english[0] = 'p';  // after the program's name
    text += "norpelix: " + english + "\n";
    write_fully(STDERR_FILENO, text);
}

}  // namespace

bool start_terminal(int min_rows, bool monochrome) {
    if (active) return true;

    // Only the character set follows the environment: numbers keep the C
    // locale's decimal point.
    const char* codeset = emulator::locale_codeset();
    const bool shift_jis = emulator::is_shift_jis_codeset(codeset);
    // Keys of an EUC-JP terminal are read in EUC-JP; every other codeset's
    // non-ASCII keys are read as UTF-8's are (no key but half-width katakana).
    const KeyDecoder::Charset keys = shift_jis                             ? KeyDecoder::Charset::ShiftJis
                                     : emulator::is_euc_jp_codeset(codeset) ? KeyDecoder::Charset::EucJp
                                                                            : KeyDecoder::Charset::Utf8;
    tzset();

    // A terminal that cannot show the screen is refused before anything is
    // written. Output that is not a terminal (a file, a pipe) has no size to
    // check and is written as for a terminal.
    winsize size{};
    if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
        size.ws_col > 0 && (size.ws_col < MIN_COLUMNS || size.ws_row < min_rows)) {
        refuse_size(size.ws_row, size.ws_col, min_rows);
        return false;
    }

    install_signal_handlers();
    terminal.emplace(STDIN_FILENO, STDOUT_FILENO,
                     shift_jis ? emulator::Renderer::Mode::Passthrough : emulator::Renderer::Mode::Utf8,
                     keys, min_rows);
    terminal->set_monochrome(monochrome);
    terminal->enter();
    watch_terminal_signals(true);
    set_io(&*terminal);
    active = true;
    if (!exit_hook) exit_hook = std::atexit(stop_at_exit) == 0;
    return true;
}

void stop_terminal() {
    if (!active) return;
    active = false;
    watch_terminal_signals(false);
    // The backend stays installed: the run's last clock readings (the usage
    // log, the results file) come after the terminal is given back.
    terminal->leave();
}

}  // namespace platform
