// Romaji as typists really type it, on the real program: the kana word drill's
// text read off the screen and typed in the spellings input methods accept
// (a single n for ん before a consonant, c and q for k, ci, ce, yi, wu, whu,
// xn, n'), in the primary spellings, and with a wrong letter.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e/flow_support.h"

namespace flows {
namespace {

// The kana of the word list and their primary spellings, to know what a kana
// read off the screen is before the prompt asks for it.
const std::pair<const char*, const char*> KANA[] = {
    {"あ", "a"},   {"い", "i"},   {"う", "u"},   {"え", "e"},   {"お", "o"},   {"か", "ka"},  {"き", "ki"},
    {"く", "ku"},  {"け", "ke"},  {"こ", "ko"},  {"さ", "sa"},  {"し", "si"},  {"す", "su"},  {"せ", "se"},
    {"そ", "so"},  {"た", "ta"},  {"ち", "ti"},  {"つ", "tu"},  {"て", "te"},  {"と", "to"},  {"な", "na"},
    {"に", "ni"},  {"ぬ", "nu"},  {"ね", "ne"},  {"の", "no"},  {"は", "ha"},  {"ひ", "hi"},  {"ふ", "hu"},
    {"へ", "he"},  {"ほ", "ho"},  {"ま", "ma"},  {"み", "mi"},  {"む", "mu"},  {"め", "me"},  {"も", "mo"},
    {"や", "ya"},  {"ゆ", "yu"},  {"よ", "yo"},  {"ら", "ra"},  {"り", "ri"},  {"る", "ru"},  {"れ", "re"},
    {"ろ", "ro"},  {"わ", "wa"},  {"を", "wo"},  {"ん", "nn"},  {"が", "ga"},  {"ぎ", "gi"},  {"ぐ", "gu"},
    {"げ", "ge"},  {"ご", "go"},  {"ざ", "za"},  {"じ", "zi"},  {"ず", "zu"},  {"ぜ", "ze"},  {"ぞ", "zo"},
    {"だ", "da"},  {"ぢ", "di"},  {"づ", "du"},  {"で", "de"},  {"ど", "do"},  {"ば", "ba"},  {"び", "bi"},
    {"ぶ", "bu"},  {"べ", "be"},  {"ぼ", "bo"},  {"ぱ", "pa"},  {"ぴ", "pi"},  {"ぷ", "pu"},  {"ぺ", "pe"},
    {"ぽ", "po"},
};

std::string primary_of(const std::string& kana) {
    for (const auto& [k, spelling] : KANA)
        if (kana == k) return spelling;
    return {};
}

// A single n closes ん only before a kana that begins with a consonant other than n and y.
bool single_n_before(const std::string& next_spelling) {
    return !next_spelling.empty() && std::string_view("aiueony ").find(next_spelling[0]) == std::string_view::npos;
}

class RomajiSpellings : public Flow {
protected:
    static int entry_row(std::size_t e) { return 8 + static_cast<int>(e / 40); }
    static int entry_col(std::size_t e) { return 2 * static_cast<int>(e % 40) + 1; }
    // The spelling the prompt shows, in lower case as it is typed.
    std::string prompt() const {
        std::string spelling = romaji_prompt();
        for (char& c : spelling)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return spelling;
    }
    // The prompt's first n letters are underlined, the next one is not.
    bool prompt_typed(std::size_t n) const {
        for (std::size_t i = 0; i <= n && i < 10; ++i)
            if (underlined(3, 39 + 2 * static_cast<int>(i)) != (i < n)) return false;
        return true;
    }
    bool typed_entry(std::size_t e) const {
        return underlined(entry_row(e), entry_col(e)) && fg(entry_row(e), entry_col(e)) == GREEN;
    }

    void open_word_drill() {
        start();
        open_main_menu();
        s->send("4");
        ASSERT_TRUE(wait_menu(ROMAJI_MENU, 3)) << screen();
        s->send("2");
        ASSERT_TRUE(wait_drill_screen()) << screen();
    }
    bool wait_drill_screen() {
        return wait_until([&] {
            return shows_at(24, 21, ESC_HINT) && shows_at(3, 29, "ローマ字＝") && s->cursor_row() == 8 &&
                   s->cursor_col() == 1 && !prompt().empty() && !shows_at(23, 21, AGAIN_LINE);
        });
    }
    // The text's primary spellings read off the screen, " " for a space.
    std::vector<std::string> read_text() const {
        std::vector<std::string> text;
        std::size_t length = 0;
        for (std::size_t e = 0; e < 400; ++e) {
            const std::string kana = s->cell(entry_row(e), entry_col(e)).text;
            const bool blank = kana.empty() || kana == " ";
            text.push_back(blank ? " " : primary_of(kana));
            EXPECT_FALSE(text.back().empty()) << "unknown kana " << kana << " at " << e;
            if (!blank) length = e + 1;
        }
        text.resize(length);
        return text;
    }
    // After the text is done: no miss, every kana green and underlined, and
    // keystrokes and kana per minute over the same whole seconds.
    void expect_done_without_misses(const std::vector<std::string>& text, int keystrokes, int bells_before) {
        ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
        EXPECT_TRUE(text_from(6, 66).empty()) << "no miss" << screen();
        EXPECT_EQ(s->bells(), bells_before);
        expect_speeds(static_cast<int>(text.size()), keystrokes);
        for (std::size_t e = 0; e < text.size(); ++e) {
            if (text[e] != " ") {
                EXPECT_TRUE(typed_entry(e)) << "entry " << e << screen();
            }
        }
    }
    void expect_speeds(int kana, int keystrokes) {
        std::string keys_digits, kana_digits;
        ASSERT_GE(number_after(6, 17, "打鍵数", &keys_digits), 0) << screen();
        ASSERT_GE(number_after(6, 43, "入力速度", &kana_digits), 0) << screen();
        int seconds = 0;
        for (int e = 1; e <= 120 && seconds == 0; ++e)
            if (format("%5.1lf", speed_of(keystrokes, e)) == keys_digits &&
                format("%5.1lf", speed_of(kana, e)) == kana_digits)
                seconds = e;
        EXPECT_GT(seconds, 0) << keystrokes << " keys, " << kana << " kana: " << keys_digits << " / " << kana_digits;
    }
    // The drill's clock past its first second, so that no text is done in it.
    void wait_first_second() {
        ASSERT_TRUE(wait_until([&] { return elapsed_shown(6, 2) >= 1; })) << screen();
    }
    // Return after a drill: the next text.
    void again() {
        s->send("\r");
        ASSERT_TRUE(wait_drill_screen()) << screen();
    }
    void leave() {
        ASSERT_TRUE(escape_to([&] { return wait_menu(ROMAJI_MENU, 3); })) << screen();
        ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
        exit_program();
        expect_clean_exit();
    }
};

// The habit spelling of a kana spelled `primary`, where the typist has one;
// `turn` alternates between two habits of the same kana.
std::string habit_of(const std::string& primary, const std::string& next, int turn) {
    if (primary == "nn" && next.empty()) return "xn";  // the end: a single n or the first n of n' ends the text
    if (primary == "nn") return single_n_before(next) ? "n" : turn % 2 ? "xn" : "n'";
    static const std::map<std::string, std::pair<std::string, std::string>> habits = {
        {"ka", {"ca", "ca"}}, {"ku", {"cu", "qu"}}, {"ko", {"co", "co"}}, {"si", {"ci", "ci"}},
        {"se", {"ce", "ce"}}, {"i", {"yi", "yi"}},  {"u", {"wu", "whu"}},
    };
    const auto it = habits.find(primary);
    if (it == habits.end()) return primary;
    return turn % 2 ? it->second.first : it->second.second;
}

// The habits typists bring from input methods, typed against the words on the
// screen, text after text until each one has been typed: no miss, and the
// prompt follows the typist.
TEST_F(RomajiSpellings, HabitsOfInputMethodsCountNoMiss) {
    open_word_drill();
    const std::set<std::string> all_habits = {"ca", "cu", "qu", "co", "ci", "ce", "yi", "wu", "whu", "xn", "n'", "n"};
    std::set<std::string> typed_habits;
    int turn = 0;
    for (int drill = 0; drill < 10 && typed_habits != all_habits; ++drill) {
        if (drill > 0) again();
        const std::vector<std::string> text = read_text();
        ASSERT_GE(text.size(), 100u) << screen();
        const int bells_before = s->bells();
        int keystrokes = 0;
        bool n_open = false;  // the ん before this entry was typed as a single n
        for (std::size_t e = 0; e < text.size(); ++e) {
            const std::string& primary = text[e];
            const std::string next = e + 1 < text.size() ? text[e + 1] : std::string();
            const std::string keys = primary == " " ? " " : habit_of(primary, next, turn++);
            if (keys != primary) typed_habits.insert(keys);
            if (!n_open) {
                ASSERT_TRUE(wait_until([&] { return prompt() == (primary == " " ? "" : primary); }))
                    << "entry " << e << " asks for " << primary << screen();
            }
            keystrokes += static_cast<int>(keys.size());
            if (keys != primary && keys[0] != primary[0]) {
                // The first letter only the habit has: the prompt turns to the
                // habit's spelling, that letter underlined.
                s->send(keys.substr(0, 1));
                const std::string shown = keys == "whu" ? "wu" : keys;
                ASSERT_TRUE(wait_until([&] { return prompt() == shown && prompt_typed(1); }))
                    << "entry " << e << " typed " << keys << screen();
                if (n_open) {
                    EXPECT_TRUE(typed_entry(e - 1)) << "ん closed by the next kana's first letter" << screen();
                }
                s->send(keys.substr(1));
            } else {
                s->send(keys);
            }
            n_open = keys == "n";
            if (n_open) {
                // ん stays open on a single n: the prompt shows nn, one n typed.
                ASSERT_TRUE(wait_until([&] { return prompt() == "nn" && prompt_typed(1); })) << screen();
                EXPECT_FALSE(typed_entry(e));
                continue;
            }
            if (e + 1 < text.size()) {
                ASSERT_TRUE(wait_until([&] {
                    return typed_entry(e) && s->cursor_row() == entry_row(e + 1) && s->cursor_col() == entry_col(e + 1);
                })) << "entry " << e << " typed " << keys << screen();
            }
            if (e == 0) wait_first_second();
        }
        expect_done_without_misses(text, keystrokes, bells_before);
    }
    EXPECT_EQ(typed_habits, all_habits) << "every habit typed in ten texts";
    leave();
}

// The same drill typed in the primary spellings the prompt shows: no miss.
TEST_F(RomajiSpellings, PrimarySpellingsCountNoMiss) {
    open_word_drill();
    const std::vector<std::string> text = read_text();
    int keystrokes = 0;
    for (std::size_t e = 0; e < text.size(); ++e) {
        ASSERT_TRUE(wait_until([&] { return prompt() == (text[e] == " " ? "" : text[e]); })) << "entry " << e << screen();
        const std::string keys = e + 1 == text.size() && text[e] == "nn" ? "n" : text[e];  // a single n ends the text
        s->send(keys);
        keystrokes += static_cast<int>(keys.size());
        if (e + 1 < text.size()) {
            ASSERT_TRUE(wait_until([&] {
                return s->cursor_row() == entry_row(e + 1) && s->cursor_col() == entry_col(e + 1);
            })) << "entry " << e << screen();
        }
        if (e == 0) wait_first_second();
    }
    expect_done_without_misses(text, keystrokes, 0);
    leave();
}

// A letter no spelling allows: one miss, and the prompt as it was, with the
// letter asked for in red; a single n before a vowel is such a letter too.
TEST_F(RomajiSpellings, WrongLetterIsOneMissAndKeepsThePrompt) {
    open_word_drill();
    const std::vector<std::string> text = read_text();
    const std::string first = text[0];
    const std::size_t into = first.size() > 1 ? 1 : 0;
    s->send(first.substr(0, into));
    ASSERT_TRUE(wait_until([&] { return prompt_typed(into); })) << screen();
    s->send("v");
    ASSERT_TRUE(wait_until([&] { return shows_at(6, 66, "ミスタッチ  1回"); })) << screen();
    EXPECT_EQ(s->bells(), 1);
    EXPECT_EQ(prompt(), first);
    EXPECT_TRUE(prompt_typed(into));
    EXPECT_EQ(fg(3, 39 + 2 * static_cast<int>(into)), RED);
    EXPECT_EQ(fg(entry_row(0), entry_col(0)), RED);
    s->send(first.substr(into));
    int misses = 1;
    for (std::size_t e = 1; e < text.size(); ++e) {
        ASSERT_TRUE(wait_until([&] {
            return s->cursor_row() == entry_row(e) && s->cursor_col() == entry_col(e);
        })) << "entry " << e << screen();
        if (misses == 1 && text[e] == "nn" && e + 1 < text.size() && !single_n_before(text[e + 1]) &&
            text[e + 1] != " " && text[e + 1][0] != 'n') {
            // ん before a vowel or a y-kana: a single n then the next kana's letter is a miss.
            s->send("n");
            ASSERT_TRUE(wait_until([&] { return prompt_typed(1); })) << screen();
            s->send(text[e + 1].substr(0, 1));
            ASSERT_TRUE(wait_until([&] { return shows_at(6, 66, "ミスタッチ  2回"); })) << screen();
            EXPECT_EQ(prompt(), "nn");
            EXPECT_TRUE(prompt_typed(1));
            s->send("n");
            ++misses;
            continue;
        }
        s->send(text[e]);
    }
    ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    EXPECT_TRUE(shows_at(6, 66, format("ミスタッチ%3d回", misses))) << screen();
    EXPECT_EQ(s->bells(), misses);
    leave();
}

}  // namespace
}  // namespace flows
