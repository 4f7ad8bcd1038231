// Kana position practice: the position practice drill over the keys of the
// JIS kana keyboard, each asked for by its kana and answered by whatever key
// byte the layout reads as that kana.
#include "drills/kana_position_practice.h"

#include <array>
#include <string_view>
#include <vector>

#include "catalogue/shared_texts.h"
#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "drills/drill_engine.h"
#include "drills/drill_runner.h"
#include "drills/kana_key_judge.h"
#include "drills/position_practice.h"
#include "drills/romaji_drill.h"
#include "keyboard_guide/keyboard_drawing.h"
#include "keyboard_guide/labelled_keyboard.h"

namespace drills {

namespace {

using keyboard_guide::KEY_STYLE_BLANK;
using keyboard_guide::KEY_STYLE_MISS;
using keyboard_guide::KEY_STYLE_NORMAL;
using keyboard_guide::KEY_STYLE_TARGET;

// Row and column fall in the two-cell gap that put_position_prompt leaves after its opening
// bracket at column 31, so they must change together with the prompt constants in
// position_practice.cpp.
constexpr std::int16_t PROMPT_ROW = 3;
constexpr std::int16_t TARGET_COL = 33;  // between the brackets of the prompt

// A key by its 1-based row and column on the JIS keyboard; {0, 0} stands for no key.
struct KeyPlace {
    std::int16_t row, column;
};

// State of one drill. Targets and labels come from the JIS keyboard, while typed bytes are read
// through `layout`, so the two may differ.
struct KanaPositionDrill {
    const catalogue::KanaLayout* layout = nullptr;  // what the keys are read as
    keyboard_guide::KeyLabels labels;               // the JIS keyboard's kana
    std::vector<KeyPlace> keys;                     // the set asked from
    // Nonzero blanks the labels and also drops the target highlight and finger mark.
    std::int16_t hide = 0;
    PositionCounts counts;  // the tally's keys by their legend on the layout typed on
    KeyPlace target{0, 0};
    // True while `missed` is drawn red and still has to be put back.
    bool restore_pending = false;
    KeyPlace missed{0, 0};
};

// Gives the unshifted kana only, so a prompt never asks for a shifted one.
catalogue::KanaChar kana_at(const KeyPlace& p) {
    const catalogue::KanaKeyCap* key = catalogue::jis_kana_layout().key_at(p.row, p.column);
    return key == nullptr ? catalogue::NO_KANA : key->kana;
}

keyboard_guide::KeyLabels jis_labels() {
    keyboard_guide::KeyLabels labels;
    const catalogue::KanaLayout& jis = catalogue::jis_kana_layout();
    for (std::size_t r = 0; r < labels.count.size(); ++r) {
        // The arrays count from 0 but key_at counts from 1, hence r + 1 below and c - 1 for the
        // label's slot.
        labels.count[r] = jis.row_keys[r];
        for (int c = 1; c <= jis.row_keys[r]; ++c)
            labels.label[r][static_cast<std::size_t>(c - 1)] = kana_at({static_cast<std::int16_t>(r + 1), static_cast<std::int16_t>(c)});
    }
    return labels;
}

std::vector<KeyPlace> keys_of(KanaKeySet set) {
    std::vector<KeyPlace> keys;
    const catalogue::KanaLayout& jis = catalogue::jis_kana_layout();
    for (std::int16_t r = 1; r <= 4; ++r) {
        // The row sets carry their row number as enum value, so ROW_3 keeps only r == 3;
        // renumbering the enum would break this test.
        if (set != KanaKeySet::ALL && static_cast<int>(set) != r) continue;
        for (std::int16_t c = 1; c <= jis.row_keys[static_cast<std::size_t>(r - 1)]; ++c) keys.push_back({r, c});
    }
    return keys;
}

// Where the kana a byte types stands on the JIS keyboard; {0, 0} for none.
KeyPlace place_of_byte(const catalogue::KanaLayout& layout, std::uint8_t byte) {
    const catalogue::KanaChar kana = catalogue::kana_of_key(layout, byte).kana[0];
    const catalogue::KanaLayout& jis = catalogue::jis_kana_layout();
    for (std::int16_t r = 1; r <= 4; ++r)
        for (std::int16_t c = 1; c <= jis.row_keys[static_cast<std::size_t>(r - 1)]; ++c) {
            const catalogue::KanaKeyCap* key = jis.key_at(r, c);
            // A key matches by either of its kana, so a shifted character still finds its key. The
            // NO_KANA test keeps a key without a shifted kana from matching a byte that types
            // none.
            if (key->kana == kana || (key->shifted_kana != catalogue::NO_KANA && key->shifted_kana == kana))
                return {r, c};
        }
    return {0, 0};
}

// Sends the character high byte first, as Shift-JIS needs: 0x82A0 goes out as 0x82, 0xA0. The
// length is given because the two bytes have no terminator.
void put_kana(catalogue::KanaChar kana) {
    const char bytes[2] = {static_cast<char>(kana >> 8), static_cast<char>(kana & 0xFF)};
    console::put_bytes(std::string_view(bytes, 2));
}

// Rewrites the same cells each time, so only the colour changes: white when asked, red after a
// miss, green when right.
void show_target(const KanaPositionDrill& drill, std::int16_t color) {
    console::move_cursor(PROMPT_ROW, TARGET_COL);
    console::set_color(color);
    put_kana(kana_at(drill.target));
}

void draw_screen(const KanaPositionDrill& drill, KanaKeySet set, std::int16_t count) {
    console::clear_screen();
    console::set_color(console::COLOR_MAGENTA);
    console::put_items(catalogue::title_line_items);
    if (count != 0) show_practice_count(count);
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(KANA_HEADING_ROW, KANA_HEADING_COL);
    console::put_text(kana_key_set_name(set));
    keyboard_guide::draw_labelled_keyboard(drill.labels, drill.hide);
    keyboard_guide::draw_finger_strips(1);
    put_position_prompt();
}

// The stored index feeds the next draw, which steps 1 to size - 1 places on and so does not repeat
// a key when the set has several. With 12 keys, index 8 and a random fraction of 0.5, the step is
// floor(11 * 0.5) + 1 = 6 and the new index (8 + 6) % 12 = 2.
void ask_next_key(KanaPositionDrill& drill) {
    PositionCounts& counts = drill.counts;
    counts.index = next_prompt_index(counts.prompt, static_cast<int>(drill.keys.size()), counts.index);
    drill.target = drill.keys[static_cast<std::size_t>(counts.index)];
    show_target(drill, console::COLOR_WHITE);
    if (drill.hide == 0) {
        keyboard_guide::highlight_labelled_key(drill.labels, drill.target.row, drill.target.column, KEY_STYLE_TARGET);
        keyboard_guide::mark_finger_of_column(drill.target.column, 1);
    }
}

// With labels hidden the key goes back to blank, since the normal style would give its label away.
void restore_missed_key(KanaPositionDrill& drill) {
    if (!drill.restore_pending) return;
    keyboard_guide::highlight_labelled_key(drill.labels, drill.missed.row, drill.missed.column,
                                           drill.hide != 0 ? KEY_STYLE_BLANK : KEY_STYLE_NORMAL);
    drill.restore_pending = false;
}

// The tally's name of the key asked for: its legend on the layout typed on.
std::uint8_t asked_key(const KanaPositionDrill& drill) {
    const catalogue::KanaStrokes s = catalogue::strokes_of(*drill.layout, kana_at(drill.target));
    // The first stroke names the key when a kana takes several; 0 stands for a kana the layout has
    // no strokes for.
    return s.count == 0 ? 0 : key_of_stroke(s.at[0]);
}

// Keys until the target is typed; false on ESC.
bool answer_prompt(KanaPositionDrill& drill) {
    for (;;) {
        console::park_cursor();
        const std::int16_t key = console::wait_key();
        // ESC leaves before take_answer_key, so it neither starts the clock nor counts as a key.
        if (key == console::KEY_ESC) return false;
        take_answer_key(drill.counts);
        // Done before judging, because another miss overwrites `missed` and the earlier key would
        // then stay red.
        restore_missed_key(drill);
        // Codes outside a byte become 0 instead of being cut down to some other key's byte.
        const auto byte = static_cast<std::uint8_t>(key >= 0 && key <= 255 ? key : 0);
        const std::uint8_t asked = asked_key(drill);
        // Compares kana, not positions: any key that types the target's kana on the layout in use
        // is right.
        if (catalogue::kana_of_key(*drill.layout, byte).types(kana_at(drill.target))) {
            drill.counts.tally.ask(asked);
            if (drill.hide == 0) {
                keyboard_guide::highlight_labelled_key(drill.labels, drill.target.row, drill.target.column,
                                                       KEY_STYLE_NORMAL);
                keyboard_guide::mark_finger_of_column(drill.target.column, 0);
            }
            // Green must be drawn before count_correct_key, which pauses so that it can be seen.
            show_target(drill, console::COLOR_GREEN);
            count_correct_key(drill.counts);
            return true;
        }
        // The tally gets both the key wanted and the key struck; the loop then goes on with the
        // same target.
        drill.counts.tally.miss(asked, key_of_byte(*drill.layout, byte));
        console::beep();
        show_target(drill, console::COLOR_RED);
        const KeyPlace typed = place_of_byte(*drill.layout, byte);
        // A byte whose kana is not on the JIS keyboard gives {0, 0}; the restore is set up only
        // when the call returns true.
        if (keyboard_guide::highlight_labelled_key(drill.labels, typed.row, typed.column, KEY_STYLE_MISS)) {
            drill.missed = typed;
            drill.restore_pending = true;
        }
        count_missed_key(drill.counts);
    }
}

}  // namespace

// ALL leads to itself, so the sequence ends there.
KanaKeySet next_kana_key_set(KanaKeySet set) {
    switch (set) {
    case KanaKeySet::ROW_3: return KanaKeySet::ROW_2;
    case KanaKeySet::ROW_2: return KanaKeySet::ROW_4;
    case KanaKeySet::ROW_4: return KanaKeySet::ROW_1;
    case KanaKeySet::ROW_1:
    case KanaKeySet::ALL: break;
    }
    return KanaKeySet::ALL;
}

// ALL shares the final return with any value outside the enum, so a drill is always returned.
const catalogue::CommandDrill& kana_key_set_drill(KanaKeySet set) {
    using catalogue::CommandDrillId;
    switch (set) {
    case KanaKeySet::ROW_1: return catalogue::command_drill(CommandDrillId::KANA_KEYS_1);
    case KanaKeySet::ROW_2: return catalogue::command_drill(CommandDrillId::KANA_KEYS_2);
    case KanaKeySet::ROW_3: return catalogue::command_drill(CommandDrillId::KANA_KEYS_3);
    case KanaKeySet::ROW_4: return catalogue::command_drill(CommandDrillId::KANA_KEYS_4);
    case KanaKeySet::ALL: break;
    }
    return catalogue::command_drill(CommandDrillId::KANA_KEYS_ALL);
}

const char* kana_key_set_name(KanaKeySet set) { return kana_key_set_drill(set).name; }

DrillResult run_kana_position_drill(KanaKeySet set, const catalogue::KanaLayout& layout,
                                    const ItemStanding& standing, std::int16_t hide_labels) {
    KanaPositionDrill drill;
    drill.layout = &layout;
    drill.labels = jis_labels();
    drill.keys = keys_of(set);
    drill.hide = hide_labels;
    // Labels, keys and hide must be set by now, as the screen is drawn from them.
    draw_screen(drill, set, standing.practice_count);
    // Both callbacks work on the local `drill` by reference; a false from answer_prompt reports
    // ESC.
    ask_prompts(drill.counts, drill.keys.size(), [&] { ask_next_key(drill); }, [&] { return answer_prompt(drill); });
    return end_position_drill(drill.counts, standing);
}

void run_kana_position_practice(KanaKeySet& set, bool stay, const catalogue::KanaLayout& layout, DrillHost& host,
                                const console::ScreenItem* footer) {
    std::int16_t hide_labels = 0;
    do {
        const DrillResult result = run_kana_position_drill(set, layout, host.standing(), hide_labels);
        // Recorded before `set` moves on, so the host still sees the set that was drilled.
        host.record(result);
        // A drill broken off, a fixed set or ALL repeats the same keys, and only then do the
        // misses decide the labels: 5 or fewer hide them, 15 or more show them, and 9, say, leaves
        // them as they were.
        if (result.end == DrillEnd::DONE && !stay && set != KanaKeySet::ALL) {
            set = next_kana_key_set(set);
            hide_labels = 0;  // new keys: labels again
        } else {
            hide_labels = labels_after(hide_labels, result.misses);
        }
    } while (ask_again_or_back(footer));
}

}  // namespace drills
