// The kana lesson's rows, each kana's standing from its letters, and the rows
// the lesson has opened.
#include "lessons/kana_confidence.h"

#include <algorithm>
#include <cmath>

#include "catalogue/practice_items.h"
#include "console/sjis_text.h"
#include "history/history_reader.h"

namespace lessons {
namespace {

// Columns: the row's name, then its kana (or pairs) in the row's order, as
// they are written; the rows in the order the lesson opens them.
struct RowText {
    const char* name;
    // Rows of three kana or fewer leave the rest of this array null, and build_course stops at the
    // first null. A row of five has no null and ends with the array, so a sixth entry would need a
    // larger bound.
    const char* kana[5];
};
constexpr RowText row_texts[] = {
    {"あ行"_sj,   {"あ"_sj,   "い"_sj,   "う"_sj,   "え"_sj, "お"_sj}},
    {"か行"_sj,   {"か"_sj,   "き"_sj,   "く"_sj,   "け"_sj, "こ"_sj}},
    {"た行"_sj,   {"た"_sj,   "ち"_sj,   "つ"_sj,   "て"_sj, "と"_sj}},
    {"な行"_sj,   {"な"_sj,   "に"_sj,   "ぬ"_sj,   "ね"_sj, "の"_sj}},
    {"さ行"_sj,   {"さ"_sj,   "し"_sj,   "す"_sj,   "せ"_sj, "そ"_sj}},
    {"ま行"_sj,   {"ま"_sj,   "み"_sj,   "む"_sj,   "め"_sj, "も"_sj}},
    {"は行"_sj,   {"は"_sj,   "ひ"_sj,   "ふ"_sj,   "へ"_sj, "ほ"_sj}},
    {"ら行"_sj,   {"ら"_sj,   "り"_sj,   "る"_sj,   "れ"_sj, "ろ"_sj}},
    {"や行"_sj,   {"や"_sj,   "ゆ"_sj,   "よ"_sj}},
    {"わ行"_sj,   {"わ"_sj,   "を"_sj,   "ん"_sj}},
    {"が行"_sj,   {"が"_sj,   "ぎ"_sj,   "ぐ"_sj,   "げ"_sj, "ご"_sj}},
    {"ざ行"_sj,   {"ざ"_sj,   "じ"_sj,   "ず"_sj,   "ぜ"_sj, "ぞ"_sj}},
    {"だ行"_sj,   {"だ"_sj,   "ぢ"_sj,   "づ"_sj,   "で"_sj, "ど"_sj}},
    {"ば行"_sj,   {"ば"_sj,   "び"_sj,   "ぶ"_sj,   "べ"_sj, "ぼ"_sj}},
    {"ぱ行"_sj,   {"ぱ"_sj,   "ぴ"_sj,   "ぷ"_sj,   "ぺ"_sj, "ぽ"_sj}},
    {"しゃ行"_sj, {"しゃ"_sj, "しゅ"_sj, "しょ"_sj}},
    {"きゃ行"_sj, {"きゃ"_sj, "きゅ"_sj, "きょ"_sj}},
    {"ちゃ行"_sj, {"ちゃ"_sj, "ちゅ"_sj, "ちょ"_sj}},
    {"じゃ行"_sj, {"じゃ"_sj, "じゅ"_sj, "じょ"_sj}},
    {"りゃ行"_sj, {"りゃ"_sj, "りゅ"_sj, "りょ"_sj}},
    {"ぎゃ行"_sj, {"ぎゃ"_sj, "ぎゅ"_sj, "ぎょ"_sj}},
    {"ひゃ行"_sj, {"ひゃ"_sj, "ひゅ"_sj, "ひょ"_sj}},
    {"にゃ行"_sj, {"にゃ"_sj, "にゅ"_sj, "にょ"_sj}},
    {"びゃ行"_sj, {"びゃ"_sj, "びゅ"_sj, "びょ"_sj}},
    {"みゃ行"_sj, {"みゃ"_sj, "みゅ"_sj, "みょ"_sj}},
    {"ぴゃ行"_sj, {"ぴゃ"_sj, "ぴゅ"_sj, "ぴょ"_sj}},
    {"っ"_sj,     {"っ"_sj}},
    {"ー"_sj,     {"ー"_sj}},
};

// The place of a romaji letter's key in the tracker (A-Z, then -), or -1.
int key_index(std::uint8_t key) {
    // Maps K or k to 10 and - to 26, the last of the tracker's KEYS places. Both cases are
    // accepted because the prompt's spellings are lower case ("shi") while the pair test below
    // expects capitals.
    if (key >= 'A' && key <= 'Z') return key - 'A';
    if (key >= 'a' && key <= 'z') return key - 'a';
    if (key == '-') return 26;
    return -1;
}

bool is_vowel(std::uint8_t key) { return key == 'A' || key == 'I' || key == 'U' || key == 'E' || key == 'O'; }

// A doubled consonant: the second press of っ's letter (never N: nn is ん).
bool is_doubled_consonant(const history::PairTime& p) {
    // KK counts; AA and NN do not. A lower-case pair is refused too, since the range test admits
    // capitals alone.
    return p.first == p.second && p.first >= 'A' && p.first <= 'Z' && !is_vowel(p.first) && p.first != 'N';
}

KanaCourse build_course() {
    KanaCourse course;
    const catalogue::RomajiTable& table = catalogue::input_method_table();
    for (const RowText& row : row_texts) {
        // Starts as an empty range at the next free unit; `end` is set once the row's kana are in.
        // か行 starts at 5 and closes at 10, so the ranges join without gaps.
        KanaRow r{row.name, course.units.size(), course.units.size()};
        for (const char* kana : row.kana) {
            if (kana == nullptr) break;
            KanaUnit u;
            u.kana = kana;
            const catalogue::KanaCharAt a = catalogue::kana_char_at(kana, 0);
            u.first = a.code;
            // The first character's byte length says where a second one would begin: しゃ has one
            // there, し ends there and keeps NO_KANA.
            if (kana[a.bytes] != '\0') u.second = catalogue::kana_char_at(kana, a.bytes).code;
            // Both characters must match, so し does not pick up the spelling of しゃ. Without a
            // match the spelling stays empty, which unit_standing reads as the doubled consonants.
            // The spelling is a view, so the table's letters must outlive the course.
            for (const catalogue::UnitKey& key : table.starting_with(u.first))
                if (key.second == u.second) u.spelling = key.unit->spellings[0].letters;
            // The row is pushed after its units, so the present row count is the index it will
            // get.
            u.row = course.rows.size();
            course.units.push_back(u);
        }
        r.end = course.units.size();
        course.rows.push_back(r);
    }
    return course;
}

}  // namespace

// A linear search on both characters. A single kana is found only with NO_KANA as `second`, so き
// and きゃ stay apart.
int KanaCourse::unit_of(catalogue::KanaChar first, catalogue::KanaChar second) const {
    for (std::size_t u = 0; u < units.size(); ++u)
        if (units[u].first == first && units[u].second == second) return static_cast<int>(u);
    return -1;
}

const KanaCourse& kana_course() {
    // Built on the first call and kept to the end of the program, so the unit and row indexes held
    // in states and trackers keep their meaning.
    static const KanaCourse course = build_course();
    return course;
}

bool counts_for_romaji(const history::Entry& entry) {
    // Comes before the names, because a line made in kana input must be refused even when its item
    // is on the list below.
    if (entry.kana_input) return false;
    const std::string_view item = entry.item;
    // rfind at position 0 is a prefix test: "kana:" followed by anything passes, "kana@kana" does
    // not.
    if (item == "kana" || item.rfind("kana:", 0) == 0 || item == "bun" || item == LEARN_KANA_ITEM) return true;
    if (entry.item_id == 0) return false;
    const catalogue::PracticeItem* p = catalogue::find_item(entry.item_id);
    return p != nullptr && (p->kind == catalogue::DrillKind::ROMAJI_KANA || p->kind == catalogue::DrillKind::ROMAJI_WORDS);
}

// `units` must hold the whole course, as state() fills it. A locked unit is not confident, so a
// row not yet opened gives false.
bool KanaLessonState::row_confident(std::size_t r) const {
    const KanaRow& row = kana_course().rows[r];
    for (std::size_t u = row.first; u < row.end; ++u)
        if (units[u].confidence != Confidence::CONFIDENT) return false;
    return true;
}

KanaLessonTracker::KanaLessonTracker(double target_ms) : target_ms_(target_ms), timed_(KEYS), asked_(KEYS) {}

// The presses go in first and the rows are tried last, so a line can open a row by its own
// presses. The closing loop may open several rows at once, and it checks the row count before
// calling rows_confident, which keeps the index in range.
void KanaLessonTracker::add(const history::Entry& entry, bool lesson) {
    // Counted before the filter: a lesson line made in kana input still adds to the lessons,
    // though none of its presses are used.
    if (lesson) ++lessons_;
    if (!counts_for_romaji(entry)) return;
    for (std::size_t i = 0; i < entry.key_count; ++i) {
        const history::KeyCount& k = entry.keys[i];
        const int at = key_index(k.key);
        if (at >= 0 && k.asked > 0) asked_[static_cast<std::size_t>(at)].add(k.asked, k.missed, ASKED_LOOKED_AT);
    }
    for (std::size_t i = 0; i < entry.key_time_count; ++i) {
        const history::KeyTime& t = entry.key_times[i];
        const int at = key_index(t.key);
        if (at >= 0 && t.presses > 0) timed_[static_cast<std::size_t>(at)].add(t.presses, t.ms, TIMED_LOOKED_AT);
    }
    // The doubled consonants of a drill together, as one key.
    std::uint32_t presses = 0, misses = 0;
    std::uint64_t ms = 0;
    for (std::size_t i = 0; i < entry.pair_count; ++i) {
        const history::PairTime& p = entry.pairs[i];
        if (!is_doubled_consonant(p)) continue;
        presses += p.presses;
        misses += p.misses;
        ms += p.ms;
    }
    if (presses > 0) {
        doubled_asked_.add(presses, misses, ASKED_LOOKED_AT);
        // Only correct presses carry time here. 100 presses with 20 misses and 40000 ms go in as
        // 80 presses of 500 ms. The test keeps the unsigned subtraction above zero.
        if (presses > misses) doubled_timed_.add(presses - misses, ms, TIMED_LOOKED_AT);
    }
    while (rows_ < kana_course().rows.size() && rows_confident(rows_)) ++rows_;
}

std::vector<Standing> KanaLessonTracker::letter_standings() const {
    std::vector<Standing> letters;
    letters.reserve(KEYS);
    // Pushed in key_index order, so unit_standing can use a key's place as the index.
    for (std::size_t k = 0; k < KEYS; ++k) letters.push_back(standing_of(timed_[k], asked_[k], target_ms_));
    return letters;
}

Standing KanaLessonTracker::unit_standing(const KanaUnit& unit, const std::vector<Standing>& letters) const {
    // At 100 kana a minute か has 600 ms and きゃ 1200 ms.
    const double target = target_ms_ * unit.chars();
    if (unit.spelling.empty()) return standing_of(doubled_timed_, doubled_asked_, target);
    // Each letter of the spelling as it stands alone, then summed.
    std::uint32_t timed = UINT32_MAX, asked = UINT32_MAX;
    double mean = 0.0, rate = 0.0;
    for (const char c : unit.spelling) {
        const int at = key_index(static_cast<std::uint8_t>(c));
        if (at < 0) return standing_of({}, {}, target);  // a sign the history never names as a letter
        const Standing& letter = letters[static_cast<std::size_t>(at)];
        // Both minimums start at UINT32_MAX, so the first letter replaces them. The empty spelling
        // has already returned, so that start value never reaches the result.
        timed = std::min(timed, letter.timed);
        asked = std::min(asked, letter.asked);
        // A letter counts as often as it is spelled: ん (nn) adds N's mean and miss rate twice.
        mean += letter.mean_ms();
        rate += letter.miss_rate();
    }
    Standing s;
    s.target_ms = target;
    s.timed = timed;
    // Rounded to the nearest by hand (both are not negative): std::round
    // would bring the maths library into the trainer for this alone.
    s.ms = static_cast<std::uint64_t>(mean * static_cast<double>(timed) + 0.5);
    // A standing holds totals, not averages, so the summed mean is multiplied back by the fewest
    // presses: 650 ms over 20 presses is stored as 13000 ms.
    s.asked = asked;
    // Summed rates can pass 1 (0.6 and 0.7 give 1.3), so the sum is cut to 1 and no more misses
    // than askings are stored. A rate of 0.05 over 100 askings gives 5.5, cut to 5.
    s.missed = static_cast<std::uint32_t>(std::min(std::min(rate, 1.0) * asked + 0.5, static_cast<double>(asked)));
    // Must follow the assignments above, as it is given the finished totals.
    judge(s);
    return s;
}

// `rows` must be 1 or more, since rows - 1 would wrap at 0. All the open rows are tested, not just
// the newest, so a kana that has slowed down in あ行 holds back the next row.
bool KanaLessonTracker::rows_confident(std::size_t rows) const {
    const KanaCourse& course = kana_course();
    const std::vector<Standing> letters = letter_standings();
    for (std::size_t u = 0; u < course.rows[rows - 1].end; ++u)
        if (unit_standing(course.units[u], letters).confidence != Confidence::CONFIDENT) return false;
    return true;
}

KanaLessonState KanaLessonTracker::state() const {
    const KanaCourse& course = kana_course();
    const std::vector<Standing> letters = letter_standings();
    KanaLessonState st;
    st.target_ms = target_ms_;
    st.rows = rows_;
    st.included = course.rows[rows_ - 1].end;
    st.lessons = lessons_;
    st.units.reserve(course.units.size());
    // Locked units get their full standing too, and only the confidence is overwritten: their
    // times and misses can be read before their row opens.
    for (std::size_t u = 0; u < course.units.size(); ++u) {
        st.units.push_back(unit_standing(course.units[u], letters));
        if (u >= st.included) st.units.back().confidence = Confidence::LOCKED;
    }
    // The search is limited to the open units, which come first in course order, so its result
    // also serves as an index into the course.
    st.focus = least_confident(st.units.data(), st.included);
    return st;
}

void read_kana_lesson_history(const char* name, KanaLessonTracker& tracker) {
    history::ReadCounts counts;
    // Adds to whatever the tracker already holds, so reading the same file twice into one tracker
    // would count its lines twice.
    history::read_history(name, counts, [&](const history::Entry& e) { tracker.add(e, e.item == LEARN_KANA_ITEM); });
}

}  // namespace lessons
