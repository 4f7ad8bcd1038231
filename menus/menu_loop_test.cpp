// The menu loop: numbering, the mark of the last choice, the accepted keys, and
// the way back from sub-menus and actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "drills/drill_result.h"
#include "menus/menu_loop.h"
#include "menus/screen_items.h"
#include "records/results_store.h"
#include "records/results_texts.h"
#include "testing/screen.h"
#include "testing/test_io.h"

namespace {

using namespace console;
using menus::ScreenItem;
using testing_support::Screen;

// Each menu drawing begins with this sequence, so the tests cut the output at it and count screens
// by it.
constexpr const char* CLEAR = "\x1b[2J";
// Written before each wait for a key in the default variant, so counting it counts the waits.
constexpr const char* PARK = "\x1b[1;1H";

// The empty text at index 0 lets an entry's number, 1 to 9, be used as the index directly.
const char* const full_width_digits[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

// The output cut into screens, each starting with its clear.
std::vector<std::string> screens(const std::string& out) {
    // Anything written before the first clear is left out, and output without a clear gives an
    // empty list.
    std::vector<std::string> parts;
    std::size_t pos = out.find(CLEAR);
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps past the clear just found; from pos it would find the same
        // one for ever. The last part has no next clear and runs to the end.
        const std::size_t next = out.find(CLEAR, pos + 1);
        parts.push_back(out.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
        pos = next;
    }
    return parts;
}

// The menu tables hold Shift-JIS, while the expected texts in these tests are UTF-8.
std::string utf8(const char* sjis) { return testing_support::sjis_to_utf8(sjis); }

// A text as the terminal shows it: "●" is drawn one column wide, then a blank.
std::string as_shown(const char* sjis) {
    const std::string text = utf8(sjis);
    std::string out;
    // The text is copied byte by byte, and "●" takes three bytes in UTF-8, so the blank is added
    // once its third byte is out. The test i >= 2 keeps i - 2 from wrapping below zero.
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (i >= 2 && text.compare(i - 2, 3, "●") == 0) out += ' ';
    }
    return out;
}

// Rows and columns count from 1, as in the terminal's cursor sequences.
int underlined_cells(const Screen& screen) {
    int n = 0;
    for (int r = 1; r <= screen.rows(); ++r)
        for (int c = 1; c <= screen.cols(); ++c) n += screen.at(r, c).underline ? 1 : 0;
    return n;
}

// A menu screen as the user sees it: title, numbered entries with entry `choice`
// (0: none) marked as one underlined green run, prompt.
::testing::AssertionResult shows_menu(const Screen& screen, const ScreenItem* entries, int choice) {
    // Each check hands back its own failure at once, so the message tells of the first part of the
    // screen that differs.
    if (auto r = screen.shows(1, 19, as_shown(menus::title_line_items[0].label), COLOR_MAGENTA, COLOR_BLACK); !r) return r;
    if (auto r = screen.shows(23, 30, "番号キーを押して下さい", COLOR_CYAN, COLOR_BLACK); !r) return r;
    int marked_cells = 0;
    // The table must end with an entry whose label is null, and may hold at most nine before it,
    // the highest number in full_width_digits.
    for (int n = 1; entries[n - 1].label != nullptr; ++n) {
        const ScreenItem& e = entries[n - 1];
        const std::string label = utf8(e.label);
        const bool marked = n == choice;
        const int color = marked ? COLOR_GREEN : COLOR_WHITE;
        if (auto r = screen.shows(e.row, e.col - 4, full_width_digits[n], color, COLOR_BLACK, marked); !r) return r;
        // The marked run is the number, two blanks and the label, all underlined. The blank after
        // it is green but not underlined, which shows that the underline was switched off in time.
        if (marked) {
            if (auto r = screen.shows(e.row, e.col - 2, "  ", color, COLOR_BLACK, true); !r) return r;
            // The Shift-JIS length serves as the width, since a two-byte character fills two
            // columns; the UTF-8 length would be too great.
            const int after = e.col + static_cast<int>(std::string(e.label).size());
            if (auto r = screen.shows(e.row, after, " ", COLOR_GREEN, COLOR_BLACK, false); !r) return r;
            // Two columns for the number, two for the blanks, then the label: a label of 6 bytes
            // makes 4 + 6 = 10 cells.
            marked_cells = 4 + static_cast<int>(std::string(e.label).size());
        }
        if (auto r = screen.shows(e.row, e.col, label, color, COLOR_BLACK, marked); !r) return r;
    }
    // The checks above look only where text is expected. Counting the whole screen also catches an
    // underline left on elsewhere, and with choice 0 the count must be zero.
    if (underlined_cells(screen) != marked_cells)
        return ::testing::AssertionFailure() << underlined_cells(screen) << " cells underlined, expected "
                                             << marked_cells << "\n" << screen.dump();
    return ::testing::AssertionSuccess();
}

Screen seen(const std::string& bytes) { return Screen::from_program_output(bytes); }

// The last screen of the output that shows `entries`' first label.
std::string last_screen_of(const std::string& out, const ScreenItem* entries) {
    // The first two labels must both be there, so the table needs two entries or more. The search
    // runs on the raw Shift-JIS bytes, a later match replaces an earlier one, and no match gives
    // "".
    std::string found;
    for (const std::string& s : screens(out))
        if (s.find(entries[0].label) != std::string::npos && s.find(entries[1].label) != std::string::npos) found = s;
    return found;
}

// The directory is declared first, so it exists before the store is made and is removed only after
// the store is gone.
class MenuLoop : public ::testing::Test {
protected:
    testing_support::TempDir dir;  // an action may write its files
    testing_support::TestIo io;
    records::ResultsStore store;
};

TEST_F(MenuLoop, MainMenuFirstVisitHasNothingMarked) {
    io.key(0, KEY_ESC);
    menus::run_menu(store, menus::title_line_items, menus::main_menu_items, menus::MenuOptions{});
    const Screen screen = seen(io.output());
    EXPECT_TRUE(shows_menu(screen, menus::main_menu_items, 0));
    EXPECT_TRUE(screen.shows(4, 17, "１", COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(screen.shows(14, 17, "６", COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(screen.shows(14, 21, "終了", COLOR_WHITE, COLOR_BLACK));
    // Entries stand two rows apart, from row 4 for the first to row 14 for the sixth, so a seventh
    // would be on row 16.
    EXPECT_EQ(screen.row_text(16), "") << "six entries, no seventh number";
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_col(), 1);
    // Once the script runs out, ESC keeps coming. Zero reads past its end shows that the scripted
    // ESC closed the menu and not one of those.
    EXPECT_EQ(io.reads_past_end(), 0);
}

// select_entry draws only the numbers and the marked run, so the screen with its labels has to be
// drawn first. The choice passed in decides which entry is marked.
TEST_F(MenuLoop, MarkedEntryIsOneUnderlinedGreenRun) {
    std::int16_t choice = 2;
    io.key(0, KEY_ESC);
    menus::draw_menu_screen(menus::title_line_items, menus::random_menu_items);
    EXPECT_EQ(menus::select_entry(menus::random_menu_items, choice), KEY_ESC);
    EXPECT_EQ(choice, 2) << "ESC leaves the choice as it was";
    const Screen screen = seen(io.output());
    EXPECT_TRUE(shows_menu(screen, menus::random_menu_items, 2));
    EXPECT_TRUE(screen.shows(6, 17, "２  上一段", COLOR_GREEN, COLOR_BLACK, true));
}

// The romaji menu has three entries, so '1' to '3' are the digits it takes. Kana lock codes are
// turned into digits first and then held to the same limit: 0xB3 becomes '4' and is ignored.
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
        // The '2' tells the two outcomes apart: after an ignored key it is read and chosen, after
        // an accepted one it stays unread.
        keys.key(0, c.key).key(1, '2');
        std::int16_t choice = 0;
        const std::int16_t got = menus::select_entry(menus::romaji_menu_items, choice);
        if (c.result == 0) {
            EXPECT_EQ(got, '2');
            EXPECT_EQ(choice, 2);
            // A rejected key draws nothing: only the park before the next wait.
            const std::string out = keys.output();
            // Two waits leave two parks, 6 bytes each, so the last 12 bytes must be just those;
            // anything drawn for the rejected key would stand between them.
            EXPECT_EQ(out.substr(out.size() - 2 * std::string(PARK).size()), std::string(PARK) + PARK);
        } else {
            EXPECT_EQ(got, c.result);
            // ESC leaves the choice at 0, while a digit stores its value: '3' gives 3.
            EXPECT_EQ(choice, c.result == KEY_ESC ? 0 : c.result - '0');
            EXPECT_EQ(keys.keys_left(), 1u);
        }
    }
}

// The third entry carries ITEM_NONE, on which run_menu returns without calling dispatch_item. The
// '1' after it shows that the loop really ended there.
TEST_F(MenuLoop, RomajiMenuIgnoresFourToNineAndThreeLeaves) {
    io.type(0, "456789").key(1, '3').key(2, '1');
    menus::run_menu(store, menus::title_line_items, menus::romaji_menu_items, menus::MenuOptions{});
    const std::string out = io.output();
    const std::size_t first_wait = out.find(PARK) + std::string(PARK).size();
    std::string parks;
    // Seven keys are read, 4 to 9 and then 3, each after a park. The first park lies before
    // first_wait, which leaves six.
    for (int i = 0; i < 6; ++i) parks += PARK;
    EXPECT_EQ(out.substr(first_wait), parks) << "one park before each further wait, nothing else";
    EXPECT_EQ(screens(out).size(), 1u);
    EXPECT_EQ(io.keys_left(), 1u) << "the key after 3 is not read";
}

// The main menu's choice lives in its own run_menu call, which is still waiting while the sub-menu
// runs, so entry 3 is marked on return. The three screens are main, word menu, main.
TEST_F(MenuLoop, EscInSubMenuReturnsToMainMenuWithItsEntryMarked) {
    io.key(0, '3').key(1, KEY_ESC).key(2, KEY_ESC);
    menus::run_menu(store, menus::title_line_items, menus::main_menu_items, menus::MenuOptions{});
    const std::vector<std::string> s = screens(io.output());
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(shows_menu(seen(s[1]), menus::word_menu_items, 0));
    EXPECT_TRUE(shows_menu(seen(s[2]), menus::main_menu_items, 3));
    EXPECT_EQ(io.reads_past_end(), 0);
}

// No ESC is scripted, so with no read past the end both menus must have closed through their last
// entries.
TEST_F(MenuLoop, LastEntryLeavesLikeEsc) {
    io.key(0, '1').key(1, '9').key(2, '6');  // position menu, its "メニューに戻る", then "終了"
    menus::run_menu(store, menus::title_line_items, menus::main_menu_items, menus::MenuOptions{});
    const std::vector<std::string> s = screens(io.output());
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(shows_menu(seen(s[1]), menus::position_menu_items, 0));
    EXPECT_TRUE(shows_menu(seen(s[2]), menus::main_menu_items, 1));
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);
}

// Each visit is a new run_menu call whose choice starts at 0, so the second visit shows no mark,
// although the main menu still remembers entry 4.
TEST_F(MenuLoop, SubMenuStartsUnmarkedOnEachVisit) {
    io.key(0, '4').key(1, KEY_ESC).key(2, '4').key(3, KEY_ESC).key(4, KEY_ESC);
    menus::run_menu(store, menus::title_line_items, menus::main_menu_items, menus::MenuOptions{});
    const std::vector<std::string> s = screens(io.output());
    ASSERT_EQ(s.size(), 5u);
    EXPECT_TRUE(shows_menu(seen(s[1]), menus::romaji_menu_items, 0));
    EXPECT_TRUE(shows_menu(seen(s[3]), menus::romaji_menu_items, 0));
    EXPECT_TRUE(shows_menu(seen(s[4]), menus::main_menu_items, 4));
}

// How many screens the drill draws is not fixed here, so the menus are found by their labels
// instead of by position, and the total is only given a lower bound.
TEST_F(MenuLoop, SubMenuIsRedrawnAfterADrillWithItsEntryMarked) {
    io.key(0, '2').key(1, '2');  // random practice, "上一段"; ESC from then on ends drill and menus
    menus::run_menu(store, menus::title_line_items, menus::main_menu_items, menus::MenuOptions{});
    const std::string sub = last_screen_of(io.output(), menus::random_menu_items);
    EXPECT_TRUE(shows_menu(seen(sub), menus::random_menu_items, 2));
    EXPECT_TRUE(shows_menu(seen(last_screen_of(io.output(), menus::main_menu_items)), menus::main_menu_items, 2));
    EXPECT_GE(screens(io.output()).size(), 5u) << "main, random, the drill, random, main";
}

// If Return closed the results screen, the first ESC would end the main menu and the second would
// be left over; keys_left would then be 1.
TEST_F(MenuLoop, ResultsEntryIsMarkedAfterTheResultsScreen) {
    io.key(0, '5').key(1, KEY_RETURN).key(2, KEY_ESC).key(3, KEY_ESC);  // the results screen leaves on ESC only
    menus::run_menu(store, menus::title_line_items, menus::main_menu_items, menus::MenuOptions{});
    const std::vector<std::string> s = screens(io.output());
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NE(s[1].find(records::results_header[0].label), std::string::npos);
    EXPECT_TRUE(shows_menu(seen(s[2]), menus::main_menu_items, 5));
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(io.reads_past_end(), 0);
}

// The 'x' is ignored and forces a second wait, so the missing park is checked between two waits as
// well as before the first. The inner TestIo supplies the keys and takes the output.
TEST_F(MenuLoop, OtherVariantsWriteNoParking) {
    for (TerminalVariant v : {VARIANT_M, VARIANT_F}) {
        SCOPED_TRACE(v);
        testing_support::TestIo keys(v);
        keys.key(0, 'x').key(1, KEY_ESC);
        menus::run_menu(store, menus::title_line_items, menus::romaji_menu_items, menus::MenuOptions{});
        EXPECT_EQ(keys.output().find(PARK), std::string::npos);
        EXPECT_TRUE(shows_menu(seen(keys.output()), menus::romaji_menu_items, 0));
    }
}

}  // namespace

namespace {

// A note under a menu: its first line only, whole Shift-JIS characters within
// the screen's 80 columns, in yellow, the colour set back to white.
TEST(MenuNote, FirstLineCutToTheScreenAtAWholeCharacter) {
    // Each character is two bytes and two columns, so 45 of them overrun the 80 columns by 10.
    std::string wide;
    for (int i = 0; i < 45; ++i) wide += "あ"_sj;  // 90 columns
    struct Case {
        const char* name;
        std::string note;
        std::string written;
    };
    // With "x" in front, 39 wide characters end at column 79 and a 40th would end at 81, so 78 of
    // their bytes are kept. The lone 0x82 asks for a second byte that is not there, and the cut
    // falls before it.
    const Case cases[] = {
        {"a short line", "norpelix: a.txt", "norpelix: a.txt"},
        {"only the first line", std::string("first") + "\n" + "second", "first"},
        {"wide characters cut at 80 columns", wide, wide.substr(0, 80)},
        {"a wide character left out that would end at column 81", "x" + wide, "x" + wide.substr(0, 78)},
        {"a lead byte at the end left out", std::string("ab\x82"), "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestIo io;
        menus::draw_note(c.note);
        // The bytes are compared exactly: the cursor goes to row 21, column 1, then yellow, the
        // text, and white again for whatever is drawn next.
        EXPECT_EQ(io.output(), "\x1b[21;1H\x1b[0;33m" + c.written + "\x1b[0;37m");
    }
    testing_support::TestIo io;
    menus::draw_note("");
    EXPECT_EQ(io.output(), "") << "nothing drawn for no note";
}

}  // namespace
