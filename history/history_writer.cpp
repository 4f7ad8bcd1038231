// The history's appends go through the same whole-line append as the logs.
#include "history/history_writer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "encoding/decimal.h"
#include "history/history_line.h"
#include "platform/files.h"
#include "platform/io.h"
#include "records/write_troubles.h"

namespace history {
namespace {

int two_digits(const char* p) {
    const bool ok = p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9';
    return ok ? (p[0] - '0') * 10 + (p[1] - '0') : 0;
}

// The speed in tenths exactly as "%.1f" shows it (so the history and the
// screen agree where a value lies half-way).
std::int32_t shown_tenths(double speed) {
    if (!(speed > 0.0)) return 0;
    if (speed >= MAX_SPEED_TENTHS / 10.0) return MAX_SPEED_TENTHS;
    // Below the bound the count fits: at most the bound itself.
    return static_cast<std::int32_t>(encoding::fixed_units(speed, 1).value_or(0));
}

std::uint32_t bounded_ms(std::uint64_t ms) { return static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, MAX_TIMED_MS)); }

// The drill's key times, and its MAX_PAIRS pairs of the most presses (ties in
// key order).
void add_timing(const drills::KeyTiming& timing, Entry& e) {
    e.timed = true;
    for (std::size_t k = 0; k < timing.keys().size(); ++k) {
        const drills::KeyTime& t = timing.keys()[k];
        if (t.presses > 0) e.key_times[e.key_time_count++] = {static_cast<std::uint8_t>(k), t.presses, bounded_ms(t.ms)};
    }
    std::vector<drills::PairCount> pairs = timing.pairs();  // in key order
    const std::size_t kept = std::min(pairs.size(), MAX_PAIRS);
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const drills::PairCount& a, const drills::PairCount& b) { return a.presses > b.presses; });
    for (std::size_t i = 0; i < kept; ++i) {
        const drills::PairCount& p = pairs[i];
        e.pairs[e.pair_count++] = {p.first, p.second, p.presses, p.misses, bounded_ms(p.ms)};
    }
}

}  // namespace

platform::WriteResult append_entry(const Entry& entry, const char* name) {
    return platform::append_record_line(name, HEADER_LINE, format_line(entry));
}

Entry entry_of(std::string_view item, const drills::DrillResult& result, const Stamp& end) {
    Entry e;
    e.end = end;
    e.item = item;
    e.outcome = result.end == drills::DrillEnd::DONE ? Outcome::DONE : Outcome::BROKEN_OFF;
    e.seconds = result.elapsed_seconds;
    e.chars = result.chars;
    e.keystrokes = result.keystrokes;
    e.misses = result.misses;
    e.speed_tenths = shown_tenths(result.speed);
    e.limit_seconds = result.limit_seconds;
    for (std::size_t k = 0; k < 128; ++k) {
        if (result.keys.asked[k] == 0) continue;
        e.keys[e.key_count++] = {static_cast<std::uint8_t>(k), result.keys.asked[k], result.keys.missed[k]};
    }
    for (const drills::KeyTally::Confusion& c : result.keys.confusions()) {
        if (e.confusion_count == MAX_CONFUSIONS) break;  // the line keeps the most frequent of them
        e.confusions[e.confusion_count++] = {c.asked, c.typed, c.count};
    }
    add_timing(result.keys.timing, e);
    return e;
}

Stamp clock_stamp() {
    char date[11];
    char time[9];
    platform::io().full_date_text(date);  // YYYY-MM-DD
    platform::io().time_text(time);       // HH:MM:SS
    Stamp s;
    s.year = static_cast<std::int16_t>(two_digits(date) * 100 + two_digits(date + 2));
    s.month = static_cast<std::int8_t>(two_digits(date + 5));
    s.day = static_cast<std::int8_t>(two_digits(date + 8));
    s.hour = static_cast<std::int8_t>(two_digits(time));
    s.minute = static_cast<std::int8_t>(two_digits(time + 3));
    s.second = static_cast<std::int8_t>(std::min(two_digits(time + 6), 59));
    return s;
}

int append_history(const platform::DataFolder& folder, std::string_view item, const drills::DrillResult& result) {
    // A drill cut short by the end of the run (a hang-up, SIGTERM, the end of
    // input) read ESC there: the keys typed are the typist's, the line ESC's.
    if (!result.started) return 0;
    // A drill typed in kana input is an item of its own.
    const std::string field = result.kana_input ? std::string(item) + std::string(KANA_INPUT_MARK) : std::string(item);
    const std::string path = folder.path(HISTORY_FILE_NAME);
    const int error = append_entry(entry_of(field, result, clock_stamp()), path.c_str()).error;
    if (error != 0) records::note_line_lost(path.c_str(), error);
    return error;
}

int append_history(const platform::DataFolder& folder, const catalogue::PracticeItem& item,
                   const drills::DrillResult& result) {
    const char id[3] = {static_cast<char>('0' + item.id / 10 % 10), static_cast<char>('0' + item.id % 10), '\0'};
    return append_history(folder, std::string_view(id, 2), result);
}

}  // namespace history
