// The one place where what a drill did reaches the results store and the
// files: its practice time, its count, a new best speed with its record-log
// line and an immediate save.
#pragma once

#include "catalogue/practice_items.h"
#include "drills/drill_result.h"
#include "drills/item_standing.h"
#include "records/results_store.h"

namespace menus {

// The item's standing in the store, as a drill is shown it.
drills::ItemStanding standing_of(const records::ResultsStore& store, const catalogue::PracticeItem& item);

// Records one drill of the item: a history line for every drill whose clock
// started; the elapsed seconds go into the item's practice time (position
// practice: the shared one), a drill that ran to its end is counted, and a
// speed strictly above the best becomes the best with today's date, is written
// to the record log and saved at once, every file in the store's data folder
// (the results file the one the run read and saves at exit). What could not
// be written is told on the screen under the drill (records/save_notice.h).
void record_drill(records::ResultsStore& store, const catalogue::PracticeItem& item,
                  const drills::DrillResult& result);

// A driver's host on the store: standing_of before a drill, record_drill after;
// its drills run under `limit_seconds`. In a run of another limit than the
// menus' DRILL_LIMIT_SECONDS (-t) the best shown and
// beaten is the best of the item's history lines of that limit, read once
// when the item is chosen and kept up to date by its drills.
class StoreHost : public drills::DrillHost {
public:
    StoreHost(records::ResultsStore& store, const catalogue::PracticeItem& item, std::int32_t limit_seconds);
    drills::ItemStanding standing() override;
    void record(const drills::DrillResult& result) override;

private:
    records::ResultsStore& store_;
    const catalogue::PracticeItem& item_;
    std::int32_t limit_seconds_;             // the limit of the item's drills in this run
    bool own_limit_ = false;                 // that limit is not the menus' own
    double limit_best_ = 0.0;                // the best at that limit (0.0: none)
    char limit_date_[9] = "        ";        // its date, YY/MM/DD
};

// A driver's host for the romaji items in a run of kana input: the best shown
// is the best of the item's kana-input drills in the history (and of this
// host's) of `limit_seconds`, the limit its drills run under; a drill goes into the history (its item marked) and the run's
// practice count, never into the item's record, norpelix.sei or norpelix.spd.
class KanaInputHost : public drills::DrillHost {
public:
    KanaInputHost(records::ResultsStore& store, const catalogue::PracticeItem& item, std::int32_t limit_seconds);
    drills::ItemStanding standing() override;
    void record(const drills::DrillResult& result) override;

private:
    records::ResultsStore& store_;
    const catalogue::PracticeItem& item_;
    std::int32_t limit_seconds_;  // the limit of the item's drills in this run
    double best_speed_ = 0.0;
    char best_date_[9] = "        ";
};

// Whether a run's drills of the item are typed in kana input: a romaji item
// in a run with --kana-input.
bool typed_in_kana_input(const catalogue::PracticeItem& item);

}  // namespace menus
