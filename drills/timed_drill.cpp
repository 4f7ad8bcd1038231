// The timed typing drill: a letter or word text typed character by character
// against the time limit, with elapsed time, speed and misses on screen.
#include "drills/timed_drill.h"

#include <memory>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "console/wide_char.h"
#include "drills/drill_engine.h"
#include "platform/saturating.h"

namespace drills {

namespace {

// Where the timed drill puts its fields.
constexpr DrillScreenPlaces TIMED_PLACES = {
    2, 32,      // "練習回数%4d回"
    5, 5,       // "制限時間%d秒" (the limit)
    4, 21, 50,  // "最高入力速度%5.1lf文字／分", "達成日 %s"
};
constexpr std::int16_t STATUS_ROW = 6;
constexpr std::int16_t ELAPSED_COL = 5;
constexpr std::int16_t SPEED_COL = 25;
constexpr std::int16_t MISSES_COL = 50;

// One timed drill in progress.
struct TimedDrill {
    const DrillText* text = nullptr;
    std::int16_t position = 0;  // place in the text of the next character to type
    std::int16_t length = 0;   // characters to type (a line's padding not among them)
    std::int16_t page_correct = 0;  // of them, typed correctly
    std::int16_t correct = 0;  // characters typed correctly, every text of the drill
    const NextText* next = nullptr;  // the text after this one, in a drill longer than a minute
    std::unique_ptr<DrillText> next_text;  // that text once it is asked for (a minute's drill never asks)
    std::int16_t misses = 0;   // mistyped keys
    DrillClock clock;
    std::int32_t limit = DRILL_LIMIT_SECONDS;  // the drill ends at this many elapsed seconds
    double speed = 0.0;        // characters per minute
    KeyTally keys;             // each key asked for and missed

    const TextEntry& entry() const { return text->entries[static_cast<std::size_t>(position)]; }
    unsigned char expected() const { return entry().code; }
};

using Step = DrillStep;

void put_speed(const TimedDrill& drill) {
    console::move_cursor(STATUS_ROW, SPEED_COL);
    console::put_format("入力速度%5.1lf文字／分"_sj, drill.speed);
}

// A text typed to its end before a limit beyond a minute: the next text in its
// place, typing goes on at its first character. False when the drill ends.
bool turn_page(TimedDrill& drill) {
    if (drill.next == nullptr || !*drill.next || drill.limit <= DRILL_LIMIT_SECONDS) return false;
    drill.clock.read();
    if (drill.clock.elapsed() >= drill.limit) return false;
    if (drill.next_text) *drill.next_text = (*drill.next)();
    else drill.next_text = std::make_unique<DrillText>((*drill.next)());
    if (drill.next_text->typed_length() == 0) return false;
    drill.text = drill.next_text.get();
    drill.length = drill.next_text->typed_length();
    drill.position = 0;
    drill.page_correct = 0;
    console::set_color(console::COLOR_WHITE);
    for (int line = 0; line < TEXT_MAX_LINES; ++line) {
        console::move_cursor(static_cast<std::int16_t>(text_top_row + line), 1);
        console::put_text("                                                                                ");
    }
    console::move_cursor(text_top_row, 1);
    show_drill_text(*drill.next_text);
    console::move_cursor(text_top_row, 1);
    return true;
}

// A correct key: the character turns green and underlined, the cursor moves on.
Step accept_key(TimedDrill& drill) {
    drill.clock.start();
    console::set_underline_color(console::COLOR_GREEN);
    put_display(drill.entry());
    drill.correct = platform::increment_saturating(drill.correct);
    drill.page_correct = platform::increment_saturating(drill.page_correct);
    if (drill.page_correct >= drill.length && turn_page(drill)) return Step::GOING;
    if (drill.page_correct >= drill.length) {
        drill.clock.read();
        drill.speed = per_minute(drill.correct, drill.clock.elapsed());
        console::set_color(console::COLOR_CYAN);
        put_speed(drill);
        return Step::DONE;
    }
    // The next place asked for; past a line's padding the cursor follows.
    ++drill.position;
    if (drill.entry().skipped) {
        while (drill.position + 1 < drill.text->size() && drill.entry().skipped) ++drill.position;
        console::move_cursor(static_cast<std::int16_t>(text_top_row + drill.position / TEXT_COLUMNS),
                             static_cast<std::int16_t>(2 * (drill.position % TEXT_COLUMNS) + 1));
    }
    return Step::GOING;
}

// A miss: a beep, the expected character in red (a space as a red block), and
// the miss count. The place does not move.
void reject_key(TimedDrill& drill) {
    console::save_cursor();
    console::beep();
    drill.misses = platform::increment_saturating(drill.misses);
    if (drill.expected() == ' ') console::set_highlight(console::COLOR_RED);
    else console::set_color(console::COLOR_RED);
    put_display(drill.entry());
    put_miss_count(STATUS_ROW, MISSES_COL, drill.misses);
    console::restore_cursor();
}

// Letters match in either case; every other character exactly.
Step judge_key(TimedDrill& drill, std::int16_t key) {
    const std::int16_t typed = console::to_upper(key);
    const std::int16_t asked = console::to_upper(drill.expected());
    if (key_matches(key, drill.expected())) {
        drill.keys.ask(static_cast<std::uint8_t>(asked));
        return accept_key(drill);
    }
    drill.keys.miss(static_cast<std::uint8_t>(asked), static_cast<std::uint8_t>(typed));
    reject_key(drill);
    return Step::GOING;
}

// At every change of the clock's second: elapsed time and speed; the limit.
Step tick_clock(TimedDrill& drill) {
    if (!drill.clock.tick()) return Step::GOING;
    const std::int32_t elapsed = drill.clock.elapsed();
    console::save_cursor();
    drill.speed = per_minute(drill.correct, elapsed);
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(STATUS_ROW, ELAPSED_COL);
    console::put_format("経過時間%2d秒"_sj, static_cast<int>(elapsed));
    put_speed(drill);
    console::restore_cursor();
    return elapsed >= drill.limit ? Step::DONE : Step::GOING;
}

}  // namespace

void show_drill_text(const DrillText& text) {
    const std::int16_t length = text.size();
    for (std::int16_t p = 0; p < length; ++p) put_display(text.entries[static_cast<std::size_t>(p)]);
}

DrillResult run_timed_drill(const DrillText& text, const ItemStanding& standing, const char* heading,
                            const NextText& next, const ScreenExtras& extras) {
    draw_drill_screen(standing, TIMED_PLACES, text, show_drill_text);
    if (heading != nullptr) {
        console::set_color(console::COLOR_CYAN);
        console::move_cursor(HEADING_ROW, HEADING_COL);
        console::put_text(heading);
    }
    if (extras) extras();

    DrillResult result;
    TimedDrill drill;
    drill.text = &text;
    drill.length = text.typed_length();
    drill.next = &next;
    drill.limit = standing.limit_seconds;
    result.limit_seconds = drill.limit;
    console::move_cursor(text_top_row, 1);
    if (drill.length == 0) {  // nothing to type: leave as ESC would
        abort_drill(drill.clock, result);
        return result;
    }

    if (run_typing_loop(drill, judge_key, tick_clock, result))
        finish_drill(standing, drill.clock, drill.speed, TIMED_PLACES.count_row, TIMED_PLACES.count_col, result);
    else
        result.speed = drill.speed;
    result.chars = drill.correct;
    result.misses = drill.misses;
    result.keystrokes = drill.correct + drill.misses;
    result.keys = drill.keys;
    return result;
}

}  // namespace drills
