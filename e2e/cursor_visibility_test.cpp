// The cursor only where the typist types: hidden on the title screen, the
// menus, in position practice, on the footers and the results screen (where
// the program parks it over the first character), shown in a started drill;
// with -f (the program's cursor off) never shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/flow_support.h"

namespace flows {
namespace {

using CursorVisibility = Flow;

// Walks one session from title screen to exit twice, first without arguments and then with -f. The
// screens are visited in a fixed order, each reached from the one before, so a failed ASSERT ends
// the whole test while a failed EXPECT lets the walk go on. Cursor visibility is read once per
// screen, without a retry, so a wait for text that marks the screen comes first.
TEST_F(CursorVisibility, HiddenWhereTheProgramWaitsShownWhereADrillPolls) {
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "plain" : "-f");
        start(plain ? std::vector<std::string>{} : std::vector<std::string>{"-f"}, 24, 80);
        ASSERT_TRUE(wait_until([&] { return s->cell(19, 65).text == "●"; })) << screen();
        s->settle(100, WAIT_MS);
        EXPECT_FALSE(s->cursor_visible()) << "title screen";

        s->send(" ");
        ASSERT_TRUE(wait_menu(MAIN_MENU, 6)) << screen();
        EXPECT_FALSE(s->cursor_visible()) << "main menu";

        s->send("1");
        ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
        EXPECT_FALSE(s->cursor_visible()) << "sub-menu";
        s->send("1");
        // The bracket alone is not enough: the cell at column 33 must also hold a character above
        // a blank, so the wait lasts until a key is prompted.
        ASSERT_TRUE(wait_until([&] { return shows_at(3, 31, "［") && ascii_of(s->cell(3, 33).text) > ' '; }))
            << screen();
        s->settle(100, WAIT_MS);
        EXPECT_FALSE(s->cursor_visible()) << "position practice";
        ASSERT_TRUE(escape_to([&] { return shows_at(24, 21, BACK_LINE); })) << screen();
        EXPECT_FALSE(s->cursor_visible()) << "footer";
        ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
        ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();

        s->send("2");
        ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
        s->send("1");
        ASSERT_TRUE(wait_until([&] { return shows_at(24, 21, ESC_HINT) && s->cursor_row() == 8; })) << screen();
        // The key is read off the screen, as the text is not known beforehand; the underline then
        // shows that it was taken and the drill is running.
        s->send(std::string(1, ascii_of(s->cell(8, 1).text)));
        ASSERT_TRUE(wait_until([&] { return underlined(8, 1); })) << screen();
        s->settle(100, WAIT_MS);
        EXPECT_EQ(s->cursor_visible(), plain) << "a started drill";
        EXPECT_EQ(s->cursor_row(), 8);
        // Text characters stand two columns apart: with the one at column 1 typed, the cursor
        // waits at column 3.
        EXPECT_EQ(s->cursor_col(), 3);
        ASSERT_TRUE(escape_to([&] { return shows_at(24, 21, BACK_LINE); })) << screen();
        EXPECT_FALSE(s->cursor_visible()) << "footer after the drill";
        ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
        ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();

        s->send("5");
        ASSERT_TRUE(wait_at(24, 2, "ローマ字単語練習")) << screen();
        s->settle(100, WAIT_MS);
        EXPECT_FALSE(s->cursor_visible()) << "results screen";
        ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();

        exit_program();
        EXPECT_EQ(exit_status, 0);
        // Expected in both passes, so even the -f run must leave the cursor visible on exit.
        EXPECT_TRUE(s->cursor_visible()) << "the user's cursor shown again";
        s.reset();
    }
}

}  // namespace
}  // namespace flows
