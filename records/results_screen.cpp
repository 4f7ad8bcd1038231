// The results screen, drawn once from the store; ESC leaves it.
#include "records/results_screen.h"

#include <cstdint>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "menus/screen_items.h"
#include "platform/io.h"
#include "records/durations.h"

namespace records {
namespace {

// "%5d時間%2d分%2d秒": 17 bytes for any duration below 10000 hours.
void put_duration(std::int32_t seconds) {
    DurationParts parts{};
    split_duration(seconds, parts);
    console::put_format("%5d%s%2d%s%2d%s", parts.hours, "時間"_sj, parts.minutes, "分"_sj, parts.seconds, "秒"_sj);
}

}  // namespace

void draw_result_rows(const console::ScreenItem* items, const ItemRecord* group, const std::int32_t* seconds) {
    const std::int16_t col = items[0].col;
    for (std::size_t n = 0; items[n].label != nullptr; ++n) {
        const std::int16_t row = items[n].row;
        console::put_item(items[n]);
        console::move_cursor(row, static_cast<std::int16_t>(col + 34));
        if (group != nullptr) console::put_format("%5.1lf", group[n].best_speed);
        else console::put_text("     ");
        console::move_cursor(row, static_cast<std::int16_t>(col + 44));
        // Only a date of digits and slashes (or none) is ever shown.
        if (group != nullptr && is_stored_date(group[n].best_date)) console::put_bytes({group[n].best_date, 8});
        else console::put_text("        ");
        console::move_cursor(row, static_cast<std::int16_t>(col + 54));
        put_duration(group != nullptr ? group[n].total_seconds : seconds[n]);
    }
}

void show_results_screen() {
    console::clear_screen();
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(1, 1);
    console::put_text("前回までの練習時間　"_sj);
    put_duration(previous_total_seconds);

    console::move_cursor(1, 45);
    console::set_color(console::COLOR_CYAN);
    console::put_text("ESCキーを押すとメニューに戻ります"_sj);

    run_end = platform::io().calendar_seconds();
    const std::int64_t this_run = static_cast<std::int64_t>(run_end) - run_start;
    console::move_cursor(2, 1);
    console::set_color(console::COLOR_WHITE);
    console::put_text("今回の練習時間　　　"_sj);
    put_duration(this_run < 0 ? 0 : this_run > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(this_run));

    console::set_color(console::COLOR_CYAN);
    console::put_item(menus::results_header[0]);

    console::set_color(console::COLOR_WHITE);
    draw_result_rows(menus::results_position_items, nullptr, &position_total_seconds);
    draw_result_rows(menus::results_random_items, random_records, nullptr);
    draw_result_rows(menus::results_word_items, word_records, nullptr);
    draw_result_rows(menus::results_romaji_items, romaji_records, nullptr);
    console::park_cursor();

    while (console::wait_key() != console::KEY_ESC) {
    }
}

}  // namespace records
