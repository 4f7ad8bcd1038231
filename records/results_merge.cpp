// Saving the results file when other runs may share it: under its lock the
// file is read again, this run's changes since its last save are merged into
// it, and the merged file replaces it. A run alone writes what it always
// wrote: the file holds what it last saved, and its changes are the rest.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "encoding/decimal.h"
#include "platform/data_folder.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/io.h"
#include "platform/saturating.h"
#include "records/results_store.h"
#include "records/write_troubles.h"

namespace records {
namespace {

// A speed as the file holds it: one decimal, as "%7.1lf" wrote it, read
// back. The written decimal's nearest double is its count of tenths over ten
// (the quotient of two exact integers is correctly rounded).
double as_stored(double speed) {
    const double kept = speed > 0.0 && speed <= MAX_STORED_SPEED ? speed : 0.0;
    return static_cast<double>(encoding::fixed_units(kept, 1).value_or(0)) / 10.0;
}

std::int32_t within_file(std::int64_t seconds) {
    if (seconds < 0) return 0;
    return seconds > MAX_STORED_SECONDS ? MAX_STORED_SECONDS : static_cast<std::int32_t>(seconds);
}

// This run's changes since its last save, added to `file` (the file as read
// now, loaded into a store of its own); the store takes the merged values.
void merge_into(ResultsStore& store, const ResultsStore& file) {
    for (std::size_t slot = 0; slot < store.items.size(); ++slot) {
        ItemRecord& ours = store.items[slot];
        const ItemRecord& theirs = file.items[slot];
        const std::int64_t added = static_cast<std::int64_t>(ours.total_seconds) - store.saved.items[slot].total_seconds;
        ours.total_seconds = within_file(static_cast<std::int64_t>(theirs.total_seconds) + added);
        // The higher best with its own date; an equal one (as the file keeps
        // speeds) stays this run's, whose speed has its full precision.
        if (as_stored(ours.best_speed) < theirs.best_speed) {
            ours.best_speed = theirs.best_speed;
            std::copy(theirs.best_date, theirs.best_date + sizeof ours.best_date, ours.best_date);
        }
    }
    const std::int64_t position_added =
        static_cast<std::int64_t>(store.position_total_seconds) - store.saved.position_total_seconds;
    store.position_total_seconds = within_file(file.position_total_seconds + position_added);
}

// "<name>.broken-YYYYMMDD-HHMMSS" (with "-2", "-3"... when taken), from the local time.
std::string kept_aside_name(const std::string& name) {
    char stamp[32] = "00000000-000000";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = name + ".broken-" + stamp;
    std::string candidate = base;
    for (int n = 2; n < 1000; ++n) {
        std::FILE* probe = std::fopen(candidate.c_str(), "rb");
        if (probe == nullptr) break;
        std::fclose(probe);
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// The store as the file now holds it: the mark later saves count from.
void mark_seen(ResultsStore& store) {
    store.saved.seen = true;
    store.saved.items = store.items;
    store.saved.position_total_seconds = store.position_total_seconds;
}

ResultsFound read_results(ResultsStore& store, const std::string& target) {
    std::string bytes;
    int error = 0;
    switch (platform::read_whole_file(target.c_str(), bytes, RESULTS_READ_LIMIT, error)) {
    case platform::WholeFile::READ: break;
    case platform::WholeFile::MISSING: return ResultsFound::MISSING;
    case platform::WholeFile::TOO_LARGE:
        // Read as far as the reader can take it; kept aside at the first save.
        load_results_file(store, target.c_str());
        return ResultsFound::BROKEN;
    default: return ResultsFound::OTHER;
    }
    if (bytes.empty()) return ResultsFound::MISSING;  // nothing in it to keep
    // A file not of the layout is read by the same reader (what can be taken
    // from a cut file is kept), and kept aside, whole, at the first save.
    load_results_from(store, bytes);
    return is_results_layout(bytes) ? ResultsFound::LOADED : ResultsFound::BROKEN;
}

}  // namespace

ResultsFound open_results(ResultsStore& store, const char* name) {
    const std::string target = platform::link_target(name);
    platform::remove_dead_temporaries(target.c_str());
    platform::FileLock::clear_stale(target);
    const ResultsFound found = read_results(store, target);
    mark_seen(store);
    return found;
}

std::int16_t save_results(ResultsStore& store) {
    int error = 0;
    return save_results(store, error, platform::data_path(RESULTS_FILE_NAME).c_str());
}

std::int16_t save_results(ResultsStore& store, int& error, const char* name) {
    store.run_end = platform::io().calendar_seconds();
    const std::int64_t run_seconds = static_cast<std::int64_t>(store.run_end) - store.run_start;
    const std::string target = platform::link_target(name);

    platform::FileLock lock;
    error = lock.acquire(target);
    if (error == 0) {
        ResultsStore merged = store;
        // Earlier runs plus this one so far: without a file of the layout, the
        // store's own earlier total; with one, its total plus this run's time
        // since the last save (previous_total_seconds itself stays, so a
        // second save in the same run counts nothing twice).
        std::int64_t total = static_cast<std::int64_t>(store.previous_total_seconds) + run_seconds;
        std::string bytes;
        int read_error = 0;
        const platform::WholeFile found =
            platform::read_whole_file(target.c_str(), bytes, RESULTS_READ_LIMIT, read_error);
        std::string kept_as;
        const bool layout = found == platform::WholeFile::READ && is_results_layout(bytes);
        if (layout && store.saved.seen) {
            ResultsStore file;
            load_results_from(file, bytes);
            merge_into(merged, file);
            total = static_cast<std::int64_t>(file.previous_total_seconds) + run_seconds - store.saved.run_seconds;
        } else if (layout) {
            // A store that never saw the file writes itself.
        } else if ((found == platform::WholeFile::READ && !bytes.empty()) || found == platform::WholeFile::TOO_LARGE) {
            // Not a file this program wrote (or one spoilt): kept, never overwritten unread.
            kept_as = kept_aside_name(target);
            if (std::rename(target.c_str(), kept_as.c_str()) != 0) error = errno != 0 ? errno : EIO;
        } else if (found == platform::WholeFile::UNREADABLE) {
            error = read_error != 0 ? read_error : EIO;  // what it holds cannot be merged, nor lost
        }
        if (error == 0) {
            const std::int32_t line_one = within_file(total);
            error = platform::replace_file(target.c_str(), format_results(merged, line_one)).error;
            if (error == 0) {
                merged.previous_total_seconds = platform::clamp_to<std::int32_t>(line_one - run_seconds);
                mark_seen(merged);
                merged.saved.run_seconds = platform::clamp_to<std::int32_t>(run_seconds);
                merged.run_end = store.run_end;
                store = merged;
            }
        }
        if (!kept_as.empty()) note_kept_aside(kept_as);
    }
    note_results_save(name, error);
    return error == 0 ? 0 : -1;
}

}  // namespace records
