// The menus' own texts as constant ScreenItem lists, each ended by an item whose
// label is null: the main menu, the prompt, the title screen's name, the
// four sub-menus, whose entries are the practice items of the catalogue, and
// the two whose entries are the drills of the command line.
#pragma once

#include <array>
#include <cstdint>

#include "catalogue/command_drills.h"
#include "catalogue/practice_items.h"
#include "catalogue/shared_texts.h"
#include "console/screen_item.h"
#include "console/sjis_text.h"

namespace menus {

using console::ScreenItem;
using catalogue::title_line_items;

// Main-menu ids past the catalogue's four practice menus and the results.
inline constexpr std::int16_t JAPANESE_MENU = 6;  // the Japanese drills of the command line
inline constexpr std::int16_t OWN_CHOICE_MENU = 7;  // the drills on the typist's own choice

// The first four entries open the catalogue's practice menus, under their
// headings; 7 and 8 the drills of the command line, below a blank row.
inline constexpr ScreenItem main_menu_items[] = {
    { 4, 21, catalogue::practice_menus[0].heading, catalogue::practice_menus[0].number},
    { 6, 21, catalogue::practice_menus[1].heading, catalogue::practice_menus[1].number},
    { 8, 21, catalogue::practice_menus[2].heading, catalogue::practice_menus[2].number},
    {10, 21, catalogue::practice_menus[3].heading, catalogue::practice_menus[3].number},
    {12, 21, "成績"_sj,           5},
    {14, 21, "終了"_sj,           0},
    {18, 21, "日本語の練習"_sj,   JAPANESE_MENU},
    {20, 21, "自分で選ぶ練習"_sj, OWN_CHOICE_MENU},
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

// The drills of the command line on the menus, by their entries' ids: apart
// from the catalogue's item ids (a menu digit and a place, 11 to 99).
enum class OwnDrill : std::int16_t {
    KANA = 101, BUN, KANA_FILE, KANA_KEYS, LEARN_KANA,  // the Japanese menu
    WEAK = 111, WORDS_FILE, KEYS, LEARN,    // the menu of the typist's own choice
};

struct OwnDrillEntry {
    OwnDrill drill;
    const char* label;  // Shift-JIS: the drill's name in catalogue/command_drills.h where it has one
};

using catalogue::CommandDrillId;

// The entries of the Japanese menu, in their order.
inline constexpr OwnDrillEntry japanese_drills[] = {
    {OwnDrill::KANA,      catalogue::command_drill(CommandDrillId::KANA).name},
    {OwnDrill::BUN,       catalogue::command_drill(CommandDrillId::BUN).name},
    {OwnDrill::KANA_FILE, catalogue::command_drill(CommandDrillId::KANA_FILE).name},
    {OwnDrill::KANA_KEYS, "かなキー練習"_sj},  // from the home row, then row by row
    {OwnDrill::LEARN_KANA, catalogue::command_drill(CommandDrillId::LEARN_KANA).name},
};

// The entries of the menu of the typist's own choice, in their order.
inline constexpr OwnDrillEntry own_choice_drills[] = {
    {OwnDrill::WEAK,       catalogue::command_drill(CommandDrillId::WEAK).name},
    {OwnDrill::WORDS_FILE, catalogue::command_drill(CommandDrillId::WORDS).name},
    {OwnDrill::KEYS,       catalogue::command_drill(CommandDrillId::KEYS).name},
    {OwnDrill::LEARN,      catalogue::command_drill(CommandDrillId::LEARN).name},
};

// A menu of drills of the command line: the entries in their order, then
// "メニューに戻る", then the null label.
template <std::size_t N>
constexpr std::array<ScreenItem, N + 2> own_drill_menu(const OwnDrillEntry (&drills)[N]) {
    static_assert(N < MAX_MENU_ENTRIES, "a menu holds at most 8 drills and its way back");
    std::array<ScreenItem, N + 2> list{};
    std::int16_t n = 0;
    for (const OwnDrillEntry& d : drills) {
        list[static_cast<std::size_t>(n)] = {static_cast<std::int16_t>(MENU_TOP_ROW + 2 * n), MENU_COL, d.label,
                                             static_cast<std::int16_t>(d.drill)};
        ++n;
    }
    list[static_cast<std::size_t>(n)] = {static_cast<std::int16_t>(MENU_TOP_ROW + 2 * n), MENU_COL, BACK_TO_MENU, 0};
    return list;
}

constexpr bool apart_from_the_catalogue() {
    for (const OwnDrillEntry& d : japanese_drills)
        if (catalogue::is_item_id(static_cast<int>(d.drill))) return false;
    for (const OwnDrillEntry& d : own_choice_drills)
        if (catalogue::is_item_id(static_cast<int>(d.drill))) return false;
    return true;
}
static_assert(apart_from_the_catalogue(), "a drill of the command line is no practice item");

inline constexpr auto japanese_menu = own_drill_menu(japanese_drills);
inline constexpr auto own_choice_menu = own_drill_menu(own_choice_drills);
inline constexpr const ScreenItem* japanese_menu_items = japanese_menu.data();
inline constexpr const ScreenItem* own_choice_menu_items = own_choice_menu.data();

static_assert(std::size(catalogue::practice_menus) == 4, "the main menu opens four practice menus");
static_assert(catalogue::items_of_menu(1).size() < MAX_MENU_ENTRIES &&
                  catalogue::items_of_menu(2).size() < MAX_MENU_ENTRIES &&
                  catalogue::items_of_menu(3).size() < MAX_MENU_ENTRIES &&
                  catalogue::items_of_menu(4).size() < MAX_MENU_ENTRIES,
              "a sub-menu holds at most 8 items and its way back");

}  // namespace menus
