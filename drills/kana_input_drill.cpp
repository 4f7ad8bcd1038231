// Kana input on the romaji drill's screen: the prompt shows the keys of the
// kana asked for (the kana printed on each key and the key's own legend,
// "シフト＋" before a shifted one), the text turns green kana by kana, a miss
// reddens the kana and the key asked for. Keys are read as they come: ASCII
// with the IME off, or the half-width kana of kana lock.
#include "drills/kana_input_drill.h"

#include <array>
#include <string_view>

#include "catalogue/romaji_spellings.h"
#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "console/wide_char.h"
#include "drills/drill_engine.h"
#include "drills/kana_key_judge.h"
#include "platform/saturating.h"

namespace drills {

namespace {

// The romaji drill's places: the same screen.
constexpr DrillScreenPlaces PLACES = {
    2, 29,      // "練習回数%4d回"
    5, 2,       // "制限時間%d秒"
    5, 39, 66,  // "最高入力速度%5.1lf文字／分", "達成日 %s"
};
constexpr std::int16_t PROMPT_ROW = 3;
constexpr std::int16_t PROMPT_LABEL_COL = 29;  // "かなキー＝"
constexpr std::int16_t PROMPT_COL = 39;        // the keys from here
constexpr int PROMPT_WIDTH = 20;               // columns the keys may take (39..58)
constexpr std::int16_t STATUS_ROW = 6;
constexpr std::int16_t MISSES_COL = 66;

struct KanaInputDrill {
    const catalogue::KanaLayout* layout = nullptr;
    const DrillText* text = nullptr;
    std::array<catalogue::KanaChar, TEXT_CAPACITY> kana{};  // the text's characters, as the judge reads them
    KanaKeyJudge judge;
    std::int16_t keystrokes = 0;  // accepted keys
    std::int16_t completed = 0;   // completed kana
    std::int16_t misses = 0;
    DrillClock clock;
    std::int32_t limit = DRILL_LIMIT_SECONDS;
    double keystroke_speed = 0.0;
    double kana_speed = 0.0;
    KeyTally keys;  // each key asked for, by its legend, and missed
    bool blank_sign = false;  // the space bar's prompt is a sign (a Japanese text's drill)

    std::span<const KanaPage> pages;  // a Japanese text, or none for a menus' text
    std::size_t page = 0;
    DrillText page_text;
};

using Step = DrillStep;

// One key of the prompt at the cursor: "シフト＋" when shifted, the kana the key
// types, and the key's legend in brackets. The space bar shows nothing in the
// menus' drills and "空白" in a Japanese text's (`blank_sign`), where a blank
// also ends a row.
void put_stroke(const catalogue::KanaStroke& stroke, bool blank_sign) {
    if (stroke.key == nullptr) {
        if (blank_sign) console::put_text("空白"_sj);
        return;
    }
    if (stroke.shifted) console::put_text("シフト＋"_sj);
    const char bytes[2] = {static_cast<char>(stroke.kana >> 8), static_cast<char>(stroke.kana & 0xFF)};
    console::put_bytes(std::string_view(bytes, 2));
    console::put_text("（"_sj);
    const std::uint16_t legend = console::text_char_of(key_of_stroke(stroke));
    const char legend_bytes[2] = {static_cast<char>(legend >> 8), static_cast<char>(legend & 0xFF)};
    if (legend != 0) console::put_bytes(std::string_view(legend_bytes, 2));
    console::put_text("）"_sj);
}

// The prompt's keys: those typed underlined green, the one asked for in
// `asked_colour`, the rest white; blanks over what stood there before.
void put_prompt(const KanaInputDrill& drill, std::int16_t asked_colour) {
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(PROMPT_ROW, PROMPT_COL);
    for (int i = 0; i < PROMPT_WIDTH; ++i) console::put_text(" ");
    console::move_cursor(PROMPT_ROW, PROMPT_COL);
    const catalogue::KanaStrokes& strokes = drill.judge.strokes();
    for (int i = 0; i < strokes.count; ++i) {
        if (i < drill.judge.typed()) console::set_underline_color(console::COLOR_GREEN);
        else if (i == drill.judge.typed()) console::set_color(asked_colour);
        else console::set_color(console::COLOR_WHITE);
        put_stroke(strokes.at[static_cast<std::size_t>(i)], drill.blank_sign);
    }
}

void put_prompt_saved(const KanaInputDrill& drill, std::int16_t asked_colour) {
    console::save_cursor();
    put_prompt(drill, asked_colour);
    console::restore_cursor();
}

void put_speeds(const KanaInputDrill& drill) { put_kana_speeds(drill.keystroke_speed, drill.kana_speed); }

// The page's characters into the drill; false for a page that does not fit
// or that the layout cannot type.
bool load_page(KanaInputDrill& drill, const KanaPage& page) {
    if (!fits_kana_page(page) || page.reading.empty() || !catalogue::can_type_text(*drill.layout, page.reading))
        return false;
    const std::size_t e = read_kana_page(page, drill.page_text, drill.kana);
    drill.text = &drill.page_text;
    drill.judge = KanaKeyJudge(std::span(drill.kana.data(), e), *drill.layout);
    return true;
}

// A kana is done: green and underlined at the typing place; the next one is
// asked for, or the text is done.
Step complete_kana(KanaInputDrill& drill, std::size_t entry) {
    drill.completed = platform::increment_saturating(drill.completed);
    console::set_underline_color(console::COLOR_GREEN);
    put_display(drill.text->entries[entry]);
    if (drill.judge.done() && next_kana_page(drill)) {
        put_prompt_saved(drill, console::COLOR_WHITE);
        return Step::GOING;
    }
    if (drill.judge.done()) {
        drill.clock.read();
        drill.keystroke_speed = per_minute(drill.keystrokes, drill.clock.elapsed());
        drill.kana_speed = per_minute(drill.completed, drill.clock.elapsed());
        console::set_color(console::COLOR_CYAN);
        put_speeds(drill);
        return Step::DONE;
    }
    put_prompt_saved(drill, console::COLOR_WHITE);
    return Step::GOING;
}

// A miss: a beep, the kana and the key asked for in red (a blank as red
// blocks), and the miss count. The judge has not moved.
void reject_key(KanaInputDrill& drill) {
    console::save_cursor();
    console::beep();
    drill.misses = platform::increment_saturating(drill.misses);
    const std::size_t entry = drill.judge.entry();
    if (drill.kana[entry] == catalogue::BLANK) console::set_highlight(console::COLOR_RED);
    else console::set_color(console::COLOR_RED);
    put_display(drill.text->entries[entry]);
    put_prompt(drill, console::COLOR_RED);
    put_miss_count(STATUS_ROW, MISSES_COL, drill.misses);
    console::restore_cursor();
}

Step judge_key(KanaInputDrill& drill, std::int16_t key) {
    const auto byte = static_cast<std::uint8_t>(key >= 0 && key <= 255 ? key : 0);
    const std::size_t entry = drill.judge.entry();
    const KanaKeyVerdict verdict = drill.judge.judge(byte);
    const std::uint8_t asked = key_of_stroke(verdict.asked);
    if (!verdict.hit) {
        drill.keys.miss(asked, key_of_byte(*drill.layout, byte));
        reject_key(drill);
        return Step::GOING;
    }
    drill.keys.ask(asked);
    drill.clock.start();
    drill.keystrokes = platform::increment_saturating(drill.keystrokes);
    if (verdict.completed) return complete_kana(drill, entry);
    put_prompt_saved(drill, console::COLOR_WHITE);
    return Step::GOING;
}

// The keys as read: kana lock's bytes are kana here, not the ASCII of their
// keys. Bytes of no key (a Shift-JIS lead byte) are no key, as in the romaji
// drill; 0 when none is waiting.
std::int16_t read_kana_key() {
    const std::int16_t key = console::read_key();
    if (key >= 0x80 && console::kana_key_to_ascii(key) == 0) return 0;
    return key;
}

void put_first_prompt(const KanaInputDrill& drill) {
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(PROMPT_ROW, PROMPT_LABEL_COL);
    console::put_text("かなキー＝"_sj);
    put_prompt(drill, console::COLOR_WHITE);
}

DrillResult nothing_to_type(const KanaInputDrill& drill) {
    DrillResult result;
    result.limit_seconds = drill.limit;
    result.kana_input = true;
    abort_drill(drill.clock, result);
    return result;
}

DrillResult type_drill(KanaInputDrill& drill, const ItemStanding& standing) {
    DrillResult result;
    result.limit_seconds = drill.limit;
    if (run_typing_loop(drill, judge_key, tick_kana_clock<KanaInputDrill>, result, read_kana_key))
        finish_drill(standing, drill.clock, drill.kana_speed, PLACES.count_row, PLACES.count_col, result);
    else
        result.speed = drill.kana_speed;
    result.chars = drill.completed;
    result.misses = drill.misses;
    result.keystrokes = drill.keystrokes + drill.misses;
    result.keys = drill.keys;
    result.kana_input = true;
    return result;
}

void show_nothing(const DrillText&) {}

}  // namespace

DrillResult run_kana_input_drill(const DrillText& text, const ItemStanding& standing,
                                 const catalogue::KanaLayout& layout) {
    draw_drill_screen(standing, PLACES, text, show_kana_text);
    KanaInputDrill drill;
    drill.layout = &layout;
    drill.text = &text;
    drill.limit = standing.limit_seconds;
    const auto length = static_cast<std::size_t>(text.size());
    for (std::size_t e = 0; e < length; ++e) drill.kana[e] = catalogue::kana_char_of_code(text.entries[e].code);
    drill.judge = KanaKeyJudge(std::span(drill.kana.data(), length), layout);
    if (drill.judge.done()) return nothing_to_type(drill);
    put_first_prompt(drill);
    console::move_cursor(text_top_row, 1);
    return type_drill(drill, standing);
}

DrillResult run_kana_input_pages(std::span<const KanaPage> pages, const ItemStanding& standing,
                                 const char* heading, const catalogue::KanaLayout& layout) {
    draw_drill_screen(standing, PLACES, DrillText{}, show_nothing);
    put_kana_heading(heading);
    KanaInputDrill drill;
    drill.layout = &layout;
    drill.pages = pages;
    drill.blank_sign = true;
    drill.limit = standing.limit_seconds;
    if (!first_kana_page(drill)) return nothing_to_type(drill);
    put_first_prompt(drill);
    console::move_cursor(kana_reading_row(pages[drill.page]), 1);
    return type_drill(drill, standing);
}

}  // namespace drills
