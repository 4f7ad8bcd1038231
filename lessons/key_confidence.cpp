// Each letter's latest presses, its score and confidence, and the letters a
// lesson has opened.
#include "lessons/key_confidence.h"

#include <algorithm>
#include <limits>

#include "catalogue/practice_items.h"

namespace lessons {
namespace {

// Place of an upper-case letter in LETTER_ORDER, or -1.
int order_of(std::uint8_t key) {
    const std::size_t at = LETTER_ORDER.find(static_cast<char>(key));
    // E gives 0 and S gives 6; a digit or a lower-case letter gives -1, which `add` skips.
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// A standing's slowness against its target, for ties of score: higher is
// slower; a standing never timed is the slowest of all.
double slowness(const Standing& s) {
    // The mean of an untimed standing is 0, which would otherwise make it look the fastest.
    return s.timed == 0 ? std::numeric_limits<double>::infinity() : s.mean_ms() / s.target_ms;
}

}  // namespace

double score_of(const Standing& s, double target_ms) {
    // Returning here keeps the division by the mean below away from an untimed standing.
    if (s.timed == 0) return 0.0;
    // Each factor is capped at 1, so speed cannot make up for few presses or many misses: 34 timed
    // presses give at most 34 / 35 = 0.97, and a miss rate of 0.10 halves the score.
    const double presses = std::min(1.0, static_cast<double>(s.timed) / FEWEST_TIMED);
    const double speed = std::min(1.0, target_ms / s.mean_ms());
    const double rate = s.miss_rate();
    const double misses = rate > MOST_MISS_RATE ? MOST_MISS_RATE / rate : 1.0;
    return presses * speed * misses;
}

void judge(Standing& s) {
    s.score = score_of(s, s.target_ms);
    const bool confident = s.timed >= FEWEST_TIMED && s.mean_ms() <= s.target_ms && s.miss_rate() <= MOST_MISS_RATE;
    // CONFIDENT is tested first because its score also reaches NEAR_SCORE.
    s.confidence = confident ? Confidence::CONFIDENT : s.score >= NEAR_SCORE ? Confidence::NEAR : Confidence::UNSURE;
}

bool less_sure(const Standing& a, const Standing& b) {
    // With `>=` two equal standings are each less sure than the other, so this is no strict
    // ordering and must not be handed to a sort.
    return a.score < b.score || (a.score == b.score && slowness(a) >= slowness(b));
}

bool counts_for_letters(const history::Entry& entry) {
    if (entry.kana_input) return false;
    if (entry.item.rfind("kana-keys", 0) == 0) return false;
    if (entry.item_id == 0) return true;
    const catalogue::PracticeItem* item = catalogue::find_item(entry.item_id);
    // An item the catalogue does not know still counts; only a known position item is left out.
    return item == nullptr || item->kind != catalogue::DrillKind::POSITION;
}

void RecentPresses::add(std::uint32_t n, std::uint64_t s, std::uint32_t looked_at) {
    parts.push_back(Part{n, s});
    count += n;
    sum += s;
    // With 100 looked at and drills of 40 presses, three drills (120) all stay, since dropping one
    // leaves 80; a fourth makes 160, and the oldest goes. The newest part is kept whatever its
    // size.
    while (parts.size() > 1 && count - parts.front().count >= looked_at) {
        count -= parts.front().count;
        sum -= parts.front().sum;
        parts.pop_front();
    }
}

void LessonTracker::add(const history::Entry& entry, bool lesson) {
    // Lessons are counted before the filter, so a lesson line that says nothing of the letters
    // still adds to the number.
    if (lesson) ++lessons_;
    if (!counts_for_letters(entry)) return;
    for (std::size_t i = 0; i < entry.key_count; ++i) {
        const history::KeyCount& k = entry.keys[i];
        const int at = order_of(k.key);
        if (at >= 0 && k.asked > 0) asked_[static_cast<std::size_t>(at)].add(k.asked, k.missed, ASKED_LOOKED_AT);
    }
    for (std::size_t i = 0; i < entry.key_time_count; ++i) {
        const history::KeyTime& t = entry.key_times[i];
        const int at = order_of(t.key);
        if (at >= 0 && t.presses > 0) timed_[static_cast<std::size_t>(at)].add(t.presses, t.ms, TIMED_LOOKED_AT);
    }
    while (included_ < LETTER_COUNT && all_confident(included_)) ++included_;
}

Standing standing_of(const RecentPresses& timed, const RecentPresses& asked, double target_ms) {
    const auto clamp32 = [](std::uint64_t n) {
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, std::numeric_limits<std::uint32_t>::max()));
    };
    Standing s;
    s.timed = clamp32(timed.count);
    s.ms = timed.sum;
    s.asked = clamp32(asked.count);
    // Misses are held to the number asked, so the miss rate cannot pass 1.
    s.missed = clamp32(std::min(asked.sum, asked.count));
    s.target_ms = target_ms;
    judge(s);
    return s;
}

KeyStanding LessonTracker::standing(std::size_t k) const {
    KeyStanding s;
    static_cast<Standing&>(s) = standing_of(timed_[k], asked_[k], target_ms_);
    s.key = LETTER_ORDER[k];
    return s;
}

bool LessonTracker::all_confident(std::size_t keys) const {
    for (std::size_t k = 0; k < keys; ++k)
        if (standing(k).confidence != Confidence::CONFIDENT) return false;
    return true;
}

LessonState LessonTracker::state() const {
    LessonState st;
    st.target_ms = target_ms_;
    st.included = included_;
    st.lessons = lessons_;
    for (std::size_t k = 0; k < LETTER_COUNT; ++k) {
        st.keys[k] = standing(k);
        // The lock replaces only the confidence, after judging; the counts and score of an
        // unopened letter stay readable.
        if (k >= included_) st.keys[k].confidence = Confidence::LOCKED;
    }
    // Only the opened letters are compared, so a locked one, often with score 0, cannot become the
    // focus.
    st.focus = least_confident(st.keys.data(), included_);
    return st;
}

}  // namespace lessons
