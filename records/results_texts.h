// The texts of the results screen and file that are not an item's label: the
// heading of the screen and the row that all position practice shares.
#pragma once

#include "catalogue/practice_items.h"
#include "console/screen_item.h"
#include "console/sjis_text.h"

namespace records {

using console::ScreenItem;

inline constexpr ScreenItem results_header[] = {
    { 4,  2, "練習項目           タイプ速度　文字／分       達成日       累積練習時間"_sj, 0},
    { 0,  0, nullptr, 0},
};

// One row and one file line for all position practice (items 11-18 together).
inline constexpr ScreenItem results_position_items[] = {
    {catalogue::POSITION_RESULTS_ROW,  2, "ポジション練習"_sj, 0},
    { 0,  0, nullptr,             0},
};

inline constexpr std::int16_t RESULTS_LABEL_COL = 2;  // column of every label on the results screen

}  // namespace records
