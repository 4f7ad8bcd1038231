// The line typed on a menu screen: what each key does to it, and its field.
#include <gtest/gtest.h>

#include <string>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "menus/line_editor.h"
#include "testing/screen.h"
#include "testing/test_io.h"

namespace {

using menus::LineEditor;
using Step = LineEditor::Step;

// One row of the table. The name becomes the end of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct KeysCase {
    const char* name;
    const char* keys;  // typed one by one; \x7f and \b are Backspace
    std::size_t longest;
    const char* text;  // the line after them
    Step last;         // what the last key did
};

class LineEditorKeys : public ::testing::TestWithParam<KeysCase> {};

// Keys go on being fed after a Return or ESC, since the editor itself does not stop; the step
// compared is the one the final key gave.
TEST_P(LineEditorKeys, LeaveTheLineAsTyped) {
    const KeysCase& c = GetParam();
    LineEditor line(c.longest);
    Step step = Step::EDITING;
    // The cast keeps a byte above 0x7F from turning into a negative key code where char is signed.
    // The loop ends at the first zero byte, so a row cannot test key code 0.
    for (const char* k = c.keys; *k != '\0'; ++k) step = line.key(static_cast<unsigned char>(*k));
    EXPECT_EQ(line.text(), c.text);
    EXPECT_EQ(step, c.last);
}

// In BackspaceOnEmpty the literal is split because "\x7fa" would be read as one longer hex escape.
// In NoMoreThanLongest, e and f come when the text already holds 4 characters and are dropped.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorKeys,
    ::testing::Values(KeysCase{"Printable", "my words.txt", 40, "my words.txt", Step::EDITING},
                      KeysCase{"ReturnTakes", "fjdk\r", 40, "fjdk", Step::TAKEN},
                      KeysCase{"ReturnOnEmptyWaits", "\r", 40, "", Step::EDITING},
                      KeysCase{"EscLeaves", "abc\x1b", 40, "abc", Step::LEFT},
                      KeysCase{"DeleteTakesTheLast", "abc\x7f", 40, "ab", Step::EDITING},
                      KeysCase{"CtrlHTakesTheLast", "abc\b\b", 40, "a", Step::EDITING},
                      KeysCase{"BackspaceOnEmpty", "\x7f\x7f" "a", 40, "a", Step::EDITING},
                      KeysCase{"NoMoreThanLongest", "abcdef", 4, "abcd", Step::EDITING},
                      KeysCase{"ControlsAndTabIgnored", "a\t\x01\nb", 40, "ab", Step::EDITING}),
    [](const ::testing::TestParamInfo<KeysCase>& row) { return std::string(row.param.name); });

// The codes are turned into ASCII before the printable range is checked; untranslated, 0xC1 and
// 0xBA lie above '~' and would be ignored.
TEST(LineEditor, KanaLockTypesTheKeysItSitsOn) {
    LineEditor line(40);
    line.key(0xC1);  // kana lock's ﾁ sits on A
    line.key(0xBA);  // ｺ on B
    EXPECT_EQ(line.text(), "AB");
}

// The text goes ab, a, ac. The screen is built from all the output, so it also shows that the
// redraw after Backspace wiped the b.
TEST(LineEditor, EditLineDrawsTheFieldAfterEachKey) {
    testing_support::TestIo io;
    io.type(0, "ab").key(1, 127).type(2, "c").key(3, console::KEY_RETURN);
    const std::optional<std::string> taken = menus::edit_line(12, 21, 20, 40);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(*taken, "ac");
    testing_support::Screen screen(25, 80);
    screen.feed(io.output());
    // A field 20 wide from column 21 covers columns 21 to 40. Its blanks are underlined too, so
    // column 40 is and column 41 is not.
    EXPECT_TRUE(screen.shows(12, 21, "ac", console::COLOR_WHITE, console::COLOR_BLACK, true));
    EXPECT_TRUE(screen.at(12, 40).underline) << "the field's last column";
    EXPECT_FALSE(screen.at(12, 41).underline);
}

// The three characters typed before ESC are dropped: the caller gets no value, not "abc".
TEST(LineEditor, EditLineGivesNothingOnEsc) {
    testing_support::TestIo io;
    io.type(0, "abc").key(1, console::KEY_ESC);
    EXPECT_FALSE(menus::edit_line(12, 21, 20, 40).has_value());
}

// The width limits only what is drawn. The path is longer than the 20 columns but shorter than 200
// characters, so it comes back whole.
TEST(LineEditor, ALongLineShowsItsEnd) {
    testing_support::TestIo io;
    const std::string path = "/home/typist/texts/a-rather-long-folder/words.txt";
    io.type(0, path).key(1, console::KEY_RETURN);
    EXPECT_EQ(menus::edit_line(12, 21, 20, 200), path);
    testing_support::Screen screen(25, 80);
    screen.feed(io.output());
    // The 20 columns hold "..." (3), the last 16 characters and one blank for the next character.
    // The 20 spaces in front are columns 1 to 20, left of the field.
    EXPECT_EQ(screen.row_text(12), std::string(20, ' ') + "..." + path.substr(path.size() - 16));
}

}  // namespace
