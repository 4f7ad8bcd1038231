// `norpelix learn`: guided lessons over the letters, and `norpelix learn
// kana` over the kana typed as romaji. Before every drill the lesson is
// derived anew from the history (what is opened, each one's confidence, the
// focus); the drill is words of what is opened, about a third of them with
// the focus; its history line is `learn` (`learn:kana`).
#pragma once

#include <cstdint>
#include <string_view>

#include "catalogue/command_drills.h"
#include "lessons/kana_confidence.h"
#include "catalogue/shared_texts.h"
#include "console/screen_item.h"
#include "lessons/key_confidence.h"
#include "personal/own_history.h"
#include "platform/data_folder.h"

namespace lessons {

// The item field of a lesson's history lines.
inline constexpr std::string_view LEARN_ITEM = catalogue::command_drill(catalogue::CommandDrillId::LEARN).item;

// Reads the history file `name` once into `tracker`, every line oldest first
// (a lesson line counted as one). A missing or unreadable history gives the
// first lesson.
void read_lesson_history(const char* name, LessonTracker& tracker);

// What a lesson runs with: its tracker (read from the history), the best of
// its own lines (personal::read_own_history with LEARN_ITEM) and its target.
struct Lesson {
    LessonTracker tracker;
    personal::OwnHistory own;
    int target_wpm = DEFAULT_TARGET_WPM;
};

// Reads both from the history file `name` for a target of `target_wpm` words
// a minute; the best is that of the drills of `limit_seconds`.
Lesson read_lesson(const char* name, int target_wpm, std::int32_t limit_seconds);

// The row-3 name of a lesson.
const char* lesson_heading();

// Lesson drills until ESC after one; each drill goes into the history in
// `folder` and into the tracker, so the next is chosen with it; `footer` after
// each drill says where ESC leads (the end of the program, or the menu).
void run_lesson_drills(Lesson& lesson, const platform::DataFolder& folder,
                       const console::ScreenItem* footer = catalogue::again_or_end_items);

// What the kana lesson runs with: its tracker (read from the history), the
// best of its own lines (LEARN_KANA_ITEM) and its target in kana a minute.
struct KanaLesson {
    KanaLessonTracker tracker;
    personal::OwnHistory own;
    int target_kpm = DEFAULT_TARGET_KPM;
};

// Reads both from the history file `name`; the best is that of the drills
// of `limit_seconds`.
KanaLesson read_kana_lesson(const char* name, int target_kpm, std::int32_t limit_seconds);

// The row-3 name of the kana lesson.
const char* kana_lesson_heading();

// Kana lesson drills on the romaji drill's screen until ESC after one; each
// drill goes into the history in `folder` and into the tracker.
void run_kana_lesson_drills(KanaLesson& lesson, const platform::DataFolder& folder,
                            const console::ScreenItem* footer = catalogue::again_or_end_items);

}  // namespace lessons
