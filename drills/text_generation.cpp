// The four practice text generators. Every text is written in reading order;
// a kana entry carries its display bytes and its spellings from the romaji
// table, a letter entry its character and its full-width form.
#include "drills/text_generation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "catalogue/content.h"
#include "catalogue/romaji_units.h"
#include "console/wide_char.h"
#include "drills/kana_rows.h"
#include "platform/random.h"

namespace drills {

namespace {

constexpr int MAX_ENTRIES = 1000;     // entries of a list beyond these are never drawn
constexpr int MAX_ENTRY_BYTES = 100;  // bytes of an entry considered
constexpr int MAX_KANA_CODE = 255;    // a kana code must fit its one-byte cell
constexpr int GROUP_SIZE = 5;         // random texts: five characters, then a space

// Entries of a list before its first null entry, at most `limit`.
int count_entries(const catalogue::WordList& list, int limit) {
    int n = 0;
    while (n < limit && list[n] != nullptr) ++n;
    return n;
}

// Bytes of an entry considered: up to its zero, at most MAX_ENTRY_BYTES.
int entry_bytes(const char* entry) {
    int n = 0;
    while (n < MAX_ENTRY_BYTES && entry[n] != '\0') ++n;
    return n;
}

// A letter (or digit, sign, or space) of a letter or word text.
TextEntry letter_entry(unsigned char c) {
    TextEntry e;
    e.code = c;
    const std::uint16_t wide = console::text_char_of(c);
    e.display[0] = static_cast<char>(wide >> 8);
    e.display[1] = static_cast<char>(wide & 0xFF);
    return e;
}

// A kana of a kana text: its code in the romaji table (0 when it is not there:
// asked as a space), the bytes shown, and its spellings.
TextEntry kana_entry(int code, char first, char second) {
    TextEntry e;
    e.display[0] = first;
    e.display[1] = second;
    if (code >= 1 && code <= catalogue::KANA_COUNT) {
        e.code = static_cast<unsigned char>(code);
        e.spelling = catalogue::romaji_spelling[code - 1];
        e.alternative = catalogue::romaji_alternative[code - 1];
    } else if (code > 0 && code <= MAX_KANA_CODE) {
        e.code = static_cast<unsigned char>(code);  // beyond the romaji table: asked as a space
    }
    return e;
}

// The text length when unit k (0-based; k = units is the word's space) of a
// word that starts at `start` lands in the last cell: a space there ends the
// text just before it, the word's last unit ends it with the word, and any
// other unit drops the word together with the space in front of it.
int closing_length(int start, int k, int units) {
    if (k >= units - 1) return start + units;
    return std::max(0, start - 1);
}

// The entry at `position` of a text being written: positions count up from 0
// and stay below the text's cells, so the index is never negative.
TextEntry& entry_at(DrillText& text, int position) { return text.entries[static_cast<std::size_t>(position)]; }

// Words drawn at random from a list, one space apart, until the text's last
// cell: a word is `units_of(word)` entries, unit k of it `unit(word, k)`, and
// the space after it `space` (letters for the word drills, kana for romaji).
template <typename UnitsOf, typename Unit>
DrillText draw_words(const catalogue::WordList& words, double best_speed, UnitsOf units_of, Unit unit,
                     TextEntry space) {
    DrillText text;
    text.lines = line_count_for(best_speed);
    const int n = count_entries(words, MAX_ENTRIES);
    if (n == 0) return text;
    const int cells = TEXT_COLUMNS * text.lines;
    int start = 0;  // position of the word being written
    for (;;) {
        const char* word = words[draw_index(n)];
        const int units = units_of(word);
        for (int k = 0; k <= units; ++k) {
            const int position = start + k;
            entry_at(text, position) = k < units ? unit(word, k) : space;
            if (position == cells - 1) {
                text.length = static_cast<std::int16_t>(closing_length(start, k, units));
                return text;
            }
        }
        start += units + 1;
    }
}

// Picks among n entries without a repeat until every one was picked: each
// pick is one draw over the entries not yet picked (in their order), and once
// all were, a new round begins with all of them.
class DrawWithoutRepeat {
public:
    explicit DrawWithoutRepeat(std::size_t n) : n_(n) {}

    std::size_t next() {
        if (left_.empty())
            for (std::size_t i = 0; i < n_; ++i) left_.push_back(i);
        const std::size_t n = std::min<std::size_t>(left_.size(), INT32_MAX);
        const auto at = left_.begin() + draw_index(static_cast<int>(n));
        const std::size_t picked = *at;
        left_.erase(at);
        return picked;
    }

private:
    std::size_t n_;                  // the entries drawn from
    std::vector<std::size_t> left_;  // those not yet picked in this round
};

// The distinct words of a list, in its order: a word listed twice is one word.
template <typename Word>
void keep_distinct(std::vector<Word>& words) {
    std::unordered_set<std::string_view> seen;
    std::erase_if(words, [&](const Word& w) { return !seen.insert(std::string_view(w)).second; });
}

// Lays out units (groups or words) a line at a time, one blank between two
// units wherever they stand. A unit starts the next line when it does not
// fit, with the blank after it, in what is left of its line (on the last line
// it needs no blank after it: nothing follows it there). So the blank before
// a unit that starts a line stands at the end of the line before, typed like
// any other; the cells after it are the line's padding, shown and skipped.
// Only a unit as long as a line has no room for its blank on its line: that
// blank begins the next one.
class LineLayout {
public:
    explicit LineLayout(DrillText& text) : text_(text) {}

    // Room for a unit of `cells` entries (at most a line): true, with the
    // place it starts at in `start` (the blank before it written); false when
    // no line of the text is left for it.
    bool make_room(int cells, int& start) {
        if (cells < 1 || cells > TEXT_COLUMNS) return false;
        if (placed_any_) {  // the blank after the unit before
            if (column_ == TEXT_COLUMNS) next_line();
            if (line_ >= text_.lines) return false;
            put(column_++, false);
        }
        if (column_ > 0 && !fits(cells)) {
            while (column_ < TEXT_COLUMNS) put(column_++, true);
            next_line();
        }
        if (line_ >= text_.lines) return false;
        start = line_ * TEXT_COLUMNS + column_;
        return true;
    }
    // The unit's cells written from the start make_room gave.
    void placed(int cells) {
        column_ += cells;
        placed_any_ = true;
        text_.length = static_cast<std::int16_t>(line_ * TEXT_COLUMNS + column_);
    }

private:
    // Whether a unit fits from the next free column, with room for the blank
    // after it unless this is the last line.
    bool fits(int cells) const {
        const int blank_after = line_ + 1 < text_.lines ? 1 : 0;
        return column_ + cells + blank_after <= TEXT_COLUMNS;
    }
    // A blank at `column` of the line being filled: typed, or padding.
    void put(int column, bool padding) {
        TextEntry& e = entry_at(text_, line_ * TEXT_COLUMNS + column);
        e = letter_entry(' ');
        e.skipped = padding;
    }
    void next_line() {
        ++line_;
        column_ = 0;
    }

    DrillText& text_;
    int line_ = 0;             // the line being filled
    int column_ = 0;           // its next free column
    bool placed_any_ = false;  // a unit is in the text: the next one has a blank before it
};

}  // namespace

std::int16_t line_count_for(double best_speed) {
    const double lines = std::ceil((best_speed + 40.0) / 40.0);
    if (std::isnan(lines)) return TEXT_MIN_LINES;  // no usable speed: the shortest text
    if (lines > TEXT_MAX_LINES) return TEXT_MAX_LINES;
    if (lines < TEXT_MIN_LINES) return TEXT_MIN_LINES;
    return static_cast<std::int16_t>(lines);
}

int draw_index(int n) {
    if (n < 1) return 0;
    const std::int64_t r = platform::next_random();
    return static_cast<int>(n * r / (platform::RANDOM_MAX + 1));
}

DrillText make_random_text(const char* key_set, double best_speed) {
    DrillText text;
    text.lines = line_count_for(best_speed);
    const int keys =
        key_set == nullptr ? 0 : static_cast<int>(std::min<std::size_t>(std::strlen(key_set), MAX_ENTRIES));
    if (keys == 0) return text;
    const int cells = TEXT_COLUMNS * text.lines;
    int group = 0;  // characters since the last space; runs on across line ends
    for (int p = 0; p < cells; ++p) {
        if (group == GROUP_SIZE) {
            entry_at(text, p) = letter_entry(' ');
            group = 0;
        } else {
            entry_at(text, p) = letter_entry(static_cast<unsigned char>(key_set[draw_index(keys)]));
            ++group;
        }
    }
    // The text ends on a key: a group's space in the very last cell is left out.
    text.length = static_cast<std::int16_t>(group == 0 ? cells - 1 : cells);
    return text;
}

DrillText make_word_text(const catalogue::WordList& words, double best_speed) {
    return draw_words(
        words, best_speed, entry_bytes,
        [](const char* word, int k) { return letter_entry(static_cast<unsigned char>(word[k])); }, letter_entry(' '));
}

DrillText make_random_lines(const char* key_set, double best_speed) { return make_pair_lines(key_set, {}, best_speed); }

DrillText make_pair_lines(const char* key_set, const std::vector<std::string>& pairs, double best_speed) {
    DrillText text;
    text.lines = line_count_for(best_speed);
    const int keys =
        key_set == nullptr ? 0 : static_cast<int>(std::min<std::size_t>(std::strlen(key_set), MAX_ENTRIES));
    if (keys == 0) return text;
    LineLayout layout(text);
    for (int start = 0, group = 0; layout.make_room(GROUP_SIZE, start); ++group) {
        char letters[GROUP_SIZE];
        for (char& c : letters) c = key_set[draw_index(keys)];
        if (group % 2 == 0 && !pairs.empty()) {
            // One of the pairs, its two keys side by side at one of the four places.
            const std::string& pair = pairs[static_cast<std::size_t>(draw_index(static_cast<int>(pairs.size())))];
            const int at = draw_index(GROUP_SIZE - 1);
            if (pair.size() == 2) {
                letters[at] = pair[0];
                letters[at + 1] = pair[1];
            }
        }
        for (int k = 0; k < GROUP_SIZE; ++k) entry_at(text, start + k) = letter_entry(static_cast<unsigned char>(letters[k]));
        layout.placed(GROUP_SIZE);
    }
    return text;
}

DrillText make_word_lines(const catalogue::WordList& words, double best_speed) {
    DrillText text;
    text.lines = line_count_for(best_speed);
    // Only the words that fit on a line are drawn from.
    std::vector<const char*> fitting;
    for (int i = 0, n = count_entries(words, MAX_ENTRIES); i < n; ++i) {
        const char* word = words[i];
        const int letters = entry_bytes(word);
        if (letters >= 1 && letters <= TEXT_COLUMNS) fitting.push_back(word);
    }
    keep_distinct(fitting);
    if (fitting.empty()) return text;
    LineLayout layout(text);
    // No word twice in a text while the list has words not yet drawn.
    DrawWithoutRepeat draw(fitting.size());
    for (;;) {
        const char* word = fitting[draw.next()];
        const int letters = entry_bytes(word);
        int start = 0;
        if (!layout.make_room(letters, start)) return text;
        for (int k = 0; k < letters; ++k) entry_at(text, start + k) = letter_entry(static_cast<unsigned char>(word[k]));
        layout.placed(letters);
    }
}

DrillText make_kana_text(const catalogue::WordList& kana, double best_speed) {
    DrillText text;
    text.lines = line_count_for(best_speed);
    const int n = count_entries(kana, MAX_KANA_CODE);
    if (n == 0) return text;
    int length = TEXT_COLUMNS * text.lines;
    int entry = 0;
    int group = 0;  // kana since the last space; runs on across line ends
    while (entry < length) {
        const int i = draw_index(n);
        // The code is the place in the list drawn from; the bytes are the first two of its entry.
        const char* bytes = kana[i];
        const int size = entry_bytes(bytes);
        entry_at(text, entry++) = kana_entry(i + 1, size > 0 ? bytes[0] : ' ', size > 1 ? bytes[1] : ' ');
        if (++group == GROUP_SIZE) {
            if (entry >= length - 1) {
                --length;
                break;
            }
            entry_at(text, entry++) = kana_entry(0, ' ', ' ');
            group = 0;
        }
    }
    text.length = static_cast<std::int16_t>(length);
    return text;
}

DrillText make_kana_word_text(const catalogue::WordList& words, double best_speed) {
    // Whole two-byte kana only; a stray last byte is left out.
    return draw_words(
        words, best_speed, [](const char* word) { return entry_bytes(word) / 2; },
        [](const char* word, int k) {
            const char* bytes = word + 2 * k;
            return kana_entry(catalogue::find_kana(bytes), bytes[0], bytes[1]);
        },
        kana_entry(0, ' ', ' '));
}

std::string make_kana_reading(const catalogue::WordList& words, double best_speed) {
    std::vector<std::string_view> typable;
    for (std::size_t i = 0; words[i] != nullptr; ++i) {
        const std::string_view word = words[i];
        if (!word.empty() && catalogue::is_typable_text(word)) typable.push_back(word);
    }
    keep_distinct(typable);
    std::string reading;
    if (typable.empty()) return reading;
    const std::size_t cells = static_cast<std::size_t>(TEXT_COLUMNS * line_count_for(best_speed));
    // No word twice in a text while the list has words not yet drawn.
    DrawWithoutRepeat draw(typable.size());
    // The reading's characters, laid out with whole words on its rows.
    std::vector<catalogue::KanaChar> kana;
    std::vector<std::int16_t> places;
    for (;;) {
        const std::string_view word = typable[draw.next()];
        const std::size_t before = kana.size();
        if (before > 0) kana.push_back(catalogue::BLANK);
        for (std::size_t at = 0; at < word.size();) {
            const catalogue::KanaCharAt c = catalogue::kana_char_at(word, at);
            kana.push_back(c.code);
            at += c.bytes;
        }
        places.resize(kana.size());
        // A word that does not fit ends the text before it, with its blank.
        if (kana.size() > cells || lay_kana_rows(kana, places) > cells) return reading;
        if (before > 0) reading += ' ';
        reading += word;
        if (kana.size() + 2 > cells) return reading;  // no room for a blank and a kana
    }
}

}  // namespace drills
