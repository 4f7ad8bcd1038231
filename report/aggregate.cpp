// The one pass over the history behind every section of the report.
#include "report/aggregate.h"

#include <algorithm>
#include <bit>

#include "catalogue/practice_items.h"
#include "report/item_names.h"
#include "standing/drill_score.h"

namespace report {
namespace {

// Sums history entries into running totals in one pass, keeping nothing per drill but a short ring
// of recent speeds. Aggregate::add puts an entry into the overall totals, the practised-day bits,
// the ItemStats of its item and of its item and time limit, then the key counts and the timing.
// Parts of a history read separately are joined by merge, which must be called in file order,
// since the last results, the rings and the order of first appearance depend on it.
constexpr std::int32_t LAST_DAY = 2932896;  // 9999-12-31, the last day a history line can name

}  // namespace

// Howard Hinnant's days-from-civil, for years from 1970 on.
std::int32_t day_number(int year, int month, int day) {
    // January and February count as months of the year before, so a leap day is the last day of
    // its year. 1970-01-01 gives year 1969, doy 306 and doe 135080, and 4 * 146097 + 135080 -
    // 719468 is 0.
    year -= month <= 2;
    const int era = year / 400;
    const int yoe = year - era * 400;
    // With March as month 0 the formula gives the days before each month: 0 for March, 31 for
    // April, 61 for May.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of day_number: day 0 becomes z 719468, era 4, doe 135080, yoe 369, doy 306 and mp
// 10, hence 1970-01-01.
void civil_from_days(std::int32_t z, int& year, int& month, int& day) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = yoe + era * 400 + (month <= 2);
}

// Rounds to the nearest tenth: 2 right of 3 gives (2000 + 1) / 3 = 667. More misses than
// keystrokes count as none right, and no keystroke gives 0.
std::int32_t share_tenths(const history::Entry& e) {
    if (e.keystrokes <= 0) return 0;
    const std::int64_t right = std::clamp<std::int64_t>(e.keystrokes - e.misses, 0, e.keystrokes);
    return static_cast<std::int32_t>((right * 1000 + e.keystrokes / 2) / e.keystrokes);
}

bool is_position_item(std::int16_t id) {
    const catalogue::PracticeItem* item = catalogue::find_item(id);
    return item != nullptr && item->kind == catalogue::DrillKind::POSITION;
}

// Overwrites the oldest speed once the ring is full: the 21st goes to slot 0 and next becomes 1,
// the new oldest.
void ItemStats::add_speed(std::int32_t tenths) {
    recent[static_cast<std::size_t>(next)] = tenths;
    next = (next + 1) % SPARK_LENGTH;
    if (recent_count < SPARK_LENGTH) ++recent_count;
}

std::vector<std::int32_t> ItemStats::speeds() const {
    std::vector<std::int32_t> out;
    const int start = recent_count < SPARK_LENGTH ? 0 : next;
    for (int i = 0; i < recent_count; ++i) out.push_back(recent[static_cast<std::size_t>((start + i) % SPARK_LENGTH)]);
    return out;
}

void ItemStats::add_drill(const history::Entry& e) {
    ++drills;
    seconds += e.seconds;
    keystrokes += static_cast<std::uint64_t>(std::max(e.keystrokes, 0));
    right += static_cast<std::uint64_t>(std::max(e.keystrokes - e.misses, 0));
    // A drill broken off counts as practice, but its speed is no result:
    // best, last and the sparkline take finished drills only.
    if (e.outcome == history::Outcome::DONE) {
        const std::int32_t figure = by_share ? share_tenths(e) : e.speed_tenths;
        const std::int32_t score = standing::score_of(e.keystrokes, e.misses, e.seconds).score;
        // Strictly greater, so a drill that equals the best leaves best_score with the earlier
        // one, and a figure of 0 never sets a best.
        if (figure > best_tenths) {
            best_tenths = figure;
            best_score = score;
        }
        last_tenths = figure;
        last_score = score;
        add_speed(figure);
    }
}

int ItemStats::accuracy_percent() const {
    if (keystrokes == 0) return -1;
    return static_cast<int>(std::min<std::uint64_t>(right, keystrokes) * 100 / keystrokes);
}

void ItemStats::merge(const ItemStats& later) {
    keystrokes += later.keystrokes;
    right += later.right;
    drills += later.drills;
    seconds += later.seconds;
    if (later.best_tenths > best_tenths) {  // a best reached again later is the earlier drill's
        best_tenths = later.best_tenths;
        best_score = later.best_score;
    }
    // recent_count is 0 when later holds no finished drill; the last result known here then stays.
    if (later.recent_count > 0) {
        last_tenths = later.last_tenths;
        last_score = later.last_score;
    }
    for (const std::int32_t s : later.speeds()) add_speed(s);
}

Aggregate::Aggregate(std::int32_t today_day)
    : today(today_day), confusions(128 * 128, 0), day_bits_(LAST_DAY / 64 + 1, 0) {
    index_of_id_.fill(-1);
    for (const catalogue::PracticeItem& info : catalogue::practice_items) {
        index_of_id_[static_cast<std::size_t>(info.id)] = static_cast<std::int8_t>(menu_items.size());
        menu_items.emplace_back();
        menu_items.back().id = info.id;
        menu_items.back().by_share = is_position_item(info.id);
    }
    named_items.reserve(MAX_NAMED_ITEMS);
}

// Returns null for an unknown menu id: add then counts the drill in the totals but under no item.
// A named item past the 32nd distinct name goes to other_named, whose id 0 and empty name also put
// its drills in one group per limit.
ItemStats* Aggregate::stats_for(const history::Entry& e) {
    if (e.item_id != 0) {
        const int index = catalogue::is_item_id(e.item_id) ? index_of_id_[static_cast<std::size_t>(e.item_id)] : -1;
        return index < 0 ? nullptr : &menu_items[static_cast<std::size_t>(index)];
    }
    for (ItemStats& s : named_items)
        if (s.name == e.item) return &s;
    if (named_items.size() < MAX_NAMED_ITEMS) {
        named_items.emplace_back();
        named_items.back().name = std::string(e.item);
        return &named_items.back();
    }
    return &other_named;
}

void Aggregate::add(const history::Entry& e) {
    const std::int32_t day = day_number(e.end.year, e.end.month, e.end.day);
    ++drills;
    if (e.outcome == history::Outcome::BROKEN_OFF) ++broken_off;
    seconds += e.seconds;
    if (drills == 1 || day < first_day) first_day = day;
    if (drills == 1 || day > last_day) last_day = day;
    if (day >= 0 && day <= LAST_DAY) {
        std::uint64_t& word = day_bits_[static_cast<std::size_t>(day / 64)];
        const std::uint64_t bit = std::uint64_t{1} << (day % 64);
        if ((word & bit) == 0) {
            word |= bit;
            ++days_practised;
        }
    }
    const std::int32_t age = today - day;  // 0 today, 1 yesterday
    if (age >= 0 && age < 7) seconds_last_7_days += e.seconds;
    if (age >= 0 && age < DAYS_SHOWN) seconds_by_day[static_cast<std::size_t>(DAYS_SHOWN - 1 - age)] += e.seconds;

    if (ItemStats* s = stats_for(e)) {
        s->add_drill(e);
        if (ItemStats* g = group_of(s->id, s->name, e.limit_seconds)) g->add_drill(e);
    }

    for (std::size_t i = 0; i < e.key_count; ++i) {
        asked[e.keys[i].key] += e.keys[i].asked;
        missed[e.keys[i].key] += e.keys[i].missed;
    }
    for (std::size_t i = 0; i < e.confusion_count; ++i)
        confusions[static_cast<std::size_t>(e.confusions[i].asked) * 128 + e.confusions[i].typed] +=
            e.confusions[i].count;
    timing.add(e);
}

// Searches before checking for room, so groups already made keep counting when the list is full.
ItemStats* Aggregate::group_of(std::int16_t id, std::string_view name, std::int32_t limit_seconds) {
    for (ItemStats& g : limit_groups)
        if (g.id == id && g.limit_seconds == limit_seconds && g.name == name) return &g;
    if (limit_groups.size() >= MAX_LIMIT_GROUPS) return nullptr;
    limit_groups.emplace_back();
    limit_groups.back().id = id;
    limit_groups.back().name = std::string(name);
    limit_groups.back().limit_seconds = limit_seconds;
    limit_groups.back().by_share = is_position_item(id);
    return &limit_groups.back();
}

void Aggregate::merge(const Aggregate& later) {
    if (later.drills == 0) return;
    // Compared before drills is raised below, since drills == 0 means first_day and last_day hold
    // no date yet.
    if (drills == 0 || later.first_day < first_day) first_day = later.first_day;
    if (drills == 0 || later.last_day > last_day) last_day = later.last_day;
    drills += later.drills;
    broken_off += later.broken_off;
    seconds += later.seconds;
    // Both sides must have been built with the same today, or these sums and the daily bars would
    // cover different days.
    seconds_last_7_days += later.seconds_last_7_days;
    for (std::size_t i = 0; i < seconds_by_day.size(); ++i) seconds_by_day[i] += later.seconds_by_day[i];
    // Counted afresh from the joined bits: a day practised in both parts must count once, so the
    // two counts can't be added.
    days_practised = 0;
    for (std::size_t i = 0; i < day_bits_.size(); ++i) {
        day_bits_[i] |= later.day_bits_[i];
        days_practised += static_cast<std::uint64_t>(std::popcount(day_bits_[i]));
    }
    for (std::size_t i = 0; i < menu_items.size(); ++i) menu_items[i].merge(later.menu_items[i]);
    for (const ItemStats& item : later.named_items) {
        ItemStats* mine = nullptr;
        for (ItemStats& s : named_items)
            if (s.name == item.name) mine = &s;
        // Names new here follow in later's order while there is room; the rest join other_named.
        if (mine == nullptr && named_items.size() < MAX_NAMED_ITEMS) {
            named_items.emplace_back();
            named_items.back().name = item.name;
            mine = &named_items.back();
        }
        (mine != nullptr ? *mine : other_named).merge(item);
    }
    other_named.merge(later.other_named);
    // A group that finds no room is left out here; its drills are already in the item's own
    // figures.
    for (const ItemStats& group : later.limit_groups)
        if (ItemStats* mine = group_of(group.id, group.name, group.limit_seconds)) mine->merge(group);
    for (std::size_t k = 0; k < 128; ++k) {
        asked[k] += later.asked[k];
        missed[k] += later.missed[k];
    }
    for (std::size_t i = 0; i < confusions.size(); ++i) confusions[i] += later.confusions[i];
    timing.merge(later.timing);
}

}  // namespace report
