// The ranges, their threads and the merge.
#include "report/history_scan.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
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
// after a line end, or the end of what is read).
struct Range {
    std::uint64_t begin = 0, end = 0;
    std::unique_ptr<Aggregate> aggregate;
    history::ReadCounts counts;
    int start_version = history::FORMAT_VERSION;  // assumed in effect at `begin`
    int end_version = history::FORMAT_VERSION;    // in effect at `end`, once read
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
};

void read_range(const platform::ReadOnlyFile& file, Range& range, std::uint64_t segment);

// A thread's start: POSIX threads, which every system the program is built
// for has (std::thread needs more of the C library than POSIX asks).
extern "C" void* read_range_thread(void* work) {
    const Work* w = static_cast<const Work*>(work);
    read_range(*w->file, *w->range, w->segment);
    return nullptr;
}

unsigned processors() {
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<unsigned>(n) : 1;
}

// What a range's lines are added to, and where its next segment begins.
struct RangeReader {
    Aggregate* all;
    const history::HistoryParser* parser;
    std::uint64_t segment;
    std::uint64_t next_segment;

    static void visit(const history::Entry& e, void* context) {
        auto* r = static_cast<RangeReader*>(context);
        const std::uint64_t at = r->parser->line_offset();
        if (at >= r->next_segment) {
            r->all->timing.close_segment();
            r->next_segment = (at / r->segment + 1) * r->segment;
        }
        r->all->add(e);
    }
};

void read_range(const platform::ReadOnlyFile& file, Range& range, std::uint64_t segment) {
    RangeReader reader{range.aggregate.get(), nullptr, segment, (range.begin / segment + 1) * segment};
    history::HistoryParser parser(RangeReader::visit, &reader);
    reader.parser = &parser;
    parser.assume_version(range.start_version);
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
    range.end_version = parser.version();
}

}  // namespace

history::ReadCounts scan_history(const char* name, Aggregate& all, const ScanOptions& options) {
    history::ReadCounts counts;
    const unsigned threads = options.threads != 0 ? options.threads : std::min(MAX_THREADS, processors());
    {
        const platform::ReadOnlyFile file(name);
        if (file.is_open() && threads > 1 && file.size() >= options.parallel_from) {
            const std::uint64_t limit = std::min(file.size(), history::HISTORY_READ_LIMIT);
            std::vector<Range> ranges(threads);
            std::uint64_t begin = 0;
            // Ranges of whole segments: each ends at the first line that begins
            // at or after a segment's end.
            const std::uint64_t segment = std::max<std::uint64_t>(options.segment, 1);
            const std::uint64_t segments = (limit + segment - 1) / segment;
            for (unsigned i = 0; i < threads; ++i) {
                ranges[i].begin = begin;
                if (i == 0) ranges[i].start_version = 1;
                const std::uint64_t cut = segments * (i + 1) / threads * segment;
                ranges[i].end = i + 1 == threads || cut >= limit ? limit
                                : cut == 0                   ? 0
                                                             : next_line_start(file, cut - 1, limit);
                ranges[i].end = std::max(ranges[i].end, begin);
                ranges[i].aggregate = std::make_unique<Aggregate>(all.today);
                begin = ranges[i].end;
            }
            std::vector<Work> work(threads);
            std::vector<pthread_t> workers(threads);
            std::vector<bool> started(threads, false);
            for (unsigned i = 1; i < threads; ++i) {
                work[i] = {&file, &ranges[i], segment};
                started[i] = ::pthread_create(&workers[i], nullptr, read_range_thread, &work[i]) == 0;
            }
            read_range(file, ranges[0], segment);
            for (unsigned i = 1; i < threads; ++i) {
                if (started[i]) {
                    ::pthread_join(workers[i], nullptr);
                } else {
                    read_range(file, ranges[i], segment);  // no thread to be had: read it here
                }
            }
            // A range after the first was read as if its lines were of the
            // newest version; where the range before it ended under another
            // (an older file's lines before its first newer header, or a later
            // version's), it is read again from that version.
            int version = 1;  // lines before any header
            for (unsigned i = 0; i < threads; ++i) {
                if (ranges[i].start_version != version) {
                    ranges[i].start_version = version;
                    ranges[i].aggregate = std::make_unique<Aggregate>(all.today);
                    read_range(file, ranges[i], segment);
                }
                version = ranges[i].end_version;
            }

            // Where word lists are so many that some share the line
            // "ほかの練習", which ones do depends on the order of all lines:
            // then read it all in one pass instead.
            bool whole = true;
            std::vector<const std::string*> names;
            for (unsigned i = 0; i < threads; ++i) {
                if (ranges[i].failed) whole = false;
                if (ranges[i].aggregate->other_named.drills > 0) whole = false;
                for (const ItemStats& item : ranges[i].aggregate->named_items)
                    if (std::none_of(names.begin(), names.end(), [&](const std::string* n) { return *n == item.name; }))
                        names.push_back(&item.name);
            }
            if (names.size() > MAX_NAMED_ITEMS) whole = false;
            if (whole) {
                counts.found = true;
                counts.truncated = file.size() > limit;
                for (Range& r : ranges) {
                    all.merge(*r.aggregate);
                    counts.entries += r.counts.entries;
                    counts.skipped += r.counts.skipped;
                }
                return counts;
            }
        }
    }
    // One pass, in the segments the ranges would have had.
    const platform::ReadOnlyFile file(name);
    if (!file.is_open()) {
        history::read_history(name, counts, [&](const history::Entry& e) { all.add(e); });  // says why not
        return counts;
    }
    Range whole;
    whole.start_version = 1;
    whole.end = std::min(file.size(), history::HISTORY_READ_LIMIT);
    whole.aggregate = std::make_unique<Aggregate>(all.today);
    read_range(file, whole, std::max<std::uint64_t>(options.segment, 1));
    all.merge(*whole.aggregate);
    counts = whole.counts;
    counts.found = !whole.failed;
    counts.truncated = file.size() > whole.end;
    return counts;
}

}  // namespace report
