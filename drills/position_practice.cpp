// Position practice: 60 single keys of a key set asked one at a time over the
// on-screen keyboard. While labels are shown the key to press is set apart and
// its finger marked; a drill with few misses hides them for the next drill, one
// with many brings them back.
#include "drills/position_practice.h"

#include <chrono>
#include <cmath>
#include <cstring>

#include "catalogue/shared_texts.h"
#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "console/wide_char.h"
#include "keyboard_guide/keyboard_drawing.h"
#include "platform/io.h"
#include "platform/random.h"
#include "platform/saturating.h"
#include "drills/drill_engine.h"
#include "drills/drill_runner.h"

namespace drills {

namespace {

using keyboard_guide::KEY_STYLE_BLANK;
using keyboard_guide::KEY_STYLE_MISS;
using keyboard_guide::KEY_STYLE_NORMAL;
using keyboard_guide::KEY_STYLE_TARGET;

constexpr std::int16_t HIDE_AT_MOST_MISSES = 5;   // a drill this good takes the labels away
constexpr std::int16_t SHOW_AT_LEAST_MISSES = 15;  // a drill this bad brings them back
// Places on the drill screen (row, column).
constexpr std::int16_t COUNTER_COL = 65;  // practice, correct and miss counters
constexpr std::int16_t PRACTICE_COUNT_ROW = 1;
constexpr std::int16_t CORRECT_COUNT_ROW = 2;
constexpr std::int16_t MISS_COUNT_ROW = 3;
constexpr std::int16_t PROMPT_ROW = 3;
constexpr std::int16_t PROMPT_COL = 31;
constexpr std::int16_t TARGET_COL = 33;  // between the brackets of the prompt

// One drill in progress.
struct PositionDrill {
    const char* keys = nullptr;       // the key set asked from
    int length = 0;                   // its number of keys
    std::int16_t hide = 0;            // nonzero: no labels and no hints
    PositionCounts counts;            // keys right and wrong, prompts, clock, tally
    std::int16_t target = 0;          // the key asked for (an unsigned byte)
    bool restore_pending = false;     // a key is shown red from the last miss
    std::int16_t missed_code = 0;     // the key shown red
};

// The key asked for, between the brackets of the prompt line.
void show_target(const PositionDrill& drill, std::int16_t color) {
    console::move_cursor(PROMPT_ROW, TARGET_COL);
    console::set_color(color);
    console::put_wide_char(drill.target);
}

void draw_drill_screen(const PositionDrill& drill, std::int16_t count) {
    console::clear_screen();
    console::set_color(console::COLOR_MAGENTA);
    console::put_items(catalogue::title_line_items);
    if (count != 0) show_practice_count(count);
    keyboard_guide::draw_keyboard(drill.hide);
    keyboard_guide::draw_finger_strips(1);
    put_position_prompt();
}

void ask_next_key(PositionDrill& drill) {
    PositionCounts& counts = drill.counts;
    counts.index = next_prompt_index(counts.prompt, drill.length, counts.index);
    drill.target = static_cast<unsigned char>(drill.keys[counts.index]);
    show_target(drill, console::COLOR_WHITE);
    if (drill.hide == 0) {
        keyboard_guide::highlight_key(drill.target, KEY_STYLE_TARGET);
        keyboard_guide::mark_finger(drill.target, 1);
    }
}

// Waits for a key, kana-lock codes read as the key that carries them.
std::int16_t read_answer() {
    console::park_cursor();
    return console::kana_key_to_ascii(console::wait_key());
}

// Puts the key reddened by the last miss back as the keyboard shows it.
void restore_missed_key(PositionDrill& drill) {
    if (!drill.restore_pending) return;
    keyboard_guide::highlight_key(drill.missed_code, drill.hide != 0 ? KEY_STYLE_BLANK : KEY_STYLE_NORMAL);
    drill.restore_pending = false;
}

void accept_correct_key(PositionDrill& drill) {
    if (drill.hide == 0) {
        keyboard_guide::highlight_key(drill.target, KEY_STYLE_NORMAL);
        keyboard_guide::mark_finger(drill.target, 0);
    }
    show_target(drill, console::COLOR_GREEN);
    count_correct_key(drill.counts);
}

// A wrong key of any kind; one without a key cell reddens nothing on the keyboard.
void record_miss(PositionDrill& drill, std::int16_t typed) {
    console::beep();
    show_target(drill, console::COLOR_RED);
    keyboard_guide::highlight_key(typed, KEY_STYLE_MISS);
    drill.missed_code = typed;
    drill.restore_pending = true;
    count_missed_key(drill.counts);
}

// Keys until the target is typed; false when the user pressed ESC.
bool answer_prompt(PositionDrill& drill) {
    for (;;) {
        const std::int16_t key = read_answer();
        if (key == console::KEY_ESC) return false;
        take_answer_key(drill.counts);
        restore_missed_key(drill);
        const std::int16_t typed = console::to_upper(key);
        const std::int16_t asked = console::to_upper(drill.target);
        if (key_matches(key, drill.target)) {
            drill.counts.tally.ask(static_cast<std::uint8_t>(asked));
            accept_correct_key(drill);
            return true;
        }
        drill.counts.tally.miss(static_cast<std::uint8_t>(asked), static_cast<std::uint8_t>(typed));
        record_miss(drill, typed);
    }
}

}  // namespace

void take_answer_key(PositionCounts& counts) {
    time_drill_key(counts.tally);
    counts.clock.start();
}

void count_correct_key(PositionCounts& counts) {
    counts.correct = platform::increment_saturating(counts.correct);
    show_correct_count(counts.correct);
    platform::io().pause(CORRECT_KEY_PAUSE);
}

void count_missed_key(PositionCounts& counts) {
    counts.misses = platform::increment_saturating(counts.misses);
    show_miss_count(counts.misses);
}

void put_position_prompt() {
    console::move_cursor(PROMPT_ROW, PROMPT_COL);
    console::set_color(console::COLOR_CYAN);
    console::put_text("［  ］のキーを打ちましょうね．．"_sj);
    console::park_cursor();
}

DrillResult end_position_drill(PositionCounts& counts, const ItemStanding& standing) {
    DrillResult result;
    result.end = counts.prompt == PROMPTS_PER_DRILL ? DrillEnd::DONE : DrillEnd::BROKEN_OFF;
    if (result.end == DrillEnd::DONE) show_practice_count(platform::increment_saturating(standing.practice_count));
    result.started = counts.clock.started;
    if (counts.clock.started) {
        counts.clock.read();  // the seconds since the first key, up to the end
        result.elapsed_seconds = counts.clock.elapsed();
    }
    keyboard_guide::draw_finger_strips(0);
    result.chars = counts.correct;
    result.misses = counts.misses;
    result.keystrokes = counts.correct + counts.misses;
    result.keys = counts.tally;
    return result;
}

void show_practice_count(std::int16_t count) {
    console::move_cursor(PRACTICE_COUNT_ROW, COUNTER_COL);
    console::set_color(console::COLOR_GREEN);
    console::put_format("練習回数%4d回"_sj, count);
}

void show_correct_count(std::int16_t correct) {
    console::move_cursor(CORRECT_COUNT_ROW, COUNTER_COL);
    console::set_color(console::COLOR_CYAN);
    console::put_format("正解%3d回"_sj, correct);
}

void show_miss_count(std::int16_t misses) {
    console::move_cursor(MISS_COUNT_ROW, COUNTER_COL);
    console::set_color(console::COLOR_YELLOW);
    console::put_format("ミスタッチ%3d回"_sj, misses);
}

int next_prompt_index(int prompt, int length, int index) {
    int r = platform::next_random();
    if (r < 0) r = 0;
    if (r > platform::RANDOM_MAX) r = platform::RANDOM_MAX;
    const double u = r / 32768.0;
    if (prompt == 0) {
        const int first = static_cast<int>(std::floor(length * u));
        return first >= length ? length - 1 : first;
    }
    const int step = static_cast<int>(std::floor((length - 1) * u)) + 1;
    return (index + step) % length;
}

std::int16_t labels_after(std::int16_t hide, std::int32_t misses) {
    if (misses <= HIDE_AT_MOST_MISSES) return 1;
    if (misses >= SHOW_AT_LEAST_MISSES) return 0;
    return hide;
}

void run_position_practice(const char* key_set, DrillHost& host) {
    std::int16_t hide_labels = 0;
    do {
        const DrillResult result = run_position_drill(key_set, host.standing(), hide_labels);
        host.record(result);
        hide_labels = labels_after(hide_labels, result.misses);
    } while (ask_again_or_back());
}

DrillResult run_position_drill(const char* key_set, const ItemStanding& standing, std::int16_t hide_labels) {
    PositionDrill drill;
    drill.keys = key_set != nullptr ? key_set : "";
    drill.length = static_cast<int>(std::strlen(drill.keys));
    drill.hide = hide_labels;
    draw_drill_screen(drill, standing.practice_count);
    // An empty key set has nothing to ask: the drill ends at once, not completed.
    ask_prompts(drill.counts, static_cast<std::size_t>(drill.length), [&] { ask_next_key(drill); },
                [&] { return answer_prompt(drill); });
    return end_position_drill(drill.counts, standing);
}

}  // namespace drills
