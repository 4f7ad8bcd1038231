// The title screen's bytes: frame, texts, colours, hint, cursor parking.
#include <gtest/gtest.h>

#include <string>

#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "menus/title_screen.h"
#include "testing/test_io.h"

namespace {

using namespace console;

struct VariantGuard {
    TerminalVariant saved = terminal_variant;
    ~VariantGuard() { terminal_variant = saved; }
};

std::string frame_row(int row, const std::string& inside) {
    const std::string mark = "●"_sj;
    return "\x1b[" + std::to_string(row) + ";13H\x1b[0;35m" + mark + inside + "\x1b[" + std::to_string(row) +
           ";65H\x1b[0;35m" + mark;
}

std::string expected_title(const std::string& park) {
    const std::string edge = "●●●●●●●●●●●●●●●●●●●●●●●●●●●"_sj;
    std::string out = "\x1b[5;13H\x1b[0;35m" + edge;
    for (int row = 6; row <= 18; ++row) {
        std::string inside;
        if (row == 8) inside = "\x1b[0;34m\x1b[8;25H" + std::string("ノルペリクスエバンデル DOS/V版"_sj);
        if (row == 10) inside = "\x1b[10;25H\x1b[0;36m" + std::string("ＮＯＲＰＥＬＩＸ　Ｖer１．０３"_sj);
        if (row == 12) inside = "\x1b[12;22H\x1b[0;36m" + std::string("＜＜より高速なタイピングのために＞＞"_sj);
        if (row == 14) inside = "\x1b[14;29H\x1b[0;32m" + std::string("めざせ一分２００タッチ"_sj);
        out += frame_row(row, inside);
    }
    out += "\x1b[19;13H\x1b[0;35m" + edge;
    out += "\x1b[24;40H\x1b[0;37m" + std::string("キーをどれか押すとメニューを表示します"_sj);
    return out + park;
}

TEST(TitleScreen, DrawsFrameTextsAndHintInOrder) {
    VariantGuard guard;
    for (TerminalVariant v : {VARIANT_M, VARIANT_F, VARIANT_PLAIN}) {
        SCOPED_TRACE(v);
        terminal_variant = v;
        testing_support::TestIo io;
        menus::show_title_screen();
        // The cursor is parked only where it stays visible.
        EXPECT_EQ(io.output(), expected_title(v == VARIANT_PLAIN ? "\x1b[1;1H" : ""));
    }
}

}  // namespace
