// The guided lesson of romaji (`norpelix learn kana`): the kana it opens row
// by row, and how sure and how fast each kana is, derived from the romaji
// drills' history lines alone, as the letter lesson derives its letters.
//
// The history keeps the time and the misses of each romaji letter typed, not
// of each kana. A kana's standing is built from the letters of the spelling
// the prompt shows for it (か: K A, しゃ: S H A, ん: N N):
//   timed presses  the fewest of its letters' (the least known letter decides)
//   mean time      the sum of its letters' mean times
//   miss rate      the sum of its letters' miss rates (misses per kana typed)
// っ has no letter of its own (it doubles the next consonant): its standing is
// that of the doubled consonants, the key pairs KK, SS, TT, PP, ... (the
// second press and its misses). ー is the key -.
#pragma once

#include "catalogue/command_drills.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/romaji_units.h"
#include "history/history_entry.h"
#include "lessons/key_confidence.h"

namespace lessons {

// The item field of the kana lesson's history lines.
inline constexpr std::string_view LEARN_KANA_ITEM = catalogue::command_drill(catalogue::CommandDrillId::LEARN_KANA).item;

// Kana a minute a kana must reach: 100 gives a kana of two letters 300 ms a
// letter, near the letter lesson's 343 ms at its 35 WPM.
inline constexpr int DEFAULT_TARGET_KPM = 100;
inline constexpr int LOWEST_TARGET_KPM = 30;
inline constexpr int HIGHEST_TARGET_KPM = 400;

// The time of one kana at a speed in kana a minute: 60000 / kpm.
constexpr double kana_target_ms_of(int kpm) { return 60000.0 / kpm; }

// One thing the kana lesson opens: a kana or a small-kana pair, as the
// romaji judge reads it and as the prompt spells it.
struct KanaUnit {
    const char* kana = nullptr;                          // Shift-JIS: one kana or a pair (きゃ)
    catalogue::KanaChar first = catalogue::NO_KANA;      // the judge's characters
    catalogue::KanaChar second = catalogue::NO_KANA;     // NO_KANA for a single kana
    std::string_view spelling;                           // the prompt's spelling; "" for っ
    std::size_t row = 0;                                 // its row in kana_course().rows
    int chars() const { return second == catalogue::NO_KANA ? 1 : 2; }  // characters the drill counts
};

struct KanaRow {
    const char* name;    // Shift-JIS: "あ行", "きゃ行", "っ"
    std::size_t first;   // its units in kana_course().units: [first, end)
    std::size_t end;
};

// The rows in the order the lesson opens them: あ行, then the plain rows by how
// often Japanese text uses them (か た な さ ま は ら や わ, ん with わ), the
// voiced rows が ざ だ ば ぱ, the small-kana pairs by consonant (しゃ きゃ ちゃ
// じゃ りゃ ぎゃ ひゃ にゃ びゃ みゃ ぴゃ), then っ and ー.
struct KanaCourse {
    std::vector<KanaUnit> units;
    std::vector<KanaRow> rows;
    // The unit of the judge's characters (a pair when `second` is one), or -1.
    int unit_of(catalogue::KanaChar first, catalogue::KanaChar second) const;
};
const KanaCourse& kana_course();

// Whether a history line's keys are romaji typed: the menus' romaji drills
// (41, 42), kana, kana FILE, bun and the kana lesson, never in kana input.
bool counts_for_romaji(const history::Entry& entry);

struct KanaLessonState {
    double target_ms = kana_target_ms_of(DEFAULT_TARGET_KPM);  // a kana's
    std::size_t rows = 1;          // the first `rows` rows are open
    std::size_t included = 0;      // the units of those rows
    std::vector<Standing> units;   // in course order; each against its own target (a pair twice a kana's)
    std::size_t focus = 0;         // the least confident included unit
    std::uint64_t lessons = 0;     // the history's kana lesson lines

    const KanaUnit& focus_unit() const { return kana_course().units[focus]; }
    // Whether every unit of row r is confident.
    bool row_confident(std::size_t r) const;
    // The row opened next; the row count once every row is open.
    std::size_t next_row() const { return rows; }
    bool all_open() const { return rows >= kana_course().rows.size(); }
};

// Fed the history's lines oldest first, it keeps the latest presses of every
// romaji letter and of the doubled consonants, and the rows opened: after
// every line, while every opened kana is confident, the next row opens; a row
// once opened stays open.
class KanaLessonTracker {
public:
    explicit KanaLessonTracker(double target_ms = kana_target_ms_of(DEFAULT_TARGET_KPM));

    // One history line. `lesson` counts it as a kana lesson line.
    void add(const history::Entry& entry, bool lesson = false);
    KanaLessonState state() const;

private:
    static constexpr std::size_t KEYS = 27;  // A-Z, then - (ー)

    std::vector<Standing> letter_standings() const;  // per key, as the tracker holds them
    Standing unit_standing(const KanaUnit& unit, const std::vector<Standing>& letters) const;
    bool rows_confident(std::size_t rows) const;

    double target_ms_;
    std::vector<RecentPresses> timed_;  // per key, KEYS of them
    std::vector<RecentPresses> asked_;
    RecentPresses doubled_timed_;       // the second press of a doubled consonant
    RecentPresses doubled_asked_;
    std::size_t rows_ = 1;
    std::uint64_t lessons_ = 0;
};

// Reads the history file `name` once into `tracker` (a kana lesson line
// counted as one); a missing or unreadable history gives the first lesson.
void read_kana_lesson_history(const char* name, KanaLessonTracker& tracker);

}  // namespace lessons
