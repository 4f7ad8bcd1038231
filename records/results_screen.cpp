// The results screen, drawn once from the store; ESC leaves it.
#include "records/results_screen.h"

#include <cstdint>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "platform/io.h"
#include "platform/saturating.h"
#include "records/durations.h"
#include "records/results_texts.h"

namespace records {
namespace {

void put_duration(std::int32_t seconds) { console::put_bytes(duration_field(seconds)); }

constexpr std::int16_t SPEED_OFFSET = 34;     // columns right of a label: the speed ("%5.1lf")
constexpr std::int16_t DATE_OFFSET = 44;      // the date
constexpr std::int16_t DURATION_OFFSET = 54;  // the cumulative time

// One row: the label; the speed and date of `record`, or blanks without one;
// the cumulative time.
void draw_result_row(std::int16_t row, const char* label, const ItemRecord* record, std::int32_t seconds) {
    console::put_item({row, RESULTS_LABEL_COL, label, 0});
    console::move_cursor(row, RESULTS_LABEL_COL + SPEED_OFFSET);
    if (record != nullptr) console::put_format("%5.1lf", record->best_speed);
    else console::put_text("     ");
    console::move_cursor(row, RESULTS_LABEL_COL + DATE_OFFSET);
    // Only a date of digits and slashes (or none) is ever shown.
    if (record != nullptr && is_stored_date(record->best_date)) console::put_bytes({record->best_date, 8});
    else console::put_text("        ");
    console::move_cursor(row, RESULTS_LABEL_COL + DURATION_OFFSET);
    put_duration(seconds);
}

// The whole screen from a clear, the cursor parked.
void draw_results_screen(ResultsStore& store) {
    console::clear_screen();
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(1, 1);
    console::put_text("前回までの練習時間　"_sj);
    put_duration(store.previous_total_seconds);

    console::move_cursor(1, 45);
    console::set_color(console::COLOR_CYAN);
    console::put_text("ESCキーを押すとメニューに戻ります"_sj);

    store.run_end = platform::io().calendar_seconds();
    const std::int64_t this_run = static_cast<std::int64_t>(store.run_end) - store.run_start;
    console::move_cursor(2, 1);
    console::set_color(console::COLOR_WHITE);
    console::put_text("今回の練習時間　　　"_sj);
    put_duration(this_run < 0 ? 0 : platform::clamp_to<std::int32_t>(this_run));

    console::set_color(console::COLOR_CYAN);
    console::put_item(results_header[0]);

    console::set_color(console::COLOR_WHITE);
    draw_result_row(results_position_items[0].row, results_position_items[0].label, nullptr,
                    store.position_total_seconds);
    for (const catalogue::PracticeItem& item : catalogue::practice_items) {
        const ItemRecord* record = store.record_of(item);
        if (record != nullptr) draw_result_row(item.results_row, item.label, record, record->total_seconds);
    }
    console::park_cursor();
}

}  // namespace

void show_results_screen(ResultsStore& store) {
    draw_results_screen(store);
    while (console::wait_key() != console::KEY_ESC) {
    }
}

std::int16_t show_results_screen(ResultsStore& store, std::int16_t turn_key) {
    draw_results_screen(store);
    for (;;) {
        const std::int16_t key = console::wait_key();
        if (key == console::KEY_ESC || key == turn_key) return key;
    }
}

}  // namespace records
