// Position practice driven by scripted keys and random values, judged by the
// bytes it writes.
#include "drills/position_practice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "drills/content.h"
#include "keyboard_guide/key_geometry.h"
#include "platform/random.h"
#include "testing/test_io.h"

namespace drills {
namespace {

using namespace console;
using testing_support::ScriptedRandom;
using testing_support::TestIo;

constexpr char HOME_KEYS[] = "ASDFGHJKL";  // with random values of 0 the drill asks them in order

std::string at(int row, int col) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H"; }
std::string color(int n) { return "\x1b[0;3" + std::to_string(n) + "m"; }
std::string highlight(int n) { return "\x1b[0;7m\x1b[4" + std::to_string(n) + "m"; }
std::string wide(char c) {
    const int pair = 0x8200 + static_cast<unsigned char>(c) + 0x1F;
    return {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
}
std::string target_in(int n, char c) { return at(3, 33) + color(n) + wide(c); }

bool contains(const std::string& out, const std::string& part) { return out.find(part) != std::string::npos; }
int count_of(const std::string& out, const std::string& part) {
    int n = 0;
    for (auto p = out.find(part); p != std::string::npos; p = out.find(part, p + 1)) ++n;
    return n;
}

// The output of each drill, split at its clear screen.
std::vector<std::string> drills_in(const std::string& out) {
    std::vector<std::string> parts;
    for (auto p = out.find("\x1b[2J"); p != std::string::npos;) {
        const auto next = out.find("\x1b[2J", p + 1);
        parts.push_back(out.substr(p, next == std::string::npos ? std::string::npos : next - p));
        p = next;
    }
    return parts;
}

// The 'A' cell's label place as draw_keyboard leaves it.
bool labels_shown(const std::string& drill) { return contains(drill, at(14, 9) + " " + wide('A') + " "); }
bool labels_hidden(const std::string& drill) { return contains(drill, at(14, 9) + "    "); }
// 'A' set apart as the key to press, and the left little finger marked.
bool hinted(const std::string& drill) {
    return contains(drill, at(14, 10) + color(COLOR_MAGENTA) + wide('A')) ||
           contains(drill, at(23, 12) + color(COLOR_YELLOW) + "  ");
}

class PositionPractice : public ::testing::Test {
protected:
    void SetUp() override {
        keyboard_guide::build_key_geometry();
        saved_variant_ = terminal_variant;
        terminal_variant = VARIANT_PLAIN;
    }
    void TearDown() override { terminal_variant = saved_variant_; }

    // Queues the correct answers to prompts first..last-1 of HOME_KEYS at `second`.
    void answer(int first, int last, int second, bool lower_case = false) {
        for (int i = first; i < last; ++i) {
            const char key = HOME_KEYS[i % 9];
            io_.key(second, lower_case ? key - 'A' + 'a' : key);
        }
    }

    TestIo io_;
    ScriptedRandom random_{{0}};
    std::int32_t seconds_ = 1000;
    std::int16_t count_ = 0;
    TerminalVariant saved_variant_ = VARIANT_PLAIN;
};

TEST_F(PositionPractice, SixtyAnswersCompleteTheDrill) {
    // Lower-case keys and kana-lock keys (ﾁ on A, ﾄ on S) are the target's key.
    io_.key(3, 0xC1).key(3, 0xC4);
    answer(2, 59, 10, true);
    answer(59, 60, 50);
    EXPECT_EQ(run_position_drill(HOME_KEYS, &seconds_, &count_, 0), 0);
    EXPECT_EQ(seconds_, 1000 + 47);  // from the first key to the last
    EXPECT_EQ(count_, 1);
    EXPECT_EQ(io_.keys_left(), 0u);
    EXPECT_EQ(io_.reads_past_end(), 0);
    EXPECT_EQ(io_.pauses(), std::vector<std::chrono::milliseconds>(60, std::chrono::milliseconds(30)));

    const std::string out = io_.output();
    EXPECT_EQ(count_of(out, "練習回数"_sj), 1);  // not shown at the start while the count is 0
    EXPECT_TRUE(contains(out, at(1, 65) + color(COLOR_GREEN) + "練習回数   1回"_sj));
    EXPECT_TRUE(contains(out, at(2, 65) + color(COLOR_CYAN) + "正解 60回"_sj));
    EXPECT_TRUE(contains(out, at(3, 31) + color(COLOR_CYAN) + "［  ］のキーを打ちましょうね．．"_sj));
    EXPECT_TRUE(contains(out, target_in(COLOR_GREEN, 'H')));  // the 60th key asked
    EXPECT_FALSE(contains(out, "ミスタッチ"_sj));
    EXPECT_FALSE(contains(out, "\x07"));
    // The strips are erased at the end.
    EXPECT_TRUE(contains(out.substr(out.rfind("練習回数"_sj)), color(COLOR_WHITE) + at(22, 11) + "    "));
}

TEST_F(PositionPractice, ShowsAnEarlierPracticeCountAtTheStart) {
    count_ = 3;
    answer(0, 60, 1);
    run_position_drill(HOME_KEYS, &seconds_, &count_, 0);
    const std::string out = io_.output();
    EXPECT_LT(out.find("練習回数   3回"_sj), out.find(target_in(COLOR_WHITE, 'A')));
    EXPECT_TRUE(contains(out, "練習回数   4回"_sj));
    EXPECT_EQ(count_, 4);
}

TEST_F(PositionPractice, EscapeAtTheFirstPromptAddsNothing) {
    io_.key(7, KEY_ESC);
    EXPECT_EQ(run_position_drill(HOME_KEYS, &seconds_, &count_, 0), 0);
    EXPECT_EQ(seconds_, 1000);
    EXPECT_EQ(count_, 0);
}

TEST_F(PositionPractice, EscapeLaterAddsTheSecondsSinceTheFirstKeyButNoCount) {
    io_.key(4, 'X');  // a miss starts the clock too
    answer(0, 59, 6);
    io_.key(20, KEY_ESC);  // at the last prompt
    EXPECT_EQ(run_position_drill(HOME_KEYS, &seconds_, &count_, 0), 1);
    EXPECT_EQ(seconds_, 1000 + 16);
    EXPECT_EQ(count_, 0);
    EXPECT_FALSE(contains(io_.output(), "練習回数"_sj));
}

TEST_F(PositionPractice, AMissReddensTargetAndKeyUntilTheNextKey) {
    // Target A: X twice, the space (no key cell) and then A.
    io_.key(1, 'x').key(2, 'X').key(3, ' ').key(4, 'A').key(5, KEY_ESC);
    EXPECT_EQ(run_position_drill(HOME_KEYS, &seconds_, &count_, 0), 3);
    const std::string out = io_.output();
    const std::string x_red = at(18, 18) + highlight(COLOR_RED) + wide('X');
    const std::string x_back = at(18, 18) + highlight(COLOR_WHITE) + wide('X');
    const auto red1 = out.find(x_red);
    const auto back1 = out.find(x_back);
    const auto red2 = out.find(x_red, red1 + 1);
    const auto back2 = out.find(x_back, back1 + 1);
    ASSERT_NE(back2, std::string::npos);
    EXPECT_LT(red1, back1);
    EXPECT_LT(back1, red2);
    EXPECT_LT(red2, back2);
    EXPECT_EQ(count_of(out, x_red), 2);
    EXPECT_EQ(count_of(out, "\x07"), 3);
    EXPECT_EQ(count_of(out, target_in(COLOR_RED, 'A')), 3);
    EXPECT_TRUE(contains(out, at(3, 65) + color(COLOR_YELLOW) + "ミスタッチ  3回"_sj));
    EXPECT_LT(out.rfind(target_in(COLOR_RED, 'A')), out.find(target_in(COLOR_GREEN, 'A')));
    // The next prompt asks S, with its hint.
    EXPECT_TRUE(contains(out, target_in(COLOR_WHITE, 'S')));
    EXPECT_TRUE(contains(out, at(14, 16) + color(COLOR_MAGENTA) + wide('S')));
}

TEST_F(PositionPractice, WithLabelsHiddenAMissedKeyIsBlankedAgainAndNoHintIsGiven) {
    io_.key(1, 'X').key(2, 'A').key(3, KEY_ESC);
    run_position_drill(HOME_KEYS, &seconds_, &count_, 1);
    const std::string out = io_.output();
    EXPECT_TRUE(labels_hidden(out));
    EXPECT_FALSE(hinted(out));
    EXPECT_TRUE(contains(out, at(18, 18) + highlight(COLOR_RED) + wide('X')));
    EXPECT_TRUE(contains(out, at(18, 18) + highlight(COLOR_WHITE) + "  "));
    EXPECT_FALSE(contains(out, at(14, 10)));  // A's label place is never written
}

// Runs run_position_practice: drills with the given miss counts, each ended
// with ESC and followed by Return, then a last drill left at once. Returns
// whether each drill after the first showed its labels.
std::vector<bool> labels_after(TestIo& io, std::int32_t& seconds, std::int16_t& count,
                               const std::vector<int>& misses) {
    int second = 1;
    for (int m : misses) {
        for (int i = 0; i < m; ++i) io.key(second++, 'X');
        io.key(second, KEY_ESC).key(second, 'Q').key(second, KEY_RETURN);  // Q is ignored by the footer
        ++second;
    }
    io.key(second, KEY_ESC).key(second, KEY_ESC);
    run_position_practice(HOME_KEYS, &seconds, &count);
    const std::vector<std::string> drills = drills_in(io.output());
    std::vector<bool> shown;
    for (std::size_t i = 1; i < drills.size(); ++i) {
        EXPECT_NE(labels_shown(drills[i]), labels_hidden(drills[i]));
        EXPECT_EQ(labels_shown(drills[i]), hinted(drills[i]));
        shown.push_back(labels_shown(drills[i]));
    }
    return shown;
}

TEST_F(PositionPractice, FewMissesHideTheLabelsManyBringThemBack) {
    struct {
        const char* name;
        std::vector<int> misses;
        std::vector<bool> shown;
    } const cases[] = {
        {"NoKeyAtAll", {0}, {false}},
        {"FiveHide", {5}, {false}},
        {"SixKeepShown", {6}, {true}},
        {"FourteenKeepShown", {14}, {true}},
        {"FifteenShow", {15}, {true}},
        {"SixKeepHidden", {0, 6}, {false, false}},
        {"FourteenKeepHidden", {0, 14}, {false, false}},
        {"FifteenShowAgain", {0, 15}, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestIo io;
        EXPECT_EQ(labels_after(io, seconds_, count_, c.misses), c.shown);
        EXPECT_EQ(io.keys_left(), 0u);
        EXPECT_EQ(io.reads_past_end(), 0);
        EXPECT_TRUE(contains(io.output(), color(COLOR_CYAN) + at(23, 21)));
    }
    EXPECT_EQ(count_, 0);
}

// A backend that answers every key wait with the target shown last.
class AnsweringIo : public TestIo {
public:
    std::int16_t wait_key() override {
        const std::string out = take_output();
        const std::string marker = at(3, 33) + color(COLOR_WHITE);
        for (auto p = out.find(marker); p != std::string::npos; p = out.find(marker, p + 1)) {
            const auto low = static_cast<unsigned char>(out[p + marker.size() + 1]);
            targets.push_back(static_cast<char>(low - 0x1F));
        }
        return targets.empty() ? KEY_ESC : targets.back();
    }
    std::string targets;
};

TEST_F(PositionPractice, NoKeyIsAskedTwiceInARow) {
    platform::set_random_override({});
    platform::seed_random(12345);
    std::vector<const char*> sets{"AS"};
    for (const char* const* set = key_sets; *set != nullptr; ++set) sets.push_back(*set);
    for (const char* keys : sets) {
        for (int drill = 0; drill < 25; ++drill) {
            AnsweringIo io;
            run_position_drill(keys, &seconds_, &count_, drill % 2 == 0 ? 1 : 0);
            ASSERT_EQ(io.targets.size(), 60u) << keys;
            for (std::size_t i = 1; i < io.targets.size(); ++i)
                ASSERT_NE(io.targets[i], io.targets[i - 1]) << keys << " drill " << drill << " prompt " << i;
            for (char c : io.targets) ASSERT_NE(std::string(keys).find(c), std::string::npos);
        }
    }
    EXPECT_EQ(count_, 9 * 25);
}

TEST_F(PositionPractice, ExtremeRandomValuesStayInsideTheKeySet) {
    ScriptedRandom extremes{{32767, 32767, 0, 16384}};
    AnsweringIo io;
    run_position_drill("QWERTYU", &seconds_, &count_, 0);
    ASSERT_EQ(io.targets.size(), 60u);
    // 32767 asks the last key first and then steps len - 1 places on; 0 steps one.
    EXPECT_EQ(io.targets.substr(0, 4), "UYUR");
}

TEST_F(PositionPractice, AnEmptyKeySetEndsTheDrillAtOnce) {
    EXPECT_EQ(run_position_drill("", &seconds_, &count_, 0), 0);
    EXPECT_EQ(count_, 0);
    EXPECT_EQ(seconds_, 1000);
    EXPECT_EQ(io_.reads_past_end(), 0);
}

}  // namespace
}  // namespace drills
