// Word choice for a lesson: filtering the built-in words by the letters
// opened, made-up words from the letter model, and the rows of a drill.
#include "lessons/lesson_words.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "console/wide_char.h"
#include "drills/text_generation.h"

namespace lessons {
namespace {

constexpr int MUST_TRIES = 30;  // made-up words drawn before `must` is put in by hand

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Which symbols of the model may be drawn: the keys' letters.
std::array<bool, catalogue::LETTER_SYMBOLS> symbols_of(std::string_view keys) {
    std::array<bool, catalogue::LETTER_SYMBOLS> allowed{};
    for (char k : keys) {
        const int s = catalogue::letter_symbol(k);
        if (s != catalogue::WORD_EDGE) allowed[static_cast<std::size_t>(s)] = true;
    }
    return allowed;
}

// The weight of symbol c after a then b: the trigram's count, or where
// `backed_off` the count of c after b whatever came before.
std::uint32_t weight(const catalogue::LetterModel& model, int a, int b, int c, bool backed_off) {
    if (!backed_off) return model.count(a, b, c);
    std::uint32_t n = 0;
    for (int x = 0; x < catalogue::LETTER_SYMBOLS; ++x) n += model.count(x, b, c);
    return n;
}

// One symbol drawn among `candidates` by their weights.
int draw_symbol(const std::vector<int>& candidates, const std::vector<std::uint32_t>& weights) {
    return candidates[draw_weighted(weights)];
}

std::string draw_made_up(const catalogue::LetterModel& model, const std::array<bool, catalogue::LETTER_SYMBOLS>& allowed) {
    std::string word;
    int a = catalogue::WORD_EDGE, b = catalogue::WORD_EDGE;
    for (;;) {
        std::vector<int> candidates;
        if (word.size() >= 2) candidates.push_back(catalogue::WORD_EDGE);
        if (static_cast<int>(word.size()) < LONGEST_MADE_UP)
            for (int c = 1; c < catalogue::LETTER_SYMBOLS; ++c)
                if (allowed[static_cast<std::size_t>(c)]) candidates.push_back(c);
        if (candidates.empty()) return word;
        std::vector<std::uint32_t> weights(candidates.size());
        std::uint64_t total = 0;
        for (bool backed_off : {false, true}) {
            total = 0;
            for (std::size_t i = 0; i < candidates.size(); ++i) total += weights[i] = weight(model, a, b, candidates[i], backed_off);
            if (total > 0) break;
        }
        const int c = draw_symbol(candidates, weights);
        if (c == catalogue::WORD_EDGE) return word;
        word += static_cast<char>('a' + c - 1);
        a = b;
        b = c;
    }
}

drills::TextEntry letter(char c) {
    drills::TextEntry e;
    e.code = static_cast<unsigned char>(c);
    const std::uint16_t wide = console::text_char_of(e.code);
    e.display[0] = static_cast<char>(wide >> 8);
    e.display[1] = static_cast<char>(wide & 0xFF);
    return e;
}

bool holds(const std::string& word, char key) { return word.find(lower(key)) != std::string::npos; }

}  // namespace

std::size_t draw_weighted(const std::vector<std::uint32_t>& weights) {
    std::uint64_t total = 0;
    for (std::uint32_t w : weights) total += w;
    if (total == 0) return static_cast<std::size_t>(drills::draw_index(static_cast<int>(weights.size())));
    // Two draws for a total beyond the generator's 15 bits.
    const std::uint64_t r = (static_cast<std::uint64_t>(drills::draw_index(32768)) * 32768 +
                             static_cast<std::uint64_t>(drills::draw_index(32768))) % total;
    std::uint64_t at = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        at += weights[i];
        if (r < at) return i;
    }
    return weights.size() - 1;
}

const std::string* draw_lesson_word(const WordPools& pools, std::size_t n) {
    const bool focus_turn = n % FOCUS_EVERY == 0 || pools.without_focus.empty();
    const std::vector<std::string>& pool = focus_turn ? pools.with_focus : pools.without_focus;
    if (pool.empty()) return nullptr;
    return &pool[static_cast<std::size_t>(drills::draw_index(static_cast<int>(pool.size())))];
}

std::vector<std::string> real_words(const catalogue::WordList& list, std::string_view keys) {
    const auto allowed = symbols_of(keys);
    std::vector<std::string> words;
    for (const char* w : list) {
        if (w == nullptr || *w == '\0') continue;
        bool usable = true;
        for (const char* p = w; *p != '\0' && usable; ++p)
            usable = *p >= 'a' && *p <= 'z' && allowed[static_cast<std::size_t>(catalogue::letter_symbol(*p))];
        if (usable) words.emplace_back(w);
    }
    return words;
}

std::string made_up_word(const catalogue::LetterModel& model, std::string_view keys, char must) {
    const auto allowed = symbols_of(keys);
    std::string word;
    for (int attempt = 0; attempt < MUST_TRIES; ++attempt) {
        word = draw_made_up(model, allowed);
        if (must == '\0' || holds(word, must)) return word;
    }
    if (!word.empty() && must != '\0')
        word[static_cast<std::size_t>(drills::draw_index(static_cast<int>(word.size())))] = lower(must);
    return word;
}

WordPools word_pools(const catalogue::WordList& list, const catalogue::LetterModel& model, std::string_view keys,
                     char focus) {
    WordPools pools;
    for (std::string& w : real_words(list, keys)) (holds(w, focus) ? pools.with_focus : pools.without_focus).push_back(std::move(w));
    pools.real_with_focus = pools.with_focus.size();
    pools.real_without_focus = pools.without_focus.size();
    if (pools.with_focus.size() < FEWEST_REAL_WORDS)
        for (std::size_t i = 0; i < MADE_UP_WORDS; ++i) pools.with_focus.push_back(made_up_word(model, keys, focus));
    // Made-up words without the focus: from the keys without it, where any are left.
    std::string others;
    for (char k : keys)
        if (k != focus) others += k;
    if (pools.without_focus.size() < FEWEST_REAL_WORDS && !others.empty())
        for (std::size_t i = 0; i < MADE_UP_WORDS; ++i) pools.without_focus.push_back(made_up_word(model, others));
    return pools;
}

LessonText make_lesson_text(const WordPools& pools) {
    LessonText out;
    drills::DrillText& text = out.text;
    text.lines = LESSON_ROWS;
    int row = 0, column = 0;
    int passed_over = 0;  // words in a row too long for a row (none of the lists has one)
    for (std::size_t n = 0; passed_over < 100; ++n) {
        const std::string* drawn = draw_lesson_word(pools, n);
        if (drawn == nullptr) break;
        const std::string& word = *drawn;
        const int letters = static_cast<int>(word.size());
        if (letters < 1 || letters + 1 > drills::TEXT_COLUMNS) {
            ++passed_over;
            continue;
        }
        passed_over = 0;
        // The word and the blank after it on one row; else the rest of the row is padding.
        if (column + letters + 1 > drills::TEXT_COLUMNS) {
            for (int c = column; c < drills::TEXT_COLUMNS; ++c) {
                text.entries[static_cast<std::size_t>(row * drills::TEXT_COLUMNS + c)] = letter(' ');
                text.entries[static_cast<std::size_t>(row * drills::TEXT_COLUMNS + c)].skipped = true;
            }
            ++row;
            column = 0;
        }
        if (row >= LESSON_ROWS) break;
        const int start = row * drills::TEXT_COLUMNS + column;
        for (int k = 0; k < letters; ++k) text.entries[static_cast<std::size_t>(start + k)] = letter(word[static_cast<std::size_t>(k)]);
        text.entries[static_cast<std::size_t>(start + letters)] = letter(' ');
        text.length = static_cast<std::int16_t>(start + letters);  // the last word's blank is not typed
        column += letters + 1;
        out.words.push_back(word);
    }
    return out;
}

}  // namespace lessons
