// The words of a lesson: only the letters opened, the focus in at least a
// quarter of them, made-up words only where real ones are too few, and rows
// of whole words with the blank at a row's end typed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogue/content.h"
#include "catalogue/letter_model.h"
#include "lessons/key_confidence.h"
#include "lessons/lesson_words.h"
#include "platform/random.h"

namespace {

const catalogue::WordList& list = catalogue::english_words;
const catalogue::LetterModel& model = catalogue::english_letter_model;

std::set<std::string> english() {
    std::set<std::string> words;
    for (const char* w : list) words.insert(w);
    return words;
}

bool only_of(const std::string& word, std::string_view keys) {
    for (char c : word)
        if (keys.find(static_cast<char>(c - 'a' + 'A')) == std::string_view::npos) return false;
    return !word.empty();
}

// The words of a lesson text as typed, read back from its entries.
std::vector<std::string> typed_words(const drills::DrillText& text) {
    std::vector<std::string> words(1);
    for (int p = 0; p < text.size(); ++p) {
        const drills::TextEntry& e = text.entries[static_cast<std::size_t>(p)];
        if (e.skipped) continue;
        if (e.code == ' ') words.emplace_back();
        else words.back() += static_cast<char>(e.code);
    }
    return words;
}

TEST(LetterModel, CountsEveryLetterOfTheWordsAfterTheTwoBefore) {
    // "the" is among the words: t after two edges, h after (edge, t), e after (t, h).
    const int t = catalogue::letter_symbol('t'), h = catalogue::letter_symbol('h'), e = catalogue::letter_symbol('e');
    EXPECT_GT(model.count(0, 0, t), 0);
    EXPECT_GT(model.count(t, h, e), 0);
    EXPECT_GT(model.count(h, e, catalogue::WORD_EDGE), 0);
    EXPECT_EQ(model.count(0, 0, catalogue::letter_symbol('x')), 0) << "no word of the list begins with x";
}

TEST(LessonWords, UseOnlyTheOpenLettersAndAQuarterOrMoreCarryTheFocus) {
    const struct {
        std::size_t open;
        char focus;
    } cases[] = {{6, 'N'}, {6, 'E'}, {7, 'S'}, {10, 'R'}, {14, 'M'}, {26, 'Z'}, {26, 'E'}};
    platform::seed_random(11);
    for (const auto& c : cases) {
        const std::string keys(lessons::LETTER_ORDER.substr(0, c.open));
        const lessons::WordPools pools = lessons::word_pools(list, model, keys, c.focus);
        for (int drill = 0; drill < 5; ++drill) {
            const lessons::LessonText lesson = lessons::make_lesson_text(pools);
            SCOPED_TRACE(keys + " focus " + c.focus);
            EXPECT_EQ(typed_words(lesson.text), lesson.words) << "the text is the words, a blank between";
            ASSERT_GE(lesson.words.size(), 8u);
            std::size_t with_focus = 0;
            for (const std::string& w : lesson.words) {
                EXPECT_TRUE(only_of(w, keys)) << w;
                with_focus += w.find(static_cast<char>(c.focus - 'A' + 'a')) != std::string::npos;
            }
            EXPECT_GE(4 * with_focus, lesson.words.size());
        }
    }
}

TEST(LessonWords, MadeUpWordsOnlyWhereRealOnesAreTooFew) {
    const std::set<std::string> real = english();
    platform::seed_random(5);
    // Every letter open: real words enough with E and without it.
    const lessons::WordPools all = lessons::word_pools(list, model, lessons::LETTER_ORDER, 'E');
    EXPECT_EQ(all.with_focus.size(), all.real_with_focus);
    EXPECT_EQ(all.without_focus.size(), all.real_without_focus);
    for (const std::string& w : lessons::make_lesson_text(all).words) EXPECT_TRUE(real.count(w)) << w;

    // The first lesson: too few real words, made-up ones of the same letters join them.
    const std::string first(lessons::LETTER_ORDER.substr(0, 6));
    const lessons::WordPools few = lessons::word_pools(list, model, first, 'N');
    const std::vector<std::string> real_first = lessons::real_words(list, first);
    ASSERT_LT(few.real_with_focus, lessons::FEWEST_REAL_WORDS);
    EXPECT_EQ(few.with_focus.size(), few.real_with_focus + lessons::MADE_UP_WORDS);
    for (std::size_t i = 0; i < few.real_with_focus; ++i) EXPECT_TRUE(real.count(few.with_focus[i]));
    for (std::size_t i = 0; i < few.with_focus.size(); ++i) {
        const std::string& w = few.with_focus[i];
        EXPECT_TRUE(only_of(w, first)) << w;
        EXPECT_NE(w.find('n'), std::string::npos) << w;
        if (i < few.real_with_focus) continue;
        EXPECT_GE(w.size(), 2u) << w;
        EXPECT_LE(w.size(), static_cast<std::size_t>(lessons::LONGEST_MADE_UP)) << w;
    }
    for (const std::string& w : real_first) EXPECT_TRUE(only_of(w, first)) << "real words of the six letters: " << w;
}

TEST(LessonWords, MadeUpWordsReadLikeWords) {
    // Drawn from the model, not at random: most of them begin as real words begin.
    platform::seed_random(3);
    const std::string keys(lessons::LETTER_ORDER.substr(0, 10));
    int usual_starts = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string w = lessons::made_up_word(model, keys);
        ASSERT_TRUE(only_of(w, keys)) << w;
        const int a = catalogue::letter_symbol(w[0]), b = catalogue::letter_symbol(w[1]);
        usual_starts += model.count(0, a, b) > 0;
    }
    EXPECT_GT(usual_starts, 190);
}

TEST(LessonText, WholeWordsOnRowsWithTheRowEndBlankTypedAndThePaddingNot) {
    platform::seed_random(21);
    const lessons::WordPools pools = lessons::word_pools(list, model, lessons::LETTER_ORDER, 'E');
    for (int drill = 0; drill < 20; ++drill) {
        const drills::DrillText text = lessons::make_lesson_text(pools).text;
        ASSERT_EQ(text.lines, lessons::LESSON_ROWS);
        ASSERT_GT(text.size(), 0);
        EXPECT_NE(text.entries[static_cast<std::size_t>(text.size() - 1)].code, ' ') << "ends with a word";
        for (int row = 0; row < lessons::LESSON_ROWS; ++row) {
            const int first = row * drills::TEXT_COLUMNS;
            if (first >= text.size()) break;
            EXPECT_NE(text.entries[static_cast<std::size_t>(first)].code, ' ') << "a row begins with a word";
            // The typed part of a row ends in a blank (but for the text's last row), then only padding.
            int last_typed = first;
            for (int c = 0; c < drills::TEXT_COLUMNS && first + c < text.size(); ++c)
                if (!text.entries[static_cast<std::size_t>(first + c)].skipped) last_typed = first + c;
            const bool last_row = first + drills::TEXT_COLUMNS >= text.size();
            if (!last_row) {
                EXPECT_EQ(text.entries[static_cast<std::size_t>(last_typed)].code, ' ') << "row " << row;
                EXPECT_NE(text.entries[static_cast<std::size_t>(last_typed - 1)].code, ' ');
                for (int p = last_typed + 1; p < first + drills::TEXT_COLUMNS; ++p) {
                    EXPECT_TRUE(text.entries[static_cast<std::size_t>(p)].skipped) << p;
                    EXPECT_EQ(text.entries[static_cast<std::size_t>(p)].code, ' ');
                }
            }
        }
    }
}

}  // namespace
