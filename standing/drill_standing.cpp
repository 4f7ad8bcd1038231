// A drill taken into its item's standing.
#include "standing/drill_standing.h"

#include "platform/io.h"
#include "platform/saturating.h"
#include "records/durations.h"

namespace standing {

// Updates an item's standing in place from one drill result. The count rises before the speeds are
// compared, so a finished drill that sets no record still counts; best speed and date change
// together.
void take_drill(drills::ItemStanding& standing, const drills::DrillResult& result) {
    if (result.end != drills::DrillEnd::DONE) return;
    standing.practice_count = platform::increment_saturating(standing.practice_count);
    if (!drills::beats_best(standing.best_speed, result.speed)) return;
    char date[9];
    platform::io().date_text(date);
    records::format_date_ymd(standing.best_date, date);
    standing.best_speed = result.speed;
}

}  // namespace standing
