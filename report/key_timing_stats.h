// How fast each key and each pair of keys came, gathered from the history's
// timed lines in memory of fixed size: every key's and pair's counts of all
// time, and of its latest presentations.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "history/history_entry.h"

namespace report {

inline constexpr std::uint32_t LATEST_PRESENTATIONS = 2000;  // the look back of the slowest keys and pairs
inline constexpr std::uint32_t WINDOW_BLOCK = 250;           // presentations gathered before a block closes
inline constexpr std::size_t WINDOW_BLOCKS = 20;             // closed blocks kept: enough for the look back
inline constexpr std::uint64_t SEGMENT_BYTES = 8ull << 20;   // the history's segments: a short block at most each

// Presses, misses and summed milliseconds. For a key, `presses` are its timed
// presses (misses stay 0); for a pair, its presses with the misses among them,
// the rest timed.
struct TimeCounts {
    std::uint64_t presses = 0;
    std::uint64_t misses = 0;
    std::uint64_t ms = 0;

    void add(const TimeCounts& more) {
        presses += more.presses;
        misses += more.misses;
        ms += more.ms;
    }
    std::uint64_t timed() const { return presses - misses; }
    // The mean gap in milliseconds of the timed presses; 0 for none.
    double mean_ms() const { return timed() == 0 ? 0.0 : static_cast<double>(ms) / static_cast<double>(timed()); }
};

// The latest presentations of one key or pair: drills gathered into blocks,
// the newest blocks kept. The look back takes whole blocks from the newest
// until LATEST_PRESENTATIONS are reached, so it holds at least that many
// (where there are) and fewer than one block and one drill more. A block also
// closes at the end of each segment of the file (SEGMENT_BYTES), so the file
// read in ranges of whole segments gives the blocks of one pass.
class RecentWindow {
public:
    void add(const TimeCounts& drill);
    // Closes the block being filled, short (at the end of a segment of the file).
    void close_open();
    // Adds what `later` gathered from the lines after these (the next
    // segments): this window's open block closes where they begin.
    void merge(const RecentWindow& later);
    TimeCounts latest(std::uint32_t presentations = LATEST_PRESENTATIONS) const;

private:
    // A closed block: a block closes once it passes WINDOW_BLOCK presses, so
    // one drill's counts (within 32 bits) and that many fit.
    struct Block {
        std::uint32_t presses = 0, misses = 0;
        std::uint64_t ms = 0;
    };
    void close(const TimeCounts& block);

    TimeCounts open_;                            // the block being filled
    std::array<Block, WINDOW_BLOCKS> closed_{};  // a ring, oldest overwritten first
    std::uint8_t count_ = 0;                          // closed blocks held
    std::uint8_t next_ = 0;                           // the ring's slot for the next one
};

// All of it: per key and per pair of the timed lines.
class KeyTimingStats {
public:
    KeyTimingStats();
    void add(const history::Entry& entry);
    // The end of a segment of the file: every window's open block closes.
    void close_segment();
    void merge(const KeyTimingStats& later);

    // Lines that carried timing fields.
    std::uint64_t timed_drills() const { return timed_drills_; }
    // A key's timed presses and time of all its timed lines, and of its latest ones.
    const TimeCounts& key_total(std::uint8_t key) const { return key_total_[key & 127]; }
    TimeCounts key_latest(std::uint8_t key) const { return key_window_[key & 127].latest(); }

    struct Pair {
        std::uint8_t first, second;
        TimeCounts total;      // of all time
        RecentWindow window;   // the latest presentations
    };
    // Every pair seen, in the order first seen.
    const std::vector<Pair>& pairs() const { return pairs_; }

private:
    Pair& pair(std::uint8_t first, std::uint8_t second);

    std::uint64_t timed_drills_ = 0;
    std::array<TimeCounts, 128> key_total_{};
    std::array<RecentWindow, 128> key_window_{};
    std::vector<std::uint16_t> index_;  // 128 x 128: place in pairs_ + 1, 0 for none
    std::vector<Pair> pairs_;
};

}  // namespace report
