// The title screen: a frame of "●" with the product name, the version, the
// slogan and the motto inside, and below it the hint that any key goes on.
#include "menus/title_screen.h"

#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "menus/screen_items.h"

namespace menus {
namespace {

using namespace console;

constexpr std::int16_t FRAME_TOP = 5;      // row of the top edge
constexpr std::int16_t FRAME_BOTTOM = 19;  // row of the bottom edge
constexpr std::int16_t FRAME_LEFT = 13;    // column of the left edge mark
constexpr std::int16_t FRAME_RIGHT = 65;   // column of the right edge mark

// 27 full-width marks: columns 13 to 66.
constexpr const char* frame_edge = "●●●●●●●●●●●●●●●●●●●●●●●●●●●"_sj;
constexpr const char* frame_mark = "●"_sj;

// The texts inside the frame, each on its own row, in the order drawn.
struct FrameText {
    std::int16_t row;
    std::int16_t col;
    std::int16_t color;
    const char* text;  // null: the row holds the product name of title_name_items
};

constexpr FrameText frame_texts[] = {
    { 8, 25, COLOR_BLUE,  nullptr},
    {10, 25, COLOR_CYAN,  "ＮＯＲＰＥＬＩＸ　Ｖer１．０３"_sj},
    {12, 22, COLOR_CYAN,  "＜＜より高速なタイピングのために＞＞"_sj},
    {14, 29, COLOR_GREEN, "めざせ一分２００タッチ"_sj},
};

constexpr const char* any_key_hint = "キーをどれか押すとメニューを表示します"_sj;

void draw_edge(std::int16_t row) {
    move_cursor(row, FRAME_LEFT);
    set_color(COLOR_MAGENTA);
    put_text(frame_edge);
}

void draw_frame_row(std::int16_t row) {
    move_cursor(row, FRAME_LEFT);
    set_color(COLOR_MAGENTA);
    put_text(frame_mark);
    for (const FrameText& t : frame_texts) {
        if (t.row != row) continue;
        if (t.text == nullptr) {
            set_color(t.color);
            put_item(title_name_items[0]);
        } else {
            move_cursor(t.row, t.col);
            set_color(t.color);
            put_text(t.text);
        }
    }
    move_cursor(row, FRAME_RIGHT);
    set_color(COLOR_MAGENTA);
    put_text(frame_mark);
}

}  // namespace

void show_title_screen() {
    draw_edge(FRAME_TOP);
    for (std::int16_t row = FRAME_TOP + 1; row < FRAME_BOTTOM; ++row) draw_frame_row(row);
    draw_edge(FRAME_BOTTOM);
    move_cursor(24, 40);
    set_color(COLOR_WHITE);
    put_text(any_key_hint);
    park_cursor();
}

}  // namespace menus
