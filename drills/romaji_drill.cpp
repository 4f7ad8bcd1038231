// The romaji typing drill: a kana text typed as romaji, letter by letter, where
// a kana with a second spelling accepts either; keystroke and kana speeds.
#include "drills/romaji_drill.h"

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "console/wide_char.h"
#include "drills/drill_engine.h"
#include "drills/romaji_matcher.h"
#include "platform/saturating.h"

namespace drills {

namespace {

// Where the romaji drill puts its fields.
constexpr DrillScreenPlaces ROMAJI_PLACES = {
    2, 29,      // "練習回数%4d回"
    5, 2,       // "制限時間60秒"
    5, 39, 66,  // "最高入力速度%5.1lf文字／分", "達成日 %s"
};
constexpr std::int16_t PROMPT_ROW = 3;
constexpr std::int16_t PROMPT_LABEL_COL = 29;  // "ローマ字＝"
constexpr std::int16_t PROMPT_COL = 39;        // letter r at column 39 + 2r
constexpr int PROMPT_LETTERS = 10;             // letters the prompt shows at most
constexpr std::int16_t STATUS_ROW = 6;
constexpr std::int16_t ELAPSED_COL = 2;
constexpr std::int16_t KEYSTROKES_COL = 17;
constexpr std::int16_t SPEED_COL = 43;
constexpr std::int16_t MISSES_COL = 66;

// One romaji drill in progress.
struct RomajiDrill {
    const DrillText* text = nullptr;
    std::int16_t index = 0;          // current entry of the text
    std::int16_t length = 0;         // entries that make up the text
    RomajiMatcher matcher;           // the current entry's spellings and the letters typed
    std::int16_t keystrokes = 0;     // accepted keystrokes
    std::int16_t completed = 0;      // completed entries
    std::int16_t misses = 0;         // mistyped keys
    DrillClock clock;
    double keystroke_speed = 0.0;    // accepted keystrokes per minute
    double kana_speed = 0.0;         // completed entries per minute
    KeyTally keys;                   // each letter asked for and missed

    const TextEntry& entry() const { return text->entries[static_cast<std::size_t>(index)]; }
    bool at_space() const { return entry().spelling[0] == ' '; }
    void ask_for(std::int16_t e) {
        index = e;
        matcher = RomajiMatcher(entry().spelling, entry().alternative);
    }
};

using Step = DrillStep;

void put_prompt_letter(int r, char letter) {
    console::move_cursor(PROMPT_ROW, static_cast<std::int16_t>(PROMPT_COL + 2 * r));
    console::put_wide_char(static_cast<unsigned char>(letter));
}

// Writes a spelling at the cursor, at most the prompt's 10 letters; the number written.
int put_spelling(const char* spelling) {
    int n = 0;
    while (n < PROMPT_LETTERS && letter_of(spelling, n) != '\0') console::put_wide_char(spelling[n++]);
    return n;
}

void put_speeds(const RomajiDrill& drill) {
    console::move_cursor(STATUS_ROW, KEYSTROKES_COL);
    console::put_format("打鍵数%5.1lf回／分"_sj, drill.keystroke_speed);
    console::move_cursor(STATUS_ROW, SPEED_COL);
    console::put_format("入力速度%5.1lf文字／分"_sj, drill.kana_speed);
}

// The prompt when the user turns to another spelling: the whole of it, the
// letters typed so far underlined green, the rest white.
void put_switched_prompt(const RomajiDrill& drill) {
    console::move_cursor(PROMPT_ROW, PROMPT_COL);
    const char* spelling = drill.matcher.spelling();
    for (int i = 0; i < PROMPT_LETTERS; ++i) {
        const char letter = letter_of(spelling, i);
        if (letter == '\0') break;
        if (i == 0) console::set_underline_color(console::COLOR_GREEN);
        if (i == drill.matcher.typed()) console::set_color(console::COLOR_WHITE);
        console::put_wide_char(static_cast<unsigned char>(letter));
    }
}

// The next entry's primary spelling on the prompt, blanking up to two letters
// left over from a longer spelling before.
void put_next_prompt(const RomajiDrill& drill) {
    console::save_cursor();
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(PROMPT_ROW, PROMPT_COL);
    if (put_spelling(drill.matcher.spelling()) < PROMPT_LETTERS) console::put_text("    ");
    console::restore_cursor();
}

// The current entry is done: it turns green and underlined, and the next one
// is asked for, or the text is done.
Step complete_entry(RomajiDrill& drill) {
    drill.completed = platform::one_more(drill.completed);
    console::set_underline_color(console::COLOR_GREEN);
    put_display(drill.entry());
    if (drill.completed >= drill.length) {
        drill.clock.read();
        drill.keystroke_speed = per_minute(drill.keystrokes, drill.clock.elapsed());
        drill.kana_speed = per_minute(drill.completed, drill.clock.elapsed());
        console::set_color(console::COLOR_CYAN);
        put_speeds(drill);
        return Step::DONE;
    }
    drill.ask_for(static_cast<std::int16_t>(drill.index + 1));
    put_next_prompt(drill);
    return Step::GOING;
}

// An accepted letter: on the prompt, that letter underlined green, or the
// whole spelling when the letter turned to it; then the entry may be complete.
Step accept_letter(RomajiDrill& drill, RomajiVerdict verdict) {
    drill.clock.start();  // before the end test, so even a one-key text has a start
    console::save_cursor();
    if (drill.matcher.switched()) {
        put_switched_prompt(drill);
    } else {
        const int r = drill.matcher.typed() - 1;
        console::set_underline_color(console::COLOR_GREEN);
        put_prompt_letter(r, letter_of(drill.matcher.spelling(), r));
    }
    console::restore_cursor();
    drill.keystrokes = platform::one_more(drill.keystrokes);
    if (verdict == RomajiVerdict::COMPLETE) return complete_entry(drill);
    return Step::GOING;
}

// A miss: a beep, the entry and the expected letter in red (a space as red
// blocks), and the miss count. Neither the letter position nor the mode moves.
void reject_key(RomajiDrill& drill) {
    console::save_cursor();
    console::beep();
    drill.misses = platform::one_more(drill.misses);
    if (drill.at_space()) console::set_highlight(console::COLOR_RED);
    else console::set_color(console::COLOR_RED);
    put_display(drill.entry());
    const int r = drill.matcher.typed();
    if (r < PROMPT_LETTERS) put_prompt_letter(r, letter_of(drill.matcher.spelling(), r));
    console::set_color(console::COLOR_YELLOW);
    console::move_cursor(STATUS_ROW, MISSES_COL);
    console::put_format("ミスタッチ%3d回"_sj, drill.misses);
    console::restore_cursor();
}

// The matcher judges the letter; a letter it takes counts as asked for and
// typed right, any other key as a miss of the letter it asked for.
Step judge_key(RomajiDrill& drill, std::int16_t key) {
    const auto typed = static_cast<std::uint8_t>(console::to_upper(key));
    const auto asked = static_cast<std::uint8_t>(drill.matcher.expected());
    const RomajiVerdict verdict = drill.matcher.feed(static_cast<char>(key));
    if (verdict != RomajiVerdict::MISS) {
        drill.keys.ask(typed);
        return accept_letter(drill, verdict);
    }
    drill.keys.miss(asked, typed);
    reject_key(drill);
    return Step::GOING;
}

// At every change of the clock's second: elapsed time and both speeds; the limit.
Step tick_clock(RomajiDrill& drill) {
    if (!drill.clock.tick()) return Step::GOING;
    const std::int32_t elapsed = drill.clock.elapsed();
    console::save_cursor();
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(STATUS_ROW, ELAPSED_COL);
    console::put_format("経過時間%2d秒"_sj, static_cast<int>(elapsed));
    drill.keystroke_speed = per_minute(drill.keystrokes, elapsed);
    drill.kana_speed = per_minute(drill.completed, elapsed);
    put_speeds(drill);
    console::restore_cursor();
    return elapsed >= DRILL_LIMIT_SECONDS ? Step::DONE : Step::GOING;
}

}  // namespace

void show_kana_text(const DrillText& text) {
    const std::int16_t length = text.size();
    for (std::int16_t e = 0; e < length; ++e) put_display(text.entries[static_cast<std::size_t>(e)]);
}

DrillResult run_romaji_drill(const DrillText& text, const ItemStanding& standing) {
    draw_drill_screen(standing, ROMAJI_PLACES, text, show_kana_text);

    DrillResult result;
    RomajiDrill drill;
    drill.text = &text;
    drill.length = text.size();
    if (drill.length == 0) {  // nothing to type: leave as ESC would
        abort_drill(drill.clock, result);
        return result;
    }
    drill.ask_for(0);
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(PROMPT_ROW, PROMPT_LABEL_COL);
    console::put_text("ローマ字＝"_sj);
    put_spelling(drill.matcher.spelling());
    console::move_cursor(text_top_row, 1);

    if (run_typing_loop(drill, judge_key, tick_clock, result))
        finish_drill(standing, drill.clock, drill.kana_speed, ROMAJI_PLACES.count_row, ROMAJI_PLACES.count_col,
                     result);
    else
        result.speed = drill.kana_speed;
    result.chars = drill.completed;
    result.misses = drill.misses;
    result.keystrokes = drill.keystrokes + drill.misses;
    result.keys = drill.keys;
    return result;
}

}  // namespace drills
