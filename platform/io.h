// The one seam through which the program meets the outside world: screen bytes
// out, key codes in, the clock, and a short pause. The real backend drives the
// terminal; the test backend (testing/test_io.h) scripts keys and a fake clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/run_config.h"

namespace platform {

// A control sequence of the screen, already parsed: ESC "[" values[0] ";"
// values[1] ... final_byte, no private marker. Values are as the digits write
// them (not negative).
struct ScreenSequence {
    char final_byte;
    std::uint8_t count;
    std::int16_t values[3];
};

class Io {
public:
    virtual ~Io() = default;

    // Appends bytes (Shift-JIS text and control sequences) to the output buffer.
    virtual void write(std::string_view bytes) = 0;
    // Takes a control sequence without its bytes, where the backend applies it
    // to its screen straight; false: the caller writes its bytes instead, which
    // mean the same. Only the sequences that move the cursor, clear and set
    // attributes are ever given.
    virtual bool apply_parsed_sequence(const ScreenSequence&) { return false; }
    // Puts the buffered bytes on the terminal.
    virtual void flush() = 0;
    // Flushes, then returns the next key code (1..255) if one is waiting, else 0.
    // With nothing waiting it may sleep until the next key or the next change of
    // the clock's second, whichever comes first.
    virtual std::int16_t read_key() = 0;
    // Flushes, then waits in the kernel for the next key code (1..255); never 0.
    virtual std::int16_t wait_key() = 0;
    // Calendar time in whole seconds; only differences are meaningful.
    virtual std::int32_t calendar_seconds() = 0;
    // The same clock in milliseconds (calendar_seconds() is this ÷ 1000, rounded
    // down); only differences are meaningful. It times keystrokes. A backend
    // without a finer clock gives the whole seconds in milliseconds.
    virtual std::int64_t monotonic_milliseconds();
    // Today's date as "MM/DD/YY" and the time of day as "HH:MM:SS", each written
    // with its terminating zero into 9 bytes.
    virtual void date_text(char out[9]) = 0;
    virtual void time_text(char out[9]) = 0;
    // Today's date with its four-digit year as "YYYY-MM-DD", with its
    // terminating zero in 11 bytes. A backend without the full year takes the
    // century for the year digits of date_text (69-99: 19xx, 00-68: 20xx).
    virtual void full_date_text(char out[11]);
    // A short pause; keys typed meanwhile stay queued.
    virtual void pause(std::chrono::milliseconds length) = 0;

    // The run's configuration (the default until the shell sets it).
    const RunConfig& config() const { return config_; }
    void set_config(const RunConfig& config) { config_ = config; }

private:
    RunConfig config_;
};

// The backend in use. Until one is installed, a silent backend that discards
// output and reads ESC keeps every path terminating.
Io& io();
// Installs a backend (nullptr: the silent one again). Returns the previous one.
Io* set_io(Io* backend);

}  // namespace platform
