// Turns the bytes a terminal sends into the program's one-byte key codes: one
// code per key. Cursor and function keys (escape sequences), Alt combinations
// and characters the program has no code for read as no key; a lone ESC is told
// from the start of a sequence by a short silence after it.
//
// Pure: bytes and the time they arrived go in, keys come out. The caller reads
// the terminal and the clock.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class KeyDecoder {
public:
    using Time = std::chrono::nanoseconds;  // since any fixed point of a monotonic clock

    // A lone ESC is the ESC key once no byte has followed it for this long.
    static constexpr Time ESCAPE_TIMEOUT = std::chrono::milliseconds(50);

    enum class Charset {
        Utf8,      // UTF-8 terminal: half-width katakana become A1..DF
        ShiftJis,  // Shift-JIS terminal: A1..DF are single bytes, kanji two
        EucJp,     // EUC-JP terminal: 8E then A1..DF is half-width katakana, kanji two bytes (8F: three)
    };

    enum class Outcome {
        Key,      // a complete key; `key` is its code, 1..255
        Discard,  // a complete key that is no key: a sequence, a foreign or malformed character
        Partial,  // an unfinished key waits for more bytes (or, after ESC, for the timeout)
        Empty,    // nothing waiting
    };

    struct Step {
        Outcome outcome;
        std::int16_t key;  // Key only, else 0
    };

    explicit KeyDecoder(Charset charset = Charset::Utf8) : charset_(charset) {}

    // Takes bytes that arrived together at `now`.
    void add(std::string_view bytes, Time now);
    // The next key decoded by `now`, oldest first; Partial or Empty when none is.
    Step next(Time now);
    // When the unfinished escape resolves if no further byte arrives; none when
    // nothing is waiting on the timeout (a half character waits for its bytes).
    std::optional<Time> deadline() const;
    // No more bytes will come: what is unfinished resolves now (a lone ESC is
    // ESC, anything else no key).
    void finish();

    // The terminal's answers to the program's questions, each no key: the
    // text of the latest control string (between ESC P and ESC \), once, and
    // whether its primary device attributes (ESC [ ? ... c) have come since
    // the last look.
    std::optional<std::string> take_control_string();
    bool take_device_attributes();

private:
    enum class State {
        Ground,       // between keys
        Escape,       // after ESC
        Sequence,     // inside CSI or SS3: parameters and intermediates until a final byte
        LinuxFKey,    // after ESC [ [ (the Linux console's F1..F5): one final byte
        Control,      // inside a control string (ESC P): any bytes until ESC \ (ST)
        ControlEsc,   // ESC inside a control string: ST when '\' follows
        Utf8,         // inside a multi-byte UTF-8 character
        ShiftJisTrail, // after a Shift-JIS lead byte
        EucRest       // inside an EUC-JP character: euc_needed_ bytes to come
    };

    // One routine per state: the byte moves the machine on from there.
    void take(std::uint8_t byte);
    void start(std::uint8_t byte);  // Ground: the first byte of a key
    void after_escape(std::uint8_t byte);
    void in_sequence(std::uint8_t byte);
    void in_linux_fkey(std::uint8_t byte);
    void in_control(std::uint8_t byte);
    void after_control_escape(std::uint8_t byte);
    void in_utf8(std::uint8_t byte);
    void after_sjis_lead(std::uint8_t byte);
    void in_euc(std::uint8_t byte);
    void start_euc(std::uint8_t byte);
    void sequence_done(std::uint8_t final_byte);
    void expire(Time now);
    bool waits_on_timeout() const;
    void emit(Outcome outcome, std::int16_t key = 0);
    void complete(std::int16_t key);
    void torn(std::uint8_t byte);

    Charset charset_;
    State state_ = State::Ground;
    bool meta_ = false;           // the key being decoded was preceded by ESC (Alt): no key
    bool sequence_start_ = false; // Sequence: nothing after ESC [ yet
    bool sequence_csi_ = false;   // Sequence: begun by ESC [ (not ESC O)
    bool sequence_private_ = false;  // Sequence: ESC [ ? (the terminal's reports)
    std::string control_;         // Control: the string so far (cut at CONTROL_LIMIT)
    bool control_cut_ = false;    // Control: longer than CONTROL_LIMIT; not kept
    std::optional<std::string> control_string_;  // the latest complete one, not yet taken
    bool device_attributes_ = false;             // ESC [ ? ... c came, not yet taken
    Time last_byte_{};            // arrival of the latest byte, for the escape timeout
    int utf8_needed_ = 0;         // Utf8: continuation bytes still to come
    int euc_needed_ = 0;          // EucRest: bytes of the character still to come
    bool euc_kana_ = false;       // EucRest: after 8E, the half-width katakana byte comes
    char32_t code_point_ = 0;     // Utf8: the bits gathered so far
    std::uint8_t next_low_ = 0;   // Utf8: range allowed for the next continuation byte
    std::uint8_t next_high_ = 0;  //       (narrower after E0, ED, F0, F4)
    std::vector<Step> ready_;     // decoded, from ready_taken_ on not yet taken
    std::size_t ready_taken_ = 0;
};

}  // namespace platform
