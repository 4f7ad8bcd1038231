// The romaji typing drill: a kana text typed as romaji, letter by letter, where
// a kana with a second spelling accepts either; keystroke and kana speeds.
#include "drills/romaji_drill.h"

#include "catalogue/content.h"
#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "console/wide_char.h"
#include "drills/drill_engine.h"
#include "drills/text_generation.h"
#include "platform/saturating.h"

namespace drills {

namespace {

using catalogue::KANA_COUNT;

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

// What one entry of the text asks for.
struct KanaEntry {
    const char* primary = " ";          // the spelling asked for first
    const char* alternative = nullptr;  // a second accepted spelling, or null
    const char* display = "  ";         // its two bytes in the text
    bool is_space = true;
};

KanaEntry entry_for(unsigned char code) {
    KanaEntry entry;
    if (code >= 1 && code <= KANA_COUNT) {
        entry.primary = catalogue::romaji_spelling[code - 1];
        entry.alternative = catalogue::romaji_alternative[code - 1];
        entry.display = catalogue::romaji_kana[code - 1];
        entry.is_space = false;
    }
    return entry;
}

// Letter r of a spelling, 0 once the spelling has ended (or for none).
char letter_at(const char* spelling, int r) {
    if (spelling == nullptr) return 0;
    for (int i = 0; i < r; ++i)
        if (spelling[i] == '\0') return 0;
    return spelling[r];
}

// One romaji drill in progress.
struct RomajiDrill {
    std::int16_t index = 0;          // current entry of the text
    std::int16_t column = 0;         // its place: column 0..39 and line
    std::int16_t line = 0;
    std::int16_t length = 0;         // entries that make up the text
    KanaEntry entry;                 // what the current entry asks for
    int letter = 0;                  // position r in the current spelling
    bool alternative_mode = false;   // following the alternative spelling
    std::int16_t keystrokes = 0;     // accepted keystrokes
    std::int16_t completed = 0;      // completed entries
    std::int16_t misses = 0;         // mistyped keys
    DrillClock clock;
    double keystroke_speed = 0.0;    // accepted keystrokes per minute
    double kana_speed = 0.0;         // completed entries per minute
    KeyTally keys;                   // each letter asked for and missed

    const char* spelling() const { return alternative_mode ? entry.alternative : entry.primary; }
    void ask_for(std::int16_t e) {
        index = e;
        entry = entry_for(drill_text[e]);
        letter = 0;
        alternative_mode = false;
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
    while (n < PROMPT_LETTERS && letter_at(spelling, n) != '\0') console::put_wide_char(spelling[n++]);
    return n;
}

void put_speeds(const RomajiDrill& drill) {
    console::move_cursor(STATUS_ROW, KEYSTROKES_COL);
    console::put_format("打鍵数%5.1lf回／分"_sj, drill.keystroke_speed);
    console::move_cursor(STATUS_ROW, SPEED_COL);
    console::put_format("入力速度%5.1lf文字／分"_sj, drill.kana_speed);
}

// The prompt when the user turns to the alternative spelling: the whole of it,
// the letters typed so far underlined green, the rest white.
void put_alternative_prompt(const RomajiDrill& drill) {
    console::move_cursor(PROMPT_ROW, PROMPT_COL);
    for (int i = 0; i < PROMPT_LETTERS; ++i) {
        const char letter = letter_at(drill.entry.alternative, i);
        if (letter == '\0') break;
        if (i == 0) console::set_underline_color(console::COLOR_GREEN);
        if (i == drill.letter + 1) console::set_color(console::COLOR_WHITE);
        console::put_wide_char(static_cast<unsigned char>(letter));
    }
}

// The next entry's primary spelling on the prompt, blanking up to two letters
// left over from a longer spelling before.
void put_next_prompt(const RomajiDrill& drill) {
    console::save_cursor();
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(PROMPT_ROW, PROMPT_COL);
    if (put_spelling(drill.entry.primary) < PROMPT_LETTERS) console::put_text("    ");
    console::restore_cursor();
}

// The current entry is done: it turns green and underlined, and the next one
// is asked for, or the text is done.
Step complete_entry(RomajiDrill& drill) {
    drill.completed = platform::one_more(drill.completed);
    console::set_underline_color(console::COLOR_GREEN);
    console::put_bytes(std::string_view(drill.entry.display, 2));
    if (drill.completed >= drill.length) {
        drill.clock.read();
        drill.keystroke_speed = per_minute(drill.keystrokes, drill.clock.elapsed());
        drill.kana_speed = per_minute(drill.completed, drill.clock.elapsed());
        console::set_color(console::COLOR_CYAN);
        put_speeds(drill);
        return Step::DONE;
    }
    if (drill.column == TEXT_COLUMNS - 1) {
        drill.column = 0;
        ++drill.line;
    } else {
        ++drill.column;
    }
    drill.ask_for(static_cast<std::int16_t>(drill.index + 1));
    put_next_prompt(drill);
    return Step::GOING;
}

// An accepted letter of the primary (matched) or the alternative spelling.
Step accept_letter(RomajiDrill& drill, bool primary_matched) {
    drill.clock.start();  // before the end test, so even a one-key text has a start
    console::save_cursor();
    if (primary_matched) {
        console::set_underline_color(console::COLOR_GREEN);
        put_prompt_letter(drill.letter, letter_at(drill.entry.primary, drill.letter));
        drill.alternative_mode = false;
    } else if (!drill.alternative_mode) {
        put_alternative_prompt(drill);
        drill.alternative_mode = true;
    } else {
        console::set_underline_color(console::COLOR_GREEN);
        put_prompt_letter(drill.letter, letter_at(drill.entry.alternative, drill.letter));
    }
    console::restore_cursor();
    drill.keystrokes = platform::one_more(drill.keystrokes);
    ++drill.letter;
    if (letter_at(drill.spelling(), drill.letter) == '\0') return complete_entry(drill);
    return Step::GOING;
}

// A miss: a beep, the entry and the expected letter in red (a space as red
// blocks), and the miss count. Neither the letter position nor the mode moves.
void reject_key(RomajiDrill& drill) {
    console::save_cursor();
    console::beep();
    drill.misses = platform::one_more(drill.misses);
    if (drill.entry.is_space) console::set_highlight(console::COLOR_RED);
    else console::set_color(console::COLOR_RED);
    console::put_bytes(std::string_view(drill.entry.display, 2));
    if (drill.letter < PROMPT_LETTERS) put_prompt_letter(drill.letter, letter_at(drill.spelling(), drill.letter));
    console::set_color(console::COLOR_YELLOW);
    console::move_cursor(STATUS_ROW, MISSES_COL);
    console::put_format("ミスタッチ%3d回"_sj, drill.misses);
    console::restore_cursor();
}

// Letters match in either case, position by position against both spellings.
Step judge_key(RomajiDrill& drill, std::int16_t key) {
    const std::int16_t typed = console::to_upper(key);
    const std::int16_t primary =
        console::to_upper(static_cast<unsigned char>(letter_at(drill.entry.primary, drill.letter)));
    const std::int16_t alternative =
        console::to_upper(static_cast<unsigned char>(letter_at(drill.entry.alternative, drill.letter)));
    if (primary != 0 && typed == primary) {
        drill.keys.ask(static_cast<std::uint8_t>(typed));
        return accept_letter(drill, true);
    }
    if (alternative != 0 && typed == alternative) {
        drill.keys.ask(static_cast<std::uint8_t>(typed));
        return accept_letter(drill, false);
    }
    // The letter asked for is the next one of the spelling being followed.
    const std::int16_t asked =
        console::to_upper(static_cast<unsigned char>(letter_at(drill.spelling(), drill.letter)));
    drill.keys.miss(static_cast<std::uint8_t>(asked), static_cast<std::uint8_t>(typed));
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

void show_kana_text() {
    const int bytes = 2 * text_length();
    char row[2 * TEXT_COLUMNS];
    for (int line = 0; line < TEXT_MAX_LINES && line * 2 * TEXT_COLUMNS < bytes; ++line) {
        int n = 0;
        for (int col = 0; col < 2 * TEXT_COLUMNS && line * 2 * TEXT_COLUMNS + col < bytes; ++col)
            row[n++] = kana_text[col * TEXT_MAX_LINES + line];
        console::put_bytes(std::string_view(row, static_cast<std::size_t>(n)));
    }
}

DrillResult run_romaji_drill(const ItemStanding& standing) {
    draw_drill_screen(standing, ROMAJI_PLACES, show_kana_text);

    DrillResult result;
    RomajiDrill drill;
    drill.length = text_length();
    if (drill.length == 0) {  // nothing to type: leave as ESC would
        abort_drill(drill.clock, result);
        return result;
    }
    drill.ask_for(0);
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(PROMPT_ROW, PROMPT_LABEL_COL);
    console::put_text("ローマ字＝"_sj);
    put_spelling(drill.entry.primary);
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
