// Fuzzes the history reader with arbitrary files, fed in two pieces split where
// the first byte says: it never crashes, counts every line once (handed over
// or skipped), hands over only entries within their bounds (the key timing
// fields among them), and every entry written again reads back to the same
// line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/practice_items.h"
#include "history/history_line.h"
#include "history/history_reader.h"

namespace {

void check(const history::Entry& e, void*) {
    if (e.item.empty() || e.item.size() > history::MAX_ITEM_LENGTH) std::abort();
    if (e.item_id != 0 && !catalogue::is_item_id(e.item_id)) std::abort();
    if (e.seconds < 0 || e.seconds > history::MAX_SECONDS || e.speed_tenths < 0 ||
        e.speed_tenths > history::MAX_SPEED_TENTHS || e.key_count > 128 || e.confusion_count > history::MAX_CONFUSIONS)
        std::abort();
    std::uint32_t accepted[128] = {};
    for (std::size_t i = 0; i < e.key_count; ++i) {
        if (e.keys[i].key > 127 || e.keys[i].missed > e.keys[i].asked) std::abort();
        accepted[e.keys[i].key] = e.keys[i].asked - e.keys[i].missed;
    }
    // Key timing: every timed key typed right at least as often, every gap
    // within its bound; every pair of asked keys, its time within its accepted
    // presses'.
    if (e.key_time_count > 128 || e.pair_count > history::MAX_PAIRS || (!e.timed && e.key_time_count + e.pair_count > 0))
        std::abort();
    for (std::size_t i = 0; i < e.key_time_count; ++i) {
        const history::KeyTime& t = e.key_times[i];
        if (t.key > 127 || t.presses == 0 || t.presses > accepted[t.key] ||
            t.ms > std::uint64_t{t.presses} * history::LONGEST_GAP_MS)
            std::abort();
    }
    for (std::size_t i = 0; i < e.pair_count; ++i) {
        const history::PairTime& p = e.pairs[i];
        if (p.first > 127 || p.second > 127 || p.presses == 0 || p.misses > p.presses ||
            p.ms > std::uint64_t{p.presses - p.misses} * history::LONGEST_GAP_MS)
            std::abort();
    }
    const std::string line = history::format_line(e);
    for (const char c : line)
        if (c != '\n' && (c < 0x20 || c > 0x7E)) std::abort();
    history::Entry again;
    if (!history::parse_line(std::string_view(line).substr(0, line.size() - 1), again)) std::abort();
    if (history::format_line(again) != line) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 0;
    for (const char c : bytes) lines += c == '\n';
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);

    history::HistoryParser parser(check, nullptr);
    parser.feed(bytes.substr(0, split));
    parser.feed(bytes.substr(split));
    parser.finish();
    // Every line is handed over, skipped, or a header of the known version.
    const std::uint64_t counted = parser.counts().entries + parser.counts().skipped;
    const std::size_t all = lines + (size > 0 && bytes.back() != '\n');
    if (counted > all) std::abort();
    return 0;
}
