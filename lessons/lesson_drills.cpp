// The driver of the lessons: the state, the words, the timed drill with the
// lesson's rows, and the recording of each drill.
#include "lessons/lesson_drills.h"

#include <algorithm>

#include "catalogue/content.h"
#include "catalogue/letter_model.h"
#include "catalogue/shared_texts.h"
#include "console/sjis_text.h"
#include "drills/drill_runner.h"
#include "drills/timed_drill.h"
#include "history/history_reader.h"
#include "history/history_writer.h"
#include "lessons/lesson_screen.h"
#include "lessons/lesson_words.h"
#include "platform/io.h"
#include "platform/saturating.h"
#include "records/durations.h"
#include "records/save_notice.h"

namespace lessons {
namespace {

// The standing a drill is shown: the best of the lesson's history lines.
drills::ItemStanding standing_from(const personal::OwnHistory& own) {
    drills::ItemStanding standing;
    standing.best_speed = own.best_speed;
    std::copy(std::begin(own.best_date), std::end(own.best_date), std::begin(standing.best_date));
    return standing;
}

// What a drill did: its history line (a failed write told under the drill),
// its keys in the tracker, a finished drill counted, a new best with today's date.
void record(const drills::DrillResult& result, drills::ItemStanding& standing, LessonTracker& tracker,
            const platform::DataFolder& folder) {
    if (!result.started) return;  // left before the first accepted key: nothing happened
    records::put_save_notice(history::append_history(folder, LEARN_ITEM, result));
    tracker.add(history::entry_of(LEARN_ITEM, result, history::clock_stamp()), true);
    if (result.end != drills::DrillEnd::DONE) return;
    standing.practice_count = platform::increment_saturating(standing.practice_count);
    if (!drills::beats_best(standing.best_speed, result.speed)) return;
    char date[9];
    platform::io().date_text(date);
    records::format_date_ymd(standing.best_date, date);
    standing.best_speed = result.speed;
}

}  // namespace

void read_lesson_history(const char* name, LessonTracker& tracker) {
    history::ReadCounts counts;
    history::read_history(name, counts, [&](const history::Entry& e) { tracker.add(e, e.item == LEARN_ITEM); });
}

Lesson read_lesson(const char* name, int target_wpm, std::int32_t limit_seconds) {
    Lesson lesson{LessonTracker(target_ms_of(target_wpm)), {}, target_wpm};
    read_lesson_history(name, lesson.tracker);
    personal::read_own_history(name, LEARN_ITEM, lesson.own, limit_seconds);
    return lesson;
}

const char* lesson_heading() { return catalogue::command_drill(catalogue::CommandDrillId::LEARN).name; }

void run_lesson_drills(Lesson& lesson, const platform::DataFolder& folder, const console::ScreenItem* footer) {
    drills::ItemStanding standing = standing_from(lesson.own);
    do {
        const LessonState before = lesson.tracker.state();
        const WordPools pools = word_pools(catalogue::english_words, catalogue::english_letter_model,
                                           before.included_keys(), before.focus_key());
        const auto make = [&] { return make_lesson_text(pools).text; };
        const drills::DrillResult result = drills::run_timed_drill(
            make(), standing, lesson_heading(), make, [&] { show_lesson_state(before, lesson.target_wpm); });
        record(result, standing, lesson.tracker, folder);
        if (result.started) show_after_drill(before, lesson.tracker.state(), lesson.target_wpm);
    } while (drills::ask_again_or_back(footer));
}

}  // namespace lessons
