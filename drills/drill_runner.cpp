// The driver of the timed and romaji drills: a fresh text, the drill, and the
// choice between another drill (Return) and the menu (ESC).
#include "drills/drill_runner.h"

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "drills/text_generation.h"
#include "menus/screen_items.h"

namespace drills {

namespace {

// A new text for the drill, sized by the best speed of this moment.
void generate_text(const DrillContent& content, double best_speed, DrillType type) {
    switch (type) {
    case DRILL_RANDOM: make_random_text(content.key_set, best_speed); break;
    case DRILL_WORDS: make_word_text(content.list, best_speed); break;
    case DRILL_KANA: make_kana_text(content.list, best_speed); break;
    default: make_kana_word_text(content.list, best_speed); break;
    }
}

// Return (true) for another drill, ESC (false) for the menu; other keys are ignored.
bool wait_again_or_back() {
    for (;;) {
        const std::int16_t key = console::wait_key();
        if (key == console::KEY_RETURN) return true;
        if (key == console::KEY_ESC) return false;
    }
}

}  // namespace

void run_drill(const char* label, const DrillContent& content, double& best_speed, char* best_date,
               std::int32_t& total_seconds, std::int16_t& practice_count, DrillType type) {
    do {
        generate_text(content, best_speed, type);
        if (type == DRILL_RANDOM || type == DRILL_WORDS)
            run_timed_drill(label, best_speed, best_date, total_seconds, practice_count);
        else
            run_romaji_drill(label, best_speed, best_date, total_seconds, practice_count);
        console::set_color(console::COLOR_CYAN);
        console::put_items(menus::again_or_back_items);
        console::park_cursor();
    } while (wait_again_or_back());
}

}  // namespace drills
