// Whole words on the rows of a Japanese reading.
#include "drills/kana_rows.h"

#include "drills/drill_text.h"

namespace drills {

std::size_t lay_kana_rows(std::span<const catalogue::KanaChar> kana, std::span<std::int16_t> cells) {
    constexpr std::size_t row = TEXT_COLUMNS;
    std::size_t at = 0;  // the next cell
    for (std::size_t i = 0; i < kana.size() && i < cells.size();) {
        if (kana[i] == catalogue::BLANK) {
            cells[i++] = static_cast<std::int16_t>(at++);
            continue;
        }
        std::size_t end = i;
        while (end < kana.size() && kana[end] != catalogue::BLANK) ++end;
        const std::size_t room = end - i + (end < kana.size() ? 1 : 0);  // the word and its blank
        const std::size_t column = at % row;
        if (column > 0 && column + room > row && room <= row) at += row - column;
        for (; i < end && i < cells.size(); ++i) cells[i] = static_cast<std::int16_t>(at++);
    }
    return at;
}

}  // namespace drills
