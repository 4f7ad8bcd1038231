// The drills beyond the menus from the history, and the page that lists them.
#include "standing/own_results.h"

#include <algorithm>
#include <cstdint>

#include "catalogue/command_drills.h"
#include "catalogue/practice_items.h"
#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "history/history_line.h"
#include "history/history_reader.h"
#include "records/durations.h"
#include "records/results_screen.h"

namespace standing {
namespace {

// Columns of a row, as on the results screen where they have a match there.
constexpr std::int16_t LABEL_COL = 2;
// Labels are Shift-JIS, where a full-width character is two bytes and two columns, so a string's
// size() can be compared with this width directly.
constexpr std::size_t LABEL_WIDTH = 32;  // columns 2-33
constexpr std::int16_t SPEED_COL = 36;   // "%5.1lf", 36-40
constexpr std::int16_t DATE_COL = 46;    // YY/MM/DD, 46-53
constexpr std::int16_t TIME_COL = 56;    // "%5d時間%2d分%2d秒", 56-72
constexpr std::int16_t DRILLS_COL = 74;  // "%5d", 74-78
constexpr std::int16_t HEADER_ROW = 4;
constexpr std::int16_t PLACE_ROW = 24;   // which rows of how many are shown

// Writes nine bytes, so `out` must have room for them. Each part is brought into 0-99, a negative
// one becoming 0, so the result has the form NN/NN/NN even for an odd stamp; 2026 gives 26.
void put_date(char* out, const history::Stamp& stamp) {
    const int parts[3] = {stamp.year % 100, stamp.month, stamp.day};
    for (int i = 0; i < 3; ++i) {
        const int n = parts[i] < 0 ? 0 : parts[i] % 100;
        out[3 * i] = static_cast<char>('0' + n / 10);
        out[3 * i + 1] = static_cast<char>('0' + n % 10);
        if (i < 2) out[3 * i + 2] = '/';
    }
    out[8] = '\0';
}

// A file's name in at most `width` columns of printable ASCII, its end kept.
std::string shown_name(std::string_view escaped, std::size_t width) {
    // Unescaping comes before the check below, because an escape such as %1B only then turns into
    // the control byte that must not reach the screen.
    std::string name = history::unescape_name(escaped);
    // Works byte by byte, so a character of three bytes becomes three question marks. Bytes above
    // 0x7F are caught whether char is signed (below 0x20) or unsigned (above 0x7E).
    for (char& c : name)
        if (c < 0x20 || c > 0x7E) c = '?';
    // With width 15, a name of 64 characters becomes three dots and its last 12. At a width of 3
    // or less there is no room for dots and a part of the name, so the line below keeps its start
    // instead.
    if (name.size() > width && width > 3) name = "..." + name.substr(name.size() - (width - 3));
    return name.substr(0, width);
}

void draw_row(std::int16_t row, const OwnResult& r) {
    console::move_cursor(row, LABEL_COL);
    console::put_text(own_item_label(r.item, LABEL_WIDTH).c_str());
    console::move_cursor(row, SPEED_COL);
    // Splits the tenths with integers, so nothing is rounded: 2005 prints as 200.5. The best
    // starts at 0 and only rises, so the remainder is never negative.
    console::put_format("%3d.%d", static_cast<int>(r.best_tenths / 10), static_cast<int>(r.best_tenths % 10));
    console::move_cursor(row, DATE_COL);
    console::put_bytes({r.best_date, 8});
    console::move_cursor(row, TIME_COL);
    // The sum is kept in 64 bits but the duration field takes 32, so it is limited before the
    // cast.
    const std::int64_t seconds = std::clamp<std::int64_t>(r.seconds, 0, INT32_MAX);
    console::put_bytes(records::duration_field(static_cast<std::int32_t>(seconds)));
    console::move_cursor(row, DRILLS_COL);
    // The limit of 99999 keeps the number within its five columns.
    console::put_format("%5lu", static_cast<unsigned long>(std::min<std::uint64_t>(r.drills, 99999)));
}

// `first` must be below results.size() unless the list is empty; show_own_results_page sees to
// that. The screen is cleared each time, so a short last page keeps no rows of the page before.
void draw_page(const std::vector<OwnResult>& results, std::size_t first) {
    console::clear_screen();
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(1, 1);
    console::put_text("コマンドラインからの練習"_sj);
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(1, 45);
    console::put_text("ESCキーを押すとメニューに戻ります"_sj);
    console::move_cursor(2, 45);
    console::put_text("スペースキーでページをめくります"_sj);
    console::move_cursor(HEADER_ROW, LABEL_COL);
    // The blanks inside this one string place the headings, so moving a column constant means
    // changing them too.
    console::put_text("練習項目                       最高速度       達成日       累積練習時間  回数"_sj);
    console::set_color(console::COLOR_WHITE);
    if (results.empty()) {
        console::move_cursor(FIRST_ROW, LABEL_COL);
        console::put_text("まだありません"_sj);
    }
    const std::size_t end = std::min(results.size(), first + static_cast<std::size_t>(ROWS_SHOWN));
    for (std::size_t i = first; i < end; ++i)
        draw_row(static_cast<std::int16_t>(FIRST_ROW + static_cast<std::int16_t>(i - first)), results[i]);
    if (!results.empty()) {
        // Counts from 1: with 20 results and `first` at 18 this reads 19 to 20 of 20.
        console::move_cursor(PLACE_ROW, LABEL_COL);
        console::put_format("%lu〜%lu／%lu"_sj, static_cast<unsigned long>(first + 1), static_cast<unsigned long>(end),
                            static_cast<unsigned long>(results.size()));
    }
    console::park_cursor();
}

}  // namespace

void add_own_result(std::vector<OwnResult>& results, const history::Entry& e) {
    if (e.item_id != 0) return;  // a menu item: the results screen's first page shows it
    OwnResult* r = nullptr;
    for (OwnResult& k : results)
        if (k.item == e.item) r = &k;
    if (r == nullptr) {
        // The rows beyond MAX_OWN_RESULTS share the last one, with no item.
        if (results.size() < MAX_OWN_RESULTS) {
            // The row holds its own copy of the name, as it outlives the entry.
            results.emplace_back().item = std::string(e.item);
        } else if (results.size() == MAX_OWN_RESULTS) {
            // Made once, as row 1001. From then on the size is above the limit, no branch adds a
            // row, and later unknown items fall through to this last one.
            results.emplace_back();
        }
        // Taken only after a row may have been added, since growing the vector can move its rows.
        r = &results.back();
    }
    // Counted before the outcome is looked at, so drills broken off add to the count and the time
    // too.
    ++r->drills;
    r->seconds += e.seconds;
    // As the best starts at 0, a finished drill with speed 0 sets no date and the blanks stay.
    if (e.outcome == history::Outcome::DONE && e.speed_tenths > r->best_tenths) {
        r->best_tenths = e.speed_tenths;
        put_date(r->best_date, e.end);
    }
}

// Rows come in the order the reader hands over the entries, and there are at most 1001 of them
// however long the history is.
std::vector<OwnResult> read_own_results(const char* name) {
    std::vector<OwnResult> results;
    history::ReadCounts counts;
    history::read_history(name, counts, [&](const history::Entry& e) { add_own_result(results, e); });
    return results;
}

std::string own_item_label(std::string_view item, std::size_t width) {
    if (item.empty()) return "ほかの練習"_sj;
    // Tested before the command drills, so that the mark is taken off and the rest is named by
    // itself: 41@kana looks up menu item 41, while kana@kana calls this function again with kana.
    if (item.ends_with(history::KANA_INPUT_MARK)) {
        const std::string mark = " かな入力"_sj;
        const std::string_view base = item.substr(0, item.size() - history::KANA_INPUT_MARK.size());
        const bool id = base.size() == 2 && base[0] >= '0' && base[0] <= '9' && base[1] >= '0' && base[1] <= '9';
        const catalogue::PracticeItem* menu_item =
            id ? catalogue::find_item(static_cast<std::int16_t>((base[0] - '0') * 10 + (base[1] - '0'))) : nullptr;
        // Both widths are unsigned, so a plain subtraction would wrap to a huge room when the mark
        // is wider than `width`.
        const std::size_t room = width > mark.size() ? width - mark.size() : 0;
        return (menu_item != nullptr ? std::string(menu_item->label) : own_item_label(base, room)) + mark;
    }
    // A drill of the command line by the name its screen shows; after a
    // prefix's name, its file or keys.
    std::string_view rest;
    if (const catalogue::CommandDrill* drill = catalogue::command_drill_of(item, &rest)) {
        const std::string name = drill->name;
        // Only an item ending in a colon is a prefix with something after it; for the others the
        // name says it all.
        if (!drill->item.ends_with(':')) return name;
        const std::string label = name + " ";
        const std::size_t room = width > label.size() ? width - label.size() : 0;
        return label + shown_name(rest, room);
    }
    // An item no drill claims is shown as it stands in the history, with the same cleaning and
    // cutting as a file name.
    return shown_name(item, width);
}

// The outer loop draws once per page; the inner one waits for a key that matters, so ignored keys
// cause no redraw.
bool show_own_results_page(const std::vector<OwnResult>& results) {
    std::size_t first = 0;
    for (;;) {
        draw_page(results, first);
        for (;;) {
            const std::int16_t key = console::wait_key();
            if (key == console::KEY_ESC) return false;
            if (key == TURN_KEY || key == console::KEY_RETURN) break;
        }
        // With 20 results `first` goes 0, 18, 36, and 36 ends the page. An empty list is drawn
        // once and ends at the first Space or Return.
        first += static_cast<std::size_t>(ROWS_SHOWN);
        if (first >= results.size()) return true;
    }
}

void show_results_pages(records::ResultsStore& store) {
    for (;;) {
        if (records::show_results_screen(store, TURN_KEY) == console::KEY_ESC) return;
        // Read again at each turn of the page, so the rows follow the file as it is then.
        const std::string history_file = store.folder.path(history::HISTORY_FILE_NAME);
        if (!show_own_results_page(read_own_results(history_file.c_str()))) return;
    }
}

}  // namespace standing
