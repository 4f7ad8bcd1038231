// The lesson's rows on the timed drill's screen.
#include "lessons/lesson_screen.h"

#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "console/wide_char.h"

namespace lessons {
namespace {

// The full-width form of a letter, two Shift-JIS bytes.
std::string wide(char key) {
    // The high byte is the Shift-JIS lead byte, so it has to come first.
    const std::uint16_t w = console::text_char_of(static_cast<std::uint8_t>(key));
    return std::string{static_cast<char>(w >> 8), static_cast<char>(w & 0xFF)};
}

// Sets the colour for whatever is printed next and prints nothing itself, so it must be called
// just before the letter it is meant for.
void set_confidence_colour(Confidence c) {
    switch (c) {
    case Confidence::LOCKED: console::set_color(console::COLOR_BLUE); break;
    case Confidence::UNSURE: console::set_color(console::COLOR_RED); break;
    case Confidence::NEAR: console::set_underline_color(console::COLOR_YELLOW); break;
    case Confidence::CONFIDENT: console::set_color(console::COLOR_GREEN); break;
    }
}

}  // namespace

void blank_row(std::int16_t row, std::int16_t col) {
    console::set_color(console::COLOR_WHITE);
    console::move_cursor(row, col);
    // Columns count from 0: col 1 gives 79 blanks, ending at column 79. A col above 80 would turn
    // negative and become a huge length in the cast.
    console::put_bytes(std::string(static_cast<std::size_t>(80 - col), ' '));
}

// The pieces are joined byte for byte, so open, focus and target must already be Shift-JIS.
std::string lesson_line(std::string_view open, std::string_view focus, std::string_view target) {
    std::string line(open);
    line += "  注目 "_sj;
    line += focus;
    line += "  目標 "_sj;
    line += target;
    return line;
}

std::string lesson_line(const LessonState& state, int target_wpm) {
    return lesson_line(std::to_string(state.included) + "/" + std::to_string(LETTER_COUNT) + " キー"_sj,
                       wide(state.focus_key()), std::to_string(target_wpm) + "WPM");
}

void show_lesson_state(const LessonState& state, int target_wpm) {
    // Drawing moves the cursor over rows 18 and 19; its position is saved here and put back at the
    // end.
    console::save_cursor();
    blank_row(KEYS_ROW, 1);
    for (std::size_t k = 0; k < LETTER_COUNT; ++k) {
        const KeyStanding& key = state.keys[k];
        if (k == state.focus) {
            // A letter fills two columns and the third is the gap shared with its neighbour, so
            // one pair of brackets fits without moving anything: letter 0 stands in columns 2 and
            // 3 with brackets at 1 and 4, letter 25 in 77 and 78 with the last bracket at 79.
            console::set_color(console::COLOR_WHITE);
            console::move_cursor(KEYS_ROW, static_cast<std::int16_t>(key_col(k) - 1));
            console::put_bytes("[");
            console::move_cursor(KEYS_ROW, static_cast<std::int16_t>(key_col(k) + 2));
            console::put_bytes("]");
        }
        // Set after the brackets, which switch the colour to white.
        set_confidence_colour(key.confidence);
        console::move_cursor(KEYS_ROW, key_col(k));
        console::put_bytes(wide(key.key));
    }
    blank_row(LESSON_LINE_ROW, 1);
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(LESSON_LINE_ROW, LESSON_LINE_COL);
    console::put_bytes(lesson_line(state, target_wpm));
    console::restore_cursor();
}

std::string became_confident(const LessonState& before, const LessonState& after) {
    std::string keys;
    // A letter this drill has only just opened is passed over even if it is already confident;
    // show_after_drill names it on NEXT_ROW as new.
    for (std::size_t k = 0; k < LETTER_COUNT; ++k)
        if (after.keys[k].confidence == Confidence::CONFIDENT && before.keys[k].confidence != Confidence::CONFIDENT &&
            k < before.included)
            keys += after.keys[k].key;
    return keys;
}

// `before` must be a copy taken before the drill is added to the tracker, or no change would show.
void show_after_drill(const LessonState& before, const LessonState& after) {
    const std::string became = became_confident(before, after);
    // Both rows are cleared first, as BECAME_ROW stays empty when no letter became confident.
    blank_row(BECAME_ROW, 1);
    blank_row(NEXT_ROW, 1);
    if (!became.empty()) {
        console::set_color(console::COLOR_GREEN);
        console::move_cursor(BECAME_ROW, LESSON_LINE_COL);
        std::string line = "目標に達したキー"_sj;
        for (char k : became) line += " " + wide(k);
        console::put_bytes(line);
    }
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(NEXT_ROW, LESSON_LINE_COL);
    if (after.included > before.included) {
        std::string line = "新しいキー"_sj;
        // `included` is a count, so it is also the index of the first letter not yet open: going
        // from 6 to 7 names LETTER_ORDER[6] alone, and several letters opened at once are all
        // named.
        for (std::size_t k = before.included; k < after.included; ++k) line += " " + wide(LETTER_ORDER[k]);
        console::put_bytes(line);
    } else if (after.next_key() != '\0') {
        console::put_bytes("つぎに入るキー "_sj + wide(after.next_key()) + "（入ったキーがみな目標に達すると）"_sj);
    } else {
        console::put_bytes("すべてのキーが入りました"_sj);
    }
}

}  // namespace lessons
