// `norpelix bun` as a typist meets it: straight into a romaji drill of the
// built-in sentences, each sentence's text on row 8 and its reading under it,
// named on row 3; typed as the prompt spells it to no miss, the next sentence
// another one; the best of the `bun` history lines shown; ESC ends the drill
// with a `bun` history line, and ESC again the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/romaji_units.h"
#include "catalogue/sentences.h"
#include "e2e/flow_support.h"
#include "e2e/prompt_keys.h"
#include "testing/kana_chars.h"

namespace flows {
namespace {

constexpr int SHOWN_ROW = 8;
constexpr int LAST_TEXT_ROW = 17;

class SentenceDrill : public Flow {
protected:
    // A sentence on the screen: its text from row 8 (one row, or two for a
    // long one), its reading under it, the cursor on the reading's first
    // character and a prompt to follow.
    bool wait_sentence() {
        return wait_until([&] {
            return shows_at(24, 21, ESC_HINT) && shows_at(3, 29, "ローマ字＝") && !text_from(SHOWN_ROW, 1).empty() &&
                   s->cursor_row() > SHOWN_ROW && s->cursor_row() <= SHOWN_ROW + 2 && s->cursor_col() == 1 &&
                   !text_from(s->cursor_row(), 1).empty() && !romaji_prompt().empty();
        });
    }
    // The text as drawn: its rows above the reading, wrapped at 80 columns.
    std::string shown_text() const {
        std::string text;
        for (int row = SHOWN_ROW; row < s->cursor_row(); ++row) text += text_from(row, 1);
        return text;
    }
    // The reading as drawn: its rows of 40, from the cursor's down to the first empty one.
    std::string reading_shown() const {
        std::string reading;
        for (int row = s->cursor_row(); row <= LAST_TEXT_ROW && !text_from(row, 1).empty(); ++row)
            reading += text_from(row, 1);
        return reading;
    }
};

// Whether the text and reading are one of the built-in sentences.
bool is_built_in(const std::string& shown, const std::string& reading) {
    for (std::size_t i = 0; i < catalogue::sentences.size(); ++i)
        if (testing_support::sjis_to_utf8(catalogue::sentences.shown(i)) == shown)
            return testing_support::sjis_to_utf8(catalogue::sentences.reading(i)) == reading;
    return false;
}

TEST_F(SentenceDrill, SentencesTypedAsThePromptSpellsThemToNoMiss) {
    // Only the drill's own lines give its best: not the faster kana drill's.
    dir.write("norpelix.his", "norpelix-history 1\n"
                              "2026-12-18 09:00:00 bun done 60 10 12 0 10.0 A=3 -\n"
                              "2026-12-19 09:00:00 kana done 60 300 300 0 300.0 A=3 -\n");
    start({"bun"});
    ASSERT_TRUE(wait_sentence()) << screen();
    EXPECT_TRUE(shows_at(1, 19, TITLE_LINE)) << "no title screen: the drill at once" << screen();
    EXPECT_TRUE(shows_at(3, 5, "例文練習")) << screen();
    EXPECT_EQ(fg(3, 5), CYAN);
    EXPECT_EQ(fg(SHOWN_ROW, 1), CYAN) << "the text to read in cyan" << screen();
    EXPECT_TRUE(shows_at(5, 39, "最高入力速度 10.0文字／分")) << "the best of the bun lines" << screen();
    EXPECT_TRUE(shows_at(5, 66, "達成日 26/12/18")) << screen();

    std::vector<std::string> typed_shown;
    int chars = 0, keystrokes = 0;
    for (int sentence = 0; sentence < 2; ++sentence) {
        const std::string shown = shown_text();
        const std::string reading = reading_shown();
        EXPECT_TRUE(is_built_in(shown, reading)) << shown << " / " << reading << screen();
        for (const std::string& before : typed_shown) EXPECT_NE(shown, before) << "no sentence twice" << screen();
        typed_shown.push_back(shown);
        const std::vector<catalogue::KanaChar> text = testing_support::kana_chars_of(sj(reading));
        const std::string keys = prompt_keys(text);
        ASSERT_FALSE(keys.empty()) << reading;
        s->send(keys);
        chars += static_cast<int>(text.size());
        keystrokes += static_cast<int>(keys.size());
        ASSERT_TRUE(wait_until([&] { return wait_sentence() && shown_text() != shown; }))
            << "the next sentence after " << shown << " typed " << keys << screen();
        EXPECT_TRUE(text_from(6, 66).empty()) << "no miss" << screen();
    }
    EXPECT_EQ(s->bells(), 0);

    // ESC ends the drill: a bun line of what was typed, every key right.
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    const std::string history = dir.read("norpelix.his");
    const std::size_t at = history.find(" bun broken ");
    ASSERT_NE(at, std::string::npos) << history;
    int seconds = -1, line_chars = -1, line_keystrokes = -1, misses = -1;
    ASSERT_EQ(std::sscanf(history.c_str() + at, " bun broken %d %d %d %d", &seconds, &line_chars, &line_keystrokes,
                          &misses),
              4)
        << history;
    EXPECT_EQ(line_chars, chars) << history;
    EXPECT_EQ(line_keystrokes, keystrokes) << history;
    EXPECT_EQ(misses, 0) << history;

    // Return: another drill; ESC before its first key leaves no line, ESC again ends the program.
    s->send("\r");
    ASSERT_TRUE(wait_sentence()) << screen();
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    exit_program();
    expect_clean_exit();
    EXPECT_EQ(dir.read("norpelix.his").find(" bun ", at + 5), std::string::npos) << dir.read("norpelix.his");
    EXPECT_FALSE(dir.exists("norpelix.spd")) << "no record log line for a drill beyond the menus";
}

}  // namespace
}  // namespace flows
