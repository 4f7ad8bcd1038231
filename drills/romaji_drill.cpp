// The romaji typing drill: a kana text typed as romaji, letter by letter, in
// any spelling the judge's table has for it; keystroke and kana speeds. The
// menus' kana texts, and Japanese texts in pages (a shown line over the
// reading) on the same screen and engine.
#include "drills/romaji_drill.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string_view>

#include "catalogue/romaji_spellings.h"
#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "console/wide_char.h"
#include "drills/drill_engine.h"
#include "drills/kana_input_drill.h"
#include "drills/kana_rows.h"
#include "drills/romaji_judge.h"
#include "platform/io.h"
#include "platform/saturating.h"

namespace drills {

namespace {

// Where the romaji drill puts its fields.
constexpr DrillScreenPlaces ROMAJI_PLACES = {
    2, 29,      // "練習回数%4d回"
    5, 2,       // "制限時間%d秒" (the limit)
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
constexpr std::size_t ROMAJI_COLUMNS = 80;  // cells of a row of the romaji line

// The first byte of a Shift-JIS double-byte character.
bool is_sjis_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The romaji line of a Japanese text's page: the keys typed of the page (the
// typist's own), the rest of the spelling being followed, and the prompt's
// spelling of the kana after it. What stands on the screen is kept, so that a
// key redraws only the cells that change.
// A line longer than the romaji rows shows the rows around the typing place.
constexpr std::size_t ROMAJI_LINE_CAPACITY = 8 * TEXT_CAPACITY;  // keys of a page's line, far more than any needs
using RomajiKeys = std::array<char, ROMAJI_LINE_CAPACITY>;
struct RomajiLine {
    RomajiKeys plan{};                                          // the page typed as the prompt spells it
    std::array<std::uint16_t, ROMAJI_LINE_CAPACITY> plan_at{};  // the kana each key of it was typed at
    std::size_t plan_length = 0;
    RomajiKeys keys{};                                          // keys accepted on this page
    std::size_t keys_length = 0;
    std::array<char, KANA_ROMAJI_CELLS> drawn{};                // the cells on the screen ('\0': blank)
    std::array<bool, KANA_ROMAJI_CELLS> drawn_typed{};          // and which of them are typed
};

// One romaji drill in progress. The judge follows every spelling the typist
// may be typing; the drill draws what it decides and keeps the counts.
struct RomajiDrill {
    const DrillText* text = nullptr;
    std::array<catalogue::KanaChar, TEXT_CAPACITY> kana{};  // the text's characters, as the judge reads them
    std::int16_t length = 0;         // entries that make up the text
    RomajiJudge judge;               // the text as typed so far
    std::int16_t keystrokes = 0;     // accepted keystrokes
    std::int16_t completed = 0;      // completed entries
    std::int16_t misses = 0;         // mistyped keys
    DrillClock clock;
    std::int32_t limit = DRILL_LIMIT_SECONDS;  // the drill ends at this many elapsed seconds
    double keystroke_speed = 0.0;    // accepted keystrokes per minute
    double kana_speed = 0.0;         // completed entries per minute
    KeyTally keys;                   // each letter asked for and missed
    std::size_t prompt_shown = 0;    // letters the prompt shows now
    bool blank_sign = false;         // the space bar's prompt is BLANK_SIGN (a Japanese text's drill)
    RomajiLine* romaji = nullptr;    // the romaji line under the text (a Japanese text's drill); null: none

    // A Japanese text: its pages, the one being typed and its display.
    std::span<const KanaPage> pages;
    std::size_t page = 0;
    PageNumbers numbers;             // how its pages are numbered on the screen
    DrillText page_text;
    // Where each character of a page stands when its words are laid out whole
    // on the rows (laid); else character e stands at place e.
    bool laid = false;
    std::array<std::int16_t, TEXT_CAPACITY> places{};
    std::int16_t reading_row = text_top_row;

    std::size_t place(std::size_t e) const { return laid ? static_cast<std::size_t>(places[e]) : e; }
    const TextEntry& entry(std::size_t e) const { return text->entries[place(e)]; }
    const TextEntry& current() const { return entry(judge.entry()); }
    // A blank entry (in a menus' text also a kana the romaji table does not have, asked as one).
    bool current_is_blank() const { return kana[judge.entry()] == catalogue::BLANK; }
};

bool load_page(RomajiDrill& drill, const KanaPage& page);

// The characters a page's reading has room for: 40 to a row, in the text's
// rows its shown line leaves.
std::size_t reading_room(const KanaPage& page) {
    const int rows = TEXT_MAX_LINES - kana_shown_rows(page.shown);
    return rows <= 0 ? 0 : static_cast<std::size_t>(rows) * TEXT_COLUMNS;
}

using Step = DrillStep;

char lower_letter(std::uint8_t key) {
    return static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key);
}

// What the prompt shows for the space bar in the drills of the command line,
// where a blank also ends a row: a sign the typist sees, in the two letter
// places it takes (the menus' drills show a blank prompt, as they always have).
constexpr const char* BLANK_SIGN = "空白"_sj;

// A letter or sign of a spelling on the prompt, two columns whatever it is
// (the signs - [ ] / ! ? and the apostrophe of n' too); the space as
// BLANK_SIGN when `blank_sign`.
void put_prompt_char(char c, bool blank_sign) {
    if (c == ' ' && blank_sign) {
        console::put_text(BLANK_SIGN);
        return;
    }
    const std::uint16_t pair = console::text_char_of(static_cast<std::uint8_t>(c));
    if (pair == 0) return;
    const char bytes[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
    console::put_bytes(std::string_view(bytes, 2));
}

void put_prompt_letter(int r, char letter, bool blank_sign) {
    console::move_cursor(PROMPT_ROW, static_cast<std::int16_t>(PROMPT_COL + 2 * r));
    put_prompt_char(letter, blank_sign);
}

// Writes a spelling at the cursor, at most the prompt's 10 letters; the number written.
int put_spelling(std::string_view spelling, bool blank_sign) {
    int n = 0;
    while (n < PROMPT_LETTERS && static_cast<std::size_t>(n) < spelling.size())
        put_prompt_char(spelling[static_cast<std::size_t>(n++)], blank_sign);
    return n;
}

void put_speeds(const RomajiDrill& drill) { put_kana_speeds(drill.keystroke_speed, drill.kana_speed); }

// The keys of the judge's text typed as the prompt spells it, each with the
// kana it is a letter of; the number of keys (beyond `room`, counted only).
std::size_t plan_keys(RomajiJudge judge, char* keys, std::uint16_t* at, std::size_t room) {
    std::size_t n = 0;
    while (!judge.done()) {
        const std::string_view spelling = judge.followed();
        const auto typed = static_cast<std::size_t>(judge.typed());
        if (typed >= spelling.size()) break;  // no key to follow: the text cannot be typed on
        const std::size_t before = judge.entry();
        const char key = spelling[typed];  // the spelling is the judge's own: read before it moves on
        const RomajiVerdict verdict = judge.judge(static_cast<std::uint8_t>(key));
        if (!verdict.hit) break;
        if (n < room) {
            keys[n] = key;
            // The kana the key is a letter of: the one being typed after it
            // (a doubled consonant's second letter begins the kana after っ),
            // or, where it finished its spelling, the one it was typed at.
            at[n] = static_cast<std::uint16_t>(!judge.done() && judge.typed() > 0 ? judge.entry() : before);
        }
        ++n;
    }
    return n;
}

// The romaji line as it stands now: the page's keys, the rest of the
// followed spelling, then the prompt's keys from the first kana after it;
// `line` gets up to KANA_ROMAJI_CELLS of them, and the number.
std::size_t compose_romaji(const RomajiDrill& drill, RomajiKeys& line) {
    const RomajiLine& r = *drill.romaji;
    std::size_t n = 0;
    const auto add = [&](char c) {
        if (n < line.size()) line[n++] = c;
    };
    for (std::size_t i = 0; i < r.keys_length; ++i) add(r.keys[i]);
    if (drill.judge.done()) return n;
    const std::string_view spelling = drill.judge.followed();
    RomajiJudge rest = drill.judge;  // typed on to the end of the followed spelling: where the plan takes over
    for (auto i = static_cast<std::size_t>(drill.judge.typed()); i < spelling.size(); ++i) {
        add(spelling[i]);
        if (!rest.judge(static_cast<std::uint8_t>(spelling[i])).hit) break;
    }
    const std::size_t next = rest.entry();
    const std::size_t planned = std::min(r.plan_length, r.plan.size());
    std::size_t k = 0;
    while (k < planned && r.plan_at[k] < next) ++k;
    for (; k < planned; ++k) add(r.plan[k]);
    return n;
}

void move_to_romaji_cell(std::size_t i) {
    console::move_cursor(static_cast<std::int16_t>(KANA_ROMAJI_ROW + static_cast<int>(i / ROMAJI_COLUMNS)),
                         static_cast<std::int16_t>(i % ROMAJI_COLUMNS + 1));
}

// The first row of the line on the romaji rows: 0 while it fits them; for a
// longer line, the typing place is kept on the last row but one, a row of
// what follows under it, until the line's last row is in view.
std::size_t first_romaji_row(std::size_t length, std::size_t typed) {
    const std::size_t rows = (length + ROMAJI_COLUMNS - 1) / ROMAJI_COLUMNS;
    const std::size_t shown = static_cast<std::size_t>(KANA_ROMAJI_ROWS);
    if (rows <= shown) return 0;
    const std::size_t at = typed / ROMAJI_COLUMNS;
    const std::size_t first = at + 2 > shown ? at + 2 - shown : 0;
    return std::min(first, rows - shown);
}

// Redraws the cells of the romaji rows that differ from what stands: a typed
// key underlined green, the rest white, a cell past the line's end blank.
// The cursor is kept where it was.
void update_romaji_line(RomajiDrill& drill) {
    if (drill.romaji == nullptr) return;
    RomajiKeys line;
    const std::size_t n = compose_romaji(drill, line);
    const std::size_t marked = std::min(drill.romaji->keys_length, n);
    const std::size_t from = first_romaji_row(n, marked) * ROMAJI_COLUMNS;
    RomajiLine& r = *drill.romaji;
    bool saved = false;
    std::size_t at = KANA_ROMAJI_CELLS;  // the cell the cursor stands on, if known
    int colour = -1;                     // 0: white, 1: underlined green, -1: not yet set here
    for (std::size_t i = 0; i < KANA_ROMAJI_CELLS; ++i) {
        const char now = from + i < n ? line[from + i] : '\0';
        const bool typed = from + i < marked && now != '\0';
        if (now == r.drawn[i] && typed == r.drawn_typed[i]) continue;
        if (!saved) {
            console::save_cursor();
            saved = true;
        }
        if (at != i || i % ROMAJI_COLUMNS == 0) move_to_romaji_cell(i);
        const int wanted = typed ? 1 : 0;
        if (wanted != colour) {
            if (wanted == 1) console::set_underline_color(console::COLOR_GREEN);
            else console::set_color(console::COLOR_WHITE);
            colour = wanted;
        }
        const char c = now == '\0' ? ' ' : now;
        console::put_bytes(std::string_view(&c, 1));
        r.drawn[i] = now;
        r.drawn_typed[i] = typed;
        at = i + 1;
    }
    if (saved) console::restore_cursor();
}

// The romaji rows blanked (at a new page, and when the drill ends).
void clear_romaji_rows(RomajiDrill& drill) {
    if (drill.romaji == nullptr) return;
    console::save_cursor();
    console::set_color(console::COLOR_WHITE);
    for (int row = 0; row < KANA_ROMAJI_ROWS; ++row) {
        console::move_cursor(static_cast<std::int16_t>(KANA_ROMAJI_ROW + row), 1);
        console::put_text("                                                                                ");
    }
    console::restore_cursor();
    drill.romaji->drawn.fill('\0');
    drill.romaji->drawn_typed.fill(false);
}

// A new page's romaji line: the prompt's keys of it, none typed yet.
void start_romaji_line(RomajiDrill& drill) {
    if (drill.romaji == nullptr) return;
    RomajiLine& r = *drill.romaji;
    r.plan_length = plan_keys(drill.judge, r.plan.data(), r.plan_at.data(), r.plan.size());
    r.keys_length = 0;
    clear_romaji_rows(drill);
    update_romaji_line(drill);
}

// A spelling from the prompt's first place, its first `typed` letters
// underlined green and the rest white; the number of letters written.
int put_spelling_marked(std::string_view spelling, int typed) {
    int n = 0;
    for (; n < PROMPT_LETTERS && static_cast<std::size_t>(n) < spelling.size(); ++n) {
        if (n == 0) console::set_underline_color(console::COLOR_GREEN);
        if (n == typed) console::set_color(console::COLOR_WHITE);
        put_prompt_char(spelling[static_cast<std::size_t>(n)], false);  // a blank is never turned to
    }
    return n;
}

// The prompt when the typist turns to another spelling: the whole of it, the
// letters typed so far underlined green, the rest white; blanks over what is
// left of a longer one drawn before.
void put_turned_prompt(std::string_view spelling, int typed, std::size_t drawn_before) {
    console::move_cursor(PROMPT_ROW, PROMPT_COL);
    const int n = put_spelling_marked(spelling, typed);
    if (static_cast<std::size_t>(n) < drawn_before) {
        console::set_color(console::COLOR_WHITE);
        for (std::size_t i = static_cast<std::size_t>(n); i < drawn_before && i < PROMPT_LETTERS; ++i)
            console::put_text("  ");
    }
}

// The next entry's spelling on the prompt, blanking up to two letters left
// over from a longer spelling before (and, after the longer spellings of
// Japanese texts, every letter left over); the letters of it already typed (the
// key that closed ん began it) underlined.
void put_next_prompt(RomajiDrill& drill) {
    console::save_cursor();
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(PROMPT_ROW, PROMPT_COL);
    const std::string_view spelling = drill.judge.followed();
    const auto n = static_cast<std::size_t>(put_spelling(spelling, drill.blank_sign));
    if (n < PROMPT_LETTERS) console::put_text("    ");
    for (std::size_t i = n + 2; i < drill.prompt_shown && i < PROMPT_LETTERS; ++i) console::put_text("  ");
    drill.prompt_shown = n;
    if (drill.judge.typed() > 0) {
        console::move_cursor(PROMPT_ROW, PROMPT_COL);
        console::set_underline_color(console::COLOR_GREEN);
        put_spelling(spelling.substr(0, static_cast<std::size_t>(drill.judge.typed())), drill.blank_sign);
    }
    console::restore_cursor();
}

// Over the rest of a row left blank after a word that did not fit: the
// cursor from just past character `done` to character `next`, where the
// next word starts.
void follow_row_end(const RomajiDrill& drill, std::size_t done, std::size_t next) {
    if (!drill.laid) return;
    const std::size_t at = drill.place(next);
    if (at == drill.place(done) + 1) return;
    console::move_cursor(static_cast<std::int16_t>(drill.reading_row + static_cast<int>(at / TEXT_COLUMNS)),
                         static_cast<std::int16_t>(2 * static_cast<int>(at % TEXT_COLUMNS) + 1));
}

// Entries are done: each turns green and underlined at the typing place, and
// the next one is asked for, or the text is done.
Step complete_entries(RomajiDrill& drill, std::size_t first, int count) {
    console::set_underline_color(console::COLOR_GREEN);
    for (int i = 0; i < count; ++i) {
        drill.completed = platform::increment_saturating(drill.completed);
        const std::size_t e = first + static_cast<std::size_t>(i);
        if (i > 0) follow_row_end(drill, e - 1, e);
        put_display(drill.entry(e));
    }
    if (count > 0 && !drill.judge.done()) follow_row_end(drill, first + static_cast<std::size_t>(count) - 1, drill.judge.entry());
    if (drill.judge.done() && next_kana_page(drill)) {
        put_next_prompt(drill);
        start_romaji_line(drill);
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
    put_next_prompt(drill);
    return Step::GOING;
}

// An accepted key. Unless it closed ん and began the next kana, or was the
// last letter of a ん that ended the page before, its letter is drawn on the
// prompt: the whole spelling when the typist turned to another one (or where
// the letters typed of it are not one more than before), else the letter alone.
Step accept_key(RomajiDrill& drill, const RomajiVerdict& verdict, std::size_t entry, std::string_view shown,
                int typed_before) {
    drill.clock.start();  // before the end test, so even a one-key text has a start
    if (!verdict.began_next && !verdict.closed_before) {
        console::save_cursor();
        const std::string_view now = drill.judge.followed();
        if (verdict.completed == 0 && (now != shown || drill.judge.typed() != typed_before + 1)) {
            put_turned_prompt(now, drill.judge.typed(), shown.size());
            drill.prompt_shown = std::min<std::size_t>(now.size(), PROMPT_LETTERS);
        } else if (typed_before < PROMPT_LETTERS) {
            console::set_underline_color(console::COLOR_GREEN);
            put_prompt_letter(typed_before, lower_letter(verdict.asked), drill.blank_sign);
        }
        console::restore_cursor();
    }
    drill.keystrokes = platform::increment_saturating(drill.keystrokes);
    if (verdict.completed == 0) return Step::GOING;
    return complete_entries(drill, entry, verdict.completed);
}

// A miss: a beep, the entry and the expected letter in red (a space as red
// blocks), and the miss count. The judge has not moved.
void reject_key(RomajiDrill& drill) {
    console::save_cursor();
    console::beep();
    drill.misses = platform::increment_saturating(drill.misses);
    const TextEntry& entry = drill.current();
    if (drill.current_is_blank()) console::set_highlight(console::COLOR_RED);
    else console::set_color(console::COLOR_RED);
    put_display(entry);
    const std::string_view spelling = drill.judge.followed();
    const int r = drill.judge.typed();
    if (r < PROMPT_LETTERS && static_cast<std::size_t>(r) < spelling.size())
        put_prompt_letter(r, spelling[static_cast<std::size_t>(r)], drill.blank_sign);
    put_miss_count(STATUS_ROW, MISSES_COL, drill.misses);
    console::restore_cursor();
}

// The judge decides; the drill draws, counts, and tallies the key asked for.
Step judge_key(RomajiDrill& drill, std::int16_t key) {
    const std::int16_t typed = console::to_upper(key);
    const std::size_t entry = drill.judge.entry();
    const std::string_view shown = drill.judge.followed();
    const int typed_before = drill.judge.typed();
    const RomajiVerdict verdict = drill.judge.judge(key >= 0 && key <= 255 ? static_cast<std::uint8_t>(key) : 0);
    if (verdict.hit) {
        drill.keys.ask(verdict.asked);
        RomajiLine* r = drill.romaji;
        if (r != nullptr && !verdict.closed_before && r->keys_length < r->keys.size())
            r->keys[r->keys_length++] = lower_letter(verdict.asked);
        const Step step = accept_key(drill, verdict, entry, shown, typed_before);
        if (step == Step::GOING) update_romaji_line(drill);
        return step;
    }
    drill.keys.miss(verdict.asked, static_cast<std::uint8_t>(typed));
    reject_key(drill);
    return Step::GOING;
}

// ---- Japanese texts in pages ----

// The page's characters into the drill: the judge's text and the display.
// False for a page that does not fit.
bool load_page(RomajiDrill& drill, const KanaPage& page) {
    if (!fits_kana_page(page) || page.reading.empty()) return false;
    const std::size_t e = read_kana_page(page, drill.page_text, drill.kana);
    drill.text = &drill.page_text;
    drill.length = drill.page_text.length;
    drill.reading_row = kana_reading_row(page);
    drill.laid = lay_kana_page(page, std::span(drill.kana.data(), e), drill.page_text, drill.places);
    // A page that ended on ん typed as a single n leaves its nn or n' one key
    // short: that key, first on this page, is still the ん's.
    const bool after_open_n = drill.judge.ended_on_open_n();
    drill.judge = RomajiJudge(std::span(drill.kana.data(), e), catalogue::input_method_table(), after_open_n);
    return true;
}

// The prompt's label and the first spelling asked for.
void put_first_prompt(RomajiDrill& drill) {
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(PROMPT_ROW, PROMPT_LABEL_COL);
    console::put_text("ローマ字＝"_sj);
    drill.prompt_shown = static_cast<std::size_t>(put_spelling(drill.judge.followed(), drill.blank_sign));
}

// The drill from its first key to its end, and what it did.
DrillResult type_drill(RomajiDrill& drill, const ItemStanding& standing) {
    DrillResult result;
    result.limit_seconds = drill.limit;
    const bool done = run_typing_loop(drill, judge_key, tick_kana_clock<RomajiDrill>, result);
    clear_romaji_rows(drill);  // the rows the accuracy, the congratulation and the notices take
    if (done)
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

void show_nothing(const DrillText&) {}

}  // namespace

void show_kana_text(const DrillText& text) {
    const std::int16_t length = text.size();
    for (std::int16_t e = 0; e < length; ++e) put_display(text.entries[static_cast<std::size_t>(e)]);
}

DrillResult run_romaji_drill(const DrillText& text, const ItemStanding& standing) {
    if (const catalogue::KanaLayout* layout = catalogue::kana_layout_of(platform::io().config().kana_input))
        return run_kana_input_drill(text, standing, *layout);
    draw_drill_screen(standing, ROMAJI_PLACES, text, show_kana_text);

    RomajiDrill drill;
    drill.text = &text;
    drill.length = text.size();
    drill.limit = standing.limit_seconds;
    if (drill.length == 0) {  // nothing to type: leave as ESC would
        DrillResult result;
        result.limit_seconds = drill.limit;
        abort_drill(drill.clock, result);
        return result;
    }
    for (std::size_t e = 0; e < static_cast<std::size_t>(drill.length); ++e)
        drill.kana[e] = catalogue::kana_char_of_code(text.entries[e].code);
    drill.judge = RomajiJudge(std::span(drill.kana.data(), static_cast<std::size_t>(drill.length)),
                              catalogue::menu_romaji_table());
    put_first_prompt(drill);
    console::move_cursor(text_top_row, 1);
    return type_drill(drill, standing);
}

bool fits_kana_page(const KanaPage& page) {
    if (!catalogue::is_typable_text(page.reading)) return false;
    for (const char c : page.shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;  // no control byte reaches the screen
    return catalogue::kana_length(page.reading) <= reading_room(page);
}

int kana_shown_rows(std::string_view shown) {
    if (shown.empty()) return 0;
    int rows = 1;
    std::size_t column = 0;
    for (std::size_t i = 0; i < shown.size();) {
        const std::size_t width = is_sjis_lead(static_cast<unsigned char>(shown[i])) ? 2 : 1;
        if (column + width > KANA_SHOWN_COLUMNS) {
            ++rows;
            column = 0;
        }
        column += width;
        i += width;
    }
    return rows;
}

std::string prompt_romaji(std::string_view reading) {
    DrillText display;
    std::array<catalogue::KanaChar, TEXT_CAPACITY> kana{};
    const std::size_t length = read_kana_page(KanaPage{reading, {}}, display, kana);
    const RomajiJudge judge(std::span(kana.data(), length), catalogue::input_method_table());
    RomajiKeys keys{};
    std::array<std::uint16_t, ROMAJI_LINE_CAPACITY> at{};
    const std::size_t n = plan_keys(judge, keys.data(), at.data(), keys.size());
    return std::string(keys.data(), std::min(n, keys.size()));
}

DrillResult run_kana_drill(std::span<const KanaPage> pages, const ItemStanding& standing, const char* heading,
                           PageNumbers numbers) {
    if (const catalogue::KanaLayout* layout = catalogue::kana_layout_of(platform::io().config().kana_input))
        return run_kana_input_pages(pages, standing, heading, *layout, numbers);
    draw_drill_screen(standing, ROMAJI_PLACES, DrillText{}, show_nothing);
    put_kana_heading(heading);
    RomajiDrill drill;
    drill.pages = pages;
    drill.limit = standing.limit_seconds;
    drill.blank_sign = true;
    drill.numbers = numbers;
    RomajiLine romaji;  // here, not in the drill: the menus' drills never touch its pages
    drill.romaji = &romaji;
    if (!first_kana_page(drill)) {  // nothing to type: leave as ESC would
        DrillResult result;
        result.limit_seconds = drill.limit;
        abort_drill(drill.clock, result);
        return result;
    }
    put_first_prompt(drill);
    console::move_cursor(kana_reading_row(pages[drill.page]), 1);
    start_romaji_line(drill);
    return type_drill(drill, standing);
}

void put_page_number(const PageNumbers& numbers, std::size_t page) {
    if (numbers.total == 0) return;
    char text[48];
    const int n = std::snprintf(text, sizeof text, "%zu/%zu", numbers.first + page + 1, numbers.total);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof text) return;
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(PAGE_NUMBER_ROW, static_cast<std::int16_t>(81 - n));  // its last column the row's 80th
    console::put_text(text);
}

bool lay_kana_page(const KanaPage& page, std::span<const catalogue::KanaChar> kana, DrillText& display,
                   std::array<std::int16_t, TEXT_CAPACITY>& places) {
    const std::size_t room = reading_room(page);
    if (kana.size() > places.size() || lay_kana_rows(kana, places) > room) return false;
    DrillText laid;
    laid.lines = display.lines;
    for (std::size_t e = 0; e < kana.size(); ++e) laid.entries[static_cast<std::size_t>(places[e])] = display.entries[e];
    laid.length = static_cast<std::int16_t>(kana.empty() ? 0 : places[kana.size() - 1] + 1);
    for (std::int16_t p = 0; p < laid.length; ++p) laid.entries[static_cast<std::size_t>(p)].skipped = true;
    for (std::size_t e = 0; e < kana.size(); ++e) laid.entries[static_cast<std::size_t>(places[e])].skipped = false;
    display = laid;
    return true;
}

std::int16_t kana_reading_row(const KanaPage& page) {
    return static_cast<std::int16_t>(text_top_row + std::min(kana_shown_rows(page.shown), TEXT_MAX_LINES));
}

std::size_t read_kana_page(const KanaPage& page, DrillText& display,
                           std::array<catalogue::KanaChar, TEXT_CAPACITY>& kana) {
    display = DrillText{};
    std::size_t e = 0;
    for (std::size_t at = 0; at < page.reading.size() && e < kana.size(); ++e) {
        const catalogue::KanaCharAt c = catalogue::kana_char_at(page.reading, at);
        TextEntry& entry = display.entries[e];
        const std::uint16_t ascii_form =  // an ASCII character's, two columns as a kana's
            c.bytes == 1 ? console::text_char_of(static_cast<std::uint8_t>(page.reading[at])) : 0;
        if (ascii_form != 0 && c.code != catalogue::BLANK) {
            entry.display[0] = static_cast<char>(ascii_form >> 8);
            entry.display[1] = static_cast<char>(ascii_form & 0xFF);
        } else if (c.code == catalogue::BLANK || c.bytes == 1 || at + 1 >= page.reading.size()) {
            entry.display[0] = entry.display[1] = ' ';
        } else {
            entry.display[0] = page.reading[at];
            entry.display[1] = page.reading[at + 1];
        }
        kana[e] = c.code;
        at += c.bytes;
    }
    display.lines = TEXT_MAX_LINES;
    display.length = static_cast<std::int16_t>(e);
    return e;
}

void draw_kana_page(const KanaPage& page, const DrillText& display) {
    console::set_color(console::COLOR_WHITE);
    for (std::int16_t row = 0; row < TEXT_MAX_LINES; ++row) {
        console::move_cursor(static_cast<std::int16_t>(text_top_row + row), 1);
        console::put_text("                                                                                ");
    }
    if (!page.shown.empty()) {
        console::set_color(console::COLOR_CYAN);
        // Row by row, where kana_shown_rows breaks it.
        std::int16_t row = text_top_row;
        std::size_t column = 0, from = 0;
        for (std::size_t i = 0; i < page.shown.size() && row < text_top_row + TEXT_MAX_LINES;) {
            const std::size_t width = is_sjis_lead(static_cast<unsigned char>(page.shown[i])) ? 2 : 1;
            if (column + width > KANA_SHOWN_COLUMNS) {
                console::move_cursor(row++, 1);
                console::put_bytes(page.shown.substr(from, i - from));
                from = i;
                column = 0;
            }
            column += width;
            i += width;
        }
        if (row < text_top_row + TEXT_MAX_LINES) {
            console::move_cursor(row, 1);
            console::put_bytes(page.shown.substr(from));
        }
        console::set_color(console::COLOR_WHITE);
    }
    console::move_cursor(kana_reading_row(page), 1);
    show_kana_text(display);
    console::move_cursor(kana_reading_row(page), 1);
}

void put_kana_heading(const char* heading) {
    if (heading == nullptr) return;
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(KANA_HEADING_ROW, KANA_HEADING_COL);
    console::put_text(heading);
}

void put_kana_speeds(double keystrokes_per_minute, double kana_per_minute) {
    console::move_cursor(STATUS_ROW, KEYSTROKES_COL);
    console::put_format("打鍵数%5.1lf回／分"_sj, keystrokes_per_minute);
    console::move_cursor(STATUS_ROW, SPEED_COL);
    console::put_format("入力速度%5.1lf文字／分"_sj, kana_per_minute);
}

void put_kana_clock(std::int32_t elapsed, double keystrokes_per_minute, double kana_per_minute) {
    console::save_cursor();
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(STATUS_ROW, ELAPSED_COL);
    console::put_format("経過時間%2d秒"_sj, static_cast<int>(elapsed));
    put_kana_speeds(keystrokes_per_minute, kana_per_minute);
    console::restore_cursor();
}

}  // namespace drills
