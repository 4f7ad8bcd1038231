// Key input: a non-blocking read, a blocking wait, the letter case fold and the
// translation of kana-lock codes to the ASCII code of the same key.
#pragma once

#include <cstdint>

namespace console {

inline constexpr std::int16_t KEY_ESC = 27;
inline constexpr std::int16_t KEY_RETURN = 13;

// Codes 128..255 to the ASCII code of the same key on the Japanese kana
// keyboard, 0 where there is none.
extern const std::int16_t kana_to_key_table[128];

// The next key code if one is waiting, else 0; never waits for a key.
std::int16_t read_key();
// The next key code, never 0.
std::int16_t wait_key();
// 'a'..'z' to 'A'..'Z'; every other code unchanged.
std::int16_t to_upper(std::int16_t code);
// Codes below 128 unchanged; 128..255 through kana_to_key_table.
std::int16_t kana_key_to_ascii(std::int16_t code);

}  // namespace console
