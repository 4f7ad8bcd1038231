// Reading the results file, the record log and the usage log for the report.
// The logs are read as streams with bounded lines; their fixed layouts are
// checked field by field, so none of their bytes reaches the output unchecked.
#include "report/old_files.h"

#include <string_view>

#include "console/sjis_text.h"
#include "platform/files.h"
#include "records/logs.h"
#include "records/results_store.h"
#include "report/line_splitter.h"
#include "catalogue/practice_items.h"
#include "report/item_names.h"

namespace report {
namespace {

constexpr std::uint64_t LOG_READ_LIMIT = 256ull << 20;  // far beyond any real log
constexpr std::size_t LOG_LINE_LIMIT = 256;

// A range that runs past the end gives false, so callers may probe a short line without checking
// its length first.
bool digits(std::string_view s, std::size_t at, std::size_t n) {
    if (at + n > s.size()) return false;
    for (std::size_t i = at; i < at + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// "AA?BB?CC" in digits with the separator `sep`.
bool triple(std::string_view s, std::size_t at, char sep) {
    // The length test stands before the separator reads, since the first two digits prove only
    // that at + 1 exists. A match such as "92/03/25" covers 8 bytes.
    return digits(s, at, 2) && s.size() > at + 5 && s[at + 2] == sep && digits(s, at + 3, 2) && s[at + 5] == sep &&
           digits(s, at + 6, 2);
}

// A number after optional blanks: at most `max_digits` digits.
bool number_at(std::string_view s, std::size_t& at, int max_digits, std::int64_t& value) {
    while (at < s.size() && s[at] == ' ') ++at;
    std::size_t start = at;
    std::int64_t v = 0;
    // The digit cap keeps the value from overflowing. Surplus digits stay unread and fail the
    // caller's next literal: with a cap of 2, "123" leaves "3" where the unit should stand.
    while (at < s.size() && s[at] >= '0' && s[at] <= '9' && static_cast<int>(at - start) < max_digits)
        v = v * 10 + (s[at++] - '0');
    if (at == start) return false;
    value = v;
    return true;
}

// Moves `at` past `word` only on a match. `at` must not exceed the line's length, or substr
// throws.
bool literal_at(std::string_view s, std::size_t& at, std::string_view word) {
    if (s.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
}

// A record log line: date, time, label (34 bytes), speed, practice time.
bool parse_record_line(std::string_view line, BestRecord& r) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Fixed offsets: date 0-7, time 9-16, label 18-51, blank 52, speed from 53. The minimum of 58
    // bytes makes the direct indexing below valid.
    if (line.size() < 58 || !triple(line, 0, '/') || line[8] != ' ' || !triple(line, 9, ':') || line[17] != ' ')
        return false;
    std::string_view label = line.substr(18, 34);
    while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
    // -1 marks a label that matches no timed item; such a line is refused, so an accepted record
    // holds a valid catalogue index.
    r.item_index = -1;
    for (int i = 0; i < static_cast<int>(catalogue::ITEM_COUNT); ++i)
        if (catalogue::is_timed(catalogue::practice_items[i]) && label == catalogue::practice_items[i].label) {
            r.item_index = i;
            break;
        }
    if (r.item_index < 0 || line[52] != ' ') return false;
    std::size_t at = 53;
    std::int64_t whole, tenth;
    // The speed needs exactly one digit read after the point; what follows it on the line is not
    // examined. "87.5" gives 87 and 5, stored as 875. Five whole digits reach at most 999999
    // tenths, which fits 32 bits.
    if (!number_at(line, at, 5, whole) || !literal_at(line, at, ".") || !digits(line, at, 1)) return false;
    tenth = line[at] - '0';
    r.speed_tenths = static_cast<std::int32_t>(whole * 10 + tenth);
    r.date = std::string(line.substr(0, 8));
    r.time = std::string(line.substr(9, 8));
    return true;
}

// A usage log line: date, time, "練習時間" and the run's length.
bool parse_run_line(std::string_view line, std::string& date, std::int64_t& seconds) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < 18 || !triple(line, 0, '/') || line[8] != ' ' || !triple(line, 9, ':') || line[17] != ' ')
        return false;
    std::size_t at = 18;
    std::int64_t h, m, s;
    // The chain stops at the first mismatch, so m and s are compared with 59 only once they have
    // been set. Requiring `at` at the line's end refuses trailing bytes.
    if (!literal_at(line, at, "練習時間"_sj) || !number_at(line, at, 7, h) || !literal_at(line, at, "時間"_sj) ||
        !number_at(line, at, 2, m) || !literal_at(line, at, "分"_sj) || !number_at(line, at, 2, s) ||
        !literal_at(line, at, "秒"_sj) || at != line.size() || m > 59 || s > 59)
        return false;
    date = std::string(line.substr(0, 8));
    // 1 hour, 2 minutes, 3 seconds: (1 * 60 + 2) * 60 + 3 = 3723. Seven-digit hours need the
    // 64-bit sum.
    seconds = (h * 60 + m) * 60 + s;
    return true;
}

// Streams a log file through a line visitor; false when it is not there as a regular file.
template <class Visit>
bool stream_lines(const char* name, Visit&& visit) {
    // The stream callback captures nothing and gets a single void pointer, so the splitter, which
    // lives across pieces, and the visitor travel together in this struct.
    struct Context {
        LineSplitter<LOG_LINE_LIMIT> splitter;
        Visit* visit;
    };
    Context context{{}, &visit};
    bool truncated = false;
    const bool found = platform::stream_file(
        name, LOG_READ_LIMIT,
        [](std::string_view bytes, void* c) {
            auto* ctx = static_cast<Context*>(c);
            ctx->splitter.feed(bytes, *ctx->visit);
        },
        &context, truncated);
    context.splitter.finish(visit);
    return found;
}

}  // namespace

// Each of the three sources is read on its own, so one that is absent leaves its defaults and the
// others still load. Both logs add to the one `skipped` count.
OldFiles read_old_files(const platform::DataFolder& folder) {
    OldFiles old;
    records::ResultsStore store;
    old.results_found = records::load_results_file(store, folder.path(records::RESULTS_FILE_NAME).c_str());
    if (old.results_found) {
        old.previous_total_seconds = store.previous_total_seconds;
        old.position_total_seconds = store.position_total_seconds;
        for (int i = 0; i < static_cast<int>(catalogue::ITEM_COUNT); ++i) {
            const records::ItemRecord* r = store.record_of(catalogue::practice_items[i]);
            if (r == nullptr) continue;
            // Adding 0.5 before the cast rounds to the nearest tenth: 87.46 becomes 874.6, then
            // 875.1, stored as 875. The date is copied as exactly 8 bytes, so it needs no
            // terminator.
            old.items.push_back({i, static_cast<std::int32_t>(r->best_speed * 10.0 + 0.5), std::string(r->best_date, 8),
                                 r->total_seconds});
        }
    }

    old.records_found = stream_lines(folder.path(records::RECORD_LOG_NAME).c_str(), [&](std::string_view line, bool overlong) {
        BestRecord r;
        if (overlong || !parse_record_line(line, r)) {
            ++old.skipped;
            return;
        }
        ++old.records;
        // Drops the earliest kept record before adding an eleventh, so `latest` holds the last ten
        // in file order while `records` goes on counting them all.
        if (old.latest.size() == RECORDS_SHOWN) old.latest.erase(old.latest.begin());
        old.latest.push_back(std::move(r));
    });

    old.runs_found = stream_lines(folder.path(records::USAGE_LOG_NAME).c_str(), [&](std::string_view line, bool overlong) {
        std::string date;
        std::int64_t seconds = 0;
        if (overlong || !parse_run_line(line, date, seconds)) {
            ++old.skipped;
            return;
        }
        // Must precede the increment, as a zero count is what marks the first run. First and last
        // follow the order of lines; the dates are not compared.
        if (old.runs == 0) old.first_run = date;
        old.last_run = date;
        ++old.runs;
        old.run_seconds += seconds;
    });
    return old;
}

}  // namespace report
