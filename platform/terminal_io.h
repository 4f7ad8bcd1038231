// The real backend of the seam: the program's bytes rendered for the terminal
// and written out, keys decoded from standard input, the real clock.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "emulator/renderer.h"
#include "platform/io.h"
#include "platform/key_decoder.h"

namespace platform {

class TerminalIo final : public Io {
public:
    // Reads keys from `in_fd` and writes the screen to `out_fd`. Nothing is
    // changed on either until enter().
    TerminalIo(int in_fd, int out_fd, emulator::Renderer::Mode mode, KeyDecoder::Charset charset, int min_rows);
    TerminalIo(const TerminalIo&) = delete;
    TerminalIo& operator=(const TerminalIo&) = delete;

    // Takes the terminal: raw input (when the input is a terminal), the
    // alternate screen, autowrap off; the renderer learns the terminal's size.
    void enter();
    // Gives it back as it was found: the program's output flushed, attributes
    // reset, cursor shown in the user's shape (asked at enter()), autowrap on, the main screen, the terminal attributes
    // of the input restored and its unread keys dropped. Tolerates a terminal
    // that has gone away. From then on output is dropped and every key read is
    // ESC; the clock goes on.
    void leave();
    // The screen without colour (NO_COLOR, --color=never); before enter().
    void set_monochrome(bool on) { renderer_.set_monochrome(on); }

    // Io
    void write(std::string_view bytes) override;
    bool apply_parsed_sequence(const ScreenSequence& sequence) override;
    void flush() override;
    std::int16_t read_key() override;
    std::int16_t wait_key() override;
    std::int32_t calendar_seconds() override;
    std::int64_t monotonic_milliseconds() override;
    void date_text(char out[9]) override;
    void time_text(char out[9]) override;
    void full_date_text(char out[11]) override;
    void pause(std::chrono::milliseconds length) override;

private:
    void take_terminal();
    void note_answers();
    void await_cursor_answer();
    void give_back_terminal(bool drop_typeahead);
    void service_signals();
    void suspend();
    void resume();
    void tell_size();
    void wait_for_input(int timeout_ms);
    void select_for_input(int timeout_ms);
    void read_input();
    void take_read(const char* chunk, ssize_t n, bool cut_short);
    bool sleeping_read_usable() const;
    void sleep_in_read();
    void end_input();
    std::int16_t take_key();
    void send();

    int in_fd_;                  // keys come from here
    int out_fd_;                 // the screen goes here
    bool in_tty_ = false;        // in_fd_ is a terminal whose attributes we saved
    bool out_tty_ = false;       // out_fd_ is a terminal (it has a size)
    termios saved_{};            // the input terminal's attributes as found
    termios raw_{};              // the same in raw mode
    bool entered_ = false;       // between enter() and leave()
    bool suspended_ = false;     // given back for a stop; taken again at the next resume()
    bool input_ended_ = false;   // end of file, hang-up or a read error on in_fd_
    bool poll_refused_ = false;  // poll(2) answered POLLNVAL for the open in_fd_: select(2) waits
    bool read_never_blocks_ = false;  // the input's reads were made non-blocking: poll waits
    bool output_dead_ = false;   // a write failed for good; output is dropped
    emulator::Renderer renderer_;  // the program's output to terminal bytes, with the shadow screen
    KeyDecoder decoder_;         // terminal bytes to key codes
    std::string terminal_out_;   // for the terminal, written by the next send()
    std::string cursor_restore_;  // gives the user's cursor shape back (the default until answered)
    bool cursor_awaited_ = false;  // the shape was asked and the answers have not come
    std::chrono::nanoseconds cursor_asked_at_{};  // when (monotonic)
};

}  // namespace platform
