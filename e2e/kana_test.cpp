// `norpelix kana` as a typist meets it: straight into a romaji drill of
// everyday Japanese words on the romaji drill's screen, named on row 3, no
// word split at a row's end and the rest of that row not typed; typed
// in spellings drawn at random from the input methods' table, then in the
// prompt's own spellings, with no miss; a wrong letter is one miss; a history
// line `kana` after each drill, its best congratulated when beaten; Return for
// another drill, ESC out of the program.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "catalogue/romaji_units.h"
#include "drills/romaji_judge.h"
#include "e2e/flow_support.h"

namespace flows {
namespace {

// The history's drill lines of the item `kana` (a writer of a newer version
// adds its own first line before its lines).
std::vector<std::string> kana_lines(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = file.find('\n', from)) != std::string::npos; from = end + 1)
        if (file.compare(from + 19, 6, " kana ") == 0) lines.push_back(file.substr(from, end - from));
    return lines;
}

// Every key a romaji spelling may hold.
constexpr std::string_view KEYS = "abcdefghijklmnopqrstuvwxyz-,.[]/!?' ";

class KanaDrill : public Flow {
protected:
    bool wait_kana_drill() {
        return wait_until([&] {
            return shows_at(24, 21, ESC_HINT) && shows_at(3, 29, "ローマ字＝") && s->cursor_row() == 8 &&
                   s->cursor_col() == 1 && !romaji_prompt().empty() && !shows_at(23, 21, AGAIN_LINE);
        });
    }
    // The reading on the screen, as the judge reads it: no word is split at
    // a row's end, so a row holds whole words, the blank after its last word,
    // and blank cells not typed; `cells` (if given) gets where each character stands.
    std::vector<catalogue::KanaChar> read_reading(std::vector<int>* cells = nullptr) const {
        std::vector<catalogue::KanaChar> text;
        std::vector<int> at;
        for (int row = 0; row < 10; ++row) {
            std::vector<std::string> row_cells;
            int last = -1;  // the row's last character
            for (int c = 0; c < 40; ++c) {
                row_cells.push_back(s->cell(entry_row(40 * row + c), entry_col(40 * row + c)).text);
                if (!row_cells.back().empty() && row_cells.back() != " ") last = c;
            }
            if (last < 0) continue;
            if (!text.empty()) {  // the blank after the last word of the row before
                text.push_back(catalogue::BLANK);
                at.push_back(at.back() + 1);
            }
            for (int c = 0; c <= last; ++c) {
                const std::string& cell = row_cells[static_cast<std::size_t>(c)];
                at.push_back(40 * row + c);
                if (cell.empty() || cell == " ") {
                    text.push_back(catalogue::BLANK);
                    continue;
                }
                const std::string sjis = sj(cell);
                text.push_back(catalogue::kana_char_at(sjis, 0).code);
                EXPECT_TRUE(catalogue::is_typable(text.back())) << "row " << row << " cell " << c << " " << cell;
            }
        }
        if (cells != nullptr) *cells = at;
        return text;
    }
    // After the text: the footer, no miss, the speeds of `keys` keystrokes
    // and `kana` characters over the same whole seconds; those seconds.
    int expect_done(int kana, int keys) {
        EXPECT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE) && shows_at(24, 21, END_LINE); }))
            << screen();
        EXPECT_TRUE(text_from(6, 66).empty()) << "no miss" << screen();
        EXPECT_EQ(s->bells(), 0);
        std::string keys_digits, kana_digits;
        EXPECT_GE(number_after(6, 17, "打鍵数", &keys_digits), 0) << screen();
        EXPECT_GE(number_after(6, 43, "入力速度", &kana_digits), 0) << screen();
        for (int e = 1; e <= 120; ++e)
            if (format("%5.1lf", speed_of(keys, e)) == keys_digits && format("%5.1lf", speed_of(kana, e)) == kana_digits)
                return e;
        ADD_FAILURE() << keys << " keys, " << kana << " kana: " << keys_digits << " / " << kana_digits;
        return 0;
    }
};

TEST_F(KanaDrill, EverydayWordsInAnySpellingOfTheInputMethods) {
    dir.write("norpelix.his", "norpelix-history 1\n2026-12-18 09:00:00 kana done 60 10 12 0 10.0 A=3 -\n");
    start({"kana"});
    ASSERT_TRUE(wait_kana_drill()) << screen();
    EXPECT_TRUE(shows_at(1, 19, TITLE_LINE)) << "no title screen: the drill at once" << screen();
    EXPECT_TRUE(shows_at(3, 5, "かな単語練習")) << screen();
    EXPECT_EQ(fg(3, 5), CYAN);
    EXPECT_TRUE(shows_at(5, 39, "最高入力速度 10.0文字／分")) << "the best of its history lines" << screen();
    EXPECT_TRUE(shows_at(5, 66, "達成日 26/12/18")) << screen();

    // Keys drawn at random among those the table allows at each point: every
    // spelling of every unit, pairs one by one, っ doubled or alone, ん as n.
    std::vector<int> cells;
    const std::vector<catalogue::KanaChar> text = read_reading(&cells);
    ASSERT_GE(text.size(), 85u) << "three rows, their ends left blank where a word did not fit" << screen();
    ASSERT_LE(text.size(), 120u) << screen();
    drills::RomajiJudge judge(text, catalogue::input_method_table());
    std::mt19937 rng(static_cast<unsigned>(std::time(nullptr)));
    std::string keys;
    while (!judge.done() && keys.size() < 2000) {
        std::string hits;
        for (const char k : KEYS) {
            drills::RomajiJudge copy = judge;
            if (copy.judge(static_cast<std::uint8_t>(k)).hit) hits += k;
        }
        ASSERT_FALSE(hits.empty()) << "no way on after " << keys;
        const char k = hits[std::uniform_int_distribution<std::size_t>(0, hits.size() - 1)(rng)];
        judge.judge(static_cast<std::uint8_t>(k));
        keys += k;
    }
    ASSERT_TRUE(judge.done());
    s->send(keys.substr(0, 1));
    ASSERT_TRUE(wait_until([&] { return elapsed_shown(6, 2) >= 1; })) << screen();
    s->send(keys.substr(1));
    const int seconds = expect_done(static_cast<int>(text.size()), static_cast<int>(keys.size()));
    ASSERT_GT(seconds, 0) << "typed " << keys;
    for (std::size_t e = 0; e < text.size(); ++e)
        if (text[e] != catalogue::BLANK) {
            EXPECT_TRUE(underlined(entry_row(cells[e]), entry_col(cells[e]))) << e;
        }
    const double speed = speed_of(static_cast<int>(text.size()), seconds);
    EXPECT_TRUE(shows_at(21, 21, NEW_RECORD)) << "a new best over an earlier one" << screen();
    std::vector<std::string> lines = kana_lines(dir.read("norpelix.his"));
    ASSERT_EQ(lines.size(), 2u) << dir.read("norpelix.his");
    EXPECT_EQ(lines[1].substr(20, 10), "kana done ") << lines[1];
    EXPECT_NE(lines[1].find(format(" %d %zu %zu 0 %.1f ", seconds, text.size(), keys.size(), speed)),
              std::string::npos)
        << lines[1] << " typed " << keys;

    // Return: another text, typed as the prompt spells it, the prompt checked
    // before every key; then one wrong letter.
    s->send("\r");
    ASSERT_TRUE(wait_until([&] { return wait_kana_drill() && shows_at(5, 39, "最高入力速度"); })) << screen();
    EXPECT_TRUE(shows_at(5, 39, format("最高入力速度%5.1lf文字／分", speed))) << screen();
    const std::vector<catalogue::KanaChar> second = read_reading();
    drills::RomajiJudge follow(second, catalogue::input_method_table());
    int sent = 0;
    while (!follow.done()) {
        const std::string shown = follow.followed() == " " ? "" : std::string(follow.followed().substr(0, 10));
        ASSERT_TRUE(wait_until([&] { return romaji_prompt() == shown; }))
            << "entry " << follow.entry() << " expects " << shown << screen();
        if (sent == 3) {
            s->send("\x09");  // a TAB is no letter of any spelling
            ASSERT_TRUE(wait_until([&] { return shows_at(6, 66, "ミスタッチ  1回"); })) << screen();
            EXPECT_EQ(romaji_prompt(), shown) << "a miss changes nothing";
        }
        const char k = follow.followed()[static_cast<std::size_t>(follow.typed())];
        follow.judge(static_cast<std::uint8_t>(k));
        s->send(std::string(1, k));
        ++sent;
        if (sent == 1) {
            ASSERT_TRUE(wait_until([&] { return elapsed_shown(6, 2) >= 1; })) << screen();
        }
    }
    ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    EXPECT_TRUE(shows_at(6, 66, "ミスタッチ  1回")) << screen();
    EXPECT_EQ(s->bells(), 1);
    EXPECT_TRUE(shows_at(2, 29, "練習回数   2回")) << screen();

    // ESC ends the program; the design's files hold nothing of it.
    exit_program();
    expect_clean_exit();
    EXPECT_EQ(kana_lines(dir.read("norpelix.his")).size(), 3u);
    EXPECT_FALSE(dir.exists("norpelix.spd")) << "no record log line for a drill beyond the menus";
}

}  // namespace
}  // namespace flows
