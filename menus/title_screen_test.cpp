// The title screen as the user sees it: the frame, the four texts in their
// colours, the hint, and where the cursor waits.
#include <gtest/gtest.h>

#include <string>

#include "console/screen_control.h"
#include "menus/title_screen.h"
#include "testing/screen.h"
#include "testing/test_io.h"

namespace {

using namespace console;
using testing_support::Screen;

// The title as drawn on a cleared screen, as start-up draws it.
Screen title_in(TerminalVariant variant, std::string* bytes = nullptr) {
    testing_support::TestIo io(variant);
    clear_screen();
    menus::show_title_screen();
    if (bytes) *bytes = io.output();
    return Screen::from_program_output(io.output());
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(TitleScreen, FrameSpansRowsFiveToNineteenAndColumnsThirteenToSixtySix) {
    const Screen screen = title_in(VARIANT_PLAIN);
    // "●" is drawn one column wide; the console's second column of it stays blank.
    const std::string edge = repeat("● ", 27);
    EXPECT_TRUE(screen.shows(5, 13, edge, COLOR_MAGENTA, COLOR_BLACK));
    EXPECT_TRUE(screen.shows(19, 13, edge, COLOR_MAGENTA, COLOR_BLACK));
    for (int row = 6; row <= 18; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(screen.shows(row, 13, "● ", COLOR_MAGENTA, COLOR_BLACK));
        EXPECT_TRUE(screen.shows(row, 65, "● ", COLOR_MAGENTA, COLOR_BLACK));
    }
    for (int row : {6, 7, 9, 11, 13, 15, 16, 17, 18})
        EXPECT_EQ(screen.row_text(row), std::string(12, ' ') + "●" + std::string(51, ' ') + "●") << row;
    for (int row : {4, 20}) EXPECT_EQ(screen.row_text(row), "") << row;
    for (int row : {5, 19})  // nothing left of column 13 or right of column 66
        EXPECT_EQ(screen.row_text(row), std::string(12, ' ') + repeat("● ", 26) + "●") << row;
}

TEST(TitleScreen, TextsStandAtTheirColumnsInTheirColours) {
    const Screen screen = title_in(VARIANT_PLAIN);
    EXPECT_TRUE(screen.shows(8, 25, "ノルペリクスエバンデル DOS/V版", COLOR_BLUE, COLOR_BLACK));
    EXPECT_TRUE(screen.shows(10, 25, "ＮＯＲＰＥＬＩＸ　Ｖer１．０３", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(screen.shows(12, 22, "＜＜より高速なタイピングのために＞＞", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(screen.shows(14, 29, "めざせ一分２００タッチ", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(screen.shows(24, 40, "キーをどれか押すとメニューを表示します", COLOR_WHITE, COLOR_BLACK));
    // Each text ends where the right edge's blank margin begins.
    EXPECT_EQ(screen.text_at(8, 55, 10), "          ");
    EXPECT_EQ(screen.text_at(12, 58, 7), "       ");
}

TEST(TitleScreen, CursorIsParkedOnlyWhereItStaysVisible) {
    const Screen plain = title_in(VARIANT_PLAIN);
    EXPECT_EQ(plain.cursor_row(), 1);
    EXPECT_EQ(plain.cursor_col(), 1);
    for (TerminalVariant v : {VARIANT_M, VARIANT_F}) {
        SCOPED_TRACE(v);
        std::string bytes;
        title_in(v, &bytes);
        const std::string hint_end = "\xb5\x82\xdc\x82\xb7";  // "します", the hint's last bytes
        EXPECT_EQ(bytes.substr(bytes.size() - hint_end.size()), hint_end) << "no parking move after the hint";
    }
}

}  // namespace
