// How this run was asked to use its terminal, chosen on the command line and
// fixed before any output. The seam carries it (platform/io.h), so every screen
// routine reads the one value of the run and a test sets it on its own backend.
#pragma once

#include <cstdint>

namespace platform {

// The three terminals of the console: their cursor, highlight and
// function-key line sequences differ.
enum TerminalVariant : std::int16_t {
    VARIANT_M = 0,      // option "-m": function-key line off, row 25 usable
    VARIANT_F = 1,      // option "-f"
    VARIANT_PLAIN = 2,  // the default
};

// How the kana drills are typed: romaji (the menus' way), or kana input with
// the IME off, each key taken as the kana of the JIS kana layout on it, the
// keys of a JIS keyboard or those at the same places on a US keyboard.
enum class KanaInput : std::uint8_t { ROMAJI, JIS, US };

struct RunConfig {
    TerminalVariant variant = VARIANT_PLAIN;  // the terminal the screens are written for
    bool quiet = false;                       // -q: no bell on a miss
    KanaInput kana_input = KanaInput::ROMAJI;  // --kana-input: the romaji drills typed as kana keys
};

}  // namespace platform
