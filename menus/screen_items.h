// The menus' own texts as constant ScreenItem lists, each ended by an item whose
// label is null: the main menu, the prompt, the title screen's name, and the
// four sub-menus, whose entries are the practice items of the catalogue.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/practice_items.h"
#include "catalogue/shared_texts.h"
#include "console/screen_item.h"
#include "console/sjis_text.h"

namespace menus {

using console::ScreenItem;
using catalogue::title_line_items;

// The first four entries open the catalogue's practice menus, under their headings.
inline constexpr ScreenItem main_menu_items[] = {
    { 4, 21, catalogue::practice_menus[0].heading, catalogue::practice_menus[0].number},
    { 6, 21, catalogue::practice_menus[1].heading, catalogue::practice_menus[1].number},
    { 8, 21, catalogue::practice_menus[2].heading, catalogue::practice_menus[2].number},
    {10, 21, catalogue::practice_menus[3].heading, catalogue::practice_menus[3].number},
    {12, 21, "成績"_sj,           5},
    {14, 21, "終了"_sj,           0},
    { 0,  0, nullptr,             0},
};

inline constexpr ScreenItem menu_prompt_items[] = {
    {23, 30, "番号キーを押して下さい"_sj, 0},
    { 0,  0, nullptr,                     0},
};

inline constexpr ScreenItem title_name_items[] = {
    { 8, 25, "ノルペリクスエバンデル DOS/V版"_sj, 0},
    { 0,  0, nullptr,                             0},
};

inline constexpr const char* BACK_TO_MENU = "メニューに戻る"_sj;  // the last entry of every sub-menu

inline constexpr std::int16_t MENU_TOP_ROW = 4;  // row of a sub-menu's first entry; entries are two rows apart
inline constexpr std::int16_t MENU_COL = 21;
inline constexpr std::size_t MAX_MENU_ENTRIES = 9;  // one digit per entry

// A sub-menu: the items of main-menu entry `menu` in their places, then
// "メニューに戻る", then the null label.
constexpr std::array<ScreenItem, MAX_MENU_ENTRIES + 1> sub_menu(std::int16_t menu) {
    std::array<ScreenItem, MAX_MENU_ENTRIES + 1> list{};
    std::int16_t n = 0;
    for (const catalogue::PracticeItem& item : catalogue::items_of_menu(menu))
        list[static_cast<std::size_t>(n++)] = {static_cast<std::int16_t>(MENU_TOP_ROW + 2 * (item.place - 1)), MENU_COL,
                                               item.label, item.id};
    list[static_cast<std::size_t>(n)] = {static_cast<std::int16_t>(MENU_TOP_ROW + 2 * n), MENU_COL, BACK_TO_MENU, 0};
    return list;
}

inline constexpr auto position_menu = sub_menu(1);
inline constexpr auto random_menu = sub_menu(2);
inline constexpr auto word_menu = sub_menu(3);
inline constexpr auto romaji_menu = sub_menu(4);
inline constexpr const ScreenItem* position_menu_items = position_menu.data();
inline constexpr const ScreenItem* random_menu_items = random_menu.data();
inline constexpr const ScreenItem* word_menu_items = word_menu.data();
inline constexpr const ScreenItem* romaji_menu_items = romaji_menu.data();

static_assert(std::size(catalogue::practice_menus) == 4, "the main menu opens four practice menus");
static_assert(catalogue::items_of_menu(1).size() < MAX_MENU_ENTRIES &&
                  catalogue::items_of_menu(2).size() < MAX_MENU_ENTRIES &&
                  catalogue::items_of_menu(3).size() < MAX_MENU_ENTRIES &&
                  catalogue::items_of_menu(4).size() < MAX_MENU_ENTRIES,
              "a sub-menu holds at most 8 items and its way back");

}  // namespace menus
