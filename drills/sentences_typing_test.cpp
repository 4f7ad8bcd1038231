// The sentences typed through the romaji judge with the input methods' table:
// every reading finishes with no miss when each key is the next letter of the
// spelling the prompt shows, and every sentence is a page the romaji drill
// shows whole (its text on the shown line, its reading under it).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/romaji_units.h"
#include "catalogue/sentences.h"
#include "drills/romaji_drill.h"
#include "drills/romaji_judge.h"
#include "testing/kana_chars.h"
#include "testing/test_io.h"

namespace {

using catalogue::sentences;

TEST(SentencesTyping, ThePromptsSpellingsFinishEveryReading) {
    ASSERT_GT(sentences.size(), 0u);
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const std::string_view reading = sentences.reading(i);
        const std::vector<catalogue::KanaChar> text = testing_support::kana_chars_of(reading);
        drills::RomajiJudge judge(text, catalogue::input_method_table());
        std::string typed;
        int misses = 0;
        for (std::size_t keys = 0; !judge.done() && keys < 8 * text.size(); ++keys) {
            const std::string_view prompt = judge.followed();
            ASSERT_GT(prompt.size(), static_cast<std::size_t>(judge.typed())) << testing_support::sjis_to_utf8(reading);
            const char key = prompt[static_cast<std::size_t>(judge.typed())];
            typed += key;
            misses += judge.judge(static_cast<std::uint8_t>(key)).hit ? 0 : 1;
        }
        EXPECT_EQ(misses, 0) << testing_support::sjis_to_utf8(reading) << " typed " << typed;
        EXPECT_TRUE(judge.done()) << testing_support::sjis_to_utf8(reading) << " typed " << typed;
    }
}

TEST(SentencesTyping, EverySentenceIsAPageTheDrillShowsWhole) {
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const drills::KanaPage page{sentences.reading(i), sentences.shown(i)};
        EXPECT_TRUE(drills::fits_kana_page(page)) << testing_support::sjis_to_utf8(page.shown);
        EXPECT_LE(drills::kana_shown_rows(page.shown), 2) << "a row, or two for the longer ones: "
                                                          << testing_support::sjis_to_utf8(page.shown);
    }
}

}  // namespace
