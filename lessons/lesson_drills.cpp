// The drivers of the lessons: the state, the words, the drill with the
// lesson's rows (the timed drill for the letters, the romaji drill for the
// kana), and the recording of each drill.
#include "lessons/lesson_drills.h"

#include <algorithm>

#include "catalogue/content.h"
#include "catalogue/letter_model.h"
#include "catalogue/shared_texts.h"
#include "console/sjis_text.h"
#include "drills/drill_runner.h"
#include "drills/romaji_drill.h"
#include "drills/timed_drill.h"
#include "history/history_reader.h"
#include "history/history_writer.h"
#include "lessons/kana_lesson_screen.h"
#include "lessons/kana_lesson_words.h"
#include "lessons/lesson_screen.h"
#include "lessons/lesson_words.h"
#include "platform/io.h"
#include "platform/saturating.h"
#include "records/durations.h"
#include "standing/drill_standing.h"
#include "standing/end_screen.h"
#include "records/save_notice.h"

namespace lessons {
namespace {

// The standing a drill is shown: the best of the lesson's history lines.
// What a drill of `item` did: its end screen, its history line (a failed
// write told under the drill), a finished drill counted, a new best with
// today's date. False for a drill left before its first accepted key:
// nothing happened.
bool record(std::string_view item, const drills::DrillResult& result, drills::ItemStanding& standing,
            const platform::DataFolder& folder) {
    if (!result.started) return false;
    ::standing::show_drill_end(result, standing, ::standing::DrillScreen::TEXT);  // before the best moves on
    records::put_save_notice(history::append_history(folder, item, result));
    ::standing::take_drill(standing, result);
    return true;
}

// The lists the kana lesson draws its words from.
constexpr const catalogue::WordList* kana_lists[] = {&catalogue::hiragana_words, &catalogue::kana_words};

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
    drills::ItemStanding standing = personal::standing_from(lesson.own);
    do {
        const LessonState before = lesson.tracker.state();
        const WordPools pools = word_pools(catalogue::english_words, catalogue::english_letter_model,
                                           before.included_keys(), before.focus_key());
        const auto make = [&] { return make_lesson_text(pools).text; };
        const drills::DrillResult result = drills::run_timed_drill(
            make(), standing, lesson_heading(), make, [&] { show_lesson_state(before, lesson.target_wpm); });
        if (record(LEARN_ITEM, result, standing, folder))
            lesson.tracker.add(history::entry_of(LEARN_ITEM, result, history::clock_stamp()), true);
        if (result.started) show_after_drill(before, lesson.tracker.state());
    } while (drills::ask_again_or_back(footer));
}

KanaLesson read_kana_lesson(const char* name, int target_kpm, std::int32_t limit_seconds) {
    KanaLesson lesson{KanaLessonTracker(kana_target_ms_of(target_kpm)), {}, target_kpm};
    read_kana_lesson_history(name, lesson.tracker);
    personal::read_own_history(name, LEARN_KANA_ITEM, lesson.own, limit_seconds);
    return lesson;
}

const char* kana_lesson_heading() { return catalogue::command_drill(catalogue::CommandDrillId::LEARN_KANA).name; }

void run_kana_lesson_drills(KanaLesson& lesson, const platform::DataFolder& folder, const console::ScreenItem* footer) {
    const KanaCourse& course = kana_course();
    const std::vector<std::uint32_t> frequencies = unit_frequencies(course, kana_lists);
    drills::ItemStanding standing = personal::standing_from(lesson.own);
    do {
        const KanaLessonState before = lesson.tracker.state();
        const WordPools pools = kana_word_pools(course, kana_lists, before.included, before.focus, frequencies);
        const std::string reading = make_kana_lesson_reading(pools).reading;
        const std::string line = kana_lesson_line(before, lesson.target_kpm);
        const drills::KanaPage page{reading, line};
        const drills::DrillResult result = drills::run_kana_drill({&page, 1}, standing, kana_lesson_heading());
        if (record(LEARN_KANA_ITEM, result, standing, folder))
            lesson.tracker.add(history::entry_of(LEARN_KANA_ITEM, result, history::clock_stamp()), true);
        if (result.started) show_after_kana_drill(before, lesson.tracker.state(), lesson.target_kpm);
    } while (drills::ask_again_or_back(footer));
}

}  // namespace lessons
