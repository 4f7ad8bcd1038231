// Every romaji spelling the menus' romaji drills accept for a kana of the
// romaji table: its primary and alternative spellings, then the further
// spellings the common input methods produce the kana from (a small table of
// extra spellings per kana code). As a table of units it is what the judge
// reads for the menus' texts.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/romaji_units.h"

namespace catalogue {

inline constexpr int MAX_SPELLINGS = 5;  // the most any kana has (ん)

// The spellings of one kana code in the order the prompt prefers them: the
// primary spelling, the table's alternative, then the extra ones in table order.
struct KanaSpellings {
    std::array<Spelling, MAX_SPELLINGS> spellings{};
    std::uint8_t count = 0;  // spellings in use, 1..MAX_SPELLINGS
    bool operator==(const KanaSpellings&) const = default;
};

// Every spelling of kana code `code` (1..71); code 0, the space, and any code
// outside the table have the single spelling " ".
KanaSpellings spellings_of(std::uint8_t code);

// The judge's character of a kana code: the kana's Shift-JIS code, BLANK for
// 0 (the space) and for any code outside the table (asked as a space).
KanaChar kana_char_of_code(std::uint8_t code);

// The menus' table: the 71 kana with spellings_of, and the blank.
const RomajiTable& menu_romaji_table();

}  // namespace catalogue
