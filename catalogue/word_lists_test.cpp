// The three long practice lists hold what the drills rely on: their counts up to
// the null entry, strict byte order (so no duplicates), the allowed alphabet and
// lengths, and the entries the word drills are known by.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/content.h"
#include "catalogue/romaji_units.h"
#include "testing/test_io.h"

namespace {

// Copies the texts up to the null entry, which is not counted itself, so a list must end in one.
// Later comparisons go by content and not by pointer.
std::vector<std::string> entries_of(catalogue::WordList list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; list[i] != nullptr; ++i) out.emplace_back(list[i]);
    return out;
}

// A linear search by whole-string equality. It does not rely on the lists being sorted, so it
// still answers rightly when an order test fails.
bool contains(const std::vector<std::string>& words, const std::string& word) {
    for (const std::string& w : words)
        if (w == word) return true;
    return false;
}

// ---- English words ----

TEST(EnglishWords, HoldsAllEntriesInStrictByteOrder) {
    const std::vector<std::string> words = entries_of(catalogue::english_words);
    // Ends the test on a wrong count, so words.back() below is not called on an empty list.
    ASSERT_EQ(words.size(), 878u);
    // Comparing neighbours is enough, because the order is transitive: 877 strict steps sort all
    // 878 entries. A repeated entry compares as 0 and fails.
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
            // std::isalpha is undefined for a negative char, so the byte is made unsigned first.
            // The limit of 0x80 keeps out letters that a locale might add above ASCII.
            const auto u = static_cast<unsigned char>(c);
            EXPECT_TRUE(u < 0x80 && std::isalpha(u)) << "\"" << w << "\"";
        }
    }
}

// Measures the run of capitalised entries at the head of the list, then requires lower case
// everywhere else. A capitalised entry further down ends up outside the run and fails on its first
// letter.
TEST(EnglishWords, CapitalisedNamesComeFirstAndOnlyThey) {
    const std::vector<std::string> words = entries_of(catalogue::english_words);
    std::size_t capitals = 0;
    // The size test has to come before the index. An empty entry would read the terminating zero,
    // which is not upper case, and end the run.
    while (capitals < words.size() && std::isupper(static_cast<unsigned char>(words[capitals][0])))
        ++capitals;
    EXPECT_EQ(capitals, 11u);
    // Inside the run the check starts at the second letter, after it at the first: "America" is
    // checked from "m", "a" from its only letter, and "I" has nothing left to check.
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t k = (i < capitals ? 1 : 0); k < words[i].size(); ++k)
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(words[i][k])))
                << "\"" << words[i] << "\" has a capital where none belongs";
}

TEST(EnglishWords, HoldsTheKnownEntries) {
    const std::vector<std::string> words = entries_of(catalogue::english_words);
    // "I" and "a" are the two one-letter entries that the length distribution counts.
    for (const char* w : {"America", "I", "a", "characteristic", "yourself"})
        EXPECT_TRUE(contains(words, w)) << w;
}

// Tallies the entries by length and compares the tally slot by slot. The expected counts add up to
// 878, the size the order test asks for, so a word added or removed means changing both.
TEST(EnglishWords, LengthsFollowTheDistribution) {
    // Entries of 1, 2, ... 14 letters; "characteristic" is the only longest.
    constexpr std::array<std::size_t, 14> expected = {2, 24, 96, 227, 169, 142, 105,
                                                      51, 30, 21, 6,  3,  1,   1};
    std::array<std::size_t, 14> counted{};
    std::string longest;
    for (const std::string& w : entries_of(catalogue::english_words)) {
        // Keeps the index below in range: length 0 would wrap around to a huge index, and length
        // 15 would fall just past the last slot.
        if (w.empty() || w.size() > counted.size()) continue;  // reported by the alphabet test
        ++counted[w.size() - 1];
        // Each 14-letter entry overwrites the one before. The name is unambiguous only because the
        // tally also asks for exactly one.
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
    // 46 plain kana on the first line and 25 with a voicing mark on the second make the 71 that
    // the alphabet test asserts.
    const std::string table =
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
        "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ";
    const std::string sjis = testing_support::utf8_to_sjis(table);
    std::vector<std::string> kana;
    // Each of these kana takes two bytes in Shift-JIS, so the text is cut into pairs. The bound i
    // + 1 keeps a lone last byte from becoming an entry.
    for (std::size_t i = 0; i + 1 < sjis.size(); i += 2) kana.push_back(sjis.substr(i, 2));
    return kana;
}

// Lets expected words be written in UTF-8 here and compared with the Shift-JIS bytes of the lists.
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
    // Checks the reference set before using it: a conversion that dropped or added characters
    // would otherwise show up as faults in the words.
    ASSERT_EQ(kana.size(), 71u);
    for (const std::string& w : entries_of(catalogue::hiragana_words)) {
        const std::string shown = testing_support::sjis_to_utf8(w);
        // The loop below cuts the word into two-byte pairs, which only works for an even length,
        // so an odd one ends the test.
        ASSERT_EQ(w.size() % 2, 0u) << shown;
        // The limits are in kana, two bytes each: 2 to 8 kana are 4 to 16 bytes.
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

// The same tally as for the English words, with lengths in kana. The expected counts add up to
// 840, the size of the list.
TEST(HiraganaWords, LengthsFollowTheDistribution) {
    // Entries of 2, 3, ... 8 kana; "あけてもくれても" is the only longest.
    constexpr std::array<std::size_t, 7> expected = {47, 248, 383, 103, 46, 12, 1};
    std::array<std::size_t, 7> counted{};
    std::string longest;
    for (const std::string& w : entries_of(catalogue::hiragana_words)) {
        const std::size_t n = w.size() / 2;
        // The odd length is tested separately because the division hides it: 5 bytes would pass as
        // 2 kana.
        if (w.size() % 2 != 0 || n < 2 || n > 8) continue;  // reported by the alphabet test
        // Slot 0 stands for 2 kana and slot 6 for 8, hence the offset of 2.
        ++counted[n - 2];
        if (n == 8) longest = w;
    }
    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_EQ(counted[n], expected[n]) << "entries of " << n + 2 << " kana";
    EXPECT_EQ(longest, sjis("あけてもくれても"));
}

// ---- Kana words ----

// The entry's characters as code points, katakana folded onto their hiragana
// (ヴ onto ゔ), ー kept; nothing when a character is not a kana or ー.
std::vector<char32_t> folded_kana(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size(); i += 3) {
        // Hiragana, katakana and ー are all three-byte UTF-8 sequences that begin with E3, so any
        // other lead byte or a cut sequence cannot be one of them.
        if (i + 3 > utf8.size() || static_cast<unsigned char>(utf8[i]) != 0xE3) return {};
        // Joins the 4, 6 and 6 payload bits: ア is E3 82 A2, which gives 0x3000 + 0x80 + 0x22 =
        // 0x30A2.
        char32_t cp = static_cast<char32_t>(static_cast<unsigned char>(utf8[i]) & 0x0F) << 12 |
                      static_cast<char32_t>(static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6 |
                      static_cast<char32_t>(static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
        // The two blocks run in parallel 0x60 apart, so ア at 0x30A2 becomes あ at 0x3042. ー lies
        // above ヴ and is left as it is.
        if (cp >= U'ァ' && cp <= U'ヴ') cp -= U'ァ' - U'ぁ';
        if (!(cp >= U'ぁ' && cp <= U'ゔ') && cp != U'ー') return {};
        out.push_back(cp);
    }
    return out;
}

bool one_of(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Why the kana at `k` of `kana` cannot stand where it is, or "" when it can:
// a small kana completes the kana before it as the input methods combine them,
// っ doubles the consonant of a kana that has one, ー lengthens a kana.
std::string misplaced(const std::vector<char32_t>& kana, std::size_t k) {
    const char32_t c = kana[k];
    // At the start there is no kana before, and the zero character is in none of the sets below,
    // so a small kana there finds no partner.
    const char32_t before = k > 0 ? kana[k - 1] : U'\0';
    if (one_of(c, U"ゃゅょ") && !one_of(before, U"きぎしじちぢにひびぴみりてでふゔ"))
        return "a small ya, yu or yo after a kana it does not combine with";
    if (one_of(c, U"ぁぃぅぇぉ")) {
        static constexpr std::u32string_view pairs[] = {
            U"ふぁ", U"ふぃ", U"ふぇ", U"ふぉ", U"うぃ", U"うぇ", U"うぉ", U"ゔぁ", U"ゔぃ", U"ゔぇ",
            U"ゔぉ", U"てぃ", U"でぃ", U"とぅ", U"どぅ", U"しぇ", U"じぇ", U"ちぇ", U"つぁ", U"つぃ",
            U"つぇ", U"つぉ", U"くぁ", U"くぃ", U"くぇ", U"くぉ", U"ぐぁ", U"いぇ"};
        // The array has no terminator, so the view below is given its length of 2. Folded ファ
        // matches ふぁ in the list, while カェ becomes かぇ and matches nothing.
        const char32_t pair[] = {before, c};
        bool known = false;
        for (std::u32string_view p : pairs) known = known || p == std::u32string_view(pair, 2);
        if (!known) return "a small vowel after a kana it does not combine with";
    }
    if (c == U'ゎ' && !one_of(before, U"くぐ")) return "a small wa after a kana other than ku, gu";
    if (c == U'っ') {
        // Must come before the next test, which reads the kana at k + 1.
        if (k + 1 == kana.size()) return "a small tsu at the end";
        if (one_of(kana[k + 1], U"あいうえおなにぬねのやゆよわをんっゃゅょぁぃぅぇぉゎー"))
            return "a small tsu before a kana without a consonant to double";
    }
    // The start needs a test of its own, because the zero character standing for it is not in the
    // set. After っ or another ー there is no vowel to lengthen.
    if (c == U'ー' && (k == 0 || one_of(before, U"っー")))
        return "a long-vowel mark with no vowel before it";
    if (k == 0 && one_of(c, U"ぁぃぅぇぉゃゅょゎ")) return "a small kana at the start";
    return "";
}

TEST(KanaWords, HoldsAllEntriesInStrictShiftJisOrder) {
    const std::vector<std::string> words = entries_of(catalogue::kana_words);
    ASSERT_EQ(words.size(), 1054u);
    for (std::size_t i = 1; i < words.size(); ++i)
        EXPECT_LT(std::strcmp(words[i - 1].c_str(), words[i].c_str()), 0)
            << "at " << i << ": " << testing_support::sjis_to_utf8(words[i - 1]) << " then "
            << testing_support::sjis_to_utf8(words[i]);
    // Hiragana have the lead byte 82 and katakana 83, so words that begin in hiragana sort ahead
    // of those that begin in katakana.
    EXPECT_EQ(words.front(), sjis("あっさり"));
    EXPECT_EQ(words.back(), sjis("ワンピース"));
}

TEST(KanaWords, AreWellFormedKanaTextOfTwoToTen) {
    for (const std::string& w : entries_of(catalogue::kana_words)) {
        const std::string shown = testing_support::sjis_to_utf8(w);
        // Takes the UTF-8 form, since the folding reads UTF-8 and not the list's Shift-JIS. Small
        // kana and ー count as one character each, so きょう has length 3.
        const std::vector<char32_t> kana = folded_kana(shown);
        ASSERT_FALSE(kana.empty()) << shown << ": not only kana and the long-vowel mark";
        EXPECT_GE(kana.size(), 2u) << shown;
        EXPECT_LE(kana.size(), 10u) << shown;
        for (std::size_t k = 0; k < kana.size(); ++k) {
            const std::string why = misplaced(kana, k);
            EXPECT_EQ(why, "") << shown << ": kana " << k + 1;
        }
    }
}

TEST(KanaWords, EveryEntryIsTypedFromTheInputMethodsTable) {
    for (const std::string& w : entries_of(catalogue::kana_words))
        EXPECT_TRUE(catalogue::is_typable_text(w)) << testing_support::sjis_to_utf8(w);
}

TEST(KanaWords, EachHasWhatTheHiraganaWordsLeaveOut) {
    for (const std::string& w : entries_of(catalogue::kana_words)) {
        const std::string shown = testing_support::sjis_to_utf8(w);
        bool katakana = false;
        // Steps over lead bytes only, so a trail byte of 83 is not mistaken for katakana. ー is 81
        // 5B and is left to the next loop.
        for (std::size_t i = 0; i + 1 < w.size(); i += 2)
            katakana = katakana || static_cast<unsigned char>(w[i]) == 0x83;
        bool small_or_long = false;
        for (char32_t c : folded_kana(shown)) small_or_long = small_or_long || one_of(c, U"ぁぃぅぇぉゃゅょゎっー");
        EXPECT_TRUE(katakana || small_or_long) << shown << " could stand among the hiragana words";
    }
}

TEST(KanaWords, HoldTheKnownEntries) {
    const std::vector<std::string> words = entries_of(catalogue::kana_words);
    for (const char* w : {"がっこう", "きょう", "しゃしん", "ちょっと", "コーヒー", "パソコン", "じゅぎょう",
                          "いっしょに", "いってらっしゃい", "ウォーキング", "ティッシュ", "ゴールデンウィーク"})
        EXPECT_TRUE(contains(words, sjis(w))) << w;
}

// The two lists are kept apart by their alphabets: neither katakana, small kana nor ー is in the
// romaji table. This compares the entries themselves, byte for byte.
TEST(KanaWords, ShareNoEntryWithTheHiraganaWords) {
    const std::vector<std::string> hiragana = entries_of(catalogue::hiragana_words);
    for (const std::string& w : entries_of(catalogue::kana_words))
        EXPECT_FALSE(contains(hiragana, w)) << testing_support::sjis_to_utf8(w);
}

// Tries the rules on known good and bad spellings, so that a check which accepted everything could
// not let the word list pass unnoticed.
TEST(KanaWordsCheck, TellsAMisplacedKana) {
    struct Case {
        const char* name;
        const char* text;
        // A zero-based index into the folded characters, not into the bytes of the text.
        std::size_t at;
        bool fits;
    };
    const Case cases[] = {
        {"ya after ki", "きゃ", 1, true},
        {"ya after ka", "かゃ", 1, false},
        {"small tsu before ta", "った", 0, true},
        {"small tsu before a", "っあ", 0, false},
        {"small tsu before n", "っん", 0, false},
        {"small tsu at the end", "あっ", 1, false},
        {"long mark after a katakana", "コー", 1, true},
        {"long mark first", "ーア", 0, false},
        {"fa", "ファ", 1, true},
        {"small e after ka", "カェ", 1, false},
        {"small a first", "ぁあ", 0, false},
    };
    for (const Case& c : cases) {
        const std::vector<char32_t> kana = folded_kana(c.text);
        ASSERT_FALSE(kana.empty()) << c.name;
        // Compares only whether a reason was given, not its wording, so the messages can be
        // reworded freely.
        EXPECT_EQ(misplaced(kana, c.at).empty(), c.fits) << c.name;
    }
}

}  // namespace
