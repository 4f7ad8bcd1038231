// Keys as a terminal delivers them: half-width katakana from a keyboard with
// kana lock on, the escape sequences of cursor and function keys, and Ctrl-C,
// on every screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/flow_support.h"

namespace flows {
namespace {

// A half-width katakana (JIS X 0201 code A1-DF) in UTF-8, as a terminal sends it.
std::string kana(unsigned code) {
    const unsigned cp = 0xFF61 + (code - 0xA1);
    std::string u;
    u += static_cast<char>(0xE0 | (cp >> 12));
    u += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    u += static_cast<char>(0x80 | (cp & 0x3F));
    return u;
}

// The kana on the keys of the home row and of the digits 1-5 of a Japanese
// kana keyboard.
std::string kana_key(char key) {
    switch (key) {
    case 'A': return kana(0xC1);  // ﾁ
    case 'S': return kana(0xC4);  // ﾄ
    case 'D': return kana(0xBC);  // ｼ
    case 'F': return kana(0xCA);  // ﾊ
    case 'G': return kana(0xB7);  // ｷ
    case 'H': return kana(0xB8);  // ｸ
    case 'J': return kana(0xCF);  // ﾏ
    case 'K': return kana(0xC9);  // ﾉ
    case 'L': return kana(0xD8);  // ﾘ
    case '1': return kana(0xC7);  // ﾇ
    case '2': return kana(0xCC);  // ﾌ
    case '3': return kana(0xB1);  // ｱ
    case '4': return kana(0xB3);  // ｳ
    case '5': return kana(0xB4);  // ｴ
    default: return std::string(1, key);  // the space bar gives a space
    }
}

// Cursor keys, function keys F1, F2 and F5, Insert: each one key, none a command.
const std::string NO_KEYS = "\x1b[A\x1b[B\x1b[C\x1b[D\x1bOP\x1bOQ\x1b[15~\x1b[2~";

class Keys : public Flow {
protected:
    // Opens position practice on the home row from the main menu and waits for
    // the first key asked for.
    void open_position_practice(const std::string& one) {
        s->send(one);
        ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
        s->send(one);
        ASSERT_TRUE(wait_until([&] { return target_asked(); })) << screen();
    }
    bool target_asked() const {
        return shows_at(3, 31, "［") && ascii_of(s->cell(3, 33).text) > ' ' && fg(3, 33) == WHITE;
    }
    char target() const { return ascii_of(s->cell(3, 33).text); }
    // Answers the key asked for and waits for the next one.
    void answer(const std::string& keys, int correct) {
        s->send(keys);
        ASSERT_TRUE(wait_until([&] { return shows_at(2, 65, format("正解%3d回", correct)) && target_asked(); }))
            << screen();
    }
    // ESC at a drill, then at its footer: back to the menu.
    void leave_drill() {
        ASSERT_TRUE(escape_to([&] { return shows_at(24, 21, BACK_LINE); })) << screen();
        ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    }
};

// With kana lock on: ﾁ opens the menu, ﾌ and ﾇ choose entries, and the text
// of a drill is typed in kana.
TEST_F(Keys, KanaLockChoosesEntriesAndTypesText) {
    start();
    open_main_menu(kana_key('A'));
    s->send(kana_key('2'));
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send(kana_key('1'));
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::string text = shown_text();
    ASSERT_EQ(text.size(), 119u) << screen();
    std::vector<std::string> typed;
    for (char c : text) typed.push_back(kana_key(c));
    const int seconds = type_timed_text(typed, 1);
    ASSERT_GT(seconds, 0);
    EXPECT_EQ(s->bells(), 0);
    EXPECT_TRUE(text_from(6, 50).empty()) << "no miss" << screen();
    for (std::size_t p = 0; p < text.size(); ++p)
        EXPECT_TRUE(underlined(text_row(p), text_col(p))) << "character " << p;
    const double speed = speed_of(119, seconds);
    EXPECT_EQ(crlf_lines(dir.read("norpelix.spd")).size(), 1u);

    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    expect_menu(KEY_SET_MENU, 9, 1);
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(6, 17); })) << screen();

    // Position practice: the kana of the key asked for is that key.
    open_position_practice(kana_key('1'));
    for (int n = 1; n <= 5; ++n) answer(kana_key(target()), n);
    EXPECT_TRUE(text_from(3, 65).empty()) << "no miss" << screen();
    EXPECT_EQ(s->bells(), 0);
    leave_drill();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();

    s->send(kana_key('5'));
    ASSERT_TRUE(wait_at(24, 2, "ローマ字単語練習")) << screen();
    EXPECT_TRUE(shows_at(7, 36, format("%5.1lf", speed))) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(12, 17); })) << screen();
    exit_program();
    expect_clean_exit();
}

// Cursor and function keys do nothing anywhere: they neither close the title,
// nor choose or leave a menu, nor count as a miss, nor start or leave a drill.
TEST_F(Keys, CursorAndFunctionKeysDoNothing) {
    start();
    ASSERT_TRUE(wait_at(24, 40, "キーをどれか押すとメニューを表示します")) << screen();
    // Had they closed the title, the 1 would open position practice and the 2
    // would start a drill there.
    s->send(NO_KEYS + "1");
    ASSERT_TRUE(wait_menu(MAIN_MENU, 6)) << screen();
    s->send(NO_KEYS + "2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    expect_menu(KEY_SET_MENU, 9, 0);
    s->send(NO_KEYS + "1");

    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::string text = shown_text();
    ASSERT_EQ(text.size(), 119u) << screen();
    std::vector<std::string> typed;
    for (std::size_t p = 0; p < text.size(); ++p)
        typed.push_back((p % 20 == 1 ? NO_KEYS : std::string()) + text[p]);
    s->send(NO_KEYS);  // before the first key: the clock does not start
    const int seconds = type_timed_text(typed, 1);
    ASSERT_GT(seconds, 0);
    EXPECT_EQ(s->bells(), 0);
    EXPECT_TRUE(text_from(6, 50).empty()) << "no miss" << screen();
    EXPECT_TRUE(shows_at(2, 32, "練習回数   1回")) << "the drill ran to its end" << screen();

    // At the footer: no new drill (it would be left by the ESC below, back
    // to the footer instead of the menu).
    s->send(NO_KEYS);
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();

    // Position practice: no miss, the same key still asked for.
    open_position_practice("1");
    const char first = target();
    s->send(NO_KEYS);
    s->send(std::string(1, first));
    ASSERT_TRUE(wait_until([&] { return shows_at(2, 65, "正解  1回"); })) << screen();
    EXPECT_TRUE(text_from(3, 65).empty()) << "no miss" << screen();
    EXPECT_EQ(s->bells(), 0);
    leave_drill();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();

    // The results screen stays until ESC; had they been ESC, the program
    // would have ended at the ESC below.
    s->send("5");
    ASSERT_TRUE(wait_at(24, 2, "ローマ字単語練習")) << screen();
    s->send(NO_KEYS);
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(12, 17); })) << screen();
    EXPECT_TRUE(s->running());
    exit_program();
    expect_clean_exit();
}

// Ctrl-C is byte 3, an ordinary key: it closes the title, a menu ignores it,
// and in a drill it is a miss; the program keeps running.
TEST_F(Keys, CtrlCIsAnOrdinaryKey) {
    start();
    open_main_menu("\x03");
    s->send("\x03");
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    EXPECT_TRUE(s->running());
    s->send("\x03" "1");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::string text = shown_text();
    ASSERT_EQ(text.size(), 119u) << screen();

    s->send("\x03");
    ASSERT_TRUE(wait_at(6, 50, "ミスタッチ  1回")) << screen();
    EXPECT_EQ(fg(6, 50), YELLOW);
    EXPECT_EQ(s->bells(), 1);
    EXPECT_EQ(fg(8, 1), RED) << "the character asked for turns red";
    const int seconds = type_timed_text(text, 1);
    ASSERT_GT(seconds, 0);
    EXPECT_TRUE(shows_at(6, 50, "ミスタッチ  1回"));
    EXPECT_EQ(s->bells(), 1);
    const std::vector<std::string> log = crlf_lines(dir.read("norpelix.spd"));
    ASSERT_EQ(log.size(), 1u);
    expect_record_line(log[0], "ホームポジション", speed_of(119, seconds), seconds);

    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();

    open_position_practice("1");
    const char first = target();
    s->send("\x03");
    ASSERT_TRUE(wait_at(3, 65, "ミスタッチ  1回")) << screen();
    EXPECT_EQ(fg(3, 65), YELLOW);
    EXPECT_EQ(fg(3, 33), RED);
    EXPECT_EQ(s->bells(), 2);
    EXPECT_EQ(target(), first) << "the same key is still asked for";
    s->send(std::string(1, first));
    ASSERT_TRUE(wait_until([&] { return shows_at(2, 65, "正解  1回") && target_asked(); })) << screen();
    leave_drill();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    EXPECT_TRUE(s->running());
    exit_program();
    expect_clean_exit();
}

}  // namespace
}  // namespace flows
