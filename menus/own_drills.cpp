// The drills of the command line on the menus: each entry reads what its
// command reads (the history's best, the file, the keys), runs the command's
// driver with the menus' footer, and hands back what the command would say
// on standard error as a line for the menu.
#include "menus/own_drills.h"

#include <vector>

#include "catalogue/command_drills.h"
#include "catalogue/shared_texts.h"
#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/text_output.h"
#include "history/history_line.h"
#include "lessons/lesson_drills.h"
#include "menus/file_choices.h"
#include "menus/line_editor.h"
#include "personal/command_drills.h"
#include "personal/kana_file.h"
#include "personal/kana_keys.h"
#include "personal/names.h"
#include "personal/own_history.h"
#include "personal/word_file.h"
#include "platform/io.h"
#include "platform/message_language.h"

namespace menus {
namespace {

using namespace console;
using catalogue::CommandDrillId;

// Handed to each drill driver called below, so a drill started from a menu ends with the same
// footer whichever entry began it.
const ScreenItem* const back_footer = catalogue::again_or_back_items;

std::string history_path(const platform::DataFolder& folder) { return folder.path(history::HISTORY_FILE_NAME); }

// The item a romaji drill's best is read under, in the run's kana input.
std::string typed(std::string_view item) { return personal::typed_item(platform::io().config().kana_input, item); }

// Without a newline, find gives npos and substr keeps the whole text; an empty text stays empty,
// which the menu takes as no note.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The file drills: the file chosen, read as its command reads it (a refusal
// told on the file screen, which stays), then its drills.
std::string run_word_file(const platform::DataFolder& folder, const MenuOptions& options) {
    // Declared outside the loop so that a refusal from one pass is shown by choose_file in the
    // next.
    std::string note;
    for (;;) {
        const std::optional<std::string> path =
            choose_file(folder, catalogue::command_drill(CommandDrillId::WORDS).item, note);
        // ESC on the file screen ends the entry with no note, even if an earlier file was refused.
        if (!path) return std::string();
        personal::WordList words;
        std::string message;
        bool loaded;
        {
            // Texts meant for the menu are made while a ScreenMessages object exists. The inner
            // block ends it before the file screen is drawn again or a drill starts.
            platform::ScreenMessages on_screen;
            loaded = personal::load_word_file(path->c_str(), words, message);
        }
        // The next pass begins with a new WordList, so nothing read from a refused file can reach
        // the drills.
        if (!loaded) {
            note = first_line(message);
            continue;
        }
        // Read only once the file has loaded, under the item made from its path and with the run's
        // limit, so the drills start from results for this same file.
        personal::OwnHistory history;
        personal::read_own_history(history_path(folder).c_str(), personal::words_item_of(*path), history,
                                   options.limit_seconds);
        personal::run_word_drills(words, *path, history, folder, back_footer);
        // Made after the drills so that it covers the closing line alone. The return value is
        // built before the object is destroyed, so that line still falls under it.
        platform::ScreenMessages on_screen;
        return personal::left_out_line(*path, words);
    }
}

// Goes the way of run_word_file, with two differences: lines without a reading are treated as
// options.readings says, and the history item passes through typed(), so results are looked up for
// the kana input in use.
std::string run_kana_file(const platform::DataFolder& folder, const MenuOptions& options) {
    std::string note;
    for (;;) {
        const std::optional<std::string> path =
            choose_file(folder, catalogue::command_drill(CommandDrillId::KANA_FILE).item, note);
        if (!path) return std::string();
        personal::KanaFile kana;
        std::string message;
        bool loaded;
        {
            platform::ScreenMessages on_screen;
            loaded = personal::load_kana_file(path->c_str(), kana, message, options.readings);
        }
        if (!loaded) {
            note = first_line(message);
            continue;
        }
        personal::OwnHistory history;
        personal::read_own_history(history_path(folder).c_str(), typed(personal::kana_file_item_of(*path)), history,
                                   options.limit_seconds);
        personal::run_kana_file_drills(kana, *path, history, folder, back_footer);
        platform::ScreenMessages on_screen;
        // The menu has room for one line, so words left out come before the notice about readings,
        // which is returned only when nothing was left out.
        const std::string left_out = personal::kana_left_out_line(*path, kana.left_out);
        return first_line(left_out.empty() ? kana.reading_notice : left_out);
    }
}

// Draws all but the input field, which edit_line adds afterwards at KEYS_COL on the label's row.
// The screen must therefore be drawn first, as its clear would wipe the field.
void draw_keys_screen(const std::string& note) {
    clear_screen();
    set_color(COLOR_MAGENTA);
    put_items(title_line_items);
    set_color(COLOR_WHITE);
    move_cursor(KEYS_ROW, MENU_COL);
    put_text(KEYS_LABEL);
    move_cursor(static_cast<std::int16_t>(KEYS_ROW + 2), MENU_COL);
    put_text(KEYS_HINT);
    set_color(COLOR_CYAN);
    // Two rows below NOTE_ROW (21), so a refusal and the prompt can both be read.
    move_cursor(23, MENU_COL);
    put_text(KEYS_PROMPT);
    set_color(COLOR_WHITE);
    draw_note(note);
}

// The keys typed on a line, taken as `norpelix keys` takes them; a refusal
// told under the line, which is offered again.
std::string run_keys(const platform::DataFolder& folder, const MenuOptions& options) {
    std::string note;
    for (;;) {
        draw_keys_screen(note);
        // edit_line starts from an empty line on each call, so after a refusal the keys are typed
        // again from the beginning.
        const std::optional<std::string> typed_keys = edit_line(KEYS_ROW, KEYS_COL, KEYS_WIDTH, LONGEST_KEYS);
        if (!typed_keys) return std::string();
        std::string keys;
        std::string message;
        bool usable;
        {
            platform::ScreenMessages on_screen;
            // keys_of fills keys from the typed line; from here on the history item and the drills
            // use keys and not the raw text.
            usable = personal::keys_of(*typed_keys, keys, message);
        }
        if (!usable) {
            note = first_line(message);
            continue;
        }
        personal::OwnHistory history;
        personal::read_own_history(history_path(folder).c_str(), personal::keys_item_of(keys), history,
                                   options.limit_seconds);
        personal::run_keys_drills(keys, history, folder, back_footer);
        return std::string();
    }
}

}  // namespace

// Looks through the two menu tables, so an entry added to either is recognised without a change
// here. dispatch_item relies on this check before it casts an id to OwnDrill.
bool is_own_drill(std::int16_t item_id) {
    for (const OwnDrillEntry& d : japanese_drills)
        if (static_cast<std::int16_t>(d.drill) == item_id) return true;
    for (const OwnDrillEntry& d : own_choice_drills)
        if (static_cast<std::int16_t>(d.drill) == item_id) return true;
    return false;
}

// Gives back the line the menu is to show, or "" for none. The path is worked out once for the
// cases that read the history directly; the file and keys drills work it out themselves.
std::string run_own_drill(const platform::DataFolder& folder, OwnDrill drill, const MenuOptions& options) {
    const std::string history = history_path(folder);
    switch (drill) {
    // The braces give each case its own scope, without which a later case label would jump past
    // the initialisation of own.
    case OwnDrill::KANA: {
        personal::OwnHistory own;
        personal::read_own_history(history.c_str(), typed(personal::KANA_ITEM), own, options.limit_seconds);
        personal::run_kana_drills(own, folder, back_footer);
        return std::string();
    }
    case OwnDrill::BUN: {
        personal::OwnHistory own;
        personal::read_own_history(history.c_str(), typed(personal::BUN_ITEM), own, options.limit_seconds);
        personal::run_sentence_drills(own, folder, back_footer);
        return std::string();
    }
    case OwnDrill::KANA_FILE: return run_kana_file(folder, options);
    // No history is read beforehand and no limit is passed, unlike in the other cases.
    case OwnDrill::KANA_KEYS:
        // As `norpelix kana-keys` without a row: the home row, then the next set after each drill.
        personal::run_kana_key_drills(drills::KanaKeySet::ROW_3, false, folder, back_footer);
        return std::string();
    // These drills can be refused for what the history holds. There is nothing to choose again, so
    // the refusal goes straight back to the menu instead of round a loop.
    case OwnDrill::WEAK: {
        personal::OwnHistory own;
        std::string message;
        bool ready;
        {
            platform::ScreenMessages on_screen;
            ready = personal::prepare_weak_drills(history.c_str(), own, message, options.limit_seconds);
        }
        if (!ready) return first_line(message);
        personal::run_weak_drills(own, folder, back_footer);
        return std::string();
    }
    case OwnDrill::WORDS_FILE: return run_word_file(folder, options);
    case OwnDrill::KEYS: return run_keys(folder, options);
    // The target speed comes from the run's options here, while the kana lesson below takes its
    // fixed default.
    case OwnDrill::LEARN: {
        lessons::Lesson lesson = lessons::read_lesson(history.c_str(), options.target_wpm, options.limit_seconds);
        lessons::run_lesson_drills(lesson, folder, back_footer);
        return std::string();
    }
    case OwnDrill::LEARN_KANA: {
        lessons::KanaLesson lesson =
            lessons::read_kana_lesson(history.c_str(), lessons::DEFAULT_TARGET_KPM, options.limit_seconds);
        lessons::run_kana_lesson_drills(lesson, folder, back_footer);
        return std::string();
    }
    }
    return std::string();
}

// Gives the path of a listed file or one typed by hand, or no value on ESC from the list. A typed
// path is not checked here; the caller finds out when it loads the file.
std::optional<std::string> choose_file(const platform::DataFolder& folder, std::string_view prefix,
                                       const std::string& note) {
    const std::string history = history_path(folder);
    // Read once per call, so numbers and rows stay the same however often the list is drawn again.
    const std::vector<std::string> files = file_choices(history.c_str(), prefix, folder, MOST_FILES_OFFERED);
    // A label that starts at MENU_COL with this width ends at column 79 at the latest, inside the
    // 80-column screen.
    constexpr std::size_t LABEL_WIDTH = 80 - MENU_COL;
    // The entries keep pointers into these strings, so the vector must be full before the first
    // c_str() is taken, and must outlive the entries. Adding a label later could move the strings
    // and leave the pointers dangling.
    std::vector<std::string> labels;
    for (const std::string& f : files) labels.push_back(personal::screen_text(f, LABEL_WIDTH));
    std::vector<ScreenItem> entries;
    for (std::size_t i = 0; i < labels.size(); ++i)
        entries.push_back({static_cast<std::int16_t>(MENU_TOP_ROW + 2 * i), MENU_COL, labels[i].c_str(),
                           static_cast<std::int16_t>(i + 1)});
    // With 3 files the labels stand at MENU_TOP_ROW + 0, 2 and 4, and the path entry comes at + 6
    // with number 4. With no files it is the first and only entry.
    const auto path_row = static_cast<std::int16_t>(MENU_TOP_ROW + 2 * labels.size());
    entries.push_back({path_row, MENU_COL, TYPE_A_PATH, static_cast<std::int16_t>(labels.size() + 1)});
    // The null label ends the table; select_entry stops numbering there.
    entries.push_back({0, 0, nullptr, 0});

    // Kept outside the loop so that the path entry is marked when ESC from its line brings the
    // list back.
    std::int16_t choice = 0;
    for (;;) {
        draw_menu_screen(title_line_items, entries.data());
        draw_note(note);
        if (select_entry(entries.data(), choice) == KEY_ESC) return std::nullopt;
        // Choices 1 to files.size() are files, at index choice - 1, and the one above is the path
        // entry. With no files, choice 1 is greater than 0 and goes on to the typed path.
        if (static_cast<std::size_t>(choice) <= files.size()) return files[static_cast<std::size_t>(choice) - 1];
        // The typed path's entry: a line after its label; ESC from it offers the list again.
        if (std::optional<std::string> typed_path = edit_line(path_row, PATH_COL, PATH_WIDTH, LONGEST_TYPED_PATH))
            return typed_path;
    }
}

}  // namespace menus
