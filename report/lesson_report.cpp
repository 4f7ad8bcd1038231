// The lesson section of the report, from the same derivation the lesson
// itself makes.
#include "report/lesson_report.h"

#include <cmath>

#include "console/sjis_text.h"

namespace report {
namespace {

// The kana cell is the wider one: 4 columns of kana, 1 of mark, 7 of time and 6 of misses make 18,
// which leaves one blank before the next cell. Four cells from column 2 end at 2 + 57 + 18 = 77,
// within 80 columns.
constexpr int CELL = 19;       // columns of one key's cell
constexpr int CELLS_A_LINE = 4;

// LOCKED leaves the switch for the dim colour below; without a default, a compiler can warn of a
// new Confidence value left out.
int colour_of(lessons::Confidence c) {
    switch (c) {
    case lessons::Confidence::CONFIDENT: return GREEN;
    case lessons::Confidence::NEAR: return YELLOW;
    case lessons::Confidence::UNSURE: return RED;
    case lessons::Confidence::LOCKED: break;
    }
    return DIM;
}

}  // namespace

bool lesson_worth_showing(const lessons::LessonState& state) {
    if (state.lessons > 0) return true;
    for (std::size_t k = 0; k < lessons::FIRST_KEYS; ++k)
        if (state.keys[k].timed < lessons::FEWEST_TIMED) return false;
    return true;
}

// `target_wpm` is only printed here, while the time limit and colours come from `state`, so the
// caller must pass the target that the state was derived with.
void write_lesson(Output& out, const lessons::LessonState& state, int target_wpm) {
    out.newline().sj("英字レッスン［目標 "_sj).format("%dWPM", target_wpm);
    // Rounded up so that the limit shown is never below `target_ms`: 240.2 prints as 241, where
    // the format alone would give 240.
    out.sj("：1 キー "_sj).format("%.0fms", std::ceil(state.target_ms)).sj(" まで、ミス 100 回に 5 回まで］"_sj).newline();
    std::size_t reached = 0;
    for (std::size_t k = 0; k < state.included; ++k)
        reached += state.keys[k].confidence == lessons::Confidence::CONFIDENT;
    out.pad_to(2).sj("入ったキー "_sj).format("%zu/%zu", state.included, lessons::LETTER_COUNT);
    out.sj("  目標に達したキー "_sj).format("%zu", reached);
    out.sj("  注目 "_sj).ascii(std::string(1, state.focus_key()));
    if (state.next_key() != '\0') out.sj("  つぎに入るキー "_sj).ascii(std::string(1, state.next_key()));
    out.newline();
    for (std::size_t k = 0; k < state.included; ++k) {
        const lessons::KeyStanding& key = state.keys[k];
        const int cell = static_cast<int>(k % CELLS_A_LINE);
        out.pad_to(2 + CELL * cell);
        out.colour(colour_of(key.confidence)).ascii(std::string(1, key.key));
        // A letter never timed gets dashes as wide as the time they replace, 8 columns, so the
        // misses stay aligned.
        if (key.timed == 0) out.ascii("    --ms");
        else out.format(" %5.0fms", key.mean_ms());
        out.format(" %4.1f%%", 100.0 * key.miss_rate()).plain();
        if (k == state.focus) out.ascii(" *");
        // Six letters break after k = 3 and k = 5; four break only once, as both conditions meet
        // on the same cell.
        if (cell == CELLS_A_LINE - 1 || k + 1 == state.included) out.newline();
    }
}

void write_kana_lesson(Output& out, const lessons::KanaLessonState& state, int target_kpm) {
    const lessons::KanaCourse& course = lessons::kana_course();
    out.newline().sj("かなレッスン［目標 "_sj).format("%d", target_kpm).sj("字/分：1 字 "_sj);
    out.format("%.0fms", std::ceil(state.target_ms)).sj(" まで、ミス 100 字に 5 回まで］"_sj).newline();
    std::size_t reached = 0;
    for (std::size_t r = 0; r < state.rows; ++r) reached += state.row_confident(r);
    out.pad_to(2).sj("入った行 "_sj).format("%zu/%zu", state.rows, course.rows.size());
    out.sj("  目標に達した行 "_sj).format("%zu", reached);
    out.sj("  注目 "_sj).sj(state.focus_unit().kana);
    // next_row() is an index into the course's rows here, so it is asked only while some row is
    // still closed.
    if (!state.all_open()) out.sj("  つぎに入る行 "_sj).sj(course.rows[state.next_row()].name);
    out.newline();
    // Each open kana: its time (the sum of its letters') and misses per 100
    // kana, the focus marked * after it.
    for (std::size_t u = 0; u < state.included; ++u) {
        const lessons::Standing& s = state.units[u];
        const lessons::KanaUnit& unit = course.units[u];
        const int cell = static_cast<int>(u % CELLS_A_LINE);
        out.pad_to(2 + CELL * cell);
        out.colour(colour_of(s.confidence)).sj(unit.kana).ascii(u == state.focus ? "*" : " ");
        // Two blanks bring a one-character kana, 2 columns wide, up to the 4 columns of a
        // two-character one.
        if (unit.chars() == 1) out.ascii("  ");
        if (s.timed == 0) out.ascii("   --ms");
        else out.format(" %4.0fms", s.mean_ms());
        out.format(" %4.1f%%", 100.0 * s.miss_rate()).plain();
        if (cell == CELLS_A_LINE - 1 || u + 1 == state.included) out.newline();
    }
}

}  // namespace report
