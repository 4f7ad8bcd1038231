// The keyboard, label places, finger strips and finger marks as written bytes.
#include "keyboard_guide/keyboard_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "testing/test_io.h"

namespace keyboard_guide {
namespace {

using namespace console;

std::string at(int row, int col) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H"; }
std::string color(int n) { return "\x1b[0;3" + std::to_string(n) + "m"; }
// The highlight as VARIANT_PLAIN writes it (reverse, then the colour as background).
std::string highlight(int n) { return "\x1b[0;7m\x1b[4" + std::to_string(n) + "m"; }
// The full-width form of a letter or digit.
std::string wide(char c) {
    const int base = 0x8200 + static_cast<unsigned char>(c) + 0x1F;
    return {static_cast<char>(base >> 8), static_cast<char>(base & 0xFF)};
}

class KeyboardDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        build_key_geometry();
        saved_variant_ = terminal_variant;
        terminal_variant = VARIANT_PLAIN;
    }
    void TearDown() override { terminal_variant = saved_variant_; }

    testing_support::TestIo io_;
    TerminalVariant saved_variant_ = VARIANT_PLAIN;
};

int count_of(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (std::size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + 1)) ++n;
    return n;
}

TEST_F(KeyboardDrawing, DrawsThirtyNineCellsHomeKeysMagenta) {
    struct {
        const char* keys;
        int screen_row, first_col;
    } const rows[] = {{"1234567890", 5, 5}, {"QWERTYUIOP", 9, 7}, {"ASDFGHJKL;", 13, 9}, {"ZXCVBNM,.", 17, 11}};
    const std::string home = "ASDFJKL;";
    for (std::int16_t hide : {0, 1}) {
        SCOPED_TRACE(hide);
        draw_keyboard(hide);
        const std::string out = io_.take_output();
        int cells = 0;
        for (const auto& r : rows) {
            for (int i = 0; r.keys[i] != '\0'; ++i, ++cells) {
                const char key = r.keys[i];
                const int x = r.first_col + 6 * i;
                std::string label = hide ? "    " : " " + (key == ';' ? std::string("；"_sjv)
                                                        : key == ',' ? std::string("，"_sjv)
                                                        : key == '.' ? std::string("．"_sjv)
                                                                     : wide(key)) + " ";
                const int key_color = home.find(key) != std::string::npos ? COLOR_MAGENTA : COLOR_WHITE;
                const std::string cell = highlight(key_color) + at(r.screen_row, x) + "    " +
                                         at(r.screen_row + 1, x) + label + at(r.screen_row + 2, x) + "    ";
                EXPECT_NE(out.find(cell), std::string::npos) << key;
            }
        }
        EXPECT_EQ(cells, 39);
        EXPECT_EQ(count_of(out, "H"), 39 * 3);  // three cursor moves per cell, nothing else
        EXPECT_EQ(count_of(out, highlight(COLOR_MAGENTA)), 8);
    }
}

TEST_F(KeyboardDrawing, DrawKeyRowStopsAfterThirteenKeys) {
    draw_key_row(0, "ABCDEFGHIJKLMNOP", 0);
    const std::string out = io_.take_output();
    EXPECT_NE(out.find(at(5, 6 * 13 + 2 - 3)), std::string::npos);
    EXPECT_EQ(out.find(at(5, 6 * 14 + 2 - 3)), std::string::npos);
    EXPECT_EQ(count_of(out, "H"), 13 * 3);
    draw_key_row(0, nullptr, 0);
    EXPECT_EQ(io_.output(), "");
}

TEST_F(KeyboardDrawing, HighlightKeyWritesTheLabelPlaceInItsStyle) {
    struct {
        const char* name;
        std::int16_t code, style;
        std::string bytes;
        KeyClass result;
    } const cases[] = {
        {"TargetHomeKey", 'A', KEY_STYLE_TARGET, at(14, 10) + color(COLOR_MAGENTA) + wide('A'), KEY_LETTER},
        {"NormalG", 'G', KEY_STYLE_NORMAL, at(14, 34) + highlight(COLOR_WHITE) + wide('G'), KEY_LETTER},
        {"TargetDigit", '7', KEY_STYLE_TARGET, at(6, 42) + color(COLOR_WHITE) + wide('7'), KEY_DIGIT},
        {"BlankHomeKey", 'J', KEY_STYLE_BLANK, at(14, 46) + highlight(COLOR_MAGENTA) + "  ", KEY_LETTER},
        {"MissOnHomeKeyIsRed", 'F', KEY_STYLE_MISS, at(14, 28) + highlight(COLOR_RED) + wide('F'), KEY_LETTER},
        {"UnknownStyleIsMiss", 'Q', 9, at(10, 8) + highlight(COLOR_RED) + wide('Q'), KEY_LETTER},
        {"LowerCaseNothing", 'a', KEY_STYLE_NORMAL, "", KEY_NONE},
        {"SemicolonNothing", ';', KEY_STYLE_MISS, "", KEY_NONE},
        {"SpaceNothing", ' ', KEY_STYLE_MISS, "", KEY_NONE},
        {"KanaCodeNothing", 0xC1, KEY_STYLE_MISS, "", KEY_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(highlight_key(c.code, c.style), c.result);
        EXPECT_EQ(io_.take_output(), c.bytes);
    }
}

TEST_F(KeyboardDrawing, StripsReachTheBottomRowOfTheVariant) {
    struct {
        TerminalVariant variant;
        int bottom;
    } const cases[] = {{VARIANT_M, 25}, {VARIANT_F, 24}, {VARIANT_PLAIN, 24}};
    const struct {
        int top, col;
        const char* blank;
    } strips[] = {{22, 11, "    "}, {21, 16, "    "}, {21, 21, "    "}, {21, 26, "    "}, {23, 32, "     "},
                  {23, 40, "     "}, {21, 47, "    "}, {21, 52, "    "}, {21, 57, "    "}, {22, 62, "    "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        terminal_variant = c.variant;
        for (std::int16_t show : {1, 0}) {
            draw_finger_strips(show);
            const std::string out = io_.take_output();
            const std::string paint = show ? (c.variant == VARIANT_PLAIN ? highlight(COLOR_YELLOW)
                                                                         : "\x1b[0;33;7m")
                                           : color(COLOR_WHITE);
            EXPECT_EQ(count_of(out, paint), 10);
            int rows = 0;
            for (const auto& s : strips) {
                for (int row = s.top; row <= c.bottom; ++row, ++rows)
                    EXPECT_NE(out.find(at(row, s.col) + s.blank), std::string::npos) << row << "," << s.col;
                EXPECT_EQ(out.find(at(c.bottom + 1, s.col)), std::string::npos);
            }
            EXPECT_EQ(count_of(out, "H"), rows);
        }
    }
}

TEST_F(KeyboardDrawing, MarkFingerCutsAndFillsTheGapOfTheKeysFinger) {
    struct {
        std::int16_t code;
        int row, col;
    } const cases[] = {{'J', 22, 48}, {'T', 22, 27}, {'Q', 23, 12}, {'0', 23, 63}, {'6', 22, 48}, {'5', 22, 27}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.code));
        mark_finger(c.code, 1);
        EXPECT_EQ(io_.take_output(), at(c.row, c.col) + color(COLOR_YELLOW) + "  ");
        mark_finger(c.code, 0);
        EXPECT_EQ(io_.take_output(), at(c.row, c.col) + highlight(COLOR_YELLOW) + "  ");
    }
    for (int code : {int{'a'}, int{';'}, int{' '}, 0, 0xC1}) mark_finger(static_cast<std::int16_t>(code), 1);
    EXPECT_EQ(io_.output(), "");
}

}  // namespace
}  // namespace keyboard_guide
