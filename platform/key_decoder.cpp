// The key decoder's state machine. Every byte moves it on at once; an escape
// that is still open when the timeout passes resolves on the next look.
//
// What it reads, and as what:
//   01..7F except ESC             that code (Ctrl-C 3, Return 13, DEL 127)
//   00                            no key
//   ESC, then silence >= 50 ms    ESC (27)
//   ESC [ {20..3F} {40..7E}       no key (CSI: cursor, function, modified keys)
//   ESC [ [ {40..7E}              no key (Linux console F1..F5)
//   ESC O {20..3F} {40..7E}       no key (SS3: keypad and F1..F4)
//   ESC P ... ESC \               no key (a control string: the terminal's answer
//                                 to a question; its text kept for the asker)
//   ESC [ ? {20..3F} c            no key (device attributes; noted for the asker)
//   ESC ESC                       ESC (27), then the second ESC as a first one
//   ESC <key>                     no key (Alt + key)
//   UTF-8 U+FF61..U+FF9F          A1..DF (half-width katakana, so kana lock works)
//   UTF-8, any other non-ASCII    no key; malformed bytes: no key
//   Shift-JIS A1..DF              that code
//   Shift-JIS lead + trail        no key (one key)
//   Shift-JIS 80, A0, FD..FF      no key
// A byte that cannot continue an open sequence or character ends it as no key
// and is then read afresh, so a torn sequence never swallows the next key.
#include "platform/key_decoder.h"

namespace platform {
namespace {

constexpr std::uint8_t ESC = 0x1B;
constexpr std::uint8_t CAN = 0x18;  // cancels a control string
constexpr std::uint8_t SUB = 0x1A;  // likewise
constexpr std::size_t CONTROL_LIMIT = 64;  // the answers asked for are a few bytes

constexpr bool is_sequence_middle(std::uint8_t b) { return b >= 0x20 && b <= 0x3F; }
constexpr bool is_final(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
constexpr bool is_sjis_lead(std::uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool is_sjis_trail(std::uint8_t b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}
constexpr bool is_single_kana(std::uint8_t b) { return b >= 0xA1 && b <= 0xDF; }

constexpr char32_t FIRST_HALFWIDTH_KANA = 0xFF61;  // ｡, single-byte code A1
constexpr char32_t LAST_HALFWIDTH_KANA = 0xFF9F;   // ﾟ, single-byte code DF

}  // namespace

void KeyDecoder::add(std::string_view bytes, Time now) {
    for (char c : bytes) {
        expire(now);
        take(static_cast<std::uint8_t>(c));
        last_byte_ = now;
    }
}

KeyDecoder::Step KeyDecoder::next(Time now) {
    expire(now);
    if (ready_taken_ < ready_.size()) {
        const Step step = ready_[ready_taken_++];
        if (ready_taken_ == ready_.size()) {
            ready_.clear();  // the room stays for the next keys
            ready_taken_ = 0;
        }
        return step;
    }
    return {state_ == State::Ground ? Outcome::Empty : Outcome::Partial, 0};
}

std::optional<KeyDecoder::Time> KeyDecoder::deadline() const {
    if (!waits_on_timeout()) return std::nullopt;
    return last_byte_ + ESCAPE_TIMEOUT;
}

void KeyDecoder::finish() {
    if (state_ == State::Ground) return;
    if (state_ == State::Escape && !meta_) {
        emit(Outcome::Key, ESC);
    } else {
        emit(Outcome::Discard);
    }
    state_ = State::Ground;
    meta_ = false;
}

std::optional<std::string> KeyDecoder::take_control_string() {
    if (!control_string_) return std::nullopt;
    std::optional<std::string> taken = std::move(control_string_);
    control_string_.reset();
    return taken;
}

bool KeyDecoder::take_device_attributes() {
    const bool seen = device_attributes_;
    device_attributes_ = false;
    return seen;
}

// Only escapes wait on the clock (a control string too: an Alt+P typed alone
// must not swallow the keys after it); a half character waits for its bytes.
bool KeyDecoder::waits_on_timeout() const {
    return state_ == State::Escape || state_ == State::Sequence || state_ == State::LinuxFKey ||
           state_ == State::Control || state_ == State::ControlEsc;
}

void KeyDecoder::expire(Time now) {
    if (waits_on_timeout() && now - last_byte_ >= ESCAPE_TIMEOUT) finish();
}

void KeyDecoder::emit(Outcome outcome, std::int16_t key) { ready_.push_back({outcome, key}); }

// A key is complete: it counts only if no ESC came before it.
void KeyDecoder::complete(std::int16_t key) {
    if (meta_ || key == 0) {
        emit(Outcome::Discard);
    } else {
        emit(Outcome::Key, key);
    }
    state_ = State::Ground;
    meta_ = false;
}

// `byte` cannot continue what is open: that ends as no key, the byte starts anew.
void KeyDecoder::torn(std::uint8_t byte) {
    emit(Outcome::Discard);
    state_ = State::Ground;
    meta_ = false;
    start(byte);
}

void KeyDecoder::take(std::uint8_t byte) {
    switch (state_) {
    case State::Ground: start(byte); return;
    case State::Escape: after_escape(byte); return;
    case State::Sequence: in_sequence(byte); return;
    case State::LinuxFKey: in_linux_fkey(byte); return;
    case State::Control: in_control(byte); return;
    case State::ControlEsc: after_control_escape(byte); return;
    case State::Utf8: in_utf8(byte); return;
    case State::EucRest: in_euc(byte); return;
    case State::ShiftJisTrail: after_sjis_lead(byte); return;
    }
}

// A sequence has ended with its final byte: no key.
void KeyDecoder::sequence_done(std::uint8_t final_byte) {
    if (sequence_csi_ && sequence_private_ && final_byte == 'c') device_attributes_ = true;
    emit(Outcome::Discard);
    state_ = State::Ground;
    meta_ = false;
}

void KeyDecoder::after_escape(std::uint8_t byte) {
    if (byte == ESC) {
        // ESC pressed twice in quick succession (both in one read): the first
        // is the ESC key, the second waits on its own silence. (A terminal
        // that sends Alt + a cursor key as ESC ESC [ A gives ESC and no key.)
        emit(Outcome::Key, ESC);
    } else if (byte == '[') {
        state_ = State::Sequence;
        sequence_start_ = true;
        sequence_csi_ = true;
        sequence_private_ = false;
    } else if (byte == 'O') {
        state_ = State::Sequence;
        sequence_start_ = false;
        sequence_csi_ = false;
        sequence_private_ = false;
    } else if (byte == 'P') {
        state_ = State::Control;
        control_.clear();
        control_cut_ = false;
    } else {
        state_ = State::Ground;
        meta_ = true;
        start(byte);
    }
}

void KeyDecoder::in_sequence(std::uint8_t byte) {
    if (sequence_start_ && byte == '[') {
        state_ = State::LinuxFKey;
    } else if (is_sequence_middle(byte)) {
        if (sequence_start_ && byte == '?') sequence_private_ = true;
        sequence_start_ = false;
    } else if (is_final(byte)) {
        sequence_done(byte);
    } else {
        torn(byte);
    }
}

void KeyDecoder::in_linux_fkey(std::uint8_t byte) {
    if (is_final(byte)) {
        sequence_done(0);
    } else {
        torn(byte);
    }
}

void KeyDecoder::in_control(std::uint8_t byte) {
    if (byte == ESC) {
        state_ = State::ControlEsc;
    } else if (byte == CAN || byte == SUB) {
        sequence_done(0);  // cancelled: no answer
    } else if (control_.size() < CONTROL_LIMIT) {
        control_.push_back(static_cast<char>(byte));
    } else {
        control_cut_ = true;
    }
}

// ESC \ ends the string; an ESC followed by anything else ends it too, as
// no answer, and begins an escape of its own.
void KeyDecoder::after_control_escape(std::uint8_t byte) {
    if (byte == '\\') {
        if (!control_cut_) control_string_ = control_;
        sequence_done(0);
        return;
    }
    emit(Outcome::Discard);
    state_ = State::Escape;
    meta_ = false;
    after_escape(byte);
}

void KeyDecoder::in_utf8(std::uint8_t byte) {
    if (byte < next_low_ || byte > next_high_) {
        torn(byte);
        return;
    }
    code_point_ = (code_point_ << 6) | (byte & 0x3Fu);
    next_low_ = 0x80;
    next_high_ = 0xBF;
    if (--utf8_needed_ > 0) return;
    if (code_point_ >= FIRST_HALFWIDTH_KANA && code_point_ <= LAST_HALFWIDTH_KANA) {
        complete(static_cast<std::int16_t>(0xA1 + (code_point_ - FIRST_HALFWIDTH_KANA)));
    } else {
        complete(0);
    }
}

void KeyDecoder::after_sjis_lead(std::uint8_t byte) {
    if (is_sjis_trail(byte)) {
        complete(0);
    } else {
        torn(byte);
    }
}

// A byte after the first of an EUC-JP character: A1..FE (after 8E, A1..DF).
void KeyDecoder::in_euc(std::uint8_t byte) {
    const bool fits = euc_kana_ ? byte >= 0xA1 && byte <= 0xDF : byte >= 0xA1 && byte <= 0xFE;
    if (!fits) {
        torn(byte);
        return;
    }
    if (--euc_needed_ > 0) return;
    complete(euc_kana_ ? static_cast<std::int16_t>(byte) : 0);  // half-width katakana: its single-byte code
}

// The first byte of a non-ASCII EUC-JP character.
void KeyDecoder::start_euc(std::uint8_t byte) {
    euc_kana_ = byte == 0x8E;
    if (byte == 0x8E) {
        euc_needed_ = 1;
    } else if (byte == 0x8F) {
        euc_needed_ = 2;  // JIS X 0212: two bytes more
    } else if (byte >= 0xA1 && byte <= 0xFE) {
        euc_needed_ = 1;
    } else {
        complete(0);
        return;
    }
    state_ = State::EucRest;
}

// The first byte of a key (meta_ tells whether ESC came before it).
void KeyDecoder::start(std::uint8_t byte) {
    if (byte == ESC) {
        state_ = State::Escape;
        return;
    }
    if (byte < 0x80) {
        complete(byte);
        return;
    }
    if (charset_ == Charset::EucJp) {
        start_euc(byte);
        return;
    }
    if (charset_ == Charset::ShiftJis) {
        if (is_single_kana(byte)) {
            complete(byte);
        } else if (is_sjis_lead(byte)) {
            state_ = State::ShiftJisTrail;
        } else {
            complete(0);
        }
        return;
    }
    // UTF-8 lead bytes, with the range of the next byte that keeps the character
    // shortest-form and outside the surrogates and above U+10FFFF excluded.
    next_low_ = 0x80;
    next_high_ = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
        utf8_needed_ = 1;
        code_point_ = byte & 0x1Fu;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        utf8_needed_ = 2;
        code_point_ = byte & 0x0Fu;
        if (byte == 0xE0) next_low_ = 0xA0;
        if (byte == 0xED) next_high_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        utf8_needed_ = 3;
        code_point_ = byte & 0x07u;
        if (byte == 0xF0) next_low_ = 0x90;
        if (byte == 0xF4) next_high_ = 0x8F;
    } else {
        complete(0);  // a stray continuation byte, C0, C1 or F5..FF
        return;
    }
    state_ = State::Utf8;
}

}  // namespace platform
