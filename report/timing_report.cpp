// The timing sections of the report and the CSV of keys and pairs.
#include "report/timing_report.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "console/sjis_text.h"
#include "report/csv_export.h"
#include "report/text_report.h"

namespace report {
namespace {

// Reports how long keys and pairs of keys take: as a keyboard map, as lists of the slowest and
// most missed, and as CSV rows. The map and the CSV use totals over the whole history, while the
// lists use only the latest presses, so one key can show different means in them. The lists are
// built as Ranked entries, ordered and cut by rank(), then printed. Key names and the keyboard
// layout come from the text report, which in turn calls the two sections for the screen.
constexpr int SHOWN = 5;  // rows of each list of the slowest

// The mean time of every timed press of every key together; 0 for none.
double typists_mean(const KeyTimingStats& t) {
    // Counts are merged before the mean is taken, so a key pressed often weighs more than a rare
    // one. It is not the mean of the keys' means.
    TimeCounts all;
    for (int k = 0; k < 128; ++k) all.add(t.key_total(static_cast<std::uint8_t>(k)));
    return all.mean_ms();
}

// Colours are relative to this typist's own mean. With 200 ms typical, up to 200 is green, up to
// 250 yellow and above that red; without a typical time the colour stays green.
int colour_of_time(double mean, double typical) {
    if (typical <= 0.0 || mean <= typical) return GREEN;
    return mean <= typical * 1.25 ? YELLOW : RED;
}

// The arrow is a Shift-JIS character, so the result has to be written with sj() and not with
// ascii().
std::string pair_name(std::uint8_t first, std::uint8_t second) {
    return key_name(first) + "→"_sj + key_name(second);
}

// One row of a list. `value` is a mean in milliseconds in the lists of slow keys and pairs, but
// misses per 100 presses in the list of missed pairs.
struct Ranked {
    std::uint8_t first, second;  // second unused for a key
    TimeCounts counts;
    double value;                // what it is ranked by, largest first
};

// The largest values first, then the most presses, then key order.
void rank(std::vector<Ranked>& list) {
    // std::sort does not keep the order of equal entries, so the last comparison by key is needed
    // for the same list on each run.
    std::sort(list.begin(), list.end(), [](const Ranked& a, const Ranked& b) {
        if (a.value != b.value) return a.value > b.value;
        if (a.counts.presses != b.counts.presses) return a.counts.presses > b.counts.presses;
        return a.first * 128 + a.second < b.first * 128 + b.second;
    });
    if (list.size() > SHOWN) list.resize(SHOWN);
}

// The cap keeps the number within its 5 columns, so the counts behind it stay aligned.
void mean_text(Output& out, double mean) { out.format("%5.0f", std::min(mean, 99999.0)).ascii(" ms"); }

void count_text(Output& out, std::uint64_t n) {
    out.format("%7llu", static_cast<unsigned long long>(n)).sj(" 回"_sj);
}

}  // namespace

void write_key_times(Output& out, const Aggregate& all) {
    const KeyTimingStats& t = all.timing;
    // Taken once, over keys with too few presses to be shown as well, and used for colouring the
    // whole map.
    const double typical = typists_mean(t);
    out.newline().sj("キーごとの時間［1回あたりミリ秒］　-- はまだ"_sj);
    out.format("%llu", static_cast<unsigned long long>(FEW_PRESENTATIONS)).sj("回はかっていないキー"_sj).newline();
    write_key_map(
        out, [&](std::uint8_t k) { return t.key_total(k).timed() >= FEW_PRESENTATIONS; },
        [&](Output& o, std::uint8_t k) {
            const double mean = t.key_total(k).mean_ms();
            // The cap at 9999 keeps to the 4 columns that write_key_map leaves for a value.
            o.colour(colour_of_time(mean, typical)).format("%4.0f", std::min(mean, 9999.0)).plain();
        });
}

void write_slowest(Output& out, const Aggregate& all) {
    const KeyTimingStats& t = all.timing;
    if (typists_mean(t) <= 0.0 && t.pairs().empty()) return;  // nothing timed: the report of before
    std::vector<Ranked> keys, slow_pairs, missed_pairs;
    for (int k = 0; k < 128; ++k) {
        const TimeCounts c = t.key_latest(static_cast<std::uint8_t>(k));
        if (c.timed() >= FEW_PRESENTATIONS) keys.push_back({static_cast<std::uint8_t>(k), 0, c, c.mean_ms()});
    }
    for (const KeyTimingStats::Pair& p : t.pairs()) {
        // The latest presses are judged rather than the total, so a pair that has improved can
        // leave the lists.
        const TimeCounts c = p.window.latest();
        if (c.timed() >= FEW_PRESENTATIONS) slow_pairs.push_back({p.first, p.second, c, c.mean_ms()});
        // Misses are measured against presses, timed or not, so a pair may be listed here and yet
        // have too few timed presses for the list above. Three misses in 40 presses give 7.5.
        if (c.presses >= FEW_PRESENTATIONS && c.misses > 0)
            missed_pairs.push_back(
                {p.first, p.second, c, 100.0 * static_cast<double>(c.misses) / static_cast<double>(c.presses)});
    }
    rank(keys);
    rank(slow_pairs);
    rank(missed_pairs);

    out.newline().sj("おそいキー［それぞれ新しい"_sj).format("%u", LATEST_PRESENTATIONS).sj("回まで］"_sj).newline();
    if (keys.empty()) out.pad_to(2).sj("まだありません"_sj).newline();
    for (const Ranked& r : keys) {
        out.pad_to(2).ascii(key_name(r.first)).pad_to(12);
        mean_text(out, r.value);
        count_text(out, r.counts.timed());
        out.newline();
    }
    out.newline().sj("おそいキーのつづき"_sj).newline();
    if (slow_pairs.empty()) out.pad_to(2).sj("まだありません"_sj).newline();
    for (const Ranked& r : slow_pairs) {
        out.pad_to(2).sj(pair_name(r.first, r.second)).pad_to(18);
        mean_text(out, r.value);
        count_text(out, r.counts.timed());
        out.newline();
    }
    out.newline().sj("ミスしやすいキーのつづき［100回あたり］"_sj).newline();
    if (missed_pairs.empty()) out.pad_to(2).sj("まだありません"_sj).newline();
    for (const Ranked& r : missed_pairs) {
        out.pad_to(2).sj(pair_name(r.first, r.second)).pad_to(18);
        out.format("%5.1f", r.value).ascii("   ");
        out.format("%llu/%llu", static_cast<unsigned long long>(r.counts.misses),
                   static_cast<unsigned long long>(r.counts.presses));
        out.sj(" 回"_sj).newline();
    }
}

void write_keys_csv(const Aggregate& all, Sink& out) {
    std::string csv = "kind,key,presses,misses,mean_ms\r\n";
    const auto put_mean = [&](const TimeCounts& c) {
        // Without a timed press the field stays empty, so that a reader of the CSV does not take a
        // 0 for a measured time.
        if (c.timed() == 0) return;
        char mean[32];
        std::snprintf(mean, sizeof mean, "%.1f", c.mean_ms());
        csv += mean;
    };
    const auto put_key = [&](std::uint8_t k) {
        // Printable keys are written as themselves, the blank included, where key_name would say
        // "Space". They go through put_csv_field because a key can be a comma or a quote.
        if (k >= 0x20 && k < 0x7F) {
            put_csv_field(csv, std::string(1, static_cast<char>(k)));
        } else {
            put_csv_field(csv, key_name(k));
        }
    };
    for (int k = 0; k < 128; ++k) {
        // Rows are chosen by presentations, not by timing, so a key from untimed history still
        // gets its row, with an empty mean.
        if (all.asked[static_cast<std::size_t>(k)] == 0) continue;
        csv += "key,";
        put_key(static_cast<std::uint8_t>(k));
        char counts[64];
        std::snprintf(counts, sizeof counts, ",%llu,%llu,",
                      static_cast<unsigned long long>(all.asked[static_cast<std::size_t>(k)]),
                      static_cast<unsigned long long>(all.missed[static_cast<std::size_t>(k)]));
        csv += counts;
        put_mean(all.timing.key_total(static_cast<std::uint8_t>(k)));
        csv += "\r\n";
    }
    std::vector<const KeyTimingStats::Pair*> pairs;
    for (const KeyTimingStats::Pair& p : all.timing.pairs()) pairs.push_back(&p);
    // Most presses first, then key order; sorting pointers leaves the aggregate untouched.
    std::sort(pairs.begin(), pairs.end(), [](const KeyTimingStats::Pair* a, const KeyTimingStats::Pair* b) {
        if (a->total.presses != b->total.presses) return a->total.presses > b->total.presses;
        return a->first * 128 + a->second < b->first * 128 + b->second;
    });
    for (const KeyTimingStats::Pair* p : pairs) {
        csv += "pair,";
        std::string both;
        for (const std::uint8_t k : {p->first, p->second})
            both += k >= 0x20 && k < 0x7F ? std::string(1, static_cast<char>(k)) : key_name(k);
        put_csv_field(csv, both);
        char counts[64];
        std::snprintf(counts, sizeof counts, ",%llu,%llu,", static_cast<unsigned long long>(p->total.presses),
                      static_cast<unsigned long long>(p->total.misses));
        csv += counts;
        put_mean(p->total);
        csv += "\r\n";
        // Pairs can be many, so the text is handed on in pieces. The test comes after a complete
        // row, so a piece never ends inside one.
        if (csv.size() >= 60 * 1024) {
            out.write(csv);
            csv.clear();
        }
    }
    // Writes what is left since the last piece; for a short history this is the whole CSV with its
    // header.
    out.write(csv);
}

}  // namespace report
