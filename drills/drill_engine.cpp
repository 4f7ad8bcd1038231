// The pieces both drill engines share: clock, speeds, the screen header and the
// end of a drill with its record keeping.
#include "drills/drill_engine.h"

#include <limits>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "drills/text_generation.h"
#include "menus/screen_items.h"
#include "platform/io.h"
#include "records/durations.h"
#include "records/logs.h"
#include "records/results_store.h"

namespace drills {

namespace {

constexpr std::int16_t HINT_ROW = 24;  // "ESCキーを押すと中断します", blanked at the end
constexpr std::int16_t HINT_COL = 21;

// Adds seconds to a cumulative time, held at the largest value instead of wrapping.
void add_seconds(std::int32_t& total, std::int32_t seconds) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    if (seconds > 0 && total > max - seconds) total = max;
    else if (seconds < 0 && total < min - seconds) total = min;
    else total += seconds;
}

void blank_esc_hint() {
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(HINT_ROW, HINT_COL);
    console::put_text("                         ");  // 25 blanks, the width of the hint
}

void put_practice_count(std::int16_t row, std::int16_t col, std::int16_t count) {
    console::move_cursor(row, col);
    console::put_format("練習回数%4d回"_sj, count);
}

}  // namespace

std::int16_t text_length() {
    std::int16_t limit = static_cast<std::int16_t>(TEXT_COLUMNS * TEXT_MAX_LINES);
    if (drill_lines >= 0 && drill_lines < TEXT_MAX_LINES) limit = static_cast<std::int16_t>(TEXT_COLUMNS * drill_lines);
    if (drill_length < 0) return 0;
    return drill_length < limit ? drill_length : limit;
}

void DrillClock::start() {
    if (started) return;
    start_time = last_reading = platform::io().calendar_seconds();
    started = true;
}

void DrillClock::read() { last_reading = platform::io().calendar_seconds(); }

bool DrillClock::tick() {
    if (!started) return false;
    const std::int32_t reading = platform::io().calendar_seconds();
    if (reading == last_reading) return false;
    last_reading = reading;
    return true;
}

double per_minute(std::int32_t count, std::int32_t elapsed) {
    if (elapsed < 1) elapsed = 1;
    return static_cast<double>(count) / static_cast<double>(elapsed) * 60.0;
}

std::int16_t count_one_more(std::int16_t count) {
    if (count == std::numeric_limits<std::int16_t>::max()) return count;
    return static_cast<std::int16_t>(count + 1);
}

std::int16_t read_drill_key() {
    const std::int16_t key = console::read_key();
    if (key == 0) return 0;
    return console::kana_key_to_ascii(key);
}

void put_drill_header(const DrillRecord& record, const DrillScreenPlaces& places) {
    console::set_color(console::COLOR_GREEN);
    if (record.practice_count != 0) put_practice_count(places.count_row, places.count_col, record.practice_count);
    console::move_cursor(places.limit_row, places.limit_col);
    console::put_text("制限時間60秒"_sj);
    console::move_cursor(HINT_ROW, HINT_COL);
    console::put_text("ESCキーを押すと中断します"_sj);
    if (record.best_speed > 0.0) {
        console::set_color(console::COLOR_GREEN);
        console::move_cursor(places.best_row, places.best_col);
        console::put_format("最高入力速度%5.1lf文字／分"_sj, record.best_speed);
        console::move_cursor(places.best_row, places.date_col);
        console::put_format("達成日 %s"_sj, record.best_date);
    }
}

void draw_drill_screen(const DrillRecord& record, const DrillScreenPlaces& places, void (*show_text)()) {
    console::clear_screen();
    console::set_color(console::COLOR_MAGENTA);
    console::put_items(menus::title_line_items);
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(text_top_row, 1);
    show_text();
    put_drill_header(record, places);
}

void abort_drill(DrillRecord& record, const DrillClock& clock) {
    add_seconds(record.total_seconds, clock.elapsed());
    blank_esc_hint();
}

void finish_drill(DrillRecord& record, const DrillClock& clock, double speed, std::int16_t count_row,
                  std::int16_t count_col) {
    add_seconds(record.total_seconds, clock.elapsed());
    record.practice_count = count_one_more(record.practice_count);
    console::set_color(console::COLOR_GREEN);
    put_practice_count(count_row, count_col, record.practice_count);

    if (record.best_speed < speed) {
        console::set_color(console::COLOR_GREEN);
        char date[9];
        char time[9];
        platform::io().date_text(date);
        platform::io().time_text(time);
        records::format_date_ymd(record.best_date, date);
        // The first best of an item is stored without a congratulation.
        if (record.best_speed != 0.0) console::put_item(menus::new_record_items[0]);
        record.best_speed = speed;
        records::append_record_log(record.label, date, time, record.best_speed, record.total_seconds);
        records::save_results();  // a failed save leaves the old file; the next save tries again
    }
    blank_esc_hint();
}

}  // namespace drills
