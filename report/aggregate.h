// Everything the report shows, gathered from the history in one pass into
// structures of fixed size: memory does not grow with the number of drills.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/practice_items.h"
#include "history/history_entry.h"
#include "report/key_timing_stats.h"

namespace report {

inline constexpr int SPARK_LENGTH = 20;     // the last speeds kept per item
inline constexpr int DAYS_SHOWN = 14;       // the days of the practice bars
inline constexpr int MAX_NAMED_ITEMS = 32;  // named items kept apart; the rest are added up as one
inline constexpr int MAX_LIMIT_GROUPS = 128;  // (item, time limit) groups kept
using history::FEW_PRESENTATIONS;  // a key asked fewer times has no rate yet

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
std::int32_t day_number(int year, int month, int day);
// The calendar date of a day number.
void civil_from_days(std::int32_t days, int& year, int& month, int& day);

// The share of a drill's keystrokes that were right, in tenths of a percent.
std::int32_t share_tenths(const history::Entry& e);
// True for the id of a position practice item (no speed: its figure is the share).
bool is_position_item(std::int16_t id);

struct ItemStats {
    std::int16_t id = 0;          // menu item id; 0 for a named item
    std::string name;             // the item field of a named item ("weak", "words:..."); "" for the rest
    std::int32_t limit_seconds = 0;  // a group of the item's drills of one time limit; 0: all its drills
    std::uint64_t drills = 0;
    std::int64_t seconds = 0;
    // Position practice has no speed: its figure is the share of keys typed
    // right (chars of keystrokes), in tenths of a percent, kept in the same
    // fields as the speeds of the others.
    bool by_share = false;
    std::int32_t best_tenths = 0;
    std::int32_t last_tenths = 0;
    std::array<std::int32_t, SPARK_LENGTH> recent{};  // ring of the last speeds, oldest at `next` once full
    int recent_count = 0;
    int next = 0;
    std::uint64_t keystrokes = 0;  // every key judged
    std::uint64_t right = 0;       // of those, the right ones
    std::int32_t best_score = 0;   // the score (standing/drill_score.h) of the drill that set the best
    std::int32_t last_score = 0;   // the score of the last finished drill

    // Counts one drill of the item.
    void add_drill(const history::Entry& entry);
    // Right keys per keystroke in whole per cent, rounded down (100 only
    // without a miss); -1 without a keystroke.
    int accuracy_percent() const;

    void add_speed(std::int32_t tenths);
    // Adds the drills of `later` (the same item, read after these).
    void merge(const ItemStats& later);
    // The kept speeds, oldest first.
    std::vector<std::int32_t> speeds() const;
};

class Aggregate {
public:
    explicit Aggregate(std::int32_t today);  // today as a day number

    void add(const history::Entry& entry);
    // Adds what `later` gathered from the lines that follow this one's.
    void merge(const Aggregate& later);

    std::int32_t today;
    std::uint64_t drills = 0;
    std::uint64_t broken_off = 0;
    std::int64_t seconds = 0;
    std::int64_t seconds_last_7_days = 0;
    std::int32_t first_day = 0, last_day = 0;   // of the drills read; valid when drills > 0
    std::uint64_t days_practised = 0;
    std::array<std::int64_t, DAYS_SHOWN> seconds_by_day{};  // [DAYS_SHOWN - 1] is today
    std::vector<ItemStats> menu_items;    // one per catalogue item, in catalogue order
    std::vector<ItemStats> named_items;   // at most MAX_NAMED_ITEMS, in order of first appearance
    ItemStats other_named;                // named items beyond that many
    // The drills of an item by time limit: one group per (item, limit) met,
    // at most MAX_LIMIT_GROUPS, in order of first appearance.
    std::vector<ItemStats> limit_groups;
    std::array<std::uint64_t, 128> asked{};
    std::array<std::uint64_t, 128> missed{};
    std::vector<std::uint64_t> confusions;  // 128 x 128: [asked * 128 + typed]
    KeyTimingStats timing;                  // how fast the keys and pairs came (timed lines only)

private:
    ItemStats* stats_for(const history::Entry& entry);
    // The group of an item's drills of one limit, made when there is room;
    // null when there is none.
    ItemStats* group_of(std::int16_t id, std::string_view name, std::int32_t limit_seconds);

    std::vector<std::uint64_t> day_bits_;  // one bit per day since 1970
    std::array<std::int8_t, catalogue::ITEM_ID_LIMIT> index_of_id_{};  // place in menu_items of an id; -1 for none
};

}  // namespace report
