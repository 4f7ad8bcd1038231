// The screen without colour: every console state keeps a look of its own, and
// the terminal is sent no colour at all.
#include "emulator/monochrome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/renderer.h"
#include "testing/sgr.h"

namespace {

using emulator::ScreenModel;
using emulator::MonochromeAttr;

struct LookCase {
    const char* name;
    ScreenModel::Attr attr;  // as the console shows it (reverse already applied)
    MonochromeAttr look;
};

// fg, bg, underline -> bold, underline, reverse
const LookCase looks[] = {
    {"plain_text", {7, 0, false}, {false, false, false}},
    {"counter_in_cyan", {6, 0, false}, {false, false, false}},
    {"miss_letter", {1, 0, false}, {true, false, true}},
    {"missed_space_or_key", {0, 1, false}, {true, true, true}},
    {"typed_text", {2, 0, true}, {true, true, false}},
    {"right_answer", {2, 0, false}, {true, false, false}},
    {"key_cell", {0, 7, false}, {false, false, true}},
    {"home_key_cell", {0, 5, false}, {true, false, true}},
    {"finger_strip", {0, 3, false}, {false, false, true}},
    {"title_line", {5, 0, false}, {true, false, false}},
};

class MonochromeLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(MonochromeLook, KeepsTheStateVisible) {
    EXPECT_EQ(emulator::monochrome_of(GetParam().attr), GetParam().look);
}

INSTANTIATE_TEST_SUITE_P(States, MonochromeLook, ::testing::ValuesIn(looks),
                         [](const ::testing::TestParamInfo<LookCase>& test_info) { return test_info.param.name; });

TEST(MonochromeLook, StatesOfOneScreenDiffer) {
    // On the keyboard: a key, a home key, a missed key, a missed home key.
    const MonochromeAttr key = emulator::monochrome_of({0, 7, false});
    const MonochromeAttr home = emulator::monochrome_of({0, 5, false});
    const MonochromeAttr missed = emulator::monochrome_of({0, 1, false});
    const MonochromeAttr target = emulator::monochrome_of({7, 0, false});
    const std::vector<MonochromeAttr> all = {key, home, missed, target};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(all[i] == all[j]) << i << " " << j;
    // In a text: plain, typed, missed.
    EXPECT_FALSE(emulator::monochrome_of({7, 0, false}) == emulator::monochrome_of({2, 0, true}));
    EXPECT_FALSE(emulator::monochrome_of({1, 0, false}) == emulator::monochrome_of({2, 0, true}));
}

using testing_support::sgr_parameters;

bool is_colour(int p) { return (p >= 30 && p <= 38) || (p >= 40 && p <= 48) || (p >= 90 && p <= 97) || (p >= 100 && p <= 107); }

TEST(MonochromeRenderer, SendsNoColourAndShowsEachStateByItsAttributes) {
    emulator::Renderer renderer(emulator::Renderer::Mode::Utf8);
    renderer.set_monochrome(true);
    std::string out;
    renderer.resize(24, 80, out);
    // A drill: white text, a typed letter (underline green), a missed letter
    // (red), a missed space (red highlight), a key cell (white highlight).
    renderer.render("\x1b[2J\x1b[0;37m\x1b[8;1HAB C"
                    "\x1b[8;1H\x1b[0;4;32mA"
                    "\x1b[0;31mB"
                    "\x1b[0;7m\x1b[41m "
                    "\x1b[0;37;7m\x1b[10;1HK"
                    "\x1b[0;35m\x1b[1;1HT",
                    out);
    for (int p : sgr_parameters(out)) EXPECT_FALSE(is_colour(p)) << p;
    EXPECT_NE(out.find("\x1b[0;1;4mA"), std::string::npos) << "typed: underline (and bold)";
    EXPECT_NE(out.find("\x1b[0;1;7mB"), std::string::npos) << "missed letter: reverse, bold";
    EXPECT_NE(out.find("\x1b[0;1;4;7m "), std::string::npos) << "missed space: a reversed block";
    EXPECT_NE(out.find("\x1b[0;7mK"), std::string::npos) << "key cell: reverse";
}

TEST(MonochromeRenderer, SizeNoticeWithoutColour) {
    emulator::Renderer renderer(emulator::Renderer::Mode::Utf8);
    renderer.set_monochrome(true);
    std::string out;
    renderer.resize(24, 80, out);
    renderer.resize(10, 40, out);
    EXPECT_FALSE(out.empty());
    for (int p : sgr_parameters(out)) EXPECT_FALSE(is_colour(p)) << p;
}

TEST(MonochromeRenderer, ColourRendererStillPaintsColours) {
    emulator::Renderer renderer(emulator::Renderer::Mode::Utf8);
    std::string out;
    renderer.resize(24, 80, out);
    renderer.render("\x1b[2J\x1b[0;31mB", out);
    bool coloured = false;
    for (int p : sgr_parameters(out)) coloured = coloured || is_colour(p);
    EXPECT_TRUE(coloured);
}

}  // namespace
