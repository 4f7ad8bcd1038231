// The practice content: key sets, word lists and the romaji table hold what
// the menus promise, end where the generators expect, and agree with the kana
// lookup.
#include "catalogue/content.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "catalogue/content.h"
#include "catalogue/practice_items.h"
#include "testing/test_io.h"

namespace {

using testing_support::sjis_to_utf8;

// Counts up to the null entry, which is not included, so a list of 26 words gives 26. The list
// must end in null, or the walk runs past its storage.
int count(catalogue::WordList list) {
    int n = 0;
    while (list[n] != nullptr) ++n;
    return n;
}

TEST(KeySets, ServeTheirMenuItemsInOrder) {
    const char* const expected[] = {
        "ASDFGHJKL",        "QWERTYUIOP", "ASDFGHJKLQWERTYUIOP",        "ZXCVBNM",
        "ASDFGHJKLZXCVBNM", "ASDFGHJKLQWERTYUIOPZXCVBNM", "1234567890",
        "ASDFGHJKLQWERTYUIOPZXCVBNM1234567890",
    };
    // The lengths follow from the rows combined: 9 + 10 = 19, 9 + 7 = 16, 9 + 10 + 7 = 26, and 26
    // + 10 digits = 36.
    const std::size_t sizes[] = {9, 10, 19, 7, 16, 26, 10, 36};
    for (int k = 0; k < 8; ++k) {
        // Ends the test on a null entry, which strlen below could not take.
        ASSERT_NE(catalogue::key_sets[k], nullptr);
        EXPECT_STREQ(catalogue::key_sets[k], expected[k]) << "key set " << k + 1;
        EXPECT_EQ(std::strlen(catalogue::key_sets[k]), sizes[k]) << "key set " << k + 1;
    }
    EXPECT_EQ(catalogue::key_sets[8], nullptr);
}

// What one list must hold: `entries` leaves out the closing null, `longest` is the exact length of
// its longest word, and a null `first` skips the check of both end words.
struct ListCase {
    const char* name;
    catalogue::WordList list;
    int entries;
    std::size_t longest;
    const char* first;
    const char* last;
};

// The order matters: ServeTheWordItemsInOrder compares row k with word_lists[k].
const ListCase list_cases[] = {
    {"english_words", catalogue::english_words, 878, 14, nullptr, nullptr},  // its words are free to choose
    {"msdos_commands", catalogue::msdos_commands, 26, 8, "ASSIGN", "TYPE"},
    {"c_keywords", catalogue::c_keywords, 39, 8, "auto", "sscanf"},
    {"pascal_keywords", catalogue::pascal_keywords, 53, 9, "real", "unpack"},
    {"fortran_keywords", catalogue::fortran_keywords, 32, 11, "GO", "END"},
    {"basic_keywords", catalogue::basic_keywords, 107, 9, "AUTO", "WRITE"},
    {"asm_keywords", catalogue::asm_keywords, 173, 10, "AAA", "WIDTH"},
};

// Entry k serves the word menu's item k + 1, the design's seven first; a null
// entry follows the last.
TEST(WordLists, ServeTheWordItemsInOrder) {
    for (std::size_t k = 0; k < std::size(list_cases); ++k)
        EXPECT_TRUE(*catalogue::word_lists[k] == list_cases[k].list) << "list " << k + 1;
    const auto words = catalogue::items_of_menu(3);
    // Strictly less, because the entry after the last item is read below and must still lie inside
    // the array.
    ASSERT_LT(words.size(), std::size(catalogue::word_lists));
    for (std::size_t k = 0; k < words.size(); ++k) EXPECT_EQ(catalogue::word_lists[k], words[k].list) << words[k].id;
    EXPECT_EQ(catalogue::word_lists[words.size()], nullptr);
}

TEST(WordLists, CountsLengthsAndLetters) {
    for (const ListCase& c : list_cases) {
        SCOPED_TRACE(c.name);
        // The loop below runs to `entries`, so a shorter list would build a string from null.
        // Recording the failure and moving on, where an ASSERT would end the test, still lets the
        // other lists be checked.
        if (count(c.list) != c.entries) {
            ADD_FAILURE() << count(c.list) << " entries, not " << c.entries;
            continue;
        }
        std::size_t longest = 0;
        for (int i = 0; i < c.entries; ++i) {
            const std::string word = c.list[i];
            EXPECT_FALSE(word.empty());
            // The cast keeps a byte above 0x7F from reaching isalpha as a negative value, which is
            // undefined. Either case passes.
            for (char ch : word) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(ch))) << word;
            longest = std::max(longest, word.size());
        }
        EXPECT_EQ(longest, c.longest);
        if (c.first != nullptr) {
            EXPECT_STREQ(c.list[0], c.first);
            EXPECT_STREQ(c.list[c.entries - 1], c.last);
        }
    }
}

// Compares the whole map of repeats, so a new duplicate fails as surely as a lost or moved one.
// Inserting a word ahead of a listed pair shifts its places: "case" at {12, 22} stands at indexes
// 11 and 21.
TEST(WordLists, DuplicatesStandWhereTheyBelong) {
    // 1-based places of every word that stands more than once.
    using Places = std::map<std::string, std::vector<int>>;
    const std::pair<catalogue::WordList, Places> cases[] = {
        {catalogue::msdos_commands, {}},
        {catalogue::c_keywords, {}},
        {catalogue::pascal_keywords, {{"case", {12, 22}}}},
        {catalogue::fortran_keywords, {{"DATA", {26, 31}}}},
        {catalogue::basic_keywords, {{"STOP", {16, 95}}, {"WAIT", {51, 102}}, {"LIST", {53, 58}}}},
        {catalogue::asm_keywords, {}},
        {catalogue::english_words, {}},
    };
    for (const auto& [list, expected] : cases) {
        Places all;
        // Places are gathered in ascending order, and the expected ones must be written that way
        // too.
        for (int i = 0; list[i] != nullptr; ++i) all[list[i]].push_back(i + 1);
        Places duplicates;
        for (const auto& [word, places] : all)
            if (places.size() > 1) duplicates[word] = places;
        EXPECT_EQ(duplicates, expected) << list[0];
    }
}

// ---- Romaji table ------------------------------------------------------

TEST(RomajiTable, KanaInTableOrder) {
    // 46 plain kana, then 25 voiced and semi-voiced ones, make the 71 rows; a kana's code is its
    // place here counted from 1.
    const std::string expected =
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
        "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ";
    std::string kana;
    for (int i = 0; i < 71; ++i) {
        ASSERT_NE(catalogue::romaji_kana[i], nullptr) << i;
        // Each entry is exactly one two-byte Shift-JIS character, so the joined text converts
        // cleanly as a whole.
        EXPECT_EQ(std::strlen(catalogue::romaji_kana[i]), 2u) << i;
        kana += catalogue::romaji_kana[i];
    }
    EXPECT_EQ(sjis_to_utf8(kana), expected);
    EXPECT_EQ(catalogue::romaji_kana[71], nullptr);
}

TEST(RomajiTable, SpellingsAndAlternatives) {
    // Kana codes with an alternative spelling; every other kana has none.
    const std::map<int, std::string> alternatives = {
        {12, "shi"}, {17, "chi"}, {18, "tsu"}, {28, "fu"}, {39, "la"},
        {40, "li"},  {41, "lu"},  {42, "le"},  {43, "lo"}, {53, "ji"},
    };
    for (int code = 1; code <= 71; ++code) {
        SCOPED_TRACE(code);
        const char* spelling = catalogue::romaji_spelling[code - 1];
        ASSERT_NE(spelling, nullptr);
        const std::size_t length = std::strlen(spelling);
        EXPECT_GE(length, 1u);
        EXPECT_LE(length, 3u);
        for (const char* p = spelling; *p != '\0'; ++p) EXPECT_TRUE(std::islower(static_cast<unsigned char>(*p)));

        const char* alternative = catalogue::romaji_alternative[code - 1];
        const auto found = alternatives.find(code);
        // A kana missing from the map must have a null alternative, so a new alternative needs its
        // entry above.
        if (found == alternatives.end()) {
            EXPECT_EQ(alternative, nullptr);
            continue;
        }
        ASSERT_NE(alternative, nullptr);
        EXPECT_EQ(alternative, found->second);
        // An alternative is as long as the main spelling or one letter longer: "fu" for "hu",
        // "shi" for "si".
        EXPECT_GE(std::strlen(alternative), length);
        EXPECT_LE(std::strlen(alternative), length + 1);
    }
    EXPECT_EQ(catalogue::romaji_spelling[71], nullptr);

    struct Row {
        int code;
        const char* spelling;
    };
    // Only these nine spellings are pinned exactly; the others are held just to one to three
    // lower-case letters.
    for (const Row& r : {Row{1, "a"}, Row{12, "si"}, Row{18, "tu"}, Row{28, "hu"}, Row{45, "wo"}, Row{46, "nn"},
                         Row{53, "zi"}, Row{58, "di"}, Row{71, "po"}})
        EXPECT_STREQ(catalogue::romaji_spelling[r.code - 1], r.spelling) << r.code;
}

// The round trip also shows that no kana stands in two rows, since one lookup could not return
// both codes.
TEST(RomajiTable, FindKanaGivesEveryRowItsCode) {
    for (int code = 1; code <= 71; ++code) EXPECT_EQ(catalogue::find_kana(catalogue::romaji_kana[code - 1]), code);
}

// ---- Hiragana words ----------------------------------------------------

TEST(HiraganaWords, EveryKanaHasAKanaCode) {
    ASSERT_EQ(count(catalogue::hiragana_words), 840);
    for (int i = 0; catalogue::hiragana_words[i] != nullptr; ++i) {
        const char* word = catalogue::hiragana_words[i];
        // Steps by whole two-byte characters: a six-byte word is looked up at 0, 2 and 4, reported
        // as kana 1, 2 and 3. The pointer runs on to the word's end, so find_kana has to judge by
        // the leading character; 0 means it has no code.
        for (std::size_t k = 0; k + 1 < std::strlen(word); k += 2)
            EXPECT_NE(catalogue::find_kana(word + k), 0) << sjis_to_utf8(word) << ", kana " << k / 2 + 1;
    }
}

}  // namespace
