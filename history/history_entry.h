// One drill of the history file "norpelix.his": when it ended, which item it
// was, how it ended, its counts and speed, and per key how often it was asked
// and missed and what was typed instead. The same record is written and read.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "drills/drill_result.h"

namespace history {

inline constexpr const char* HISTORY_FILE_NAME = "norpelix.his";
// The first line of every history file: the format's name and its version.
inline constexpr std::string_view FORMAT_NAME = "norpelix-history";
// Version 1: eleven fields. Version 2: the drill's time limit in seconds as a
// twelfth (a version 1 line was a 60-second drill). Version 3: the key times
// and the pairs of keys as a thirteenth and fourteenth.
inline constexpr int FORMAT_VERSION = 3;
inline constexpr std::string_view HEADER_LINE = "norpelix-history 3\n";

// Bounds a line must keep to be read back (the writer keeps them).
inline constexpr std::size_t MAX_LINE_LENGTH = 8192;     // bytes before the line end
inline constexpr std::size_t MAX_ITEM_LENGTH = 1024;     // bytes of the item field
inline constexpr std::size_t MAX_CONFUSIONS = 512;       // confusion entries on one line
inline constexpr std::int32_t MAX_SECONDS = 86400 * 7;   // one drill's elapsed seconds
inline constexpr std::int32_t MAX_COUNT = 10'000'000;    // chars, keystrokes, misses, per-key counts
inline constexpr std::int32_t MAX_SPEED_TENTHS = 999999; // 99999.9 per minute
inline constexpr std::size_t MAX_PAIRS = 64;             // key pairs on one line: a drill's most frequent
inline constexpr std::uint32_t LONGEST_GAP_MS = 2000;    // the longest gap a timed key can have taken
inline constexpr std::uint32_t MAX_TIMED_MS = 604'800'000;  // a week in milliseconds: any sum of gaps

// A key presented fewer times than this has no miss rate to go by yet: the
// report shows it as "--", and the weak-key drill does not rank it.
inline constexpr std::uint64_t FEW_PRESENTATIONS = 20;

// The end of the item field of a drill typed in kana input ("41@kana",
// "kana@kana"): such a drill is an item of its own, never the romaji one.
inline constexpr std::string_view KANA_INPUT_MARK = "@kana";

enum class Outcome : std::uint8_t { DONE, BROKEN_OFF };  // ran to its end; left with ESC after it started

struct KeyCount {
    std::uint8_t key;      // ASCII 0..127 as judged (letters upper-case)
    std::uint32_t asked;   // keystrokes judged against this key
    std::uint32_t missed;  // of those, the wrong ones
};

struct Confusion {
    std::uint8_t asked;   // the key asked for
    std::uint8_t typed;   // the key typed instead
    std::uint32_t count;
};

// How fast a key came in one drill: its timed presses (accepted, with a key
// accepted at most LONGEST_GAP_MS before) and their gaps summed.
struct KeyTime {
    std::uint8_t key;
    std::uint32_t presses;
    std::uint32_t ms;
};

// Two keys asked one after the other: `second` asked while `first` was the key
// accepted before. Its presses are its misses and its timed accepted presses,
// so its mean time is ms / (presses - misses).
struct PairTime {
    std::uint8_t first;
    std::uint8_t second;
    std::uint32_t presses;
    std::uint32_t misses;
    std::uint32_t ms;
};

// A calendar date and a time of day, as the local wall clock gave them.
struct Stamp {
    std::int16_t year = 1970;  // four digits
    std::int8_t month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// One line of the history. `item` is the item field as stored: a menu item id
// ("21") or a name ("weak", "words:<escaped file name>"), with KANA_INPUT_MARK
// after it for a drill typed in kana input; when read, it points into the
// reader's buffer and lives only as long as the visit.
struct Entry {
    Stamp end;                           // when the drill ended
    std::string_view item;
    std::int16_t item_id = 0;            // a practice item's id (catalogue/), 0 for a named one
                                         // and for any drill typed in kana input
    bool kana_input = false;             // the item field ends in KANA_INPUT_MARK
    Outcome outcome = Outcome::DONE;
    std::int32_t seconds = 0;            // elapsed, as the drill counted it
    std::int32_t chars = 0;              // correct characters (kana in romaji drills)
    std::int32_t keystrokes = 0;         // every judged key
    std::int32_t misses = 0;
    std::int32_t speed_tenths = 0;       // the speed shown, in tenths per minute
    std::int32_t limit_seconds = drills::DRILL_LIMIT_SECONDS;  // the drill's time limit (version 2 on)
    std::uint16_t key_count = 0;         // entries of `keys` in use, in ascending key order
    std::uint16_t confusion_count = 0;   // entries of `confusions` in use
    std::array<KeyCount, 128> keys;
    std::array<Confusion, MAX_CONFUSIONS> confusions;
    // Key timing (lines of version 3; none in earlier ones).
    bool timed = false;                  // the line carries the timing fields
    std::uint16_t key_time_count = 0;    // entries of `key_times` in use, in ascending key order
    std::uint16_t pair_count = 0;        // entries of `pairs` in use, most presses first
    std::array<KeyTime, 128> key_times;
    std::array<PairTime, MAX_PAIRS> pairs;

    double speed() const { return speed_tenths / 10.0; }
};

}  // namespace history
