// The key and pair timing of the report.
#include "report/key_timing_stats.h"

#include <cstdint>

namespace report {

// Gathers timed history entries into running totals and, beside them, rings of recent blocks.
// KeyTimingStats::add feeds both; a window sums drills in its open block until close moves that
// block into the ring, over the oldest once the ring is full. Ranges read apart are joined by
// merge, which has to be called in file order, since the rings know position and no dates.
void RecentWindow::close(const TimeCounts& block) {
    const auto bounded = [](std::uint64_t n) {
        return static_cast<std::uint32_t>(n > UINT32_MAX ? UINT32_MAX : n);
    };
    closed_[next_] = Block{bounded(block.presses), bounded(block.misses), block.ms};
    next_ = static_cast<std::uint8_t>((next_ + 1) % WINDOW_BLOCKS);
    if (count_ < WINDOW_BLOCKS) ++count_;
}

void RecentWindow::add(const TimeCounts& drill) {
    open_.add(drill);
    // Tested after the whole drill is added, so a drill is never split: 240 presses and then 30
    // close one block of 270.
    if (open_.presses >= WINDOW_BLOCK) {
        close(open_);
        open_ = TimeCounts();
    }
}

void RecentWindow::close_open() {
    // An empty block takes no slot, so a key not typed in a segment keeps its older blocks.
    if (open_.presses == 0) return;
    close(open_);
    open_ = TimeCounts();
}

void RecentWindow::merge(const RecentWindow& later) {
    // This window's open block ends where the later lines begin: it closes,
    // short, and the later blocks follow it oldest first. Each segment adds
    // one short block at most, and the ring holds enough full ones beside.
    close_open();
    // With 3 blocks held and next_ at 3 this is slot 0; in a full ring it is next_ itself.
    const std::size_t oldest = (later.next_ + WINDOW_BLOCKS - later.count_) % WINDOW_BLOCKS;
    for (std::size_t i = 0; i < later.count_; ++i) {
        closed_[next_] = later.closed_[(oldest + i) % WINDOW_BLOCKS];
        next_ = static_cast<std::uint8_t>((next_ + 1) % WINDOW_BLOCKS);
        if (count_ < WINDOW_BLOCKS) ++count_;
    }
    open_ = later.open_;
}

TimeCounts RecentWindow::latest(std::uint32_t presentations) const {
    // For 2000 presentations with 100 open and blocks of 260, seven blocks give 1920 and the
    // eighth ends the sum at 2180.
    TimeCounts sum = open_;
    for (std::size_t back = 1; back <= count_ && sum.presses < presentations; ++back) {
        const Block& b = closed_[(next_ + WINDOW_BLOCKS - back) % WINDOW_BLOCKS];
        sum.add(TimeCounts{b.presses, b.misses, b.ms});
    }
    return sum;
}

KeyTimingStats::KeyTimingStats() : index_(128 * 128, 0) {}

KeyTimingStats::Pair& KeyTimingStats::pair(std::uint8_t first, std::uint8_t second) {
    // Places are stored from 1 so that 0 can mean unseen; the 7-bit masks keep the index inside
    // the table.
    std::uint16_t& at = index_[static_cast<std::size_t>(first & 127) * 128 + (second & 127)];
    if (at == 0) {
        pairs_.push_back(Pair{first, second, {}, {}});
        at = static_cast<std::uint16_t>(pairs_.size());
    }
    // The reference holds only until another new pair makes pairs_ grow.
    return pairs_[at - 1u];
}

void KeyTimingStats::add(const history::Entry& e) {
    if (!e.timed) return;
    ++timed_drills_;
    for (std::size_t i = 0; i < e.key_time_count; ++i) {
        const history::KeyTime& t = e.key_times[i];
        const TimeCounts counts{t.presses, 0, t.ms};
        key_total_[t.key & 127].add(counts);
        key_window_[t.key & 127].add(counts);
    }
    for (std::size_t i = 0; i < e.pair_count; ++i) {
        const history::PairTime& p = e.pairs[i];
        const TimeCounts counts{p.presses, p.misses, p.ms};
        Pair& mine = pair(p.first, p.second);
        mine.total.add(counts);
        mine.window.add(counts);
    }
}

void KeyTimingStats::close_segment() {
    for (RecentWindow& w : key_window_) w.close_open();
    for (Pair& p : pairs_) p.window.close_open();
}

void KeyTimingStats::merge(const KeyTimingStats& later) {
    timed_drills_ += later.timed_drills_;
    for (std::size_t k = 0; k < 128; ++k) {
        key_total_[k].add(later.key_total_[k]);
        key_window_[k].merge(later.key_window_[k]);
    }
    // Pairs new to this side are appended in the later part's order, which keeps the first-seen
    // order of a single pass.
    for (const Pair& p : later.pairs_) {
        Pair& mine = pair(p.first, p.second);
        mine.total.add(p.total);
        mine.window.merge(p.window);
    }
}

}  // namespace report
