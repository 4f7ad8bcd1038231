// Key timing end to end: a drill typed in a terminal with known gaps between
// the keys leaves them in its history line, within what the scheduler allows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/flow_support.h"

namespace flows {
namespace {

// The parts of `text` between the `separator`s (a last empty part left out).
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    if (from < text.size()) parts.push_back(text.substr(from));
    return parts;
}

// "key=presses/ms" entries of a key times field, by key ("%20" is the blank).
std::map<std::string, std::pair<int, int>> key_times_of(const std::string& field) {
    std::map<std::string, std::pair<int, int>> times;
    if (field == "-") return times;
    for (const std::string& item : split(field, ',')) {
        const std::size_t eq = item.find('='), slash = item.find('/');
        if (eq != std::string::npos && slash != std::string::npos)
            times[item.substr(0, eq)] = {std::stoi(item.substr(eq + 1, slash - eq - 1)), std::stoi(item.substr(slash + 1))};
    }
    return times;
}

class TypedGaps : public Flow {};

TEST_F(TypedGaps, TheGapsBetweenTheKeysTypedAreInTheHistoryLine) {
    start();
    open_main_menu();
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::string text = shown_text().substr(0, 30);
    ASSERT_EQ(text.size(), 30u) << screen();

    // The slow key: the letter that comes most often; every other key 60 ms
    // after the one before, the slow key 300 ms.
    std::map<char, int> count;
    for (const char c : text)
        if (c != ' ') ++count[c];
    char slow = text[0];
    for (const auto& [c, n] : count)
        if (n > count[slow]) slow = c;
    // Each gap starts once the program has taken the key before (the cursor
    // has moved past it), so a program kept from running for a while cannot
    // read two keys at once and time the second at next to nothing.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0) ::usleep(text[i] == slow ? 300'000 : 60'000);
        s->send(std::string(1, text[i]));
        ASSERT_TRUE(wait_until([&] { return s->cursor_row() == text_row(i + 1) && s->cursor_col() == text_col(i + 1); }))
            << "key " << i << " taken" << screen();
    }
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    expect_clean_exit();

    const std::vector<std::string> lines = split(dir.read("norpelix.his"), '\n');
    ASSERT_EQ(lines.size(), 2u) << dir.read("norpelix.his");
    const std::vector<std::string> f = split(lines[1], ' ');
    ASSERT_EQ(f.size(), 14u) << lines[1];
    const auto times = key_times_of(f[12]);
    // Every key after the first is timed: 29 presses in all.
    int presses = 0;
    for (const auto& [key, t] : times) presses += t.first;
    EXPECT_EQ(presses, 29) << lines[1];
    // Within the scheduler's slack (a loaded machine under ASan): the slow
    // key's mean near 300 ms, every other key's near 60 ms.
    for (const auto& [key, t] : times) {
        const double mean = static_cast<double>(t.second) / t.first;
        if (key == std::string(1, slow)) {
            EXPECT_GE(mean, 280.0) << key << " " << lines[1];
            EXPECT_LE(mean, 400.0) << key << " " << lines[1];
        } else {
            EXPECT_GE(mean, 30.0) << key << " " << lines[1];
            EXPECT_LE(mean, 160.0) << key << " " << lines[1];
        }
    }
    EXPECT_NE(f[13], "-") << "the pairs: " << lines[1];
}

}  // namespace
}  // namespace flows
