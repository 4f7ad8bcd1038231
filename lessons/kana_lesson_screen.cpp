// The kana lesson's rows on the romaji drill's screen.
#include "lessons/kana_lesson_screen.h"

#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "lessons/lesson_screen.h"

namespace lessons {
namespace {

// The names of the rows open, a blank between; the first and the last with
// the count when they do not all fit.
std::string open_rows(const KanaLessonState& state) {
    const std::vector<KanaRow>& rows = kana_course().rows;
    std::string names;
    for (std::size_t r = 0; r < state.rows; ++r) {
        if (r > 0) names += ' ';
        names += rows[r].name;
    }
    // Bytes stand for columns here, as a full-width Shift-JIS character takes two of each. The
    // first ten names need 10 * 4 + 9 = 49 and fit; the eleventh makes 54, and the short form
    // takes over.
    if (names.size() <= KANA_OPEN_COLUMNS) return names;
    return std::string(rows[0].name) + "〜"_sj + rows[state.rows - 1].name + " " + std::to_string(state.rows) + "/" +
           std::to_string(rows.size()) + "行"_sj;
}

}  // namespace

std::string kana_lesson_line(const KanaLessonState& state, int target_kpm) {
    return lesson_line(open_rows(state), state.focus_unit().kana, std::to_string(target_kpm) + "字/分"_sj);
}

// Rows opened by this drill are left out even when already confident, because the loop ends at
// `before.rows`. If one drill goes from 1 row to 3, only あ行 can be reported here.
std::vector<std::size_t> rows_became_confident(const KanaLessonState& before, const KanaLessonState& after) {
    std::vector<std::size_t> rows;
    for (std::size_t r = 0; r < before.rows; ++r)
        if (after.row_confident(r) && !before.row_confident(r)) rows.push_back(r);
    return rows;
}

void show_after_kana_drill(const KanaLessonState& before, const KanaLessonState& after, int target_kpm) {
    const std::vector<KanaRow>& rows = kana_course().rows;
    const std::vector<std::size_t> became = rows_became_confident(before, after);
    // Both rows are cleared first, so a drill that brings no row to its target does not leave the
    // last drill's message standing.
    blank_row(KANA_BECAME_ROW, 1);
    blank_row(KANA_NEXT_ROW, 1);
    if (!became.empty()) {
        console::set_color(console::COLOR_GREEN);
        console::move_cursor(KANA_BECAME_ROW, LESSON_LINE_COL);
        std::string line = "目標に達した行"_sj;
        for (std::size_t r : became) {
            // Counts the blank as well as the name, and stops at the first name that would run
            // past column 80.
            if (line.size() + 1 + std::string_view(rows[r].name).size() > 80 - LESSON_LINE_COL) break;
            line += " ";
            line += rows[r].name;
        }
        console::put_bytes(line);
    }
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(KANA_NEXT_ROW, LESSON_LINE_COL);
    // Newly opened rows come first, so the drill that opens the last row still names it before the
    // closing message takes over.
    if (after.rows > before.rows) {
        std::string line = "新しい行"_sj;
        for (std::size_t r = before.rows; r < after.rows; ++r) {
            if (line.size() + 1 + std::string_view(rows[r].name).size() > 80 - LESSON_LINE_COL) break;
            line += " ";
            line += rows[r].name;
        }
        console::put_bytes(line);
    } else if (!after.all_open()) {
        // all_open() is false here, which keeps next_row() a valid index.
        console::put_bytes(std::string("つぎに入る行 "_sj) + rows[after.next_row()].name +
                           "（入った行のかながみな目標に達すると）"_sj);
    } else {
        console::put_bytes("すべての行が入りました"_sj);
    }
    blank_row(KANA_LINE_ROW, 1);
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(KANA_LINE_ROW, 1);
    console::put_bytes(kana_lesson_line(after, target_kpm));
}

}  // namespace lessons
