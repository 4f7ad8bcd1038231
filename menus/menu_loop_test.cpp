// The menu loop: numbering, the mark of the last choice, the accepted keys, and
// the way back from sub-menus and actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "menus/menu_loop.h"
#include "menus/screen_items.h"
#include "testing/test_io.h"

namespace {

using namespace console;
using menus::ScreenItem;

constexpr const char* CLEAR = "\x1b[2J";
constexpr const char* PARK = "\x1b[1;1H";
constexpr const char* WHITE = "\x1b[0;37m";  // written after an action, before the redraw

struct VariantGuard {
    TerminalVariant saved = terminal_variant;
    ~VariantGuard() { terminal_variant = saved; }
};

std::string at(int row, int col) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H"; }

std::string wide_digit(int n) { return std::string{'\x82', static_cast<char>(0x4F + n)}; }

// The bytes of entry n's number, unmarked.
std::string number(const ScreenItem& e, int n) { return at(e.row, e.col - 4) + wide_digit(n); }

// The bytes of entry n's number and label as the marked run of the last choice.
std::string marked(const ScreenItem& e, int n) {
    return "\x1b[0;4;32m" + number(e, n) + "  " + at(e.row, e.col) + e.label + "\x1b[0;32m \x1b[0;37m";
}

// The output cut into screens, each starting with its clear.
std::vector<std::string> screens(const std::string& out) {
    std::vector<std::string> parts;
    std::size_t pos = out.find(CLEAR);
    while (pos != std::string::npos) {
        const std::size_t next = out.find(CLEAR, pos + 1);
        parts.push_back(out.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
        pos = next;
    }
    return parts;
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A menu screen: the clear, the drawn menu, the numbers with `choice` marked,
// and one park before the first wait.
std::string menu_screen(const ScreenItem* entries, int choice) {
    std::string out = CLEAR;
    out += "\x1b[0;35m" + at(1, 19) + menus::title_line_items[0].label;
    out += "\x1b[0;37m";
    for (const ScreenItem* e = entries; e->label; ++e) out += at(e->row, e->col) + e->label;
    out += "\x1b[0;36m" + at(23, 30) + "番号キーを押して下さい"_sj + "\x1b[0;37m";
    int n = 1;
    for (const ScreenItem* e = entries; e->label; ++e, ++n) out += n == choice ? marked(*e, n) : number(*e, n);
    return out + PARK;
}

class MenuLoop : public ::testing::Test {
protected:
    void SetUp() override { terminal_variant = VARIANT_PLAIN; }
    VariantGuard guard;
    testing_support::TestIo io;
};

TEST_F(MenuLoop, MainMenuFirstVisitHasNothingMarked) {
    io.key(0, KEY_ESC);
    menus::run_menu(menus::title_line_items, menus::main_menu_items);
    EXPECT_EQ(io.output(), menu_screen(menus::main_menu_items, 0));
    EXPECT_FALSE(contains(io.output(), "\x1b[0;4;"));
    EXPECT_EQ(io.reads_past_end(), 0);
}

TEST_F(MenuLoop, MarkedEntryIsOneUnderlinedGreenRun) {
    std::int16_t choice = 2;
    io.key(0, KEY_ESC);
    EXPECT_EQ(menus::select_entry(menus::random_menu_items, choice), KEY_ESC);
    EXPECT_EQ(choice, 2);
    const ScreenItem* e = menus::random_menu_items;
    std::string expected = number(e[0], 1) + marked(e[1], 2);
    for (int n = 3; n <= 9; ++n) expected += number(e[n - 1], n);
    EXPECT_EQ(io.output(), expected + PARK);
    EXPECT_TRUE(contains(io.output(), "\x1b[0;4;32m\x1b[6;17H\x82\x51  \x1b[6;21H" + std::string("上一段"_sj)));
}

TEST_F(MenuLoop, SelectEntryAcceptsOnlyItsDigitsAndEsc) {
    struct Case {
        const char* name;
        std::int16_t key;
        std::int16_t result;  // 0: ignored
    };
    const Case cases[] = {
        {"digit 1", '1', '1'},
        {"highest digit", '3', '3'},
        {"kana-lock 1 (nu)", 0xC7, '1'},
        {"kana-lock 3 (a)", 0xB1, '3'},
        {"ESC", KEY_ESC, KEY_ESC},
        {"digit 0", '0', 0},
        {"digit above the last entry", '4', 0},
        {"digit 9", '9', 0},
        {"kana-lock 4 (u)", 0xB3, 0},
        {"Return", KEY_RETURN, 0},
        {"letter", 'a', 0},
        {"space", ' ', 0},
        {"Shift-JIS lead byte", 0x82, 0},
        {"kana that is no digit key", 0xC1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestIo keys;
        keys.key(0, c.key).key(1, '2');
        std::int16_t choice = 0;
        const std::int16_t got = menus::select_entry(menus::romaji_menu_items, choice);
        if (c.result == 0) {
            EXPECT_EQ(got, '2');
            EXPECT_EQ(choice, 2);
            // A rejected key draws nothing: only the park before the next wait.
            const std::string out = keys.output();
            EXPECT_EQ(out.substr(out.size() - 2 * std::string(PARK).size()), std::string(PARK) + PARK);
        } else {
            EXPECT_EQ(got, c.result);
            EXPECT_EQ(choice, c.result == KEY_ESC ? 0 : c.result - '0');
            EXPECT_EQ(keys.keys_left(), 1u);
        }
    }
}

TEST_F(MenuLoop, RomajiMenuIgnoresFourToNineAndThreeLeaves) {
    io.type(0, "456789").key(1, '3').key(2, '1');
    menus::run_menu(menus::title_line_items, menus::romaji_menu_items);
    std::string expected = menu_screen(menus::romaji_menu_items, 0);
    for (int i = 0; i < 6; ++i) expected += PARK;  // one park before each further wait, nothing else
    EXPECT_EQ(io.output(), expected);
    EXPECT_EQ(io.keys_left(), 1u);  // the key after 3 was not read
}

TEST_F(MenuLoop, EscInSubMenuReturnsToMainMenuWithItsEntryMarked) {
    io.key(0, '3').key(1, KEY_ESC).key(2, KEY_ESC);
    menus::run_menu(menus::title_line_items, menus::main_menu_items);
    const std::vector<std::string> s = screens(io.output());
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0], menu_screen(menus::main_menu_items, 0));
    EXPECT_EQ(s[1], menu_screen(menus::word_menu_items, 0) + WHITE);
    EXPECT_EQ(s[2], menu_screen(menus::main_menu_items, 3));
    EXPECT_EQ(io.reads_past_end(), 0);
}

TEST_F(MenuLoop, LastEntryLeavesLikeEsc) {
    io.key(0, '1').key(1, '9').key(2, '6');
    menus::run_menu(menus::title_line_items, menus::main_menu_items);
    const std::vector<std::string> s = screens(io.output());
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1], menu_screen(menus::position_menu_items, 0) + WHITE);
    EXPECT_EQ(s[2], menu_screen(menus::main_menu_items, 1));
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);
}

TEST_F(MenuLoop, SubMenuStartsUnmarkedOnEachVisit) {
    io.key(0, '4').key(1, KEY_ESC).key(2, '4').key(3, KEY_ESC).key(4, KEY_ESC);
    menus::run_menu(menus::title_line_items, menus::main_menu_items);
    const std::vector<std::string> s = screens(io.output());
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[1], menu_screen(menus::romaji_menu_items, 0) + WHITE);
    EXPECT_EQ(s[3], menu_screen(menus::romaji_menu_items, 0) + WHITE);
    EXPECT_EQ(s[4], menu_screen(menus::main_menu_items, 4));
}

// The last screen of the output that shows `entries`' first label.
std::string last_screen_of(const std::string& out, const ScreenItem* entries) {
    const std::string first = at(entries[0].row, entries[0].col) + entries[0].label;
    std::string found;
    for (const std::string& s : screens(out))
        if (contains(s, first)) found = s;
    return found;
}

TEST_F(MenuLoop, SubMenuIsRedrawnAfterAnActionWithItsEntryMarked) {
    testing_support::TempDir dir;  // a drill may write its files
    io.key(0, '2').key(1, '2');    // random practice, then its second entry; ESC from then on
    menus::run_menu(menus::title_line_items, menus::main_menu_items);
    const std::string sub = last_screen_of(io.output(), menus::random_menu_items);
    EXPECT_TRUE(contains(sub, "\x1b[0;4;32m\x1b[6;17H\x82\x51  \x1b[6;21H" + std::string("上一段"_sj) +
                                  "\x1b[0;32m \x1b[0;37m"));
    EXPECT_EQ(sub.find("\x1b[0;4;"), sub.rfind("\x1b[0;4;"));  // only that one entry
    EXPECT_EQ(last_screen_of(io.output(), menus::main_menu_items), menu_screen(menus::main_menu_items, 2));
}

TEST_F(MenuLoop, ResultsEntryIsMarkedAfterTheResultsScreen) {
    testing_support::TempDir dir;
    io.key(0, '5');  // ESC from then on: leaves the results screen, then the menu
    menus::run_menu(menus::title_line_items, menus::main_menu_items);
    EXPECT_EQ(last_screen_of(io.output(), menus::main_menu_items), menu_screen(menus::main_menu_items, 5));
}

TEST_F(MenuLoop, OtherVariantsWriteNoParking) {
    for (TerminalVariant v : {VARIANT_M, VARIANT_F}) {
        SCOPED_TRACE(v);
        terminal_variant = v;
        testing_support::TestIo keys;
        keys.key(0, 'x').key(1, KEY_ESC);
        menus::run_menu(menus::title_line_items, menus::romaji_menu_items);
        const std::string screen = menu_screen(menus::romaji_menu_items, 0);
        EXPECT_EQ(keys.output(), screen.substr(0, screen.size() - std::string(PARK).size()));
    }
}

}  // namespace
