// The ranges, their threads and the merge.
#include "report/history_scan.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

namespace report {
namespace {

constexpr std::size_t PIECE = 64 * 1024;
constexpr unsigned MAX_THREADS = 4;

// What one thread reads: the lines from `begin` (a line start) to `end` (just
// after a line end, or the end of what is read). A range after the first
// does not know the version in effect where it begins: its lines before its
// first header go to one aggregate per version they read as, and the one of
// the version the range before ended under is kept.
struct Range {
    std::uint64_t begin = 0, end = 0;
    bool first = false;                               // begins at the file's start (version 1)
    std::unique_ptr<Aggregate> aggregate;             // the lines after a header (all of them for the first)
    std::array<std::unique_ptr<Aggregate>, history::FORMAT_VERSION + 1> untold;  // before it, by version
    std::array<std::uint64_t, history::FORMAT_VERSION + 1> untold_entries{};
    history::ReadCounts counts;
    int end_version = 1;                              // in effect at `end`; 0: not told in this range
    bool failed = false;
};

// The offset just after the first line end at or after `from` (or `limit`).
std::uint64_t next_line_start(const platform::ReadOnlyFile& file, std::uint64_t from, std::uint64_t limit) {
    std::vector<char> buf(PIECE);
    while (from < limit) {
        const long n = file.read_at(from, buf.data(), static_cast<std::size_t>(std::min<std::uint64_t>(PIECE, limit - from)));
        if (n <= 0) return limit;
        const auto* nl = static_cast<const char*>(std::memchr(buf.data(), '\n', static_cast<std::size_t>(n)));
        if (nl != nullptr) return from + static_cast<std::uint64_t>(nl - buf.data()) + 1;
        from += static_cast<std::uint64_t>(n);
    }
    return limit;
}

struct Work {
    const platform::ReadOnlyFile* file;
    Range* range;
    std::uint64_t segment;
    std::int32_t today;
};

void read_range(const platform::ReadOnlyFile& file, Range& range, std::uint64_t segment, std::int32_t today);

// A thread's start: POSIX threads, which every system the program is built
// for has (std::thread needs more of the C library than POSIX asks).
extern "C" void* read_range_thread(void* work) {
    const Work* w = static_cast<const Work*>(work);
    read_range(*w->file, *w->range, w->segment, w->today);
    return nullptr;
}

unsigned processors() {
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<unsigned>(n) : 1;
}

// Where a range's lines go, and where its next segment begins. The timing's
// blocks close at the end of each segment and after each header line, in
// every aggregate the range has, as one pass over the file would close them.
struct RangeReader {
    Range* range;
    std::uint64_t today;
    const history::HistoryParser* parser;
    std::uint64_t segment;
    std::uint64_t next_segment;
    std::uint64_t headers = 0;

    void close_blocks() {
        if (range->aggregate) range->aggregate->timing.close_segment();
        for (auto& a : range->untold)
            if (a) a->timing.close_segment();
    }

    static void visit(const history::Entry& e, void* context) {
        auto* r = static_cast<RangeReader*>(context);
        const std::uint64_t at = r->parser->line_offset();
        if (at >= r->next_segment || r->parser->headers() != r->headers) {
            r->close_blocks();
            r->next_segment = (at / r->segment + 1) * r->segment;
            r->headers = r->parser->headers();
        }
        std::unique_ptr<Aggregate>& to = r->parser->before_header()
                                             ? r->range->untold[static_cast<std::size_t>(r->parser->line_version())]
                                             : r->range->aggregate;
        if (!to) to = std::make_unique<Aggregate>(static_cast<std::int32_t>(r->today));
        to->add(e);
    }
};

void read_range(const platform::ReadOnlyFile& file, Range& range, std::uint64_t segment, std::int32_t today) {
    RangeReader reader{&range, static_cast<std::uint64_t>(today), nullptr, segment, (range.begin / segment + 1) * segment};
    history::HistoryParser parser(RangeReader::visit, &reader);
    reader.parser = &parser;
    if (range.first) {
        parser.assume_version(1);  // lines before any header
    } else {
        parser.assume_unknown_version();
    }
    parser.start_at(range.begin);
    std::vector<char> buf(PIECE);
    for (std::uint64_t at = range.begin; at < range.end;) {
        const long n = file.read_at(at, buf.data(), static_cast<std::size_t>(std::min<std::uint64_t>(PIECE, range.end - at)));
        if (n <= 0) {
            range.failed = n < 0;
            break;
        }
        parser.feed(std::string_view(buf.data(), static_cast<std::size_t>(n)));
        at += static_cast<std::uint64_t>(n);
    }
    parser.finish();
    range.counts = parser.counts();
    for (int v = 1; v <= history::FORMAT_VERSION; ++v) range.untold_entries[static_cast<std::size_t>(v)] = parser.pending_entries(v);
    range.end_version = parser.version();
}

// Adds a range to `all` under `version`, the version in effect where it
// begins: its lines before its first header of that version, then the rest.
// Returns the version in effect at its end.
int merge_range(Aggregate& all, Range& range, int version, history::ReadCounts& counts) {
    for (int v = 1; v <= history::FORMAT_VERSION; ++v) {
        const auto i = static_cast<std::size_t>(v);
        if (v == version) {
            counts.entries += range.untold_entries[i];
            if (range.untold[i]) all.merge(*range.untold[i]);
        } else {
            counts.skipped += range.untold_entries[i];  // lines of a version not in effect
        }
    }
    if (range.aggregate) all.merge(*range.aggregate);
    counts.entries += range.counts.entries;
    counts.skipped += range.counts.skipped;
    return range.first || range.end_version != 0 ? range.end_version : version;
}

}  // namespace

history::ReadCounts scan_history(const char* name, Aggregate& all, const ScanOptions& options) {
    history::ReadCounts counts;
    const unsigned threads = options.threads != 0 ? options.threads : std::min(MAX_THREADS, processors());
    const std::uint64_t segment = std::max<std::uint64_t>(options.segment, 1);
    const platform::ReadOnlyFile file(name);
    if (!file.is_open()) {
        history::read_history(name, counts, [&](const history::Entry& e) { all.add(e); });  // says why not
        return counts;
    }
    const std::uint64_t limit = file.size();  // the whole file, however large
    if (threads > 1 && file.size() >= options.parallel_from) {
        std::vector<Range> ranges(threads);
        std::uint64_t begin = 0;
        // Ranges of whole segments: each ends at the first line that begins
        // at or after a segment's end.
        const std::uint64_t segments = (limit + segment - 1) / segment;
        for (unsigned i = 0; i < threads; ++i) {
            ranges[i].begin = begin;
            ranges[i].first = i == 0;
            const std::uint64_t cut = segments * (i + 1) / threads * segment;
            ranges[i].end = i + 1 == threads || cut >= limit ? limit
                            : cut == 0                   ? 0
                                                         : next_line_start(file, cut - 1, limit);
            ranges[i].end = std::max(ranges[i].end, begin);
            begin = ranges[i].end;
        }
        std::vector<Work> work(threads);
        std::vector<pthread_t> workers(threads);
        std::vector<bool> started(threads, false);
        for (unsigned i = 1; i < threads; ++i) {
            work[i] = {&file, &ranges[i], segment, all.today};
            started[i] = ::pthread_create(&workers[i], nullptr, read_range_thread, &work[i]) == 0;
        }
        read_range(file, ranges[0], segment, all.today);
        for (unsigned i = 1; i < threads; ++i) {
            if (started[i]) {
                ::pthread_join(workers[i], nullptr);
            } else {
                read_range(file, ranges[i], segment, all.today);  // no thread to be had: read it here
            }
        }

        // Where word lists are so many that some share the line
        // "ほかの練習", which ones do depends on the order of all lines:
        // then read it all in one pass instead.
        bool whole = true;
        std::vector<const std::string*> names;
        for (const Range& r : ranges) {
            if (r.failed) whole = false;
            const auto look = [&](const std::unique_ptr<Aggregate>& a) {
                if (!a) return;
                if (a->other_named.drills > 0) whole = false;
                for (const ItemStats& item : a->named_items)
                    if (std::none_of(names.begin(), names.end(), [&](const std::string* n) { return *n == item.name; }))
                        names.push_back(&item.name);
            };
            look(r.aggregate);
            for (const auto& a : r.untold) look(a);
        }
        if (names.size() > MAX_NAMED_ITEMS) whole = false;
        if (whole) {
            counts.found = true;
            int version = 1;  // lines before any header
            for (Range& r : ranges) version = merge_range(all, r, version, counts);
            return counts;
        }
    }
    // One pass, in the segments the ranges would have had.
    Range one;
    one.first = true;
    one.end = limit;
    read_range(file, one, segment, all.today);
    merge_range(all, one, 1, counts);
    counts.found = !one.failed;
    return counts;
}

}  // namespace report
