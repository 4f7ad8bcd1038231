// The practice text generators: line counts, draws, the layouts of letter,
// word and kana texts, and how a text ends at its last cell.
#include "drills/text_generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "console/sjis_text.h"
#include "catalogue/content.h"
#include "catalogue/romaji_units.h"
#include "drills/kana_rows.h"
#include "platform/random.h"
#include "testing/test_io.h"

namespace {

using testing_support::ScriptedRandom;

// The text generated last.
drills::DrillText text;

// The random value that draws index i of n.
int value_for(int i, int n) { return (i * 32768 + n - 1) / n; }

std::vector<int> values_for(const std::vector<int>& indexes, int n) {
    std::vector<int> values;
    for (int i : indexes) values.push_back(value_for(i, n));
    return values;
}

std::vector<int> repeated(int index, int times) { return std::vector<int>(static_cast<std::size_t>(times), index); }

std::vector<int> joined(std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The entry at column c of line l, written out rather than taken from the header.
const drills::TextEntry& entry_at(int column, int line) {
    return text.entries[static_cast<std::size_t>(line * 40 + column)];
}
char grid_at(int column, int line) { return static_cast<char>(entry_at(column, line).code); }
int code_at(int p) { return text.entries[static_cast<std::size_t>(p)].code; }

std::string grid_line(int line) {
    std::string s;
    for (int c = 0; c < 40; ++c) s += grid_at(c, line);
    return s;
}

// The 80 display bytes of one line of a kana text.
std::string kana_line(int line) {
    std::string s;
    for (int c = 0; c < 40; ++c) s += std::string(entry_at(c, line).display, 2);
    return s;
}

// The two display bytes of entry e of a kana text.
std::string kana_entry_bytes(int e) { return std::string(text.entries[static_cast<std::size_t>(e)].display, 2); }

// ---- Line count and draws ----------------------------------------------

TEST(LineCount, FollowsTheBestSpeed) {
    struct Case {
        double best_speed;
        int lines;
    };
    const Case cases[] = {
        {0.0, 3},   {40.0, 3},  {80.0, 3},  {80.1, 4},   {120.0, 4},    {200.0, 6},
        {320.0, 9}, {320.1, 10}, {360.0, 10}, {5000.0, 10}, {1e300, 10},  {-500.0, 3},
        {std::numeric_limits<double>::infinity(), 10},
        {-std::numeric_limits<double>::infinity(), 3},
        {std::numeric_limits<double>::quiet_NaN(), 3},
    };
    for (const Case& c : cases) EXPECT_EQ(drills::line_count_for(c.best_speed), c.lines) << c.best_speed;
}

TEST(DrawIndex, ScalesTheRandomValueDown) {
    struct Case {
        int n, r, index;
    };
    const Case cases[] = {
        {9, 0, 0}, {9, 32767, 8}, {9, 16384, 4}, {9, 3640, 0}, {9, 3641, 1},
        {1, 32767, 0}, {1000, 32767, 999}, {1000, 33, 1},
    };
    for (const Case& c : cases) {
        ScriptedRandom random({c.r});
        EXPECT_EQ(drills::draw_index(c.n), c.index) << c.n << " " << c.r;
        EXPECT_EQ(random.draws(), 1);
    }
}

TEST(DrawIndex, NothingToDrawFromTakesNoDraw) {
    ScriptedRandom random({32767});
    EXPECT_EQ(drills::draw_index(0), 0);
    EXPECT_EQ(drills::draw_index(-3), 0);
    EXPECT_EQ(random.draws(), 0);
}

// ---- Random letter texts -----------------------------------------------

struct LengthCase {
    double best_speed;
    int lines;
    int length;
};
const LengthCase length_cases[] = {
    {0.0, 3, 119},   {81.0, 4, 160},  {121.0, 5, 200}, {161.0, 6, 239},
    {201.0, 7, 280}, {241.0, 8, 320}, {281.0, 9, 359}, {321.0, 10, 400},
};

TEST(RandomText, GroupsOfFiveRunAcrossLineEnds) {
    // Spaces of the three-line pattern, by line number mod 3.
    const std::vector<int> space_columns[3] = {
        {5, 11, 17, 23, 29, 35},
        {1, 7, 13, 19, 25, 31, 37},
        {3, 9, 15, 21, 27, 33, 39},
    };
    const char* keys = catalogue::key_sets[0];
    platform::seed_random(12345);
    for (const LengthCase& c : length_cases) {
        text = drills::make_random_text(keys, c.best_speed);
        ASSERT_EQ(text.lines, c.lines);
        EXPECT_EQ(text.length, c.length) << c.lines << " lines";
        for (int l = 0; l < c.lines; ++l) {
            const std::string line = grid_line(l);
            std::string spaces;
            for (int col : space_columns[l % 3]) spaces += std::to_string(col) + " ";
            std::string found;
            for (int col = 0; col < 40; ++col) {
                if (line[static_cast<std::size_t>(col)] == ' ') found += std::to_string(col) + " ";
                else EXPECT_NE(std::strchr(keys, line[static_cast<std::size_t>(col)]), nullptr) << line;
            }
            EXPECT_EQ(found, spaces) << "line " << l << " of " << c.lines << ": " << line;
            EXPECT_NE(line[0], ' ');
        }
        // Each letter is shown as its full-width form, a space as two blanks.
        EXPECT_EQ(std::string(entry_at(5, 0).display, 2), "  ");
        EXPECT_EQ(std::string(entry_at(0, 0).display, 2),
                  testing_support::utf8_to_sjis(std::string("\xEF\xBC") +
                                                static_cast<char>(0xA1 + entry_at(0, 0).code - 'A')));
        // The text ends on a key, never on the space after a group.
        const int last = text.length - 1;
        EXPECT_NE(grid_at(last % 40, last / 40), ' ');
    }
}

TEST(RandomText, LowestAndHighestValueGiveFirstAndLastKey) {
    for (const auto& [value, key] : {std::pair{0, 'A'}, std::pair{32767, 'L'}}) {
        ScriptedRandom random({value});
        text = drills::make_random_text(catalogue::key_sets[0], 0.0);
        EXPECT_EQ(grid_line(0), std::string(5, key) + " " + std::string(5, key) + " " + std::string(5, key) + " " +
                                    std::string(5, key) + " " + std::string(5, key) + " " + std::string(5, key) + " " +
                                    std::string(4, key));
        // One draw per key, none for a space: 120 cells hold 100 keys and 20 spaces.
        EXPECT_EQ(random.draws(), 100);
    }
}

// ---- Word and kana-word texts ------------------------------------------

// Both word generators are driven by one table: a list is given by the
// lengths of its words (word i of length L holds units unit_code(i, 0..L-1)),
// and built either as ASCII letters or as kana of the romaji table.
int unit_code(int word, int k) { return 1 + (word * 7 + k) % 26; }

enum class Kind { Letters, Kana };

struct BuiltList {
    std::vector<std::string> words;
    std::vector<const char*> entries;  // null-ended
};

BuiltList build_list(const std::vector<int>& lengths, Kind kind) {
    BuiltList list;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        std::string word;
        for (int k = 0; k < lengths[i]; ++k) {
            const int code = unit_code(static_cast<int>(i), k);
            if (kind == Kind::Letters) word += static_cast<char>('A' + code - 1);
            else word += catalogue::romaji_kana[code - 1];
        }
        list.words.push_back(word);
    }
    for (const std::string& w : list.words) list.entries.push_back(w.c_str());
    list.entries.push_back(nullptr);
    return list;
}

void generate(Kind kind, const char* const* list, double best_speed) {
    if (kind == Kind::Letters) text = drills::make_word_text(list, best_speed);
    else text = drills::make_kana_word_text(list, best_speed);
}

// The unit at text position p (0 = space), checking that a kana text's
// display bytes agree with its code.
int unit_at(Kind kind, int p) {
    if (kind == Kind::Letters) {
        const char c = grid_at(p % 40, p / 40);
        return c == ' ' ? 0 : c - 'A' + 1;
    }
    const int code = code_at(p);
    EXPECT_EQ(kana_entry_bytes(p), code == 0 ? std::string("  ") : std::string(catalogue::romaji_kana[code - 1]))
        << "entry " << p;
    return code;
}

struct CellCheck {
    int column, line;
    int word, k;  // unit k of word `word`; k = -1 for a space
};

struct WordCase {
    const char* name;
    std::vector<int> lengths;  // the list
    std::vector<int> draws;    // indexes drawn, one per word
    double best_speed;
    int length;  // expected text.length
    std::vector<CellCheck> cells;
};

const WordCase word_cases[] = {
    {"final cell holds the last word's space", {5}, repeated(0, 20), 0.0, 119, {{38, 2, 0, 4}}},
    {"final cell holds the last word's last unit", {5, 6}, joined({repeated(0, 19), {1}}), 0.0, 120,
     {{34, 2, 1, 0}, {39, 2, 1, 5}}},
    {"final cell in the middle of a word drops it", {5, 7}, joined({repeated(0, 19), {1}}), 0.0, 113,
     {{32, 2, 0, 4}}},
    {"final cell holds a word's first unit", {6, 2}, joined({repeated(0, 17), {1}}), 0.0, 118, {{37, 2, 0, 5}}},
    {"four lines end on the space of a whole word", {3}, repeated(0, 40), 100.0, 159, {{38, 3, 0, 2}}},
    {"a word split over a line end", {36, 5}, {0, 1, 0, 0, 1}, 0.0, 116,
     {{36, 0, 0, -1}, {37, 0, 1, 0}, {39, 0, 1, 2}, {0, 1, 1, 3}, {1, 1, 1, 4}, {2, 1, 0, -1}, {3, 1, 0, 0}}},
    {"a line that begins with a space", {3, 4}, joined({repeated(0, 9), {1}, repeated(0, 9), {1}, repeated(0, 9), {1}}),
     0.0, 117, {{36, 0, 1, 0}, {39, 0, 1, 3}, {0, 1, 0, -1}, {1, 1, 0, 0}, {0, 2, 1, 3}}},
};

class WordText : public ::testing::TestWithParam<Kind> {};

TEST_P(WordText, EndsAndLayout) {
    const Kind kind = GetParam();
    for (const WordCase& c : word_cases) {
        SCOPED_TRACE(c.name);
        const BuiltList list = build_list(c.lengths, kind);
        const int n = static_cast<int>(c.lengths.size());
        ScriptedRandom random(values_for(c.draws, n));
        generate(kind, list.entries.data(), c.best_speed);
        EXPECT_EQ(random.draws(), static_cast<int>(c.draws.size()));
        ASSERT_EQ(text.length, c.length);

        // The text is the drawn words, each followed by a space, cut at its length.
        std::vector<int> expected;
        for (int w : c.draws) {
            for (int k = 0; k < c.lengths[static_cast<std::size_t>(w)]; ++k) expected.push_back(unit_code(w, k));
            expected.push_back(0);
        }
        expected.resize(static_cast<std::size_t>(c.length));
        std::vector<int> actual;
        for (int p = 0; p < text.length; ++p) actual.push_back(unit_at(kind, p));
        EXPECT_EQ(actual, expected);
        EXPECT_NE(actual.back(), 0) << "a text ends with a word";

        for (const CellCheck& cell : c.cells) {
            const int p = cell.line * 40 + cell.column;
            EXPECT_EQ(unit_at(kind, p), cell.k < 0 ? 0 : unit_code(cell.word, cell.k))
                << "column " << cell.column << ", line " << cell.line;
        }
    }
}

TEST_P(WordText, OnlyTheFirstThousandEntriesAreDrawn) {
    const Kind kind = GetParam();
    std::vector<int> lengths(1200, 2);
    const BuiltList list = build_list(lengths, kind);
    ScriptedRandom random({32767});
    generate(kind, list.entries.data(), 0.0);
    // Index floor(1000 * 32767 / 32768) = 999, whatever the list holds beyond.
    EXPECT_EQ(unit_at(kind, 0), unit_code(999, 0));
    EXPECT_EQ(unit_at(kind, 1), unit_code(999, 1));
}

TEST_P(WordText, RandomDrawsGiveWholeWordsOfTheList) {
    const Kind kind = GetParam();
    const BuiltList list = build_list({1, 2, 3, 5, 8, 13, 4, 9}, kind);
    platform::seed_random(777);
    for (const LengthCase& c : length_cases) {
        generate(kind, list.entries.data(), c.best_speed);
        ASSERT_EQ(text.lines, c.lines);
        ASSERT_GT(text.length, 40 * c.lines - 15);
        ASSERT_LE(text.length, 40 * c.lines);
        std::vector<int> word;
        for (int p = 0; p <= text.length; ++p) {
            const int unit = p < text.length ? unit_at(kind, p) : 0;
            if (unit != 0) {
                word.push_back(unit);
                continue;
            }
            ASSERT_FALSE(word.empty()) << "two spaces in a row at " << p;
            bool in_list = false;
            for (std::size_t w = 0; w < 8; ++w) {
                std::vector<int> candidate;
                for (std::size_t k = 0; k < list.words[w].size() / (kind == Kind::Kana ? 2 : 1); ++k)
                    candidate.push_back(unit_code(static_cast<int>(w), static_cast<int>(k)));
                in_list = in_list || candidate == word;
            }
            EXPECT_TRUE(in_list) << "position " << p;
            word.clear();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothKinds, WordText, ::testing::Values(Kind::Letters, Kind::Kana),
                         [](const auto& test_info) { return test_info.param == Kind::Letters ? "Letters" : "Kana"; });

TEST(WordText, OnlyTheFirstHundredBytesOfAnEntryCount) {
    const std::string letters(120, 'Q');
    const char* const words[] = {letters.c_str(), nullptr};
    ScriptedRandom random({0});
    text = drills::make_word_text(words, 0.0);
    // 100 letters and a space, then a second copy that cannot fit: dropped.
    EXPECT_EQ(text.length, 100);
    EXPECT_EQ(grid_at(19, 2), 'Q');  // position 99

    std::string kana;
    for (int i = 0; i < 60; ++i) kana += "か"_sj;
    const char* const kana_words[] = {kana.c_str(), nullptr};
    text = drills::make_kana_word_text(kana_words, 0.0);
    // 50 kana and a space, another 50 and a space, then a dropped copy.
    EXPECT_EQ(text.length, 101);
    EXPECT_EQ(code_at(49), 6);
    EXPECT_EQ(code_at(50), 0);
    EXPECT_EQ(code_at(100), 6);
}

// ---- Random kana texts -------------------------------------------------

TEST(KanaText, GroupsOfFiveWithSpaceEntries) {
    platform::seed_random(4242);
    for (const LengthCase& c : length_cases) {
        text = drills::make_kana_text(catalogue::romaji_kana, c.best_speed);
        ASSERT_EQ(text.lines, c.lines);
        EXPECT_EQ(text.length, c.length) << c.lines << " lines";
        for (int e = 0; e < text.length; ++e) {
            const int code = code_at(e);
            if (e % 6 == 5) {
                EXPECT_EQ(code, 0) << "entry " << e;
                EXPECT_EQ(kana_entry_bytes(e), "  ");
            } else {
                ASSERT_GE(code, 1) << "entry " << e;
                ASSERT_LE(code, 71) << "entry " << e;
                EXPECT_EQ(kana_entry_bytes(e), catalogue::romaji_kana[code - 1]) << "entry " << e;
                // Each entry carries what the romaji drill asks for it.
                const drills::TextEntry& entry = text.entries[static_cast<std::size_t>(e)];
                EXPECT_STREQ(entry.spelling, catalogue::romaji_spelling[code - 1]);
                EXPECT_EQ(entry.alternative, catalogue::romaji_alternative[code - 1]);
            }
        }
    }
}

TEST(KanaText, LinesOfEightyDisplayBytes) {
    for (const auto& [value, kana] : {std::pair{0, "あ"}, std::pair{32767, "ぽ"}}) {
        ScriptedRandom random({value});
        text = drills::make_kana_text(catalogue::romaji_kana, 0.0);
        std::string group;
        for (int i = 0; i < 5; ++i) group += kana;
        std::string four;
        for (int i = 0; i < 4; ++i) four += kana;
        std::string line0;
        for (int i = 0; i < 6; ++i) line0 += group + "  ";
        line0 += four;
        EXPECT_EQ(testing_support::sjis_to_utf8(kana_line(0)), line0);
        // Line 1 begins with the last kana of a group and its space.
        EXPECT_EQ(testing_support::sjis_to_utf8(kana_line(1).substr(0, 14)), std::string(kana) + "  " + group);
        EXPECT_EQ(code_at(0), value == 0 ? 1 : 71);
        EXPECT_EQ(random.draws(), 100);
    }
}

// ---- Empty content -----------------------------------------------------

const char* const no_entries[] = {nullptr};

// ---- Japanese readings ----

// Words of 2, 3 and 4 characters (katakana, ー and small kana among them), and
// one the input methods' table cannot type, which is never drawn.
const char* const japanese_words[] = {"きょう"_sj, "コーヒー"_sj, "ちょっと"_sj, "練習"_sj, nullptr};

// The cells words of these lengths take, blank-separated, when a word that
// does not fit with the blank after it starts the next 40-cell row.
std::size_t laid_cells(const std::vector<std::size_t>& lengths) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const std::size_t room = lengths[i] + (i + 1 < lengths.size() ? 1 : 0);
        if (at % 40 > 0 && at % 40 + room > 40) at += 40 - at % 40;
        at += room;
    }
    return at;
}

TEST(KanaReading, WholeWordsBetweenBlanksWithinTheLines) {
    // Three lines: 120 cells. Words of 3, 4 and 4 characters in turn, one
    // blank apart; no word split at a line's end, the rest of that line left
    // over: the words go on while they fit in 120 so laid out.
    ScriptedRandom draws(values_for(joined({repeated(0, 1), repeated(1, 1), repeated(2, 1)}), 3));
    const std::string reading = drills::make_kana_reading(japanese_words, 0.0);
    const std::vector<std::pair<std::string, std::size_t>> cycle = {
        {"きょう"_sj, 3}, {"コーヒー"_sj, 4}, {"ちょっと"_sj, 4}};
    std::string expected;
    std::vector<std::size_t> lengths;
    std::size_t characters = 0;
    for (std::size_t k = 0;; ++k) {
        const auto& [word, length] = cycle[k % 3];
        lengths.push_back(length);
        if (laid_cells(lengths) > 120) break;
        expected += (k > 0 ? " " : "") + word;
        characters += (k > 0 ? 1 : 0) + length;
        if (characters + 2 > 120) break;
    }
    EXPECT_EQ(reading, expected);
    EXPECT_LT(characters, 120u - 3u) << "a line's end left blank: fewer characters than a flowing text";
    EXPECT_EQ(reading.find("練習"_sj), std::string::npos);
}

TEST(KanaReading, NoWordOfTheBuiltInListSplitAtALineEnd) {
    // Ten lines of the built-in list's words, laid out as the drill lays them:
    // every word on one line, within the ten lines.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        platform::seed_random(seed);
        const std::string reading = drills::make_kana_reading(catalogue::kana_words, 400.0);
        std::vector<catalogue::KanaChar> kana;
        for (std::size_t at = 0; at < reading.size();) {
            const catalogue::KanaCharAt c = catalogue::kana_char_at(reading, at);
            kana.push_back(c.code);
            at += c.bytes;
        }
        std::vector<std::int16_t> places(kana.size());
        EXPECT_LE(drills::lay_kana_rows(kana, places), 400u) << seed;
        EXPECT_GT(kana.size(), 300u) << seed;
        std::size_t words = 0;
        for (std::size_t i = 0; i < kana.size(); ++i) {
            if (kana[i] == catalogue::BLANK) continue;
            std::size_t end = i;
            while (end + 1 < kana.size() && kana[end + 1] != catalogue::BLANK) ++end;
            EXPECT_EQ(places[i] / 40, places[end] / 40) << "seed " << seed << " word at " << i;
            ++words;
            i = end;
        }
        EXPECT_GT(words, 60u) << seed;
    }
}

TEST(KanaReading, GrowsWithTheBestSpeedAndDrawsFromEveryEntry) {
    std::vector<const char*> many;
    std::vector<std::string> storage;
    for (int i = 0; i < 1200; ++i) storage.push_back(i < 1100 ? std::string("あ"_sj) : std::string("ん"_sj));
    for (const std::string& w : storage) many.push_back(w.c_str());
    many.push_back(nullptr);
    platform::seed_random(3);
    const std::string reading = drills::make_kana_reading(many.data(), 400.0);
    EXPECT_GT(reading.size(), 500u) << "ten lines";
    EXPECT_LE(reading.size(), 600u);
    EXPECT_NE(reading.find("ん"_sj), std::string::npos) << "entries past the thousandth are drawn too";
    const char* const none[] = {"練習"_sj, nullptr};
    EXPECT_EQ(drills::make_kana_reading(none, 0.0), "");
    EXPECT_EQ(drills::make_kana_reading(nullptr, 0.0), "");
}

TEST(EmptyContent, GivesAnEmptyTextWithoutDrawing) {
    ScriptedRandom random({100});
    struct Case {
        const char* name;
        void (*make)();
    };
    const Case cases[] = {
        {"empty key set", [] { text = drills::make_random_text("", 200.0); }},
        {"no key set", [] { text = drills::make_random_text(nullptr, 200.0); }},
        {"empty word list", [] { text = drills::make_word_text(no_entries, 200.0); }},
        {"no word list", [] { text = drills::make_word_text(nullptr, 200.0); }},
        {"empty kana list", [] { text = drills::make_kana_text(no_entries, 200.0); }},
        {"no kana list", [] { text = drills::make_kana_text(nullptr, 200.0); }},
        {"empty kana word list", [] { text = drills::make_kana_word_text(no_entries, 200.0); }},
        {"no kana word list", [] { text = drills::make_kana_word_text(nullptr, 200.0); }},
    };
    for (const Case& c : cases) {
        text.length = 77;
        c.make();
        EXPECT_EQ(text.length, 0) << c.name;
        EXPECT_EQ(text.lines, 6) << c.name;
    }
    EXPECT_EQ(random.draws(), 0);
}

TEST(EmptyContent, ListsOfEmptyEntriesStillEnd) {
    const char* const empty_words[] = {"", nullptr};
    ScriptedRandom random({0});
    text = drills::make_word_text(empty_words, 0.0);
    EXPECT_LE(text.length, 120);
    text = drills::make_kana_word_text(empty_words, 0.0);
    EXPECT_LE(text.length, 120);
}

// ---- Kana lookup -------------------------------------------------------

TEST(FindKana, GivesTheRowOfTheRomajiTable) {
    struct Case {
        const char* name;
        const char* bytes;
        int code;
    };
    const Case cases[] = {
        {"first kana", "あ"_sj, 1},
        {"last kana", "ぽ"_sj, 71},
        {"n", "ん"_sj, 46},
        {"voiced kana", "が"_sj, 47},
        {"only two bytes compared", "をあ"_sj, 45},
        {"small kana", "ぁ"_sj, 0},
        {"small tsu", "っ"_sj, 0},
        {"katakana", "ア"_sj, 0},
        {"ASCII", "ka", 0},
        {"empty", "", 0},
        {"null", nullptr, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(catalogue::find_kana(c.bytes), c.code) << c.name;
}

}  // namespace

namespace {

// The text's lines as shown: each line's cells, its padding (shown, never
// typed) as '_'.
std::vector<std::string> laid_out_lines(const drills::DrillText& laid) {
    std::vector<std::string> lines;
    for (int p = 0; p < laid.length; ++p) {
        if (p % 40 == 0) lines.emplace_back();
        const drills::TextEntry& e = laid.entries[static_cast<std::size_t>(p)];
        lines.back() += e.skipped ? '_' : static_cast<char>(e.code);
    }
    return lines;
}

TEST(LineTexts, WordsStartTheNextLineWhenTheyDoNotFit) {
    testing_support::ScriptedRandom random({0, 16384});  // "keyboard", "typewriter", in turn
    const char* words[] = {"keyboard", "typewriter", nullptr};
    const drills::DrillText laid = drills::make_word_lines(words, 0.0);
    const std::vector<std::string> lines = laid_out_lines(laid);
    ASSERT_EQ(lines.size(), 3u);
    // Four words take 39 cells and the blank after them the fortieth, typed;
    // the fifth does not fit.
    EXPECT_EQ(lines[0], "keyboard typewriter keyboard typewriter ");
    EXPECT_EQ(lines[1], "keyboard typewriter keyboard typewriter ");
    EXPECT_EQ(lines[2], "keyboard typewriter keyboard typewriter");
    EXPECT_EQ(laid.length, 80 + 39);
    EXPECT_EQ(laid.typed_length(), 80 + 39) << "no padding: every cell typed";
}

TEST(LineTexts, GroupsOfFiveSixToALine) {
    testing_support::ScriptedRandom random({0});
    const drills::DrillText laid = drills::make_random_lines("ASDF", 100.0);
    const std::vector<std::string> lines = laid_out_lines(laid);
    ASSERT_EQ(lines.size(), 4u);
    // The blank after a line's sixth group typed, the four cells after it padding.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i], "AAAAA AAAAA AAAAA AAAAA AAAAA AAAAA ____");
    EXPECT_EQ(lines.back(), "AAAAA AAAAA AAAAA AAAAA AAAAA AAAAA");
    EXPECT_EQ(laid.typed_length(), 36 * 3 + 35);
}

// Where a line breaks: the blank between two words stands at the end of the
// line before (typed, ' '), the cells after it are padding ('_').
struct RowEndCase {
    const char* name;
    std::vector<std::string> words;  // drawn in turn
    std::vector<std::string> lines;
};

class LineTextRowEnds : public ::testing::TestWithParam<RowEndCase> {};

TEST_P(LineTextRowEnds, TheBlankIsTypedAtTheLinesEndAndOnlyThePaddingIsNot) {
    const RowEndCase& c = GetParam();
    testing_support::ScriptedRandom random({0});  // each word in turn, then a new round
    std::vector<const char*> list;
    for (const std::string& w : c.words) list.push_back(w.c_str());
    list.push_back(nullptr);
    const drills::DrillText laid = drills::make_word_lines(list.data(), 0.0);
    EXPECT_EQ(laid_out_lines(laid), c.lines);
    for (int p = 0; p < laid.length; ++p) {
        const drills::TextEntry& e = laid.entries[static_cast<std::size_t>(p)];
        if (e.skipped) {
            EXPECT_EQ(e.code, ' ') << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineTextRowEnds,
    ::testing::Values(
        // A word that would end in the last column has no room for its blank:
        // it starts the next line, except on the last line, where nothing follows.
        RowEndCase{"AWordEndingInTheLastColumnMovesDownButNotOnTheLastLine",
                   {std::string(19, 'a'), std::string(20, 'b')},
                   {std::string(19, 'a') + " " + std::string(20, '_'), std::string(20, 'b') + " " + std::string(19, '_'),
                    std::string(19, 'a') + " " + std::string(20, 'b')}},
        // A word as long as a line: its blank begins the next line.
        RowEndCase{"ALineLongWordsBlankBeginsTheNextLine",
                   {std::string(40, 'x')},
                   {std::string(40, 'x'), " " + std::string(39, '_'), std::string(40, 'x')}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(LineTexts, AWordLongerThanALineIsNeverDrawn) {
    const std::string long_word(41, 'x');
    const char* words[] = {long_word.c_str(), "ok", nullptr};
    const drills::DrillText laid = drills::make_word_lines(words, 0.0);
    for (const std::string& line : laid_out_lines(laid)) EXPECT_EQ(line.find('x'), std::string::npos) << line;
    const char* only_long[] = {long_word.c_str(), nullptr};
    EXPECT_EQ(drills::make_word_lines(only_long, 0.0).length, 0);
}

}  // namespace

namespace {

// The words of a text, as they stand between its blanks.
std::vector<std::string> words_in(const std::string& shown) {
    std::vector<std::string> words;
    std::size_t from = 0;
    while (from < shown.size()) {
        std::size_t end = shown.find(' ', from);
        if (end == std::string::npos) end = shown.size();
        if (end > from) words.push_back(shown.substr(from, end - from));
        from = end + 1;
    }
    return words;
}

// A line text's letters, its lines a blank apart.
std::string letters_of(const drills::DrillText& laid) {
    std::string s;
    for (int p = 0; p < laid.length; ++p) {
        if (p > 0 && p % 40 == 0) s += ' ';
        const drills::TextEntry& e = laid.entries[static_cast<std::size_t>(p)];
        s += e.skipped ? ' ' : static_cast<char>(e.code);
    }
    return s;
}

// No word twice in one text: the built-in kana list, and a word file's list,
// each holding far more words than a text.
TEST(NoRepeatedWords, AKanaTextOfTheBuiltInListHoldsEachWordOnce) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        platform::seed_random(seed);
        const std::vector<std::string> words = words_in(drills::make_kana_reading(catalogue::kana_words, 400.0));
        ASSERT_GT(words.size(), 40u) << seed;
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size()) << "seed " << seed;
    }
}

TEST(NoRepeatedWords, AWordTextOfALongListHoldsEachWordOnce) {
    std::vector<std::string> storage;
    for (int i = 0; i < 200; ++i) storage.push_back("w" + std::to_string(i));
    std::vector<const char*> list;
    for (const std::string& w : storage) list.push_back(w.c_str());
    list.push_back(nullptr);
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        platform::seed_random(seed);
        const std::vector<std::string> words = words_in(letters_of(drills::make_word_lines(list.data(), 400.0)));
        ASSERT_GT(words.size(), 70u) << "ten lines of short words";
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size()) << "seed " << seed;
    }
}

// A list shorter than a text: every word once before any word again, and a
// word listed twice is one word.
TEST(NoRepeatedWords, AShortListIsDrawnInRoundsOfEveryWord) {
    const char* list[] = {"alpha", "beta", "gamma", "beta", "delta", nullptr};
    platform::seed_random(11);
    const std::vector<std::string> words = words_in(letters_of(drills::make_word_lines(list, 0.0)));
    ASSERT_GE(words.size(), 12u);
    for (std::size_t round = 0; round + 4 <= words.size(); round += 4) {
        const std::set<std::string> four(words.begin() + static_cast<std::ptrdiff_t>(round),
                                         words.begin() + static_cast<std::ptrdiff_t>(round + 4));
        EXPECT_EQ(four, (std::set<std::string>{"alpha", "beta", "gamma", "delta"})) << "round at word " << round;
    }
    const std::string kyou = "きょう"_sj, coffee = "コーヒー"_sj;
    const char* kana[] = {kyou.c_str(), coffee.c_str(), kyou.c_str(), nullptr};
    platform::seed_random(12);
    const std::vector<std::string> reading = words_in(drills::make_kana_reading(kana, 0.0));
    ASSERT_GE(reading.size(), 6u);
    for (std::size_t round = 0; round + 2 <= reading.size(); round += 2)
        EXPECT_EQ(std::set<std::string>({reading[round], reading[round + 1]}), (std::set<std::string>{kyou, coffee}))
            << "round at word " << round;
}

}  // namespace
