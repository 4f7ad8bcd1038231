// The kana word list typed through the romaji judge with the input methods'
// table: every entry finishes with no miss when each key is the next letter of
// the spelling the prompt shows, and again with っ always typed as xtu and ん as
// nn, the spellings a typist who never doubles a consonant uses.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/content.h"
#include "catalogue/romaji_units.h"
#include "drills/romaji_judge.h"
#include "testing/kana_chars.h"
#include "testing/test_io.h"

namespace {

using catalogue::KanaChar;

TEST(KanaWordsTyping, ThePromptsSpellingsFinishEveryEntry) {
    int entries = 0;
    for (std::size_t i = 0; catalogue::kana_words[i] != nullptr; ++i, ++entries) {
        const std::string_view word = catalogue::kana_words[i];
        const std::vector<KanaChar> text = testing_support::kana_chars_of(word);
        drills::RomajiJudge judge(text, catalogue::input_method_table());
        std::string typed;
        for (int keys = 0; !judge.done() && keys < 100; ++keys) {
            const std::string_view prompt = judge.followed();
            ASSERT_GT(prompt.size(), static_cast<std::size_t>(judge.typed())) << testing_support::sjis_to_utf8(word);
            const char key = prompt[static_cast<std::size_t>(judge.typed())];
            typed += key;
            ASSERT_TRUE(judge.judge(static_cast<std::uint8_t>(key)).hit)
                << testing_support::sjis_to_utf8(word) << " typed " << typed;
        }
        EXPECT_TRUE(judge.done()) << testing_support::sjis_to_utf8(word) << " typed " << typed;
    }
    EXPECT_EQ(entries, 1054);
}

// っ as xtu and ん as nn (n at the end), every other kana in its first
// spelling as a unit of its own (pairs typed as their two kana: kixya).
std::string spelled_one_by_one(const std::vector<KanaChar>& text) {
    constexpr KanaChar N_KANA = 0x82F1;  // ん
    std::string keys;
    for (std::size_t j = 0; j < text.size(); ++j) {
        const KanaChar c = text[j];
        if (c == catalogue::SMALL_TSU) {
            keys += "xtu";
            continue;
        }
        if (c == N_KANA) {
            keys += j + 1 == text.size() ? "n" : "nn";
            continue;
        }
        for (const catalogue::UnitKey& key : catalogue::input_method_table().starting_with(c))
            if (key.second == catalogue::NO_KANA) {
                keys += key.unit->spellings[0].letters;
                break;
            }
    }
    return keys;
}

TEST(KanaWordsTyping, EveryEntryTypedKanaByKana) {
    for (std::size_t i = 0; catalogue::kana_words[i] != nullptr; ++i) {
        const std::string_view word = catalogue::kana_words[i];
        const std::vector<KanaChar> text = testing_support::kana_chars_of(word);
        const std::string keys = spelled_one_by_one(text);
        drills::RomajiJudge judge(text, catalogue::input_method_table());
        int misses = 0;
        for (const char key : keys) misses += judge.judge(static_cast<std::uint8_t>(key)).hit ? 0 : 1;
        EXPECT_EQ(misses, 0) << testing_support::sjis_to_utf8(word) << " typed " << keys;
        EXPECT_TRUE(judge.done()) << testing_support::sjis_to_utf8(word) << " typed " << keys;
    }
}

}  // namespace
