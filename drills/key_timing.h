// How fast each key of a drill came: the time from the previous accepted key to
// each accepted key, per key asked and per pair of consecutive keys asked, on
// the seam's millisecond clock. A drill's screens never show it; the history
// keeps it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace drills {

// A gap longer than this is a pause, not the time a key took: it is left out.
inline constexpr std::int64_t LONGEST_TIMED_GAP_MS = 2000;

// The timed presses of one key and their summed milliseconds.
struct KeyTime {
    std::uint32_t presses = 0;  // accepted presses timed
    std::uint64_t ms = 0;       // their gaps summed
};

// Two keys asked one after the other (blanks included): `second` asked while
// `first` was the key accepted before it.
struct PairCount {
    std::uint8_t first;     // the key accepted before
    std::uint8_t second;    // the key asked next
    std::uint32_t presses;  // keys judged against `second` (accepted and missed)
    std::uint32_t misses;   // of those, the wrong ones
    std::uint64_t ms;       // summed gaps of its accepted presses (presses - misses of them)
};

// Timing of one drill. The engine gives the time of every key it reads
// (read_at) before judging it; the judgement then calls accept or miss with
// the key asked. Keys are ASCII 0..127 as judged; other codes are not counted.
//
// A pair's presses are counted with the accepted key that ends them: when that
// key is timed (a key was accepted before it, at most LONGEST_TIMED_GAP_MS
// earlier), the pair gets its misses since that key and the accepted press
// with its gap; otherwise the pair gets none of them, so a pair's accepted
// presses are all timed and its mean is its ms ÷ (presses - misses).
class KeyTiming {
public:
    // The clock reading of the key about to be judged.
    void read_at(std::int64_t ms) {
        reading_ = ms;
        has_reading_ = true;
    }
    void accept(std::uint8_t asked);  // the key asked was typed
    void miss(std::uint8_t asked);    // a wrong key while `asked` was asked

    const std::array<KeyTime, 128>& keys() const { return keys_; }
    // Every pair that occurred with a timed accepted press or a miss before
    // one, sorted by first then second key.
    const std::vector<PairCount>& pairs() const { return pairs_; }

private:
    PairCount& pair(std::uint8_t first, std::uint8_t second);

    std::array<KeyTime, 128> keys_{};
    std::vector<PairCount> pairs_;
    std::int64_t reading_ = 0;         // the time of the key being judged
    bool has_reading_ = false;
    bool has_previous_ = false;        // a key has been accepted
    bool previous_timed_ = false;      // and its time was read
    std::uint8_t previous_ = 0;        // the key accepted last
    std::int64_t previous_at_ = 0;     // when it was read
    std::uint8_t missed_key_ = 0;      // the key asked at the misses since then
    std::uint32_t misses_since_ = 0;   // wrong keys since then
};

}  // namespace drills
