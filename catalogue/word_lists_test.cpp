// The two long practice lists hold what the drills rely on: their counts up to
// the null entry, strict byte order (so no duplicates), the allowed alphabet and
// lengths, and the entries the word drills are known by.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/content.h"
#include "testing/test_io.h"

namespace {

std::vector<std::string> entries_of(catalogue::WordList list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; list[i] != nullptr; ++i) out.emplace_back(list[i]);
    return out;
}

bool contains(const std::vector<std::string>& words, const std::string& word) {
    for (const std::string& w : words)
        if (w == word) return true;
    return false;
}

// ---- English words ----

TEST(EnglishWords, HoldsAllEntriesInStrictByteOrder) {
    const std::vector<std::string> words = entries_of(catalogue::english_words);
    ASSERT_EQ(words.size(), 878u);
    for (std::size_t i = 1; i < words.size(); ++i)
        EXPECT_LT(std::strcmp(words[i - 1].c_str(), words[i].c_str()), 0)
            << "at " << i << ": \"" << words[i - 1] << "\" then \"" << words[i] << "\"";
    EXPECT_EQ(words.back(), "yourself");
}

TEST(EnglishWords, AreLettersOnlyOfOneToFourteen) {
    for (const std::string& w : entries_of(catalogue::english_words)) {
        EXPECT_GE(w.size(), 1u) << w;
        EXPECT_LE(w.size(), 14u) << w;
        for (char c : w) {
            const auto u = static_cast<unsigned char>(c);
            EXPECT_TRUE(u < 0x80 && std::isalpha(u)) << "\"" << w << "\"";
        }
    }
}

TEST(EnglishWords, CapitalisedNamesComeFirstAndOnlyThey) {
    const std::vector<std::string> words = entries_of(catalogue::english_words);
    std::size_t capitals = 0;
    while (capitals < words.size() && std::isupper(static_cast<unsigned char>(words[capitals][0])))
        ++capitals;
    EXPECT_EQ(capitals, 11u);
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t k = (i < capitals ? 1 : 0); k < words[i].size(); ++k)
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(words[i][k])))
                << "\"" << words[i] << "\" has a capital where none belongs";
}

TEST(EnglishWords, HoldsTheKnownEntries) {
    const std::vector<std::string> words = entries_of(catalogue::english_words);
    for (const char* w : {"America", "I", "a", "characteristic", "yourself"})
        EXPECT_TRUE(contains(words, w)) << w;
}

TEST(EnglishWords, LengthsFollowTheDistribution) {
    // Entries of 1, 2, ... 14 letters; "characteristic" is the only longest.
    constexpr std::array<std::size_t, 14> expected = {2, 24, 96, 227, 169, 142, 105,
                                                      51, 30, 21, 6,  3,  1,   1};
    std::array<std::size_t, 14> counted{};
    std::string longest;
    for (const std::string& w : entries_of(catalogue::english_words)) {
        if (w.empty() || w.size() > counted.size()) continue;  // reported by the alphabet test
        ++counted[w.size() - 1];
        if (w.size() == 14) longest = w;
    }
    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_EQ(counted[n], expected[n]) << "entries of " << n + 1 << " letters";
    EXPECT_EQ(longest, "characteristic");
}

// ---- Hiragana words ----

// The 71 kana of the romaji table in table order, converted by iconv rather than
// by the compile-time table that wrote the list.
std::vector<std::string> romaji_table_kana() {
    const std::string table =
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
        "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ";
    const std::string sjis = testing_support::utf8_to_sjis(table);
    std::vector<std::string> kana;
    for (std::size_t i = 0; i + 1 < sjis.size(); i += 2) kana.push_back(sjis.substr(i, 2));
    return kana;
}

std::string sjis(const char* utf8) { return testing_support::utf8_to_sjis(utf8); }

TEST(HiraganaWords, HoldsAllEntriesInStrictShiftJisOrder) {
    const std::vector<std::string> words = entries_of(catalogue::hiragana_words);
    ASSERT_EQ(words.size(), 840u);
    // strcmp compares as unsigned bytes, which is Shift-JIS order.
    for (std::size_t i = 1; i < words.size(); ++i)
        EXPECT_LT(std::strcmp(words[i - 1].c_str(), words[i].c_str()), 0)
            << "at " << i << ": " << testing_support::sjis_to_utf8(words[i - 1]) << " then "
            << testing_support::sjis_to_utf8(words[i]);
    EXPECT_EQ(words.back(), sjis("わりあて"));
}

TEST(HiraganaWords, UseOnlyTheKanaOfTheRomajiTable) {
    const std::vector<std::string> kana = romaji_table_kana();
    ASSERT_EQ(kana.size(), 71u);
    for (const std::string& w : entries_of(catalogue::hiragana_words)) {
        const std::string shown = testing_support::sjis_to_utf8(w);
        ASSERT_EQ(w.size() % 2, 0u) << shown;
        EXPECT_GE(w.size(), 2u * 2) << shown;
        EXPECT_LE(w.size(), 8u * 2) << shown;
        for (std::size_t i = 0; i < w.size(); i += 2)
            EXPECT_TRUE(contains(kana, w.substr(i, 2)))
                << shown << ": kana " << i / 2 + 1 << " is not in the romaji table";
    }
}

TEST(HiraganaWords, HoldTheKnownEntries) {
    const std::vector<std::string> words = entries_of(catalogue::hiragana_words);
    for (const char* w : {"あいさつ", "あいて", "あけてもくれても", "わたしは", "わりあて"})
        EXPECT_TRUE(contains(words, sjis(w))) << w;
}

TEST(HiraganaWords, LengthsFollowTheDistribution) {
    // Entries of 2, 3, ... 8 kana; "あけてもくれても" is the only longest.
    constexpr std::array<std::size_t, 7> expected = {47, 248, 383, 103, 46, 12, 1};
    std::array<std::size_t, 7> counted{};
    std::string longest;
    for (const std::string& w : entries_of(catalogue::hiragana_words)) {
        const std::size_t n = w.size() / 2;
        if (w.size() % 2 != 0 || n < 2 || n > 8) continue;  // reported by the alphabet test
        ++counted[n - 2];
        if (n == 8) longest = w;
    }
    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_EQ(counted[n], expected[n]) << "entries of " << n + 2 << " kana";
    EXPECT_EQ(longest, sjis("あけてもくれても"));
}

}  // namespace
