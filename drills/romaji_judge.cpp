// The romaji judge: a set of paths, each one way the keys so far may have been
// meant, stepped together by every key. A path is inside a unit (some letters
// of one of its spellings typed) or at the boundary before the next unit,
// where what the finished spelling allows next is kept: anything, or for ん
// typed as a single n a consonant or sign, as m a b, p or m, and after っ typed
// as a doubled consonant that consonant once more.
#include "drills/romaji_judge.h"

#include <algorithm>

namespace drills {

namespace {

using catalogue::KanaChar;
using catalogue::Spelling;
using catalogue::SpellingUse;
using catalogue::UnitKey;

constexpr int MOST_DOUBLED = 8;  // a run of っ longer than this is typed with xtu

char lower(std::uint8_t key) {
    return (key >= 'A' && key <= 'Z') ? static_cast<char>(key - 'A' + 'a') : static_cast<char>(key);
}

std::uint8_t upper(char letter) {
    const auto c = static_cast<std::uint8_t>(letter);
    return (c >= 'a' && c <= 'z') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }
std::uint32_t bit(char c) { return 1u << (c - 'a'); }

// The consonants typed twice for っ: all but n (nn is ん), and x and l, which
// begin the small kana.
bool doubles(char c) { return is_letter(c) && std::string_view("aiueonxl").find(c) == std::string_view::npos; }

// The kana before which っ is a doubled consonant: those that begin with one.
// Never a vowel, a small kana, ん, a sign or the blank.
bool takes_doubled_consonant(KanaChar c) {
    constexpr std::string_view none = "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8"   // あいうえお
                                      "\x82\x9f\x82\xa1\x82\xa3\x82\xa5\x82\xa7"   // ぁぃぅぇぉ
                                      "\x82\xe1\x82\xe3\x82\xe5\x82\xec\x82\xf1"   // ゃゅょゎん
                                      "\x83\x95\x83\x96";                          // ヵヶ
    const bool kana = (c >= 0x829F && c <= 0x82F1) || c == 0x8394;  // hiragana, ヴ
    if (!kana) return false;
    for (std::size_t i = 0; i + 1 < none.size(); i += 2)
        if (static_cast<KanaChar>(static_cast<unsigned char>(none[i]) << 8 | static_cast<unsigned char>(none[i + 1])) == c)
            return false;
    return true;
}

std::size_t letters_in(const Spelling& s) { return std::string_view(s.letters).size(); }

}  // namespace

void RomajiJudge::Paths::add(const Path& p) {
    for (std::size_t i = 0; i < count; ++i)
        if (at[i] == p) return;
    if (count < MAX_PATHS) at[count++] = p;
}

RomajiJudge::RomajiJudge(std::span<const KanaChar> text, const catalogue::RomajiTable& table, bool after_open_n)
    : text_(text.data()), length_(std::min<std::size_t>(text.size(), MAX_LENGTH)), table_(&table) {
    paths_.add(Path{});
    if (after_open_n) {
        Path closing;
        closing.next = Next::CLOSING_N;
        paths_.add(closing);
    }
    settle();
}

// The units that begin the text at place j: the unit's first character there,
// and a pair's second one after it.
std::span<const UnitKey> RomajiJudge::units_at(std::size_t j) const {
    if (j >= length_) return {};
    return table_->starting_with(text_[j]);
}

const Spelling& RomajiJudge::spelling_of(const Path& p) const {
    return table_->keys()[p.unit].unit->spellings[p.spelling];
}

// Whether a unit matches the text at j (a pair needs its second character there too).
bool RomajiJudge::matches(const UnitKey& key, std::size_t j) const {
    return key.second == catalogue::NO_KANA || (j + 1 < length_ && text_[j + 1] == key.second);
}

// Whether the key may follow a boundary's finished spelling.
bool RomajiJudge::next_allows(Next next, char letter, char key) {
    switch (next) {
    case Next::ANY: return true;
    case Next::CONSONANT_OR_SIGN: return !is_letter(key) || std::string_view("aiueony").find(key) == std::string_view::npos;
    case Next::LABIAL: return key == 'b' || key == 'p' || key == 'm';
    case Next::LETTER: return key == letter;
    case Next::CLOSING_N: return false;  // begins nothing of the text (judge takes its key)
    }
    return false;
}

RomajiJudge::Doubling RomajiJudge::doubling_before(std::size_t j, int depth) const {
    Doubling d;
    if (j >= length_ || depth > MOST_DOUBLED || !takes_doubled_consonant(text_[j])) return d;
    const std::span<const UnitKey> keys = units_at(j);
    for (const UnitKey& key : keys) {
        if (!matches(key, j)) continue;
        for (const Spelling& s : key.unit->spellings) {
            if (s.letters == nullptr) break;
            if (s.use == SpellingUse::DOUBLES_NEXT) {
                // っっ: this っ is itself typed as a doubled letter, so that letter doubles again.
                const Doubling inner = doubling_before(j + 1, depth + 1);
                d.letters |= inner.letters | (inner.t_before_ch ? bit('t') : 0u);
            } else if (s.use == SpellingUse::ANYWHERE && doubles(s.letters[0])) {
                d.letters |= bit(s.letters[0]);
                if (s.letters[0] == 'c' && s.letters[1] == 'h') d.t_before_ch = true;
            }
        }
    }
    return d;
}

// Whether some spelling of the units at j that can always be typed to its end
// begins with a key that `next` allows.
bool RomajiJudge::can_begin(std::size_t j, Next next, char letter) const {
    for (const UnitKey& key : units_at(j)) {
        if (!matches(key, j)) continue;
        for (const Spelling& s : key.unit->spellings) {
            if (s.letters == nullptr) break;
            if (s.use == SpellingUse::DOUBLES_NEXT) {
                const Doubling d = doubling_before(j + 1, 0);
                for (char c = 'a'; c <= 'z'; ++c)
                    if ((d.letters & bit(c)) && next_allows(next, letter, c)) return true;
                if (d.t_before_ch && next_allows(next, letter, 't')) return true;
            } else if (s.use == SpellingUse::ANYWHERE && next_allows(next, letter, s.letters[0])) {
                return true;  // a spelling that itself needs a certain next key is no sure way on
            }
        }
    }
    return false;
}

// A spelling typed to its end: the path goes to the boundary after its unit,
// with what the spelling allows next. A spelling that needs a certain next key
// is only taken where the text has a unit that can begin with one, so that
// finishing it never leaves the typist without a way on.
bool RomajiJudge::finish_unit(const Path& p, Paths& out) const {
    const UnitKey& key = table_->keys()[p.unit];
    const std::size_t after = p.pos + (key.second == catalogue::NO_KANA ? 1u : 2u);
    Path boundary;
    boundary.pos = static_cast<std::uint16_t>(after);
    switch (key.unit->spellings[p.spelling].use) {
    case SpellingUse::BEFORE_CONSONANT:
        boundary.next = Next::CONSONANT_OR_SIGN;
        if (after < length_ && !can_begin(after, boundary.next, 0)) return false;
        break;
    case SpellingUse::BEFORE_LABIAL:
        boundary.next = Next::LABIAL;
        if (!can_begin(after, boundary.next, 0)) return false;
        break;
    default: break;
    }
    out.add(boundary);
    return true;
}

// A key at the boundary before place j: the first letter of a spelling of a
// unit there, or the doubled consonant of っ.
bool RomajiJudge::start_at(std::size_t j, char c, Paths& out) const {
    bool took = false;
    const std::span<const UnitKey> keys = units_at(j);
    const std::size_t first = static_cast<std::size_t>(keys.data() - table_->keys().data());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (!matches(keys[k], j)) continue;
        const catalogue::RomajiUnit& unit = *keys[k].unit;
        for (std::size_t i = 0; i < catalogue::MAX_UNIT_SPELLINGS && unit.spellings[i].letters != nullptr; ++i) {
            const Spelling& s = unit.spellings[i];
            if (s.use == SpellingUse::DOUBLES_NEXT) {
                const Doubling d = doubling_before(j + 1, 0);
                Path boundary;
                boundary.pos = static_cast<std::uint16_t>(j + 1);
                boundary.next = Next::LETTER;
                boundary.doubled = c;
                if (doubles(c) && (d.letters & bit(c))) {
                    boundary.letter = c;
                    out.add(boundary);
                    took = true;
                }
                if (c == 't' && d.t_before_ch) {
                    boundary.letter = 'c';
                    out.add(boundary);
                    took = true;
                }
                continue;
            }
            if (s.letters[0] != c) continue;
            const Path p{static_cast<std::uint16_t>(j), static_cast<std::uint16_t>(first + k),
                         static_cast<std::uint8_t>(i), 1, Next::ANY, 0};
            if (s.letters[1] != '\0') {
                out.add(p);
                took = true;
            } else if (finish_unit(p, out)) {
                took = true;
            }
        }
    }
    return took;
}

// The spelling the prompt prefers at the boundary before j among those whose
// first key some boundary path allows; false when there is none.
bool RomajiJudge::preferred_start(std::size_t j, const Paths& boundaries, char* out, std::size_t& n,
                                  int depth) const {
    const auto allowed = [&](char c) {
        for (std::size_t i = 0; i < boundaries.count; ++i)
            if (next_allows(boundaries.at[i].next, boundaries.at[i].letter, c)) return true;
        return false;
    };
    for (const UnitKey& key : units_at(j)) {
        if (!matches(key, j)) continue;
        for (const Spelling& s : key.unit->spellings) {
            if (s.letters == nullptr) break;
            if (s.use == SpellingUse::DOUBLES_NEXT) {
                if (preferred_doubled(j + 1, boundaries, out, n, depth)) return true;
            } else if (allowed(s.letters[0])) {
                n = 0;
                for (const char* l = s.letters; *l != '\0' && n < SHOWN_LETTERS; ++l) out[n++] = *l;
                return true;
            }
        }
    }
    return false;
}

// For っ before place j: its doubled letter, one the boundary paths allow,
// and the preferred spelling at j that it doubles. Before another っ that
// letter is the one the other っ is typed as: the whole run types one letter.
bool RomajiJudge::preferred_doubled(std::size_t j, const Paths& boundaries, char* out, std::size_t& n,
                                    int depth) const {
    if (depth > MOST_DOUBLED || j >= length_ || !takes_doubled_consonant(text_[j])) return false;
    const auto allowed = [&](char c) {
        for (std::size_t i = 0; i < boundaries.count; ++i)
            if (next_allows(boundaries.at[i].next, boundaries.at[i].letter, c)) return true;
        return false;
    };
    const auto put = [&](char first, const char* rest, std::size_t rest_n) {
        n = 0;
        out[n++] = first;
        for (std::size_t i = 0; i < rest_n && n < SHOWN_LETTERS; ++i) out[n++] = rest[i];
    };
    for (const UnitKey& key : units_at(j)) {
        if (!matches(key, j)) continue;
        for (const Spelling& s : key.unit->spellings) {
            if (s.letters == nullptr) break;
            if (s.use == SpellingUse::DOUBLES_NEXT) {
                char inner[SHOWN_LETTERS];
                std::size_t inner_n = 0;
                if (preferred_doubled(j + 1, boundaries, inner, inner_n, depth + 1) && doubles(inner[0])) {
                    put(inner[0], inner, inner_n);
                    return true;
                }
            } else if (s.use == SpellingUse::ANYWHERE && doubles(s.letters[0])) {
                const std::size_t len = letters_in(s);
                if (allowed(s.letters[0])) {
                    put(s.letters[0], s.letters, len);
                    return true;
                }
                if (s.letters[0] == 'c' && s.letters[1] == 'h' && allowed('t')) {
                    put('t', s.letters, len);
                    return true;
                }
            }
        }
    }
    return false;
}

// After the paths changed: the text is done when a path has reached its end
// where the end may follow; else the entry is the earliest place a path is
// at, and the prompt shows the preferred path there.
void RomajiJudge::settle() {
    bool ended = false, open_n = false;  // open_n: a way to the end typed ん as a single n
    for (std::size_t i = 0; i < paths_.count; ++i) {
        const Path& p = paths_.at[i];
        if (p.unit == BOUNDARY && p.pos >= length_ && (p.next == Next::ANY || p.next == Next::CONSONANT_OR_SIGN)) {
            ended = true;
            open_n = open_n || p.next == Next::CONSONANT_OR_SIGN;
        }
    }
    if (ended) {
        open_n_at_end_ = open_n;
        paths_ = Paths{};
    }
    entry_ = length_;
    for (std::size_t i = 0; i < paths_.count; ++i) entry_ = std::min<std::size_t>(entry_, place_of(paths_.at[i]));
    shown_ = {};
    shown_length_ = 0;
    typed_ = 0;
    if (done()) return;
    // A path inside a unit at the entry: the first in the table's order.
    const Path* best = nullptr;
    for (std::size_t i = 0; i < paths_.count; ++i) {
        const Path& p = paths_.at[i];
        if (p.unit == BOUNDARY || p.pos != entry_) continue;
        if (best == nullptr || p.unit < best->unit || (p.unit == best->unit && p.spelling < best->spelling)) best = &p;
    }
    if (best != nullptr) {
        const Spelling& s = spelling_of(*best);
        for (const char* l = s.letters; *l != '\0' && shown_length_ < SHOWN_LETTERS; ++l) shown_[shown_length_++] = *l;
        typed_ = best->typed;
        return;
    }
    // っ typed as its doubled letter: that letter, then the preferred spelling
    // it may double (t doubles both t and the c of ch).
    Paths doubled;
    for (std::size_t i = 0; i < paths_.count; ++i) {
        const Path& p = paths_.at[i];
        if (p.unit == BOUNDARY && p.next == Next::LETTER && place_of(p) == entry_) doubled.add(p);
    }
    if (doubled.count > 0) {
        char rest[SHOWN_LETTERS];
        std::size_t rest_n = 0;
        if (preferred_start(entry_ + 1, doubled, rest, rest_n, 0)) {
            shown_[shown_length_++] = doubled.at[0].doubled;
            for (std::size_t k = 0; k < rest_n && shown_length_ < SHOWN_LETTERS; ++k) shown_[shown_length_++] = rest[k];
            typed_ = 1;
            return;
        }
    }
    Paths boundaries;
    for (std::size_t i = 0; i < paths_.count; ++i)
        if (paths_.at[i].pos == entry_) boundaries.add(paths_.at[i]);
    preferred_start(entry_, boundaries, shown_.data(), shown_length_, 0);
}

RomajiVerdict RomajiJudge::judge(std::uint8_t key) {
    RomajiVerdict verdict;
    if (done()) return verdict;
    const char c = lower(key);
    Paths next;
    bool at_entry = false;  // a path at the entry took the key
    bool closing = false;   // the key completed the ん before the text
    for (std::size_t i = 0; i < paths_.count; ++i) {
        const Path& p = paths_.at[i];
        bool took = false;
        if (p.next == Next::CLOSING_N) {
            if (c == 'n' || c == '\'') {
                Path start;
                start.pos = p.pos;
                next.add(start);
                closing = true;
            }
            continue;
        }
        if (p.unit != BOUNDARY) {
            const Spelling& s = spelling_of(p);
            if (s.letters[p.typed] != c) continue;
            Path q = p;
            ++q.typed;
            if (s.letters[q.typed] != '\0') {
                next.add(q);
                took = true;
            } else {
                took = finish_unit(q, next);
            }
        } else if (next_allows(p.next, p.letter, c)) {
            took = start_at(p.pos, c, next);
        }
        if (took && place_of(p) == entry_ && !(p.unit == BOUNDARY && p.next == Next::LETTER)) at_entry = true;
    }
    if (next.count == 0) {
        if (static_cast<std::size_t>(typed_) < shown_length_) verdict.asked = upper(shown_[static_cast<std::size_t>(typed_)]);
        return verdict;
    }
    const std::size_t old_entry = entry_;
    paths_ = next;
    settle();
    verdict.hit = true;
    verdict.asked = upper(c);
    verdict.completed = static_cast<std::uint8_t>(std::min<std::size_t>(entry_ - old_entry, 255));
    verdict.closed_before = closing && !at_entry;
    verdict.began_next = !at_entry && !verdict.closed_before;
    return verdict;
}

}  // namespace drills
