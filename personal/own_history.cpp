// One pass over the history for the drills of the command line.
#include "personal/own_history.h"

#include <span>

#include "history/history_line.h"
#include "history/history_reader.h"

namespace personal {

std::string typed_item(platform::KanaInput input, std::string_view item) {
    return input == platform::KanaInput::ROMAJI ? std::string(item) : history::kana_input_item(item);
}

namespace {

// A stamp's date as the screens show a best's date: YY/MM/DD.
void put_date(char* out, const history::Stamp& stamp) {
    const int parts[3] = {stamp.year % 100, stamp.month, stamp.day};
    for (int i = 0; i < 3; ++i) {
        const int n = parts[i] < 0 ? 0 : parts[i] % 100;
        out[3 * i] = static_cast<char>('0' + n / 10);
        out[3 * i + 1] = static_cast<char>('0' + n % 10);
        if (i < 2) out[3 * i + 2] = '/';
    }
    out[8] = '\0';
}

}  // namespace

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
        put_date(out.best_date, e.end);
    });
}

}  // namespace personal
