// The drivers of the drills of the command line: the text of each drill (the
// weakest keys recomputed, or words drawn from the file), the timed drill, and
// the recording of what it did in the history and in the run's own standing.
#include "personal/command_drills.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "catalogue/content.h"
#include "catalogue/practice_items.h"
#include "catalogue/romaji_units.h"
#include "catalogue/sentences.h"
#include "catalogue/shared_texts.h"
#include "console/screen_control.h"
#include "console/text_output.h"
#include "console/sjis_text.h"
#include "drills/drill_engine.h"
#include "drills/drill_runner.h"
#include "drills/romaji_drill.h"
#include "drills/text_generation.h"
#include "drills/timed_drill.h"
#include "history/history_line.h"
#include "history/history_writer.h"
#include "personal/names.h"
#include "platform/io.h"
#include "platform/message_language.h"
#include "platform/saturating.h"
#include "platform/text_conversion.h"
#include "records/durations.h"
#include "records/save_notice.h"

namespace personal {
namespace {

// One key of a drill's tally, as RecentKeys takes it.
struct TalliedKey {
    // The key is its index in the tally's arrays, so the two lists built here stay in ascending
    // key order.
    unsigned key;
    std::uint64_t asked, missed;
};

// Keys the drill never asked are left out, so an entry's asked count is at least 1; its missed
// count may be 0.
std::vector<TalliedKey> tallied_keys(const drills::KeyTally& tally) {
    std::vector<TalliedKey> keys;
    for (unsigned k = 0; k < tally.asked.size(); ++k)
        if (tally.asked[k] > 0) keys.push_back(TalliedKey{k, tally.asked[k], tally.missed[k]});
    return keys;
}

// One timed key of a drill's tally, as RecentKeys takes it.
struct TimedKey {
    unsigned key;
    // Total time over all presses of the key, not a mean; timed_keys keeps only keys with at least
    // one press, so dividing ms by presses cannot divide by zero.
    std::uint64_t presses, ms;
};

std::vector<TimedKey> timed_keys(const drills::KeyTiming& timing) {
    std::vector<TimedKey> keys;
    for (unsigned k = 0; k < timing.keys().size(); ++k)
        if (timing.keys()[k].presses > 0) keys.push_back(TimedKey{k, timing.keys()[k].presses, timing.keys()[k].ms});
    return keys;
}

// The pairs of the text: each weak pair's two keys.
std::vector<std::string> pair_texts(const std::vector<WeakPair>& pairs) {
    // Each text is exactly two characters in the order first, second, so a pair typed the other
    // way round would be a different text.
    std::vector<std::string> texts;
    for (const WeakPair& p : pairs) texts.push_back(std::string{p.first, p.second});
    return texts;
}

// The standing a drill is shown: the best of the item's history lines (and of
// this run), the drills finished in this run.
drills::ItemStanding standing_from(const OwnHistory& history) {
    // The practice count is not taken from the history: it keeps its initial value here, and
    // record raises it with each drill finished in this run.
    drills::ItemStanding standing;
    standing.best_speed = history.best_speed;
    standing.limit_seconds = history.limit_seconds;
    // The date is a fixed array, so it is copied element by element; the standing's array must be
    // at least as long as the history's.
    std::copy(std::begin(history.best_date), std::end(history.best_date), std::begin(standing.best_date));
    return standing;
}

// The drill's accuracy under it, on the last row its screen leaves free
// (below the text, above the congratulation and the notices): right keys per
// keystroke, and both counts.
constexpr std::int16_t ACCURACY_ROW = 20;
constexpr std::int16_t ACCURACY_COL = 21;

// For example, 200 keystrokes with 7 misses leave 193 right, shown as 96.5% with the counts 200
// and 193.
void show_accuracy(const drills::DrillResult& result) {
    // Without a keystroke there is no accuracy to show, and the division below would be by zero.
    if (result.keystrokes <= 0) return;
    // Held at 0 so that more misses than keystrokes cannot show a negative count or percentage.
    const std::int32_t right = std::max(result.keystrokes - result.misses, 0);
    const double percent = static_cast<double>(right) * 100.0 / static_cast<double>(result.keystrokes);
    console::set_color(console::COLOR_CYAN);
    console::move_cursor(ACCURACY_ROW, ACCURACY_COL);
    console::put_format("正解%5.1lf%%  打鍵%d回中%d回"_sj, percent, static_cast<int>(result.keystrokes),
                        static_cast<int>(right));
}

// What a drill did: its history line, its keys counted for the next choice, a
// finished drill counted, a speed above the best the new best with today's date.
void record(std::string_view item, const drills::DrillResult& result, drills::ItemStanding& standing,
            OwnHistory& history, const platform::DataFolder& folder) {
    if (!result.started) return;  // left before the first accepted key: nothing happened
    show_accuracy(result);
    // The line is written for a drill broken off as well as for a finished one; the outcome of
    // writing goes straight to the notice on the screen.
    records::put_save_notice(history::append_history(folder, item, result));
    // Added to the history in memory too, so that run_weak_drills chooses its next keys with this
    // drill counted, without reading the file again.
    history.keys.add_drill(tallied_keys(result.keys), timed_keys(result.keys.timing), result.keys.timing.pairs());
    // A drill broken off has left its history line and its key counts by now, but it neither
    // raises the practice count nor sets a best speed.
    if (result.end != drills::DrillEnd::DONE) return;
    standing.practice_count = platform::increment_saturating(standing.practice_count);
    if (!drills::beats_best(standing.best_speed, result.speed)) return;
    // Room for eight characters and the terminating null.
    char date[9];
    platform::io().date_text(date);
    records::format_date_ymd(standing.best_date, date);
    // Changed only after beats_best has compared the old value. The caller's standing is changed
    // in place, so the next round's text is sized for the new best speed.
    standing.best_speed = result.speed;
}

}  // namespace

// The list returned holds pointers into the WordList's text, not copies of the words, so the
// WordList must outlive it. It ends with a null pointer, by which make_word_lines finds its end
// without a count.
std::vector<const char*> words_of_a_drill(const WordList& words) {
    const std::size_t n = words.count();
    if (n <= MOST_WORDS_DRAWN) return words.words;
    // Only the n words are copied, without what follows them in the list, so the shuffle cannot
    // move a terminator in among the words.
    std::vector<const char*> drawn(words.words.begin(), words.words.begin() + static_cast<std::ptrdiff_t>(n));
    // A partial shuffle: the first MOST_WORDS_DRAWN places each get a word not yet drawn.
    for (std::size_t i = 0; i < MOST_WORDS_DRAWN; ++i) {
        // Places before i are settled, so the draw covers the n - i words from i on. With n = 1000
        // and i = 3, 997 words are left, and an offset of 0 to 996 picks a place from 3 to 999.
        const std::size_t left = n - i;
        const std::size_t pick = i + static_cast<std::size_t>(drills::draw_index(static_cast<int>(
                                         left > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : left)));
        // The word that stood at i moves to the drawn place and can still be drawn later; an
        // offset of 0 leaves it where it is. No entry of the list is thus drawn twice.
        std::swap(drawn[i], drawn[pick]);
    }
    // Cut to the drawn words before the null is added; in the other order the cut would take the
    // null away.
    drawn.resize(MOST_WORDS_DRAWN);
    drawn.push_back(nullptr);
    return drawn;
}

// Passes two tests in turn: enough keys asked in all, then enough different keys asked often
// enough to rank. The message is set only when false is returned, while the history is filled in
// either case.
bool prepare_weak_drills(const char* history_file, OwnHistory& history, std::string& message,
                         std::int32_t limit_seconds) {
    read_own_history(history_file, WEAK_ITEM, history, limit_seconds);
    const std::uint64_t asked = history.keys.total_asked();
    // The drill to do first is named as its menu shows it.
    const std::string all_rows = platform::sjis_to_locale(catalogue::ALL_ROWS);
    if (asked < HISTORY_NEEDED) {
        // Both languages get the same arguments in the same order; the Japanese text names the
        // drill itself and leaves the last one unused.
        message = platform::localized("norpelix: {} of {} keys asked; practise {} in menu 2 to find your weakest",
                                      "norpelix: 履歴が {}／{} キーで苦手キーを選べません。ランダム練習の全段をどうぞ"_sj,
                                      {std::to_string(asked), std::to_string(HISTORY_NEEDED), all_rows});
        return false;
    }
    // Enough keys in all, but too few of them asked often enough to rank.
    const std::size_t rankable = rankable_keys(history.keys.latest());
    if (rankable >= FEWEST_WEAK_KEYS) return true;
    message = platform::localized(
        "norpelix: only {} of {} keys asked {} times or more; practise {} in menu 2",
        "norpelix: {}／{} キーしか {} 回打っていません。ランダム練習の全段をどうぞ"_sj,
        {std::to_string(rankable), std::to_string(TARGET_KEY_COUNT), std::to_string(history::FEW_PRESENTATIONS),
         all_rows});
    return false;
}

// Keys stand one space apart, and the pairs follow after a wider gap: keys A and S with the pair
// AS give the drill's name, then "  A S  AS".
std::string weak_heading(const std::vector<WeakKey>& weak, const std::vector<WeakPair>& pairs) {
    std::string heading = catalogue::command_drill(catalogue::CommandDrillId::WEAK).name;
    heading += " ";
    for (const WeakKey& w : weak) {
        heading += ' ';
        heading += w.key;
    }
    // The wider gap is added only when pairs follow, so a heading without pairs has no trailing
    // space.
    if (!pairs.empty()) heading += ' ';
    for (const WeakPair& p : pairs) {
        heading += ' ';
        heading += p.first;
        heading += p.second;
    }
    return heading;
}

std::string words_heading(std::string_view file) {
    std::string heading = catalogue::command_drill(catalogue::CommandDrillId::WORDS).name;
    heading += "  ";
    // The subtraction is unsigned: the drill's name with its two spaces must not be longer than
    // HEADING_WIDTH, or the width would wrap to a huge number.
    const std::size_t width = static_cast<std::size_t>(drills::HEADING_WIDTH) - heading.size();
    return heading + screen_text(file, width);
}

// Expects a history that prepare_weak_drills has accepted. The weak keys and pairs are chosen anew
// each round, since record has added the last drill's keys by then, so the heading may change from
// round to round.
void run_weak_drills(OwnHistory& history, const platform::DataFolder& folder) {
    drills::ItemStanding standing = standing_from(history);
    do {
        const std::vector<WeakKey> weak = weakest_keys(history.keys.latest());
        const std::vector<WeakPair> pairs = weakest_pairs(history.keys.latest_pairs());
        const std::string key_set = weak_key_set(weak);
        const double sized_for = drills::sizing_speed(standing.best_speed, standing.limit_seconds);
        // Makes a new text from this round's keys and pairs at each call. It holds references to
        // locals of the loop body, so it must not be kept beyond the round.
        const auto make = [&] { return drills::make_pair_lines(key_set.c_str(), pair_texts(pairs), sized_for); };
        const drills::DrillResult result = drills::run_timed_drill(make(), standing, weak_heading(weak, pairs).c_str(), make);
        record(WEAK_ITEM, result, standing, history, folder);
    } while (drills::ask_again_or_back(catalogue::again_or_end_items));
}

// Raises small letters to capitals, drops repeats and needs two different keys: "asa;" becomes
// "AS;", while "aA" leaves only "A" and is refused.
bool keys_of(std::string_view named, std::string& keys, std::string& message) {
    // Keys are added as they are read, so after a refusal this may hold the ones accepted so far;
    // callers must go by the return value.
    keys.clear();
    for (char c : named) {
        const char key = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        const bool usable = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == ';' ||
                            key == ',' || key == '.';
        if (!usable) {
            // Quotes the character as it was typed, not its capital form.
            message = platform::localized("norpelix: keys takes letters, digits and ; , . only, not '{}' in '{}'",
                                          "norpelix: keys には英字、数字と ; , . だけ（'{}' は使えません: '{}'）"_sj,
                                          {message_text(std::string_view(&c, 1)), message_text(named, 10)});
            return false;
        }
        // The first occurrence keeps its place, so the order is the typist's: "AS" and "SA" reach
        // keys_item_of as different names.
        if (keys.find(key) == std::string::npos) keys += key;
    }
    if (keys.size() >= 2) return true;
    message = platform::localized("norpelix: keys needs at least two different keys, not '{}'",
                                  "norpelix: keys には違うキーを 2 つ以上（'{}' ではなく）"_sj, {message_text(named, 20)});
    return false;
}

std::string keys_item_of(std::string_view keys) {
    return std::string(catalogue::command_drill(catalogue::CommandDrillId::KEYS).item) + history::escape_name(keys);
}

std::string keys_heading(std::string_view keys) {
    std::string heading = catalogue::command_drill(catalogue::CommandDrillId::KEYS).name;
    heading += " ";
    for (char key : keys) {
        // Each key takes a space and a character, so the heading ends with the last key that fits
        // whole; the drill itself still uses all the keys.
        if (heading.size() + 2 > static_cast<std::size_t>(drills::HEADING_WIDTH)) break;
        heading += ' ';
        heading += key;
    }
    return heading;
}

void run_keys_drills(const std::string& keys, OwnHistory& history, const platform::DataFolder& folder) {
    const std::string item = keys_item_of(keys);
    const std::string heading = keys_heading(keys);
    drills::ItemStanding standing = standing_from(history);
    do {
        // Worked out anew each round, because record may have raised the best speed in the
        // standing.
        const double sized_for = drills::sizing_speed(standing.best_speed, standing.limit_seconds);
        const auto make = [&] { return drills::make_random_lines(keys.c_str(), sized_for); };
        const drills::DrillResult result = drills::run_timed_drill(make(), standing, heading.c_str(), make);
        record(item, result, standing, history, folder);
    } while (drills::ask_again_or_back(catalogue::again_or_end_items));
}

// Only the file's base name goes into the item, so files of the same name in different folders
// share one history.
std::string words_item_of(std::string_view file) { return history::words_item(base_name(file)); }

void run_word_drills(const WordList& words, std::string_view file, OwnHistory& history,
                     const platform::DataFolder& folder) {
    const std::string item = words_item_of(file);
    const std::string heading = words_heading(file);
    drills::ItemStanding standing = standing_from(history);
    do {
        const double sized_for = drills::sizing_speed(standing.best_speed, standing.limit_seconds);
        const auto make = [&] {
            // Drawn anew at each call, so a list longer than MOST_WORDS_DRAWN gives other words
            // each time. The array lives only until the lines are made; the words themselves
            // belong to the WordList.
            const std::vector<const char*> list = words_of_a_drill(words);
            return drills::make_word_lines(list.data(), sized_for);
        };
        const drills::DrillResult result = drills::run_timed_drill(make(), standing, heading.c_str(), make);
        record(item, result, standing, history, folder);
    } while (drills::ask_again_or_back(catalogue::again_or_end_items));
}

std::string kana_heading() { return catalogue::command_drill(catalogue::CommandDrillId::KANA).name; }

void run_kana_drills(OwnHistory& history, const platform::DataFolder& folder) {
    const std::string heading = kana_heading();
    drills::ItemStanding standing = standing_from(history);
    do {
        const std::string reading =
            drills::make_kana_reading(catalogue::kana_words, drills::sizing_speed(standing.best_speed, standing.limit_seconds));
        // The second text, which the file and sentence drills fill with the line as shown, stays
        // empty: this drill has only a reading.
        const drills::KanaPage page{reading, {}};
        const drills::DrillResult result = drills::run_kana_drill({&page, 1}, standing, heading.c_str());
        record(KANA_ITEM, result, standing, history, folder);
    } while (drills::ask_again_or_back(catalogue::again_or_end_items));
}

std::string kana_file_item_of(std::string_view file) { return history::kana_file_item(base_name(file)); }

std::string kana_file_heading(std::string_view file) {
    std::string heading = catalogue::command_drill(catalogue::CommandDrillId::KANA_FILE).name;
    heading += "  ";
    const std::size_t width = static_cast<std::size_t>(drills::KANA_HEADING_WIDTH) - heading.size();
    return heading + screen_text(base_name(file), width);
}

std::size_t kana_line_reached(std::span<const drills::KanaPage> pages, std::size_t first, std::int32_t chars) {
    // A negative count is taken as nothing typed; converted directly it would become a huge number
    // and run past all the lines.
    std::size_t left = chars < 0 ? 0 : static_cast<std::size_t>(chars);
    for (std::size_t line = first; line < pages.size(); ++line) {
        const std::size_t length = catalogue::kana_length(pages[line].reading);
        // Strictly less, so a line typed exactly to its end counts as done and the next one is
        // returned.
        if (left < length) return line;
        left -= length;
    }
    // The last line was finished, so the next drill starts again from the top of the file.
    return 0;
}

void run_kana_file_drills(const KanaFile& kana, std::string_view file, OwnHistory& history,
                          const platform::DataFolder& folder) {
    const std::string item = kana_file_item_of(file);
    const std::string heading = kana_file_heading(file);
    std::vector<drills::KanaPage> pages;
    pages.reserve(kana.lines.size());
    for (const KanaLine& line : kana.lines) pages.push_back(drills::KanaPage{line.reading, line.shown});
    drills::ItemStanding standing = standing_from(history);
    // Index into all the pages, kept from round to round, so each drill begins at the line where
    // the one before stopped.
    std::size_t first = 0;
    do {
        // The pages are not changed inside the loop, so the view stays valid, and first is in
        // range because kana_line_reached returns an index below the number of pages, or 0.
        const std::span<const drills::KanaPage> rest(pages.data() + first, pages.size() - first);
        const drills::DrillResult result = drills::run_kana_drill(rest, standing, heading.c_str());
        record(item, result, standing, history, folder);
        // The typed kana are counted from the line this drill began with, so the old first must be
        // passed on, not 0.
        first = kana_line_reached(pages, first, result.chars);
    } while (drills::ask_again_or_back(catalogue::again_or_end_items));
}

// Returns each index from 0 to count - 1 exactly once, in random order; a count of 0 gives an
// empty list.
std::vector<std::size_t> sentence_order(std::size_t count) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A shuffle: each place from the first on gets one of the sentences not yet placed.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // With 4 sentences and i = 1, 3 are left and the draw picks among places 1 to 3. The loop
        // stops before the last place, which has only one sentence left to take.
        const std::size_t left = count - i;
        const int n = left > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(left);
        std::swap(order[i], order[i + static_cast<std::size_t>(drills::draw_index(n))]);
    }
    return order;
}

std::string sentence_heading() { return catalogue::command_drill(catalogue::CommandDrillId::BUN).name; }

// Whether a sentence is drawn for a typist of this best speed: one shown on a
// row always; a longer one once the best speed types its reading within
// half a minute, so that a slower typist is not given a sentence the drill's
// time hardly finishes.
bool sentence_in_reach(std::size_t i, const drills::ItemStanding& standing) {
    if (drills::kana_shown_rows(catalogue::sentences.shown(i)) <= 1) return true;
    // The best speed is per minute, so half of it is what half a minute allows: at 120, readings
    // of up to 60 kana are drawn. At a best speed of 0, only sentences shown on one row remain.
    return static_cast<double>(catalogue::kana_length(catalogue::sentences.reading(i))) <= standing.best_speed / 2.0;
}

void run_sentence_drills(OwnHistory& history, const platform::DataFolder& folder) {
    const std::string heading = sentence_heading();
    drills::ItemStanding standing = standing_from(history);
    std::vector<drills::KanaPage> pages;
    do {
        // Emptied and filled again each round: the order is drawn anew, and a best speed just
        // raised by record may bring longer sentences within reach.
        pages.clear();
        for (const std::size_t i : sentence_order(catalogue::sentences.size()))
            if (sentence_in_reach(i, standing))
                pages.push_back(drills::KanaPage{catalogue::sentences.reading(i), catalogue::sentences.shown(i)});
        const drills::DrillResult result = drills::run_kana_drill(pages, standing, heading.c_str());
        record(BUN_ITEM, result, standing, history, folder);
    } while (drills::ask_again_or_back(catalogue::again_or_end_items));
}

std::string left_out_line(std::string_view file, const WordList& words) {
    // An empty line tells the caller there is nothing to report.
    if (words.left_out == 0) return std::string();
    return left_out_notice(file, words.left_out);
}

}  // namespace personal
