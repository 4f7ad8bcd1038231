// One pass over the history for the drills of the command line.
#include "personal/own_history.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "history/history_line.h"
#include "history/history_reader.h"

namespace personal {

std::string typed_item(platform::KanaInput input, std::string_view item) {
    return input == platform::KanaInput::ROMAJI ? std::string(item) : history::kana_input_item(item);
}

void read_own_history(const char* name, std::string_view item, OwnHistory& out, std::int32_t limit_seconds) {
    out = OwnHistory();
    out.limit_seconds = limit_seconds;
    history::ReadCounts counts;
    history::read_history(name, counts, [&](const history::Entry& e) {
        out.keys.add_drill(std::span<const history::KeyCount>(e.keys.data(), e.key_count),
                           std::span<const history::KeyTime>(e.key_times.data(), e.key_time_count),
                           std::span<const history::PairTime>(e.pairs.data(), e.pair_count));
        if (e.item != item) return;
        ++out.drills;
        if (e.limit_seconds != limit_seconds) return;
        // A broken-off drill's speed was never compared, as on the menus.
        if (e.outcome != history::Outcome::DONE || !(e.speed() > out.best_speed)) return;
        out.best_speed = e.speed();
        history::put_stored_date(out.best_date, e.end);
    });
}

drills::ItemStanding standing_from(const OwnHistory& history) {
    drills::ItemStanding standing;
    standing.best_speed = history.best_speed;
    standing.limit_seconds = history.limit_seconds;
    std::copy(std::begin(history.best_date), std::end(history.best_date), std::begin(standing.best_date));
    return standing;
}

}  // namespace personal
