// The record that places one fixed text on the screen; constant lists of them
// end at an item whose label is null.
#pragma once

#include <cstdint>

namespace console {

inline constexpr std::int16_t ITEM_NONE = 0;

struct ScreenItem {
    std::int16_t row;      // screen row of the text's first character, 1-based
    std::int16_t col;      // screen column of the text's first character, 1-based
    const char* label;     // zero-terminated Shift-JIS text; null ends a list
    std::int16_t item_id;  // menu action number; ITEM_NONE starts no action
};

}  // namespace console
