// Word choice for the kana lesson: the built-in kana words by the kana
// opened, made-up runs of kana by their frequency, and the reading of a drill.
#include "lessons/kana_lesson_words.h"

#include <set>

#include "drills/drill_text.h"
#include "drills/kana_rows.h"
#include "drills/text_generation.h"

namespace lessons {
namespace {

// These are two-byte Shift-JIS codes, matched against the first character of a unit, so the order
// rules below do not depend on how the unit is spelled in romaji.
constexpr catalogue::KanaChar LONG_MARK = 0x815B;  // ー
constexpr catalogue::KanaChar SYLLABIC_N = 0x82F1;  // ん
constexpr int MUST_TRIES = 30;                      // runs drawn before one with `must` is given up

bool is_small_tsu(const KanaUnit& u) { return u.first == catalogue::SMALL_TSU && u.second == catalogue::NO_KANA; }
bool is_long_mark(const KanaUnit& u) { return u.first == LONG_MARK; }
bool is_syllabic_n(const KanaUnit& u) { return u.first == SYLLABIC_N; }

// Whether a spelling begins with a consonant that っ can double (not n: nn is ん).
bool doubles(const KanaUnit& u) {
    // An empty spelling has no first letter to read, and a unit without one cannot stand after っ.
    if (u.spelling.empty()) return false;
    const char c = u.spelling[0];
    return c >= 'a' && c <= 'z' && c != 'a' && c != 'i' && c != 'u' && c != 'e' && c != 'o' && c != 'n';
}

// Whether unit `next` may follow unit `prev` (-1: the run's start).
bool may_follow(const KanaCourse& course, int prev, std::size_t next) {
    const KanaUnit& n = course.units[next];
    // At the start of a run there is no unit to look up, so this must return before `prev` is used
    // as an index.
    if (prev < 0) return !is_small_tsu(n) && !is_long_mark(n) && !is_syllabic_n(n);
    const KanaUnit& p = course.units[static_cast<std::size_t>(prev)];
    if (is_small_tsu(p)) return doubles(n);
    if (is_long_mark(n)) return !is_long_mark(p);
    if (is_syllabic_n(n)) return !is_syllabic_n(p);
    return true;
}

// One run drawn; `must` at `must_at` when it is not -1.
std::string draw_run(const KanaCourse& course, std::size_t included, const std::vector<std::uint32_t>& frequencies,
                     int length, int must, int must_at) {
    std::string run;
    int prev = -1;
    for (int i = 0; i < length; ++i) {
        std::size_t unit = 0;
        if (i == must_at) {
            unit = static_cast<std::size_t>(must);
            // This can fail only with `must_at` 0, as when `must` is ん: for a later place the
            // look-ahead below has already kept out units that `must` may not follow.
            if (!may_follow(course, prev, unit)) return std::string();
        } else {
            std::vector<std::size_t> candidates;
            std::vector<std::uint32_t> weights;
            for (std::size_t u = 0; u < included; ++u) {
                if (!may_follow(course, prev, u)) continue;
                if (i == length - 1 && is_small_tsu(course.units[u])) continue;
                // One place before `must`, a candidate also has to allow `must` after it; without
                // this the run would often reach `must_at` and be thrown away.
                if (i + 1 == must_at && !may_follow(course, static_cast<int>(u), static_cast<std::size_t>(must))) continue;
                candidates.push_back(u);
                weights.push_back(frequencies[u]);
            }
            // A dead end, such as っ drawn when no opened unit can be doubled, drops the whole run;
            // the caller sees the empty string and draws again.
            if (candidates.empty()) return std::string();
            // `weights` and `candidates` are filled side by side, so the place drawn in one is the
            // place in the other.
            unit = candidates[draw_weighted(weights)];
        }
        run += course.units[unit].kana;
        prev = static_cast<int>(unit);
    }
    return run;
}

}  // namespace

std::vector<std::size_t> units_of_word(const KanaCourse& course, std::string_view word) {
    std::vector<std::size_t> units;
    for (std::size_t at = 0; at < word.size();) {
        const catalogue::KanaCharAt c = catalogue::kana_char_at(word, at);
        int unit = -1;
        // A pair is tried before the single kana, and only where a second character is left. When
        // it matches, the second character's bytes are added here and the first's at the end of
        // the loop, so a pair of two-byte kana moves `at` by 4.
        if (at + c.bytes < word.size()) {
            const catalogue::KanaCharAt next = catalogue::kana_char_at(word, at + c.bytes);
            unit = course.unit_of(c.code, next.code);
            if (unit >= 0) at += next.bytes;
        }
        if (unit < 0) unit = course.unit_of(c.code, catalogue::NO_KANA);
        // One unknown character empties the whole result, so callers never get the units of part
        // of a word.
        if (unit < 0 || c.code == catalogue::NO_KANA) return {};
        units.push_back(static_cast<std::size_t>(unit));
        at += c.bytes;
    }
    return units;
}

std::vector<std::uint32_t> unit_frequencies(const KanaCourse& course,
                                            std::span<const catalogue::WordList* const> lists) {
    // Counting starts at 1 and goes by occurrence, not by word: a unit standing twice in one word
    // and once in another ends at 4.
    std::vector<std::uint32_t> counts(course.units.size(), 1);
    for (const catalogue::WordList* list : lists)
        for (const char* w : *list)
            if (w != nullptr)
                for (std::size_t u : units_of_word(course, w)) ++counts[u];
    return counts;
}

std::string made_up_kana(const KanaCourse& course, std::size_t included, const std::vector<std::uint32_t>& frequencies,
                         int must) {
    std::string run;
    for (int attempt = 0; attempt < MUST_TRIES && run.empty(); ++attempt) {
        // The span is 4 - 2 + 1 = 3 lengths, so a run has 2, 3 or 4 units. Both the length and the
        // place of `must` are drawn anew on each attempt.
        const int length = SHORTEST_MADE_UP_KANA +
                           drills::draw_index(LONGEST_MADE_UP_KANA - SHORTEST_MADE_UP_KANA + 1);
        const int must_at = must < 0 ? -1 : drills::draw_index(length);
        // っ may not end a run, and `draw_run` does not test this for `must` itself. Skipping
        // leaves `run` empty, so it uses up one of the MUST_TRIES attempts.
        if (must >= 0 && must_at == length - 1 && is_small_tsu(course.units[static_cast<std::size_t>(must)])) continue;
        run = draw_run(course, included, frequencies, length, must, must_at);
    }
    return run;
}

WordPools kana_word_pools(const KanaCourse& course, std::span<const catalogue::WordList* const> lists,
                          std::size_t included, std::size_t focus, const std::vector<std::uint32_t>& frequencies) {
    WordPools pools;
    std::set<std::string> seen;  // a word in both lists (folded katakana apart) once
    for (const catalogue::WordList* list : lists)
        for (const char* w : *list) {
            if (w == nullptr || *w == '\0' || !seen.insert(w).second) continue;
            const std::vector<std::size_t> units = units_of_word(course, w);
            // Without this an unreadable word would pass as usable, since the loop below would
            // find no unit to object to.
            if (units.empty()) continue;
            bool usable = true, holds = false;
            for (std::size_t u : units) {
                usable = usable && u < included;
                holds = holds || u == focus;
            }
            if (usable) (holds ? pools.with_focus : pools.without_focus).emplace_back(w);
        }
    // The real words are counted before any made-up run is added, so these two numbers must be
    // taken here.
    pools.real_with_focus = pools.with_focus.size();
    pools.real_without_focus = pools.without_focus.size();
    // MADE_UP_WORDS is the number of tries; a try that comes back empty adds nothing, so the pool
    // can grow by fewer.
    if (pools.with_focus.size() < FEWEST_REAL_WORDS)
        for (std::size_t i = 0; i < MADE_UP_WORDS; ++i) {
            std::string run = made_up_kana(course, included, frequencies, static_cast<int>(focus));
            if (!run.empty()) pools.with_focus.push_back(std::move(run));
        }
    // Made-up runs without the focus: of the other kana, where there are any.
    if (pools.without_focus.size() < FEWEST_REAL_WORDS && included > 1) {
        std::vector<std::uint32_t> others = frequencies;
        // The weight is set to 0 in a copy, which keeps the unit indices and the caller's
        // frequencies as they are.
        others[focus] = 0;
        for (std::size_t i = 0; i < MADE_UP_WORDS; ++i) {
            std::string run = made_up_kana(course, included, others);
            // The finished run is read back into units as a real word would be, and it is dropped
            // if the focus turns up in it.
            const std::vector<std::size_t> units = units_of_word(course, run);
            bool holds = false;
            for (std::size_t u : units) holds = holds || u == focus;
            if (!run.empty() && !holds) pools.without_focus.push_back(std::move(run));
        }
    }
    return pools;
}

KanaLessonReading make_kana_lesson_reading(const WordPools& pools) {
    KanaLessonReading out;
    const std::size_t cells = static_cast<std::size_t>(KANA_LESSON_ROWS * drills::TEXT_COLUMNS);
    std::vector<catalogue::KanaChar> kana;
    std::vector<std::int16_t> places;
    for (std::size_t n = 0;; ++n) {
        const std::string* word = draw_lesson_word(pools, n);
        if (word == nullptr) break;
        const std::size_t before = kana.size();
        if (before > 0) kana.push_back(catalogue::BLANK);
        for (std::size_t at = 0; at < word->size();) {
            const catalogue::KanaCharAt c = catalogue::kana_char_at(*word, at);
            kana.push_back(c.code);
            at += c.bytes;
        }
        places.resize(kana.size());
        // A word that does not fit ends the text before it, with its blank.
        if (kana.size() > cells || drills::lay_kana_rows(kana, places) > cells) break;
        if (before > 0) out.reading += ' ';
        out.reading += *word;
        out.words.push_back(*word);
        // With 160 cells, 158 characters still leave room for a blank and one kana, while 159 end
        // the reading.
        if (kana.size() + 2 > cells) break;  // no room for a blank and a kana
    }
    return out;
}

}  // namespace lessons
