// The driver of every practice item: a fresh text (or, for position practice,
// the labels shown or hidden after the last drill), the drill, the recording
// by the caller, and the footer.
#include "drills/drill_runner.h"

#include "catalogue/shared_texts.h"
#include "console/keyboard.h"
#include "console/screen_control.h"
#include "drills/drill_engine.h"
#include "drills/position_practice.h"
#include "drills/romaji_drill.h"
#include "drills/text_generation.h"
#include "drills/timed_drill.h"

namespace drills {

namespace {

using catalogue::DrillKind;

// The list an item draws from; an empty one for an item without.
const catalogue::WordList& list_of(const catalogue::PracticeItem& item) {
    static constexpr catalogue::WordList none;
    return item.list != nullptr ? *item.list : none;
}

// One drill of a timed or romaji item, on a new text sized by the best speed
// of this moment.
DrillResult run_text_drill(const catalogue::PracticeItem& item, const ItemStanding& standing) {
    const double sized_for = sizing_speed(standing.best_speed, standing.limit_seconds);
    switch (item.kind) {
    case DrillKind::TIMED_LETTERS:
        return run_timed_drill(make_random_text(item.key_set, sized_for), standing, nullptr,
                               [&] { return make_random_text(item.key_set, sized_for); });
    case DrillKind::TIMED_WORDS:
        return run_timed_drill(make_word_text(list_of(item), sized_for), standing, nullptr,
                               [&] { return make_word_text(list_of(item), sized_for); });
    case DrillKind::ROMAJI_KANA:
        return run_romaji_drill(make_kana_text(list_of(item), sized_for), standing);
    case DrillKind::ROMAJI_WORDS:
        return run_romaji_drill(make_kana_word_text(list_of(item), sized_for), standing);
    case DrillKind::POSITION:
        break;  // run by run_position_practice
    }
    DrillResult nothing;
    nothing.end = DrillEnd::BROKEN_OFF;
    return nothing;
}

}  // namespace

bool ask_again_or_back(const console::ScreenItem* footer) {
    console::set_color(console::COLOR_CYAN);
    console::put_items(footer);
    console::park_cursor();
    for (;;) {
        const std::int16_t key = console::wait_key();
        if (key == console::KEY_RETURN) return true;
        if (key == console::KEY_ESC) return false;
    }
}

void run_practice_item(const catalogue::PracticeItem& item, DrillHost& host) {
    if (item.kind == DrillKind::POSITION) {
        run_position_practice(item.key_set, host);
        return;
    }
    do {
        host.record(run_text_drill(item, host.standing()));
    } while (ask_again_or_back());
}

}  // namespace drills
