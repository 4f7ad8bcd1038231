// The pieces both drill engines share: clock, speeds, the screen header and the
// end of a drill.
#include "drills/drill_engine.h"

#include "catalogue/shared_texts.h"
#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "platform/io.h"
#include "platform/saturating.h"

namespace drills {

namespace {

constexpr std::int16_t HINT_ROW = 24;  // "ESCキーを押すと中断します", blanked at the end
constexpr std::int16_t HINT_COL = 21;

// The hint takes 25 columns, 3 for ESC and 22 for its eleven two-column characters, so columns 21
// to 45 are overwritten. The colour is left white.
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

// A limit up to DRILL_LIMIT_SECONDS leaves the speed unscaled. A best of 120.0 under a limit of
// 180 seconds gives 120.0 * 180 / 60 = 360.0.
double sizing_speed(double best_speed, std::int32_t limit_seconds) {
    if (limit_seconds <= DRILL_LIMIT_SECONDS) return best_speed;
    return best_speed * static_cast<double>(limit_seconds) / static_cast<double>(DRILL_LIMIT_SECONDS);
}

// A zero first byte marks an entry without display bytes. The explicit length of 2 means the pair
// needs no terminator.
void put_display(const TextEntry& entry) {
    if (entry.display[0] == '\0') return;
    console::put_bytes(std::string_view(entry.display, 2));
}

void DrillClock::start() {
    if (started) return;
    // One reading fills both fields, so elapsed() is 0 at the start and tick() stays false until
    // the calendar second changes.
    start_time = last_reading = platform::io().calendar_seconds();
    started = true;
}

void DrillClock::read() { last_reading = platform::io().calendar_seconds(); }

// A jump over several seconds still gives a single true, so passed time has to come from
// elapsed(), not from a count of ticks.
bool DrillClock::tick() {
    if (!started) return false;
    const std::int32_t reading = platform::io().calendar_seconds();
    if (reading == last_reading) return false;
    last_reading = reading;
    return true;
}

// 50 characters in 20 seconds give 150.0; with an elapsed time of 0 they are taken over one second
// and give 3000.0.
double per_minute(std::int32_t count, std::int32_t elapsed) {
    if (elapsed < 1) elapsed = 1;
    return static_cast<double>(count) / static_cast<double>(elapsed) * 60.0;
}

// A kana code whose table entry is 0 also comes back as 0, so run_typing_loop passes over it as if
// no key were waiting.
std::int16_t read_drill_key() {
    const std::int16_t key = console::read_key();
    if (key == 0) return 0;
    return console::kana_key_to_ascii(key);
}

void time_drill_key(KeyTally& tally) { tally.time_key(platform::io().monotonic_milliseconds()); }

void put_miss_count(std::int16_t row, std::int16_t col, std::int16_t misses) {
    console::set_color(console::COLOR_YELLOW);
    console::move_cursor(row, col);
    console::put_format("ミスタッチ%3d回"_sj, misses);
}

void put_drill_header(const ItemStanding& standing, const DrillScreenPlaces& places) {
    console::set_color(console::COLOR_GREEN);
    // put_practice_count sets no colour of its own, so green must be set before it.
    if (standing.practice_count != 0) put_practice_count(places.count_row, places.count_col, standing.practice_count);
    console::move_cursor(places.limit_row, places.limit_col);
    console::put_format("制限時間%d秒"_sj, static_cast<int>(standing.limit_seconds));
    console::move_cursor(HINT_ROW, HINT_COL);
    console::put_text("ESCキーを押すと中断します"_sj);
    if (standing.best_speed > 0.0) {
        console::set_color(console::COLOR_GREEN);
        console::move_cursor(places.best_row, places.best_col);
        console::put_format("最高入力速度%5.1lf文字／分"_sj, standing.best_speed);
        console::move_cursor(places.best_row, places.date_col);
        console::put_format("達成日 %s"_sj, standing.best_date);
    }
}

void draw_drill_screen(const ItemStanding& standing, const DrillScreenPlaces& places, const DrillText& text,
                       void (*show_text)(const DrillText&)) {
    console::clear_screen();
    console::set_color(console::COLOR_MAGENTA);
    console::put_items(catalogue::title_line_items);
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(text_top_row, 1);
    show_text(text);
    put_drill_header(standing, places);
}

namespace {

// elapsed() runs to the clock's last reading, and no new one is taken here: time after the last
// read() or tick() is not counted.
void close_result(const DrillClock& clock, DrillEnd end, DrillResult& result) {
    result.started = clock.started;
    result.end = end;
    result.elapsed_seconds = clock.elapsed();
}

}  // namespace

// ESC before the clock starts leaves started false and the elapsed time 0. The result's speed is
// not touched.
void abort_drill(const DrillClock& clock, DrillResult& result) {
    close_result(clock, DrillEnd::BROKEN_OFF, result);
    blank_esc_hint();
}

void finish_drill(const ItemStanding& standing, const DrillClock& clock, double speed, std::int16_t count_row,
                  std::int16_t count_col, DrillResult& result) {
    close_result(clock, DrillEnd::DONE, result);
    result.speed = speed;
    console::set_color(console::COLOR_GREEN);
    // The standing holds the count before this drill, so a stored 12 shows as 13. Only the display
    // is raised; the standing itself stays unchanged.
    put_practice_count(count_row, count_col, platform::increment_saturating(standing.practice_count));
    if (beats_best(standing.best_speed, speed)) {
        console::set_color(console::COLOR_GREEN);
        // The first best of an item is stored without a congratulation.
        if (standing.best_speed != 0.0) console::put_item(catalogue::new_record_items[0]);
    }
    blank_esc_hint();
}

}  // namespace drills
