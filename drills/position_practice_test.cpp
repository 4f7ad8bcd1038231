// Position practice driven by scripted keys and random values, judged by what
// the screen shows at each wait for a key.
#include "drills/position_practice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "catalogue/content.h"
#include "testing/drill_test_support.h"
#include "keyboard_guide/key_geometry.h"
#include "platform/random.h"
#include "testing/screen.h"
#include "testing/test_io.h"

namespace drills {
namespace {

using namespace console;
using testing_support::Screen;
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

// A backend that keeps the screen as it stands at every wait for a key.
class WatchingIo : public TestIo {
public:
    std::int16_t wait_key() override {
        screens.push_back(Screen::from_program_output(output()));
        return TestIo::wait_key();
    }
    std::vector<Screen> screens;
};

// The S key's label, and A (the first key asked) set apart as the key to press.
bool labels_shown(const Screen& s) { return s.shows(14, 15, " Ｓ ", COLOR_BLACK, COLOR_MAGENTA); }
bool labels_hidden(const Screen& s) { return s.shows(14, 15, "    ", COLOR_BLACK, COLOR_MAGENTA); }
bool hinted(const Screen& s) { return s.shows(14, 10, "Ａ", COLOR_MAGENTA, COLOR_BLACK); }

class PositionPractice : public ::testing::Test {
protected:
    // Queues the correct answers to prompts first..last-1 of HOME_KEYS at `second`.
    static void answer_in(TestIo& io, int first, int last, int second, bool lower_case = false) {
        for (int i = first; i < last; ++i) {
            const char key = HOME_KEYS[i % 9];
            io.key(second, lower_case ? key - 'A' + 'a' : key);
        }
    }
    void answer(int first, int last, int second, bool lower_case = false) {
        answer_in(io_, first, last, second, lower_case);
    }
    // One drill shown count_; its result counted into seconds_ and count_ as
    // the records count it. Returns its misses.
    int drill(const char* keys, std::int16_t hide_labels) {
        ItemStanding standing;
        standing.practice_count = count_;
        result_ = run_position_drill(keys, standing, hide_labels);
        if (result_.end == DrillEnd::DONE) ++count_;
        if (result_.started) seconds_ += result_.elapsed_seconds;
        return result_.misses;
    }

    TestIo io_;
    ScriptedRandom random_{{0}};
    std::int32_t seconds_ = 1000;
    std::int16_t count_ = 0;
    DrillResult result_;
};

TEST_F(PositionPractice, SixtyAnswersCompleteTheDrill) {
    // Lower-case keys and kana-lock keys (ﾁ on A, ﾄ on S) are the target's key.
    io_.key(3, 0xC1).key(3, 0xC4);
    answer(2, 59, 10, true);
    answer(59, 60, 50);
    EXPECT_EQ(drill(HOME_KEYS, 0), 0);
    EXPECT_EQ(seconds_, 1000 + 47);  // from the first key to the last
    EXPECT_EQ(count_, 1);
    EXPECT_EQ(result_.chars, 60);
    EXPECT_EQ(result_.keystrokes, 60);
    EXPECT_EQ(result_.keys.asked['A'], 7u);  // prompts 1, 10, ..., 55 of the nine keys in turn
    EXPECT_EQ(result_.speed, 0.0);
    EXPECT_EQ(io_.keys_left(), 0u);
    EXPECT_EQ(io_.reads_past_end(), 0);
    EXPECT_EQ(io_.pauses(), std::vector<std::chrono::milliseconds>(60, std::chrono::milliseconds(30)));
    EXPECT_EQ(count_of(io_.output(), "練習回数"_sj), 1);  // not shown at the start while the count is 0

    const Screen s = Screen::from_program_output(io_.output());
    EXPECT_TRUE(s.shows(1, 65, "練習回数   1回", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(s.shows(2, 65, "正解 60回", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(s.shows(3, 33, "Ｈ", COLOR_GREEN, COLOR_BLACK));  // the 60th key asked
    EXPECT_EQ(s.text_at(3, 65, 15), std::string(15, ' '));       // no miss, no miss count
    EXPECT_EQ(s.bells(), 0);
    for (int row = 21; row <= 24; ++row)  // the strips are erased
        EXPECT_EQ(s.text_at(row, 1, 80), std::string(80, ' ')) << row;
    EXPECT_TRUE(s.shows(22, 11, "    ", COLOR_WHITE, COLOR_BLACK));
}

TEST_F(PositionPractice, TheFirstPromptShowsTheKeyItsPlaceAndItsFinger) {
    WatchingIo io;
    io.key(1, KEY_ESC);
    drill(HOME_KEYS, 0);
    ASSERT_EQ(io.screens.size(), 1u);
    const Screen& s = io.screens[0];
    EXPECT_EQ(s.at(1, 19).ch, "●");
    EXPECT_TRUE(s.shows(1, 25, "ノルペリクスエバンデル", COLOR_MAGENTA, COLOR_BLACK));
    EXPECT_EQ(s.text_at(1, 65, 14), std::string(14, ' '));  // no practice count yet
    EXPECT_TRUE(s.shows(3, 31, "［", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(s.shows(3, 33, "Ａ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(s.shows(3, 35, "］のキーを打ちましょうね．．", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(s.shows(14, 9, " ", COLOR_BLACK, COLOR_MAGENTA));
    EXPECT_TRUE(s.shows(14, 10, "Ａ", COLOR_MAGENTA, COLOR_BLACK));  // set apart
    EXPECT_TRUE(s.shows(14, 15, " Ｓ ", COLOR_BLACK, COLOR_MAGENTA));
    EXPECT_TRUE(s.shows(23, 12, "  ", COLOR_YELLOW, COLOR_BLACK));   // left little finger marked
    EXPECT_TRUE(s.shows(24, 11, "    ", COLOR_BLACK, COLOR_YELLOW));
    EXPECT_TRUE(s.shows(22, 48, "  ", COLOR_BLACK, COLOR_YELLOW));  // other fingers not
}

TEST_F(PositionPractice, ShowsAnEarlierPracticeCountAtTheStart) {
    count_ = 3;
    WatchingIo io;
    answer_in(io, 0, 60, 1);
    drill(HOME_KEYS, 0);
    ASSERT_EQ(io.screens.size(), 60u);
    EXPECT_TRUE(io.screens[0].shows(1, 65, "練習回数   3回", COLOR_GREEN, COLOR_BLACK));
    EXPECT_TRUE(Screen::from_program_output(io.output()).shows(1, 65, "練習回数   4回", COLOR_GREEN, COLOR_BLACK));
    EXPECT_EQ(count_, 4);
}

TEST_F(PositionPractice, EscapeAtTheFirstPromptAddsNothing) {
    io_.key(7, KEY_ESC);
    EXPECT_EQ(drill(HOME_KEYS, 0), 0);
    EXPECT_EQ(seconds_, 1000);
    EXPECT_EQ(count_, 0);
}

TEST_F(PositionPractice, EscapeLaterAddsTheSecondsSinceTheFirstKeyButNoCount) {
    io_.key(4, 'X');  // a miss starts the clock too
    answer(0, 59, 6);
    io_.key(20, KEY_ESC);  // at the last prompt
    EXPECT_EQ(drill(HOME_KEYS, 0), 1);
    EXPECT_EQ(seconds_, 1000 + 16);
    EXPECT_EQ(count_, 0);
    EXPECT_FALSE(contains(io_.output(), "練習回数"_sj));
}

TEST_F(PositionPractice, AMissReddensTargetAndKeyUntilTheNextKey) {
    WatchingIo io;
    // Target A: x, X, the space (no key cell), then A; the next target is S.
    io.key(1, 'x').key(2, 'X').key(3, ' ').key(4, 'A').key(5, KEY_ESC);
    EXPECT_EQ(drill(HOME_KEYS, 0), 3);
    // Misses of A: an x and an X (letters compare upper-cased), and the space.
    EXPECT_EQ(result_.keys.missed['A'], 3u);
    ASSERT_EQ(result_.keys.confusions().size(), 2u);
    EXPECT_EQ(result_.keys.confusions()[0].typed, ' ');
    EXPECT_EQ(result_.keys.confusions()[1].typed, 'X');
    EXPECT_EQ(result_.keys.confusions()[1].count, 2u);
    ASSERT_EQ(io.screens.size(), 5u);

    const Screen& first_miss = io.screens[1];
    EXPECT_TRUE(first_miss.shows(3, 33, "Ａ", COLOR_RED, COLOR_BLACK));
    EXPECT_TRUE(first_miss.shows(18, 18, "Ｘ", COLOR_BLACK, COLOR_RED));
    EXPECT_TRUE(first_miss.shows(3, 65, "ミスタッチ  1回", COLOR_YELLOW, COLOR_BLACK));
    EXPECT_EQ(first_miss.bells(), 1);
    EXPECT_TRUE(first_miss.shows(14, 10, "Ａ", COLOR_MAGENTA, COLOR_BLACK));  // still the hint

    const Screen& second_miss = io.screens[2];
    EXPECT_TRUE(second_miss.shows(18, 18, "Ｘ", COLOR_BLACK, COLOR_RED));
    EXPECT_TRUE(second_miss.shows(3, 65, "ミスタッチ  2回", COLOR_YELLOW, COLOR_BLACK));
    // Between the two misses X was put back, then marked red again.
    const std::string x_red = at(18, 18) + highlight(COLOR_RED) + wide('X');
    const std::string x_back = at(18, 18) + highlight(COLOR_WHITE) + wide('X');
    const std::string& out = io.output();
    const auto red1 = out.find(x_red);
    const auto back1 = out.find(x_back);
    ASSERT_NE(back1, std::string::npos);
    EXPECT_LT(red1, back1);
    EXPECT_LT(back1, out.find(x_red, red1 + 1));

    const Screen& space_miss = io.screens[3];
    EXPECT_TRUE(space_miss.shows(18, 18, "Ｘ", COLOR_BLACK, COLOR_WHITE));
    EXPECT_TRUE(space_miss.shows(3, 33, "Ａ", COLOR_RED, COLOR_BLACK));
    EXPECT_TRUE(space_miss.shows(3, 65, "ミスタッチ  3回", COLOR_YELLOW, COLOR_BLACK));
    EXPECT_EQ(space_miss.bells(), 3);

    const Screen& next_prompt = io.screens[4];
    EXPECT_TRUE(next_prompt.shows(3, 33, "Ｓ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(next_prompt.shows(2, 65, "正解  1回", COLOR_CYAN, COLOR_BLACK));
    EXPECT_TRUE(next_prompt.shows(14, 9, " Ａ ", COLOR_BLACK, COLOR_MAGENTA));
    EXPECT_TRUE(next_prompt.shows(14, 16, "Ｓ", COLOR_MAGENTA, COLOR_BLACK));
    EXPECT_TRUE(next_prompt.shows(23, 12, "  ", COLOR_BLACK, COLOR_YELLOW));  // A's finger unmarked
    EXPECT_TRUE(next_prompt.shows(22, 17, "  ", COLOR_YELLOW, COLOR_BLACK));  // S's finger marked
}

TEST_F(PositionPractice, WithLabelsHiddenAMissedKeyIsBlankedAgainAndNoHintIsGiven) {
    WatchingIo io;
    io.key(1, 'X').key(2, 'A').key(3, KEY_ESC);
    drill(HOME_KEYS, 1);
    ASSERT_EQ(io.screens.size(), 3u);
    for (const Screen& s : io.screens) {
        EXPECT_TRUE(s.shows(14, 9, "    ", COLOR_BLACK, COLOR_MAGENTA));
        EXPECT_TRUE(s.shows(23, 12, "  ", COLOR_BLACK, COLOR_YELLOW));
    }
    EXPECT_TRUE(io.screens[0].shows(3, 33, "Ａ", COLOR_WHITE, COLOR_BLACK));
    EXPECT_TRUE(io.screens[1].shows(18, 18, "Ｘ", COLOR_BLACK, COLOR_RED));
    EXPECT_TRUE(io.screens[2].shows(18, 17, "    ", COLOR_BLACK, COLOR_WHITE));
    EXPECT_TRUE(io.screens[2].shows(3, 33, "Ｓ", COLOR_WHITE, COLOR_BLACK));
}

// Runs run_position_practice: drills with the given miss counts, each ended
// with ESC and followed by Return, then a last drill left at once. Returns
// whether each drill after the first showed its labels.
std::vector<bool> labels_after(TestIo& io, drills_test::TestHost& host, const std::vector<int>& misses) {
    int second = 1;
    for (int m : misses) {
        for (int i = 0; i < m; ++i) io.key(second++, 'X');
        io.key(second, KEY_ESC).key(second, 'Q').key(second, KEY_RETURN);  // Q is ignored by the footer
        ++second;
    }
    io.key(second, KEY_ESC).key(second, KEY_ESC);
    run_position_practice(HOME_KEYS, host);
    EXPECT_EQ(host.results.size(), misses.size() + 1) << "every drill recorded";
    const std::vector<std::string> drills = drills_in(io.output());
    std::vector<bool> shown;
    for (std::size_t i = 1; i < drills.size(); ++i) {
        const Screen s = Screen::from_program_output(drills[i]);
        EXPECT_NE(labels_shown(s), labels_hidden(s));
        EXPECT_EQ(labels_shown(s), hinted(s));
        shown.push_back(labels_shown(s));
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
        drills_test::TestHost host;
        EXPECT_EQ(labels_after(io, host, c.misses), c.shown);
        EXPECT_EQ(host.now.practice_count, 0);
        EXPECT_EQ(io.keys_left(), 0u);
        EXPECT_EQ(io.reads_past_end(), 0);
        const Screen last = Screen::from_program_output(io.output());
        EXPECT_TRUE(last.shows(23, 21, "もう一度練習するときはリターンキーを押してください", COLOR_CYAN, COLOR_BLACK));
        EXPECT_TRUE(last.shows(24, 21, "メニューに戻るときはESCキーを押してください", COLOR_CYAN, COLOR_BLACK));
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
    for (const char* const* set = catalogue::key_sets; *set != nullptr; ++set) sets.push_back(*set);
    for (const char* keys : sets) {
        for (int d = 0; d < 25; ++d) {
            AnsweringIo io;
            drill(keys, d % 2 == 0 ? 1 : 0);
            ASSERT_EQ(io.targets.size(), 60u) << keys;
            for (std::size_t i = 1; i < io.targets.size(); ++i)
                ASSERT_NE(io.targets[i], io.targets[i - 1]) << keys << " drill " << d << " prompt " << i;
            for (char c : io.targets) ASSERT_NE(std::string(keys).find(c), std::string::npos);
        }
    }
    EXPECT_EQ(count_, 9 * 25);
}

TEST_F(PositionPractice, ExtremeRandomValuesStayInsideTheKeySet) {
    ScriptedRandom extremes{{32767, 32767, 0, 16384}};
    AnsweringIo io;
    drill("QWERTYU", 0);
    ASSERT_EQ(io.targets.size(), 60u);
    // 32767 asks the last key first and then steps len - 1 places on; 0 steps one.
    EXPECT_EQ(io.targets.substr(0, 4), "UYUR");
}

TEST_F(PositionPractice, AnEmptyKeySetEndsTheDrillAtOnce) {
    EXPECT_EQ(drill("", 0), 0);
    EXPECT_EQ(count_, 0);
    EXPECT_EQ(seconds_, 1000);
    EXPECT_FALSE(result_.started);
    EXPECT_EQ(result_.end, DrillEnd::BROKEN_OFF);
    EXPECT_EQ(io_.reads_past_end(), 0);
}

}  // namespace
}  // namespace drills
