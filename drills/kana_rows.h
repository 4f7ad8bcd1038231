// Whole words on the rows of a Japanese reading: where each of its characters
// stands when a word is never split at a row's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "catalogue/romaji_units.h"

namespace drills {

// Lays the characters out 40 to a row; `cells[i]` (row * 40 + column) is
// where character i stands. A word (characters between blanks) that, with the
// blank after it, does not fit in what is left of its row starts the next row;
// the rest of that row is blank on the screen and no character of the text.
// A word too long for a row flows on from where it is. Returns the cells the
// text takes, up to the end of its last character. `cells` must hold at least
// kana.size() places.
std::size_t lay_kana_rows(std::span<const catalogue::KanaChar> kana, std::span<std::int16_t> cells);

}  // namespace drills
