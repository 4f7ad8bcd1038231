// The sections of the report as text within 80 columns: Japanese words like
// the screens, numbers and key names in ASCII, colours only through Output.
#include "report/text_report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "console/sjis_text.h"
#include "history/history_line.h"
#include "catalogue/practice_items.h"
#include "catalogue/command_drills.h"
#include "report/item_names.h"
#include "report/lesson_report.h"
#include "report/timing_report.h"
#include "standing/drill_score.h"

namespace report {

// Gives a key code a name in plain ASCII: the blank becomes "Space", 0x21 to 0x7E stand for
// themselves, and the rest turn into hex, so 27 reads "0x1B". The write_key_map and
// write_confusions functions both rely on this to print control codes visibly.
std::string key_name(std::uint8_t key) {
    if (key == ' ') return "Space";
    if (key > 0x20 && key < 0x7F) return std::string(1, static_cast<char>(key));
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", key);
    return buf;
}

// The full-width form of a key label, as the on-screen keyboard shows it.
std::string wide_key(char key) {
    // Full-width digits and capitals are two-byte Shift-JIS characters in unbroken runs, so the
    // second byte is found by adding: '3' gives 0x82 0x52 and 'C' gives 0x82 0x62.
    if (key >= '0' && key <= '9') return std::string{static_cast<char>(0x82), static_cast<char>(0x4F + (key - '0'))};
    if (key >= 'A' && key <= 'Z') return std::string{static_cast<char>(0x82), static_cast<char>(0x60 + (key - 'A'))};
    if (key == ';') return "；"_sj;
    if (key == ',') return "，"_sj;
    if (key == '.') return "．"_sj;
    return std::string(1, key);
}

// Draws the four keyboard rows, then the other keys below code 128. The caller supplies the
// meaning: `known` says whether a key has enough data and `cell` writes its figure. Keys start six
// columns apart, so a cell should stay within four or five columns to keep the next one in place.
void write_key_map(Output& out, const std::function<bool(std::uint8_t)>& known,
                   const std::function<void(Output&, std::uint8_t)>& cell) {
    static const char* const ROWS[4] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL;", "ZXCVBNM,."};
    for (int r = 0; r < 4; ++r) {
        const int left = 2 + 2 * r;  // each row two columns right of the one above, as on the practice screen
        std::string_view keys = ROWS[r];
        out.newline();
        // The extra column centres the two-column key label over a four-column figure: with the
        // slot starting at column 2, the label takes columns 3 and 4 and the figure 2 to 5.
        for (std::size_t p = 0; p < keys.size(); ++p) out.pad_to(left + 6 * static_cast<int>(p) + 1).sj(wide_key(keys[p]));
        out.newline();
        for (std::size_t p = 0; p < keys.size(); ++p) {
            const auto k = static_cast<std::uint8_t>(keys[p]);
            out.pad_to(left + 6 * static_cast<int>(p));
            if (!known(k)) {
                out.colour(DIM).ascii("  --").plain();
            } else {
                cell(out, k);
            }
        }
        out.newline();
    }
    // Keys asked that the keyboard does not show (the blank between words, signs).
    bool first = true;
    // Lower-case letters are not counted as on the keyboard, so figures stored under 'a' would be
    // listed here, apart from those of 'A' in the rows above.
    for (int k = 0; k < 128; ++k) {
        const bool on_keyboard = (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z') || k == ';' || k == ',' || k == '.';
        if (on_keyboard || !known(static_cast<std::uint8_t>(k))) continue;
        const std::string name = key_name(static_cast<std::uint8_t>(k));
        // With a four-column cell an entry takes its name plus seven columns, so this limit lets a
        // line end at column 79 at the latest. Setting `first` again repeats the heading on the
        // continuation.
        if (out.column() + static_cast<int>(name.size()) + 6 > 78) {
            out.newline();
            first = true;
        }
        if (first) {
            out.newline().pad_to(2).sj("ほかのキー"_sj);
            first = false;
        }
        out.ascii("  ").ascii(name).ascii(" ");
        cell(out, static_cast<std::uint8_t>(k));
    }
    // The keyboard rows have ended their own line already; a closing newline is due only if at
    // least one other key was written.
    if (!first) out.newline();
}

namespace {

constexpr int LABEL_COLUMN = 2;
// Despite the name this is the column where an item's numbers start; the label itself has
// LABEL_WIDTH - LABEL_COLUMN, or 32 columns.
constexpr int LABEL_WIDTH = 34;
// Length of the bar for the busiest day shown; the other days are scaled to it.
constexpr int BAR_WIDTH = 56;
constexpr int CONFUSIONS_SHOWN = 5;
constexpr std::uint64_t SUGGESTION_MINIMUM = 100;  // presentations of an item's keys before it is suggested

void date_text(Output& out, std::int32_t day) {
    int y, m, d;
    civil_from_days(day, y, m, d);
    out.format("%04d-%02d-%02d", y, m, d);
}

// Whole minutes of a second count, to the nearest minute: the one rounding of
// the practice times in minutes (the totals and the daily bars), so a total
// never shows less than a day's bar within it.
std::int64_t nearest_minutes(std::int64_t seconds) { return seconds < 0 ? 0 : (seconds + 30) / 60; }

// Takes whole minutes so that the caller settles the rounding: hours_minutes goes to the nearest
// minute, while duration cuts off because it prints the seconds itself. 125 minutes come out as 2
// hours 5 minutes.
void hours_minutes_of_minutes(Output& out, std::int64_t minutes) {
    out.format("%5lld", static_cast<long long>(minutes / 60)).sj("時間"_sj);
    out.format("%2lld", static_cast<long long>(minutes % 60)).sj("分"_sj);
}

// A practice time to the nearest minute, as "%5d時間%2d分".
void hours_minutes(Output& out, std::int64_t seconds) { hours_minutes_of_minutes(out, nearest_minutes(seconds)); }

// "%5d時間%2d分%2d秒", the duration field of the screens: every second shown,
// so nothing is rounded.
void duration(Output& out, std::int64_t seconds) {
    // A negative time is shown as zero. 3725 seconds give 62 whole minutes, hence 1 hour 2
    // minutes, and the remaining 5 seconds.
    if (seconds < 0) seconds = 0;
    hours_minutes_of_minutes(out, seconds / 60);
    out.format("%2lld", static_cast<long long>(seconds % 60)).sj("秒"_sj);
}


// Misses per 100 presentations.
double rate_of(std::uint64_t asked, std::uint64_t missed) {
    // A key never asked counts as rate 0 rather than dividing by zero, so callers that must tell
    // "no data" from "no misses" have to check the asked count themselves.
    return asked == 0 ? 0.0 : 100.0 * static_cast<double>(missed) / static_cast<double>(asked);
}

// The legend at the end of write_keyboard states these limits in words; change both together.
int colour_of_rate(double rate) { return rate < 2.0 ? GREEN : rate < 5.0 ? YELLOW : RED; }

// The rate in 4 columns: one decimal below 10, whole numbers above.
void rate_text(Output& out, double rate) {
    // The limit is 9.95 and not 10 because one decimal would round 9.97 up to "10.0"; this way it
    // prints as "  10", like the other values from ten up.
    if (rate < 9.95) {
        out.format("%4.1f", rate);
    } else {
        out.format("%4.0f", rate);
    }
}


// Writes a speed held in tenths without floating point. `width` covers the whole field with point
// and decimal: 1234 in width 6 gives " 123.4". The value must not be negative, or both parts would
// carry a sign.
void speed(Output& out, std::int32_t tenths, int width) {
    out.format("%*d.%d", width - 2, tenths / 10, tenths % 10);
}

void write_summary(Output& out, const Aggregate& all, std::uint64_t broken_off) {
    out.sj("norpelix 練習の記録"_sj).pad_to(60);
    date_text(out, all.today);
    out.newline().newline();
    out.sj("練習回数"_sj).pad_to(14).format("%8llu", static_cast<unsigned long long>(all.drills)).sj(" 回"_sj);
    if (broken_off > 0) out.sj("［中断 "_sj).format("%llu", static_cast<unsigned long long>(broken_off)).sj(" 回］"_sj);
    out.newline();
    out.sj("練習時間"_sj).pad_to(14).sj("累積"_sj);
    hours_minutes(out, all.seconds);
    out.sj("　直近7日間"_sj);
    hours_minutes(out, all.seconds_last_7_days);
    out.newline();
    out.sj("練習した日"_sj).pad_to(14).format("%8llu", static_cast<unsigned long long>(all.days_practised)).sj(" 日　"_sj);
    date_text(out, all.first_day);
    out.sj(" から "_sj);
    date_text(out, all.last_day);
    out.sj(" まで"_sj).newline();
}

// The numbers of an item's row after its label: drills, best, last, accuracy
// and the sparkline of the last speeds.
void write_item_numbers(Output& out, const ItemStats& item) {
    // The columns add up to a full line: numbers start at 34, then 6 for the drills, 7 each for
    // best and last, 5 for the accuracy and 1 blank make 60, leaving 20 for the sparkline.
    // Widening one field pushes the last speeds past column 80.
    out.pad_to(LABEL_WIDTH).format("%6llu", static_cast<unsigned long long>(item.drills));
    if (item.recent_count == 0) {
        out.ascii("       -      -");
    } else {
        out.ascii(" ");
        speed(out, item.best_tenths, 6);
        out.ascii(" ");
        speed(out, item.last_tenths, 6);
    }
    // A negative percentage means there is no accuracy to show.
    const int accuracy = item.accuracy_percent();
    if (accuracy < 0) out.ascii("    -");
    else out.format(" %3d%%", accuracy);
    // This return has to come before minmax_element: for an empty list it gives end iterators,
    // which must not be dereferenced.
    if (item.recent_count == 0) {
        out.newline();
        return;
    }
    out.ascii(" ");
    const std::vector<std::int32_t> speeds = item.speeds();
    const auto [lo, hi] = std::minmax_element(speeds.begin(), speeds.end());
    out.colour(CYAN);
    // Scales the speeds to heights 0 to 7 between the item's own slowest and fastest: with 2000
    // and 2700 as the ends, 2350 gives 350 * 7 / 700 = 3. Equal speeds would divide by zero, so
    // they get the middle height 3. The 7LL makes the product 64 bits wide.
    for (const std::int32_t s : speeds) out.spark(*hi == *lo ? 3 : static_cast<int>((s - *lo) * 7LL / (*hi - *lo)));
    out.plain().newline();
}

void write_item_row(Output& out, const ItemStats& item) {
    out.pad_to(LABEL_COLUMN);
    write_item_label(out, item, LABEL_WIDTH - LABEL_COLUMN);
    write_item_numbers(out, item);
}

// An item drilled at more than one time limit: a row for each limit under
// the item's own, shortest first.
void write_limit_rows(Output& out, const Aggregate& all, const ItemStats& item) {
    // Pointers into all.limit_groups, so sorting moves no ItemStats. A group must match in both id
    // and name; the collected rest, with id 0 and no name, gets no limit rows.
    std::vector<const ItemStats*> groups;
    for (const ItemStats& g : all.limit_groups)
        if (g.id == item.id && g.name == item.name && (item.id != 0 || !item.name.empty())) groups.push_back(&g);
    // With a single limit the row would only repeat the figures of the item's own row.
    if (groups.size() < 2) return;
    std::sort(groups.begin(), groups.end(),
              [](const ItemStats* a, const ItemStats* b) { return a->limit_seconds < b->limit_seconds; });
    for (const ItemStats* g : groups) {
        out.pad_to(LABEL_COLUMN + 2);
        out.sj("制限時間"_sj).format("%d", static_cast<int>(g->limit_seconds)).sj("秒"_sj);
        write_item_numbers(out, *g);
    }
}

// Relies on all.menu_items running parallel to catalogue::practice_items: index i must mean the
// same item in both.
void write_items(Output& out, const Aggregate& all) {
    out.newline().sj("練習項目"_sj).pad_to(LABEL_WIDTH).sj("  回数   最高   前回 正解 直近20回の速度"_sj).newline();
    const char* heading = nullptr;
    for (std::size_t i = 0; i < all.menu_items.size(); ++i) {
        const ItemStats& item = all.menu_items[i];
        if (item.drills == 0) continue;
        // Compares addresses, not text, so heading_of must return the same pointer for all items
        // under one heading. The test stands after the skip of undrilled items, so a heading
        // without practice is not printed.
        if (heading != heading_of(catalogue::practice_items[i])) {
            heading = heading_of(catalogue::practice_items[i]);
            // The first drilled item under a heading decides this note for the whole group.
            out.sj(heading);
            // Its figures are no speeds: say what they are.
            if (item.by_share) out.sj("［正しく打ったキーの割合 %］"_sj);
            out.newline();
        }
        write_item_row(out, item);
        write_limit_rows(out, all, item);
    }
    if (!all.named_items.empty()) {
        out.sj("コマンドラインからの練習"_sj).newline();
        for (const ItemStats& item : all.named_items) {
            write_item_row(out, item);
            write_limit_rows(out, all, item);
        }
        if (all.other_named.drills > 0) write_item_row(out, all.other_named);
    }
}

// The score of each item's best and last finished drill, and the level the
// last one reached: in rows of their own, as the item rows are full.
void write_score_row(Output& out, const ItemStats& item) {
    out.pad_to(LABEL_COLUMN);
    write_item_label(out, item, LABEL_WIDTH - LABEL_COLUMN);
    out.pad_to(LABEL_WIDTH);
    if (item.recent_count == 0) {
        out.ascii("     -      -").newline();
        return;
    }
    // The level belongs to the last score, not the best, as the column title says.
    out.format("%6d %6d  ", static_cast<int>(item.best_score), static_cast<int>(item.last_score));
    out.sj(standing::level_of(item.last_score).name).newline();
}

// Lists the same items in the same order as write_items, so the two tables can be read side by
// side; the limit groups have no score rows.
void write_scores(Output& out, const Aggregate& all) {
    out.newline().sj("スコア［正しい打鍵／分に正解の割合^3をかけた値］"_sj).newline();
    out.pad_to(LABEL_WIDTH).sj("  最高   前回  前回のレベル"_sj).newline();
    for (const ItemStats& item : all.menu_items)
        if (item.drills > 0) write_score_row(out, item);
    for (const ItemStats& item : all.named_items) write_score_row(out, item);
    if (all.other_named.drills > 0) write_score_row(out, all.other_named);
}

// "MM-DD" of the day `ago` days before today.
void month_day(Output& out, const Aggregate& all, int ago) {
    int y, m, d;
    civil_from_days(all.today - ago, y, m, d);
    out.format("%02d-%02d", m, d);
}

// The last DAYS_SHOWN days, a bar for each day practised; days without
// practice, one or a run of them, on one line.
void write_days(Output& out, const Aggregate& all) {
    out.newline().sj("日ごとの練習時間［分］"_sj).newline();
    // seconds_by_day runs from the oldest day to today in its last place, which is why the dates
    // below count back from DAYS_SHOWN - 1 - i.
    const std::int64_t most = *std::max_element(all.seconds_by_day.begin(), all.seconds_by_day.end());
    for (int i = 0; i < DAYS_SHOWN; ++i) {
        const std::int64_t s = all.seconds_by_day[static_cast<std::size_t>(i)];
        out.pad_to(2);
        month_day(out, all, DAYS_SHOWN - 1 - i);
        out.ascii("  ");
        if (s == 0) {
            // Looks ahead to the end of the run of empty days. A run gets its first and last date,
            // a single day just its own.
            int last = i;
            while (last + 1 < DAYS_SHOWN && all.seconds_by_day[static_cast<std::size_t>(last + 1)] == 0) ++last;
            if (last > i) {
                out.sj("〜 "_sj);
                month_day(out, all, DAYS_SHOWN - 1 - last);
                out.ascii("  ");
            }
            out.colour(DIM).sj("練習なし"_sj).plain().newline();
            // Jumps to the run's last day; the loop's own increment then moves on to the next
            // practised day.
            i = last;
            continue;
        }
        // `most` is above zero here because a day with practice has been reached. If the busiest
        // day has 3600 seconds, 900 seconds give 900 * 56 / 3600 = 14 cells; 30 seconds would give
        // 0 and are raised to 1 so the day stays visible.
        const int cells = std::max<int>(1, static_cast<int>(s * BAR_WIDTH / most));
        out.colour(GREEN).bar(cells).plain();
        // A very short day can show a bar beside 0: 20 seconds round down to no minutes.
        out.format(" %lld", static_cast<long long>(nearest_minutes(s))).newline();
    }
}

void write_keyboard(Output& out, const Aggregate& all) {
    out.newline().sj("キーごとのミス［100回あたり］　-- はまだ"_sj);
    out.format("%llu", static_cast<unsigned long long>(FEW_PRESENTATIONS)).sj("回打っていないキー"_sj).newline();
    // The same FEW_PRESENTATIONS appears in the heading above, so the text and the "--" cells
    // agree. The rate is four columns wide, as write_key_map's slots expect.
    write_key_map(
        out, [&](std::uint8_t k) { return all.asked[k] >= FEW_PRESENTATIONS; },
        [&](Output& o, std::uint8_t k) {
            const double rate = rate_of(all.asked[k], all.missed[k]);
            o.colour(colour_of_rate(rate));
            rate_text(o, rate);
            o.plain();
        });
    // What the colours say.
    out.newline().pad_to(2).colour(GREEN).sj("緑"_sj).plain().sj(" 2 回未満　"_sj);
    out.colour(YELLOW).sj("黄"_sj).plain().sj(" 5 回未満　"_sj);
    out.colour(RED).sj("赤"_sj).plain().sj(" 5 回以上　"_sj);
    out.colour(DIM).ascii("--").plain().sj(" 打った回数が少ない"_sj).newline();
}

// Picks the most frequent pairs of wanted and typed key from one flat table, where the index is
// wanted * 128 + typed: 'A' (65) answered with 'S' (83) is 8403, and dividing by 128 gives back
// 65, remainder 83.
void write_confusions(Output& out, const Aggregate& all) {
    struct Pair {
        std::uint64_t count;
        int index;
    };
    std::vector<Pair> top;
    for (int i = 0; i < 128 * 128; ++i) {
        const std::uint64_t c = all.confusions[static_cast<std::size_t>(i)];
        if (c == 0) continue;
        top.push_back({c, i});
        // The list is sorted after each addition and then cut to CONFUSIONS_SHOWN, so it holds six
        // pairs at most while scanning all 16384. Equal counts go by index, which keeps the order
        // the same from run to run.
        std::sort(top.begin(), top.end(), [](const Pair& a, const Pair& b) {
            return a.count != b.count ? a.count > b.count : a.index < b.index;
        });
        if (top.size() > CONFUSIONS_SHOWN) top.pop_back();
    }
    out.newline().sj("よくあるまちがい"_sj).newline();
    if (top.empty()) {
        out.pad_to(2).sj("まだありません"_sj).newline();
        return;
    }
    for (const Pair& p : top) {
        out.pad_to(2).ascii(key_name(static_cast<std::uint8_t>(p.index / 128))).sj(" のところで "_sj);
        out.colour(RED).ascii(key_name(static_cast<std::uint8_t>(p.index % 128))).plain();
        out.sj(" を "_sj).format("%llu", static_cast<unsigned long long>(p.count)).sj(" 回打ちました"_sj).newline();
    }
}

// Recommends the random drill whose key set has the highest miss rate. The counts are per key over
// the whole aggregate, not per item, so practice elsewhere with the same keys counts towards it.
void write_suggestion(Output& out, const Aggregate& all) {
    int best = -1;
    // Starts below zero so that an item without a single miss can still be chosen.
    double best_rate = -1.0;
    for (int i = 0; i < static_cast<int>(catalogue::ITEM_COUNT); ++i) {
        if (catalogue::practice_items[i].kind != catalogue::TIMED_LETTERS) continue;  // the random drills of one key set
        std::uint64_t asked = 0, missed = 0;
        // Items of this kind must have a non-null, zero-terminated key set.
        for (const char* k = catalogue::practice_items[i].key_set; *k != '\0'; ++k) {
            asked += all.asked[static_cast<unsigned char>(*k)];
            missed += all.missed[static_cast<unsigned char>(*k)];
        }
        const double rate = rate_of(asked, missed);
        // Too few presentations rule an item out, however high its rate. The strict comparison
        // leaves a tie with the earlier item in the catalogue.
        if (asked >= SUGGESTION_MINIMUM && rate > best_rate) {
            best = i;
            best_rate = rate;
        }
    }
    out.newline();
    // Nothing was chosen, which happens only when no key set has reached the minimum; the reader
    // is told how many keys that takes.
    if (best < 0) {
        out.sj("おすすめは，キーを"_sj).format("%llu", static_cast<unsigned long long>(SUGGESTION_MINIMUM));
        out.sj("回打ったあとに示します"_sj).newline();
        return;
    }
    out.sj("おすすめ　"_sj).sj(heading_of(catalogue::practice_items[best])).sj("の "_sj).sj(catalogue::practice_items[best].label).newline();
    out.pad_to(2).sj("［"_sj).ascii(catalogue::practice_items[best].key_set).sj(" のミスが100回あたり "_sj).format("%.1f", best_rate);
    out.sj(" 回］"_sj).newline();
}

}  // namespace

// Tries the ways to name an item in a fixed order: catalogue id, empty name for the collected
// rest, kana input mark, command line drill, and last the raw name. `width` is used to shorten the
// raw name or a prefix's file or keys; catalogue labels are written whole.
void write_item_label(Output& out, const ItemStats& item, int width) {
    if (item.id != 0) {
        const int index = item_index(item.id);
        // An id that is not in the catalogue leaves the label blank.
        if (index >= 0) out.sj(catalogue::practice_items[index].label);
        return;
    }
    if (item.name.empty()) {
        out.sj("ほかの練習"_sj);
        return;
    }
    // A drill typed in kana input: its item's label, and how it was typed.
    if (item.name.ends_with(history::KANA_INPUT_MARK)) {
        constexpr int MARK_WIDTH = 9;  // " かな入力"
        ItemStats base;
        base.name = item.name.substr(0, item.name.size() - history::KANA_INPUT_MARK.size());
        // Two digits before the mark are a catalogue id: "41" becomes 4 * 10 + 1 = 41, and the
        // call below prints that item's label. Other text stays a name and goes through the same
        // steps again.
        const bool id = base.name.size() == 2 && base.name[0] >= '0' && base.name[0] <= '9' &&
                        base.name[1] >= '0' && base.name[1] <= '9';
        if (id) base.id = static_cast<std::int16_t>((base.name[0] - '0') * 10 + (base.name[1] - '0'));
        // Reserves the mark's columns first, so a long name is shortened before it and not the
        // mark itself.
        write_item_label(out, base, width - MARK_WIDTH);
        out.sj(" かな入力"_sj);
        return;
    }
    // A drill of the command line by the name its screen shows; after a
    // prefix's name, its file or keys.
    std::string_view rest;
    std::string shown;
    if (const catalogue::CommandDrill* drill = catalogue::command_drill_of(item.name, &rest)) {
        out.sj(drill->name);
        // A drill whose item ends in ':' is a prefix and needs its file or keys after it; for the
        // others the name is complete.
        if (!drill->item.ends_with(':')) return;
        out.ascii(" ");
        shown = history::unescape_name(rest);
    } else {
        shown = item.name;
    }
    // Only printable ASCII of a file name is shown; the end is kept, as it names the file.
    for (char& c : shown)
        if (c < 0x20 || c > 0x7E) c = '?';
    // The room left, counting what is already written on the line. It takes the label to have
    // begun at LABEL_COLUMN, as in the item rows: width 32 at column 2 gives 32.
    const int room = width - out.column() + LABEL_COLUMN;
    // A name of 40 characters in a room of 32 becomes "..." and its last 29. With a room of 3 or
    // less there is no place for dots and text, so the name is left uncut.
    if (room > 3 && static_cast<int>(shown.size()) > room) shown = "..." + shown.substr(shown.size() - static_cast<std::size_t>(room - 3));
    out.ascii(shown);
}

// Writes the sections in reading order. `keys` chooses between key times and misses on the
// keyboard, and a null lesson pointer leaves that lesson's section out.
void write_history_report(Output& out, const Aggregate& all, const history::ReadCounts& counts, KeysShown keys,
                          const lessons::LessonState* lesson, const lessons::KanaLessonState* kana_lesson) {
    write_summary(out, all, all.broken_off);
    write_items(out, all);
    write_scores(out, all);
    write_days(out, all);
    if (keys == KeysShown::TIME) {
        write_key_times(out, all);
    } else {
        write_keyboard(out, all);
    }
    write_confusions(out, all);
    write_slowest(out, all);
    // Turns the target time per key into a whole rate, rounded by the added 0.5: a target_ms of
    // 170 gives 70.6 and so 71. The kana lesson uses 60000, the milliseconds of a minute, instead
    // of a fifth of it. target_ms must not be zero.
    if (lesson != nullptr) write_lesson(out, *lesson, static_cast<int>(12000.0 / lesson->target_ms + 0.5));
    if (kana_lesson != nullptr)
        write_kana_lesson(out, *kana_lesson, static_cast<int>(60000.0 / kana_lesson->target_ms + 0.5));
    write_suggestion(out, all);
    if (counts.skipped > 0) {
        out.newline().sj("読めない行 "_sj).format("%llu", static_cast<unsigned long long>(counts.skipped));
        out.sj(" 行をとばしました"_sj).newline();
    }
}

// The report for when there is no history by drill. The sections for results, records and runs
// each depend on their own found flag, so any of them may be absent.
void write_old_files_report(Output& out, const OldFiles& old) {
    out.sj("norpelix 練習の記録"_sj).newline().newline();
    out.sj("練習ごとの記録はまだありません。"_sj).newline();
    out.sj("これからの練習はひとつずつ norpelix.his に記録されます"_sj).newline();
    if (old.results_found) {
        out.newline().sj("成績［norpelix.sei］"_sj).newline();
        out.pad_to(2).sj("前回までの練習時間"_sj).pad_to(LABEL_WIDTH + 20);
        duration(out, old.previous_total_seconds);
        out.newline();
        out.pad_to(2).sj("ポジション練習"_sj).pad_to(LABEL_WIDTH + 20);
        duration(out, old.position_total_seconds);
        out.newline();
        const char* heading = nullptr;
        for (const OldFiles::Item& item : old.items) {
            // An item with neither a best speed nor any time was not practised and gets no line,
            // nor does it bring up its heading.
            if (item.best_tenths == 0 && item.total_seconds == 0) continue;
            const catalogue::PracticeItem& info = catalogue::practice_items[item.item_index];
            if (heading != heading_of(info)) {
                heading = heading_of(info);
                out.pad_to(2).sj(heading).newline();
            }
            out.pad_to(4).sj(info.label).pad_to(LABEL_WIDTH + 1);
            speed(out, item.best_tenths, 7);
            out.ascii("  ").ascii(item.best_date).ascii(" ");
            out.pad_to(LABEL_WIDTH + 20);
            // Starts at column 54 and takes 17 columns while the hours fit five digits, so the
            // line ends within 80.
            duration(out, item.total_seconds);
            out.newline();
        }
    }
    if (old.records_found) {
        out.newline().sj("記録更新［norpelix.spd］ "_sj).format("%llu", static_cast<unsigned long long>(old.records));
        out.sj(" 回"_sj).newline();
        // The count above covers all records, while this list holds just those kept in old.latest.
        // Each item_index must be a valid place in practice_items.
        for (const BestRecord& r : old.latest) {
            out.pad_to(2).ascii(r.date).ascii(" ").ascii(r.time).ascii("  ").sj(catalogue::practice_items[r.item_index].label);
            out.pad_to(LABEL_WIDTH + 20);
            speed(out, r.speed_tenths, 7);
            out.newline();
        }
    }
    if (old.runs_found) {
        out.newline().sj("練習した回［norpelix.log］ "_sj).format("%llu", static_cast<unsigned long long>(old.runs));
        out.sj(" 回"_sj).newline();
        // Without runs there is no first or last date to write.
        if (old.runs > 0) {
            out.pad_to(2).sj("累積"_sj);
            duration(out, old.run_seconds);
            out.sj("　"_sj).ascii(old.first_run).sj(" から "_sj).ascii(old.last_run).sj(" まで"_sj).newline();
        }
    }
    if (old.skipped > 0) {
        out.newline().sj("読めない行 "_sj).format("%llu", static_cast<unsigned long long>(old.skipped));
        out.sj(" 行をとばしました"_sj).newline();
    }
}

}  // namespace report
