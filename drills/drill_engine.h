// What the drills share: the judgement of a key and the drill clock (all
// three), and for the timed and romaji drills the speed arithmetic, the screen
// header, the miss count, the typing loop and the end of a drill (the new
// count, the congratulation for a new best, and the result handed back).
#pragma once

#include <cstdint>

#include "console/keyboard.h"
#include "drills/drill_result.h"
#include "drills/drill_text.h"
#include "drills/item_standing.h"
#include "platform/saturating.h"

namespace drills {

// The speed a text is sized for: a text holds more than the best speed's
// characters of one minute; a longer limit (`limit_seconds`) asks for more of
// it (up to the ten lines a screen holds).
double sizing_speed(double best_speed, std::int32_t limit_seconds);

// Writes the two display bytes of a text entry at the cursor; nothing for an
// entry without them.
void put_display(const TextEntry& entry);

// The clock of one drill: not read until the first accepted key starts it.
struct DrillClock {
    bool started = false;           // set by the first accepted key
    std::int32_t start_time = 0;    // calendar seconds at the first accepted key
    std::int32_t last_reading = 0;  // latest calendar seconds taken

    // Starts the clock (on the first accepted key; in position practice on the
    // first key other than ESC); later calls do nothing.
    void start();
    // Reads the clock into last_reading (when a text or a position drill is done).
    void read();
    // True when the clock has started and its second has changed since the last
    // reading; the new reading is then kept.
    bool tick();
    // Seconds from the start to the last reading (0 before the start).
    std::int32_t elapsed() const {
        return platform::clamp_to<std::int32_t>(static_cast<std::int64_t>(last_reading) - start_time);
    }
};

// count ÷ elapsed × 60.0. An elapsed time below one second (a text finished in
// the second it was started) counts as one second, so a speed is always finite.
double per_minute(std::int32_t count, std::int32_t elapsed);

// Whether a key (kana-lock codes already turned into ASCII) types the character
// asked for: letters in either case, every other character exactly.
constexpr bool key_matches(std::int16_t key, std::int16_t asked) {
    const auto fold = [](std::int16_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::int16_t>(c - 32) : c; };
    return fold(key) == fold(asked);
}

// The next key through the kana-lock translation; 0 when none is waiting.
std::int16_t read_drill_key();
// Gives `tally` the seam's millisecond clock as the time of the key just read,
// before it is judged and its answer drawn (so painting never counts).
void time_drill_key(KeyTally& tally);

// The miss count of a timed or romaji drill, "ミスタッチ%3d回" in yellow at (row, col).
void put_miss_count(std::int16_t row, std::int16_t col, std::int16_t misses);

// The common part of a drill screen: the title line, the standing's time limit
// at (limit_row, limit_col), the ESC hint, the practice count at (count_row,
// count_col) when it is not 0, and the best speed and its date at (best_row,
// best_col) and (best_row, date_col) when there is one.
struct DrillScreenPlaces {
    std::int16_t count_row, count_col;
    std::int16_t limit_row, limit_col;
    std::int16_t best_row, best_col, date_col;
};
void put_drill_header(const ItemStanding& standing, const DrillScreenPlaces& places);

// A drill's screen from a clear: the title line, the text from row
// text_top_row drawn by `show_text`, then the header of put_drill_header.
void draw_drill_screen(const ItemStanding& standing, const DrillScreenPlaces& places, const DrillText& text,
                       void (*show_text)(const DrillText&));

// ESC during a drill (or nothing to type): blanks the ESC hint. The result
// carries the clock (the elapsed seconds until the last reading) and ends
// BROKEN_OFF.
void abort_drill(const DrillClock& clock, DrillResult& result);
// A drill that ran to its end: shows the count with this drill in it, and
// congratulates a speed strictly above an earlier best (a first best is not
// congratulated). Then blanks the ESC hint. The result carries the clock and
// the speed and ends DONE.
void finish_drill(const ItemStanding& standing, const DrillClock& clock, double speed, std::int16_t count_row,
                  std::int16_t count_col, DrillResult& result);

// What one step of a drill's loop leaves: the drill goes on, or it has ended.
enum class DrillStep { GOING, DONE };

// The typing loop of every engine, one pass at a time without waiting of its
// own: a key read (`read()`, 0 when none is waiting), judged
// (`judge(drill, key)`), then the clock ticked (`tick(drill)`). True when the
// drill ran to its end; false when ESC ended it (already closed by abort_drill
// into `result`).
template <class Drill, class Judge, class Tick, class Read = std::int16_t (*)()>
bool run_typing_loop(Drill& drill, Judge judge, Tick tick, DrillResult& result, Read read = read_drill_key) {
    for (;;) {
        const std::int16_t key = read();
        if (key == console::KEY_ESC) {
            abort_drill(drill.clock, result);
            return false;
        }
        if (key != 0) {
            time_drill_key(drill.keys);
            if (judge(drill, key) == DrillStep::DONE) return true;
        }
        if (tick(drill) == DrillStep::DONE) return true;
    }
}

}  // namespace drills
