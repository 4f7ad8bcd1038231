// STAND-IN until the practice catalogue lands: the label, menu heading and key
// set of each menu item id, as the menus and the results screen show them.
#pragma once

#include <cstdint>

#include "console/sjis_text.h"
#include "drills/content.h"

namespace report {

struct ItemInfo {
    std::int16_t id;
    const char* heading;  // Shift-JIS: the main-menu entry the item sits under
    const char* label;    // Shift-JIS: as on the results screen (position practice: its menu entry)
    const char* keys;     // the keys it drills; null for words and romaji
};

inline const ItemInfo ITEMS[] = {
    {11, "ポジション練習"_sj, "ホームポジション"_sj, drills::key_sets[0]},
    {12, "ポジション練習"_sj, "上一段"_sj, drills::key_sets[1]},
    {13, "ポジション練習"_sj, "ホームポジション＋上一段"_sj, drills::key_sets[2]},
    {14, "ポジション練習"_sj, "下一段"_sj, drills::key_sets[3]},
    {15, "ポジション練習"_sj, "ホームポジション＋下一段"_sj, drills::key_sets[4]},
    {16, "ポジション練習"_sj, "ホームポジション＋上一段＋下一段"_sj, drills::key_sets[5]},
    {17, "ポジション練習"_sj, "数字"_sj, drills::key_sets[6]},
    {18, "ポジション練習"_sj, "全段"_sj, drills::key_sets[7]},
    {21, "ランダム練習"_sj, "ホームポジション"_sj, drills::key_sets[0]},
    {22, "ランダム練習"_sj, "上一段"_sj, drills::key_sets[1]},
    {23, "ランダム練習"_sj, "ホームポジション＋上一段"_sj, drills::key_sets[2]},
    {24, "ランダム練習"_sj, "下一段"_sj, drills::key_sets[3]},
    {25, "ランダム練習"_sj, "ホームポジション＋下一段"_sj, drills::key_sets[4]},
    {26, "ランダム練習"_sj, "ホームポジション＋上一段＋下一段"_sj, drills::key_sets[5]},
    {27, "ランダム練習"_sj, "数字"_sj, drills::key_sets[6]},
    {28, "ランダム練習"_sj, "全段"_sj, drills::key_sets[7]},
    {31, "英単語練習"_sj, "基本英単語練習"_sj, nullptr},
    {32, "英単語練習"_sj, "ＭＳＤＯＳコマンド練習"_sj, nullptr},
    {33, "英単語練習"_sj, "Ｃ言語練習"_sj, nullptr},
    {34, "英単語練習"_sj, "パスカル練習"_sj, nullptr},
    {35, "英単語練習"_sj, "フォートラン練習"_sj, nullptr},
    {36, "英単語練習"_sj, "ＢＡＳＩＣ練習"_sj, nullptr},
    {37, "英単語練習"_sj, "８０８６アセンブラ練習"_sj, nullptr},
    {41, "ローマ字練習"_sj, "ローマ字ランダム練習"_sj, nullptr},
    {42, "ローマ字練習"_sj, "ローマ字単語練習"_sj, nullptr},
};
inline constexpr int ITEM_COUNT = sizeof ITEMS / sizeof ITEMS[0];

// The place of an id in ITEMS, -1 for none.
inline int item_index(int id) {
    for (int i = 0; i < ITEM_COUNT; ++i)
        if (ITEMS[i].id == id) return i;
    return -1;
}

}  // namespace report
