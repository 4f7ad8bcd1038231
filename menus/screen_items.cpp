// The lists, one item a line: row, column, Shift-JIS label, item id.
#include "menus/screen_items.h"

#include "console/sjis_text.h"

namespace menus {

// The null label alone marks the end of a list. An id of 0 can't, because the last entry, 終了,
// carries it too. Entries 1 to 4 open the practice menus, and their ids are the tens digit of the
// item ids there: 2 opens the list of 21 to 28.
const ScreenItem main_menu_items[] = {
    { 4, 21, "ポジション練習"_sj, 1},
    { 6, 21, "ランダム練習"_sj,   2},
    { 8, 21, "英単語練習"_sj,     3},
    {10, 21, "ローマ字練習"_sj,   4},
    {12, 21, "成績"_sj,           5},
    {14, 21, "終了"_sj,           0},
    { 0,  0, nullptr,             0},
};

// An entry's place gives both its id and its row: place 6 is id 10 + 6 = 16 on row 4 + 2 * 5 = 14.
// The way back has id 0 in every sub-menu.
const ScreenItem position_menu_items[] = {
    { 4, 21, "ホームポジション"_sj,                 11},
    { 6, 21, "上一段"_sj,                           12},
    { 8, 21, "ホームポジション＋上一段"_sj,         13},
    {10, 21, "下一段"_sj,                           14},
    {12, 21, "ホームポジション＋下一段"_sj,         15},
    {14, 21, "ホームポジション＋上一段＋下一段"_sj, 16},
    {16, 21, "数字"_sj,                             17},
    {18, 21, "全段"_sj,                             18},
    {20, 21, "メニューに戻る"_sj,                    0},
    { 0,  0, nullptr,                                0},
};

// Labels and rows are the same as in the position menu, so only the id tells the two apart: 13 and
// 23 have the same label.
const ScreenItem random_menu_items[] = {
    { 4, 21, "ホームポジション"_sj,                 21},
    { 6, 21, "上一段"_sj,                           22},
    { 8, 21, "ホームポジション＋上一段"_sj,         23},
    {10, 21, "下一段"_sj,                           24},
    {12, 21, "ホームポジション＋下一段"_sj,         25},
    {14, 21, "ホームポジション＋上一段＋下一段"_sj, 26},
    {16, 21, "数字"_sj,                             27},
    {18, 21, "全段"_sj,                             28},
    {20, 21, "メニューに戻る"_sj,                    0},
    { 0,  0, nullptr,                                0},
};

// Seven items, so the way back moves up to row 18.
const ScreenItem word_menu_items[] = {
    { 4, 21, "基本英単語練習"_sj,         31},
    { 6, 21, "ＭＳＤＯＳコマンド練習"_sj, 32},
    { 8, 21, "Ｃ言語練習"_sj,             33},
    {10, 21, "パスカル練習"_sj,           34},
    {12, 21, "フォートラン練習"_sj,       35},
    {14, 21, "ＢＡＳＩＣ練習"_sj,         36},
    {16, 21, "８０８６アセンブラ練習"_sj, 37},
    {18, 21, "メニューに戻る"_sj,          0},
    { 0,  0, nullptr,                      0},
};

const ScreenItem romaji_menu_items[] = {
    { 4, 21, "ローマ字ランダム練習"_sj, 41},
    { 6, 21, "ローマ字単語練習"_sj,     42},
    { 8, 21, "メニューに戻る"_sj,        0},
    { 0,  0, nullptr,                    0},
};

const ScreenItem title_line_items[] = {
    { 1, 19, "●●  ノルペリクスエバンデル DOS/V版  ●●"_sj, 0},
    { 0,  0, nullptr,                                       0},
};

// Row 23 lies below the longest menu, whose last entry is on row 20.
const ScreenItem menu_prompt_items[] = {
    {23, 30, "番号キーを押して下さい"_sj, 0},
    { 0,  0, nullptr,                     0},
};

// These rows overlap the menu prompt on row 23, so the two lists can't share a screen.
const ScreenItem again_or_back_items[] = {
    {23, 21, "もう一度練習するときはリターンキーを押してください"_sj, 0},
    {24, 21, "メニューに戻るときはESCキーを押してください"_sj,        0},
    { 0,  0, nullptr,                                                 0},
};

const ScreenItem new_record_items[] = {
    {21, 21, "おめでとう，記録を更新しました"_sj, 0},
    { 0,  0, nullptr,                             0},
};

// The title screen's frame table also gives row 8 for this name. That row only decides when the
// item is drawn, while the item brings its own position, so the two must agree.
const ScreenItem title_name_items[] = {
    { 8, 25, "ノルペリクスエバンデル DOS/V版"_sj, 0},
    { 0,  0, nullptr,                             0},
};

// One label holds all the column headings, and the blanks inside it set where each column begins.
const ScreenItem results_header[] = {
    { 4,  2, "練習項目           タイプ速度　文字／分       達成日       累積練習時間"_sj, 0},
    { 0,  0, nullptr, 0},
};

// One row stands for the whole position group. Row 6 stays blank before the random items.
const ScreenItem results_position_items[] = {
    { 5,  2, "ポジション練習"_sj, 0},
    { 0,  0, nullptr,             0},
};

// Rows follow the ids of the random menu, less 14: id 21 is on row 7, id 28 on row 14.
const ScreenItem results_random_items[] = {
    { 7,  2, "ホームポジション"_sj,                 0},
    { 8,  2, "上一段"_sj,                           0},
    { 9,  2, "ホームポジション＋上一段"_sj,         0},
    {10,  2, "下一段"_sj,                           0},
    {11,  2, "ホームポジション＋下一段"_sj,         0},
    {12,  2, "ホームポジション＋上一段＋下一段"_sj, 0},
    {13,  2, "数字"_sj,                             0},
    {14,  2, "全段"_sj,                             0},
    { 0,  0, nullptr,                               0},
};

// Here the row is the id less 15: 31 is on row 16 and 37 on row 22.
const ScreenItem results_word_items[] = {
    {16,  2, "基本英単語練習"_sj,         0},
    {17,  2, "ＭＳＤＯＳコマンド練習"_sj, 0},
    {18,  2, "Ｃ言語練習"_sj,             0},
    {19,  2, "パスカル練習"_sj,           0},
    {20,  2, "フォートラン練習"_sj,       0},
    {21,  2, "ＢＡＳＩＣ練習"_sj,         0},
    {22,  2, "８０８６アセンブラ練習"_sj, 0},
    { 0,  0, nullptr,                     0},
};

// No blank row comes before this group, because the word items fill the rows down to 22.
const ScreenItem results_romaji_items[] = {
    {23,  2, "ローマ字ランダム練習"_sj, 0},
    {24,  2, "ローマ字単語練習"_sj,     0},
    { 0,  0, nullptr,                   0},
};

}  // namespace menus
