// The fixed texts that the menus and the drills both draw: the title line of
// every menu and drill screen, the footers after a drill, the congratulation.
#pragma once

#include "console/screen_item.h"
#include "console/sjis_text.h"

namespace catalogue {

using console::ScreenItem;

// Row, column, Shift-JIS label, item id; each list ends at a null label.
inline constexpr ScreenItem title_line_items[] = {
    { 1, 19, "●●  ノルペリクスエバンデル DOS/V版  ●●"_sj, 0},
    { 0,  0, nullptr,                                       0},
};

inline constexpr ScreenItem again_or_back_items[] = {
    {23, 21, "もう一度練習するときはリターンキーを押してください"_sj, 0},
    {24, 21, "メニューに戻るときはESCキーを押してください"_sj,        0},
    { 0,  0, nullptr,                                                 0},
};

// The same footer for the drills started from the command line, where ESC
// after a drill ends the program: there is no menu to go back to.
inline constexpr ScreenItem again_or_end_items[] = {
    {23, 21, "もう一度練習するときはリターンキーを押してください"_sj, 0},
    {24, 21, "終了するときはESCキーを押してください"_sj,              0},
    { 0,  0, nullptr,                                                 0},
};

inline constexpr ScreenItem new_record_items[] = {
    {21, 21, "おめでとう，記録を更新しました"_sj, 0},
    { 0,  0, nullptr,                             0},
};

}  // namespace catalogue
