// A single-byte character code (ASCII or half-width katakana) shown as one
// full-width Shift-JIS character, two columns wide.
#pragma once

#include <cstdint>

namespace console {

// Writes the full-width form of the low byte of `code` at the cursor, or nothing
// for a code that has none.
void put_wide_char(std::int16_t code);

// The two bytes put_wide_char writes for a code; 0 when it writes nothing.
std::uint16_t wide_char_of(std::uint8_t code);

// The two bytes a practice text shows for a code, two columns whatever it is:
// wide_char_of's form where there is one; for every other printable ASCII
// sign its full-width form, or, for the quotation mark and the apostrophe
// (which Shift-JIS has no full-width form of), the sign and a space. 0 for a
// code that is neither (a control code, a kana without a form).
std::uint16_t text_char_of(std::uint8_t code);

}  // namespace console
