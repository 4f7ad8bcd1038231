// The romaji drills typed in kana input: the same texts, screen, clock,
// counters and colours, each kana typed as the key (or the two keys) that
// carries it on the JIS kana layout, with the IME off.
#pragma once

#include <span>

#include "catalogue/kana_layout.h"
#include "drills/drill_result.h"
#include "drills/drill_text.h"
#include "drills/item_standing.h"
#include "drills/romaji_drill.h"

namespace drills {

// One drill on a menus' kana text, typed on `layout`. As run_romaji_drill:
// the speed is in kana per minute, the keystrokes are keys; the result is
// marked as typed in kana input.
DrillResult run_kana_input_drill(const DrillText& text, const ItemStanding& standing,
                                 const catalogue::KanaLayout& layout);

// One drill over Japanese pages typed on `layout`, as run_kana_drill; pages
// the layout cannot type are passed over.
DrillResult run_kana_input_pages(std::span<const KanaPage> pages, const ItemStanding& standing,
                                 const char* heading, const catalogue::KanaLayout& layout, PageNumbers numbers = {});

}  // namespace drills
