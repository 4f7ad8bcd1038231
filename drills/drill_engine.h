// What the timed drill and the romaji drill share: the item's record as handed
// down by the dispatcher, the drill clock, the speed arithmetic, and the end of
// a drill (practice time, count, a new best with its log line and save).
#pragma once

#include <cstdint>

#include "console/keyboard.h"
#include "drills/text_generation.h"

namespace drills {

// The fields of one item that a drill changes in place.
struct DrillRecord {
    const char* label;             // menu entry that started the drill; goes into the record log
    double& best_speed;            // characters (kana) per minute; 0.0 = no best yet
    char* best_date;               // 9 bytes: YY/MM/DD or 8 blanks, zero-terminated
    std::int32_t& total_seconds;   // cumulative practice time of the item
    std::int16_t& practice_count;  // drills finished in this run
};

inline constexpr std::int32_t DRILL_LIMIT_SECONDS = 60;  // a drill ends at 60 elapsed seconds

// drill_length, held within the drill_lines lines of the text (and so within
// the 400 cells), never negative.
std::int16_t text_length();

// The clock of one drill: not read until the first accepted key starts it.
struct DrillClock {
    bool started = false;           // set by the first accepted key
    std::int32_t start_time = 0;    // calendar seconds at the first accepted key
    std::int32_t last_reading = 0;  // latest calendar seconds taken

    // Starts the clock on the first accepted key; later calls do nothing.
    void start();
    // Reads the clock into last_reading (used when a text is done).
    void read();
    // True when the clock has started and its second has changed since the last
    // reading; the new reading is then kept.
    bool tick();
    // Seconds from the start to the last reading (0 before the start).
    std::int32_t elapsed() const { return last_reading - start_time; }
};

// count ÷ elapsed × 60.0. An elapsed time below one second (a text finished in
// the second it was started) counts as one second, so a speed is always finite.
double per_minute(std::int32_t count, std::int32_t elapsed);

// One more, held at the largest 16-bit value instead of wrapping.
std::int16_t count_one_more(std::int16_t count);

// The next key through the kana-lock translation; 0 when none is waiting.
std::int16_t read_drill_key();

// The common part of a drill screen: the title line, the practice-time limit
// at (limit_row, limit_col), the ESC hint, the practice count at (count_row,
// count_col) when it is not 0, and the best speed and its date at (best_row,
// best_col) and (best_row, date_col) when there is one.
struct DrillScreenPlaces {
    std::int16_t count_row, count_col;
    std::int16_t limit_row, limit_col;
    std::int16_t best_row, best_col, date_col;
};
void put_drill_header(const DrillRecord& record, const DrillScreenPlaces& places);

// A drill's screen from a clear: the title line, the text from row
// text_top_row drawn by `show_text`, then the header of put_drill_header.
void draw_drill_screen(const DrillRecord& record, const DrillScreenPlaces& places, void (*show_text)());

// ESC during a drill: adds the elapsed seconds and nothing else, then blanks the ESC hint.
void abort_drill(DrillRecord& record, const DrillClock& clock);
// A drill that ran to its end: adds the elapsed seconds, counts the drill and
// shows the new count; a speed strictly above the best becomes the best with
// today's date, is congratulated when it beats an earlier best, is logged and
// saved at once. Then blanks the ESC hint.
void finish_drill(DrillRecord& record, const DrillClock& clock, double speed, std::int16_t count_row,
                  std::int16_t count_col);

// What one step of a drill's loop leaves: the drill goes on, or it has ended.
enum class DrillStep { GOING, DONE };

// The typing loop of both engines, one pass at a time without waiting of its
// own: a key judged (`judge(drill, key)`), then the clock ticked
// (`tick(drill)`). True when the drill ran to its end; false when ESC ended it,
// already recorded by abort_drill.
template <class Drill, class Judge, class Tick>
bool run_typing_loop(DrillRecord& record, Drill& drill, Judge judge, Tick tick) {
    for (;;) {
        const std::int16_t key = read_drill_key();
        if (key == console::KEY_ESC) {
            abort_drill(record, drill.clock);
            return false;
        }
        if (key != 0 && judge(drill, key) == DrillStep::DONE) return true;
        if (tick(drill) == DrillStep::DONE) return true;
    }
}

}  // namespace drills
