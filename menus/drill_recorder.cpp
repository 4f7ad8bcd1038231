// Recording a drill: the store first, then the record log line and the
// results file's save, in that order.
#include "menus/drill_recorder.h"

#include <cstring>

#include "catalogue/kana_layout.h"
#include "drills/drill_engine.h"
#include "history/history_line.h"
#include "history/history_writer.h"
#include "personal/own_history.h"
#include "platform/io.h"
#include "platform/saturating.h"
#include "records/durations.h"
#include "records/logs.h"
#include "records/save_notice.h"

namespace menus {

drills::ItemStanding standing_of(const records::ResultsStore& store, const catalogue::PracticeItem& item) {
    drills::ItemStanding standing;
    standing.practice_count = store.practice_count(item);
    if (const records::ItemRecord* record = store.record_of(item)) {
        standing.best_speed = record->best_speed;
        std::memcpy(standing.best_date, record->best_date, sizeof standing.best_date);
        standing.best_date[8] = '\0';
    }
    return standing;
}

namespace {

// The store's side of a drill: its time, its count, a new best with its
// record-log line and the save. 0, or the errno of what could not be written.
int record_in_store(records::ResultsStore& store, const catalogue::PracticeItem& item,
                    const drills::DrillResult& result) {
    const bool done = result.end == drills::DrillEnd::DONE;
    if (done) store.practice_count(item) = platform::increment_saturating(store.practice_count(item));
    if (result.kana_input) return 0;  // its own item, in the history alone

    records::ItemRecord* record = store.record_of(item);
    if (record == nullptr) {  // position practice: one time for all its items
        if (result.started)
            store.position_total_seconds = platform::add_saturating(store.position_total_seconds,
                                                                    result.elapsed_seconds);
        return 0;
    }
    record->total_seconds = platform::add_saturating(record->total_seconds, result.elapsed_seconds);
    // The results file and the record log keep one-minute bests: a drill of
    // another length counts as practice time only (its best is its history's).
    if (result.limit_seconds != drills::DRILL_LIMIT_SECONDS) return 0;
    if (!done || !drills::beats_best(record->best_speed, result.speed)) return 0;

    char date[9];
    char time[9];
    platform::io().date_text(date);
    platform::io().time_text(time);
    records::format_date_ymd(record->best_date, date);
    record->best_speed = result.speed;
    const int log_error = records::append_record_log(store.folder, item.label, date, time, record->best_speed,
                                                   record->total_seconds);
    // A failed save leaves the old file; its changes wait for the next save.
    // It goes to the store's own file, the one the run read and saves at exit.
    int save_error = 0;
    records::save_results(store, save_error);
    return save_error != 0 ? save_error : log_error;
}

}  // namespace

void record_drill(records::ResultsStore& store, const catalogue::PracticeItem& item,
                  const drills::DrillResult& result) {
    // The history line first: it depends on nothing below, and a line that
    // cannot be written changes nothing else.
    const int history_error = history::append_history(store.folder, item, result);
    const int store_error = record_in_store(store, item, result);
    // Whatever of the drill could not be written is told under it at once.
    records::put_save_notice(store_error != 0 ? store_error : history_error);
}

StoreHost::StoreHost(records::ResultsStore& store, const catalogue::PracticeItem& item, std::int32_t limit_seconds)
    : store_(store), item_(item), limit_seconds_(limit_seconds), own_limit_(limit_seconds != drills::DRILL_LIMIT_SECONDS) {
    if (!own_limit_ || item.kind == catalogue::DrillKind::POSITION) return;
    const char id[3] = {static_cast<char>('0' + item.id / 10 % 10), static_cast<char>('0' + item.id % 10), '\0'};
    personal::OwnHistory history;
    personal::read_own_history(store.folder.path(history::HISTORY_FILE_NAME).c_str(), id, history,
                               limit_seconds);
    limit_best_ = history.best_speed;
    std::memcpy(limit_date_, history.best_date, sizeof limit_date_);
}

drills::ItemStanding StoreHost::standing() {
    drills::ItemStanding standing = standing_of(store_, item_);
    standing.limit_seconds = limit_seconds_;
    if (own_limit_) {
        standing.best_speed = limit_best_;
        std::memcpy(standing.best_date, limit_date_, sizeof standing.best_date);
    }
    return standing;
}

void StoreHost::record(const drills::DrillResult& result) {
    record_drill(store_, item_, result);
    if (!own_limit_ || result.end != drills::DrillEnd::DONE || !drills::beats_best(limit_best_, result.speed)) return;
    char date[9];
    platform::io().date_text(date);
    records::format_date_ymd(limit_date_, date);
    limit_best_ = result.speed;
}

bool typed_in_kana_input(const catalogue::PracticeItem& item) {
    const bool romaji = item.kind == catalogue::DrillKind::ROMAJI_KANA || item.kind == catalogue::DrillKind::ROMAJI_WORDS;
    return romaji && catalogue::kana_layout_of(platform::io().config().kana_input) != nullptr;
}

KanaInputHost::KanaInputHost(records::ResultsStore& store, const catalogue::PracticeItem& item,
                             std::int32_t limit_seconds)
    : store_(store), item_(item), limit_seconds_(limit_seconds) {
    const char id[3] = {static_cast<char>('0' + item.id / 10 % 10), static_cast<char>('0' + item.id % 10), '\0'};
    personal::OwnHistory own;
    personal::read_own_history(store.folder.path(history::HISTORY_FILE_NAME).c_str(), history::kana_input_item(id),
                               own, limit_seconds);
    best_speed_ = own.best_speed;
    std::memcpy(best_date_, own.best_date, sizeof best_date_);
    best_date_[8] = '\0';
}

drills::ItemStanding KanaInputHost::standing() {
    drills::ItemStanding standing;
    standing.practice_count = store_.practice_count(item_);
    standing.limit_seconds = limit_seconds_;
    standing.best_speed = best_speed_;
    std::memcpy(standing.best_date, best_date_, sizeof standing.best_date);
    return standing;
}

void KanaInputHost::record(const drills::DrillResult& result) {
    record_drill(store_, item_, result);
    if (result.end != drills::DrillEnd::DONE || !drills::beats_best(best_speed_, result.speed)) return;
    char date[9];
    platform::io().date_text(date);
    records::format_date_ymd(best_date_, date);
    best_speed_ = result.speed;
}

}  // namespace menus
