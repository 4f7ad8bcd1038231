// The menu loop: draw a numbered menu, mark the entry chosen last, wait for a
// digit or ESC, and hand the chosen entry to the dispatcher, which opens a
// sub-menu or starts the action that belongs to the entry's id.
#include "menus/menu_loop.h"

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/text_output.h"
#include "console/wide_char.h"
#include "drills/drill_runner.h"
#include "menus/drill_recorder.h"
#include "menus/own_drills.h"
#include "menus/screen_items.h"
#include "standing/own_results.h"

namespace menus {
namespace {

using namespace console;

constexpr std::int16_t MAX_ENTRIES = MAX_MENU_ENTRIES;
constexpr std::int16_t NUMBER_OFFSET = 4; // the number stands 4 columns left of the label

// The sub-menus of the main menu, by main-menu id 1..4.
const ScreenItem* const sub_menus[] = {
    position_menu_items,
    random_menu_items,
    word_menu_items,
    romaji_menu_items,
};

// Draws the number of entry n, and for the entry chosen last the whole run from
// the number through the label underlined in green.
void draw_entry_number(const ScreenItem& entry, std::int16_t n, bool marked) {
    if (marked) set_underline_color(COLOR_GREEN);
    move_cursor(entry.row, static_cast<std::int16_t>(entry.col - NUMBER_OFFSET));
    put_wide_char(static_cast<std::int16_t>('0' + n));
    if (!marked) return;
    put_bytes("  ");
    put_item(entry);
    set_color(COLOR_GREEN);
    put_bytes(" ");
    set_color(COLOR_WHITE);
}

}  // namespace

void draw_menu_screen(const ScreenItem* title, const ScreenItem* entries) {
    clear_screen();
    set_color(COLOR_MAGENTA);
    put_items(title);
    set_color(COLOR_WHITE);
    put_items(entries);
    set_color(COLOR_CYAN);
    put_items(menu_prompt_items);
    set_color(COLOR_WHITE);
}

std::int16_t select_entry(const ScreenItem* entries, std::int16_t& choice) {
    std::int16_t highest = '0';  // no entry: only ESC is accepted
    for (std::int16_t n = 1; n <= MAX_ENTRIES && entries[n - 1].label != nullptr; ++n) {
        draw_entry_number(entries[n - 1], n, n == choice);
        highest = static_cast<std::int16_t>('0' + n);
    }
    for (;;) {
        park_cursor();
        const std::int16_t key = kana_key_to_ascii(wait_key());
        if (key == KEY_ESC) return key;
        if (key >= '1' && key <= highest) {
            choice = static_cast<std::int16_t>(key - '0');
            return key;
        }
    }
}

void draw_note(const std::string& note) {
    if (note.empty()) return;
    // Whole characters only: a Shift-JIS lead byte takes its second byte along.
    constexpr std::size_t SCREEN_COLUMNS = 80;
    std::size_t end = 0;
    while (end < note.size() && note[end] != '\n') {
        const auto c = static_cast<unsigned char>(note[end]);
        const std::size_t length = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
        if (end + length > SCREEN_COLUMNS || end + length > note.size()) break;
        end += length;
    }
    move_cursor(NOTE_ROW, 1);
    set_color(COLOR_YELLOW);
    put_bytes(std::string_view(note).substr(0, end));
    set_color(COLOR_WHITE);
}

void run_menu(records::ResultsStore& store, const ScreenItem* title, const ScreenItem* entries,
              const MenuOptions& options) {
    draw_menu_screen(title, entries);
    std::int16_t choice = 0;
    for (;;) {
        if (select_entry(entries, choice) == KEY_ESC) return;
        const ScreenItem& entry = entries[choice - 1];
        if (entry.item_id == ITEM_NONE) return;
        const std::string note = dispatch_item(store, entry.item_id, options);
        set_color(COLOR_WHITE);
        draw_menu_screen(title, entries);
        draw_note(note);
    }
}

std::string dispatch_item(records::ResultsStore& store, std::int16_t item_id, const MenuOptions& options) {
    const std::int32_t limit_seconds = options.limit_seconds;
    if (item_id >= 1 && item_id <= 4) {
        run_menu(store, title_line_items, sub_menus[item_id - 1], options);
    } else if (item_id == JAPANESE_MENU) {
        run_menu(store, title_line_items, japanese_menu_items, options);
    } else if (item_id == OWN_CHOICE_MENU) {
        run_menu(store, title_line_items, own_choice_menu_items, options);
    } else if (is_own_drill(item_id)) {
        return run_own_drill(store.folder, static_cast<OwnDrill>(item_id), options);
    } else if (item_id == 5) {
        standing::show_results_pages(store);  // the results screen, and Space to the drills beyond it
    } else if (const catalogue::PracticeItem* item = catalogue::find_item(item_id)) {
        if (typed_in_kana_input(*item)) {
            KanaInputHost host(store, *item, limit_seconds);
            drills::run_practice_item(*item, host);
        } else {
            StoreHost host(store, *item, limit_seconds);
            drills::run_practice_item(*item, host);
        }
    }
    // Any other id starts nothing: the menu is redrawn at once.
    return std::string();
}

}  // namespace menus
