// The options of a practice run as a typist meets them: -q keeps the bell
// quiet, NO_COLOR (or --color=never) shows the screens without a colour byte
// and every miss by its attributes, -t sets the drill's limit, and `keys`
// drills the keys the typist names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/flow_support.h"
#include "testing/sgr.h"

namespace flows {
namespace {

using testing_support::sgr_parameters;

// Only the codes for the eight basic and the bright foreground colours and for the eight basic
// backgrounds count. Resets (0, 39, 49) and attributes such as underline (4) and reverse (7) do
// not, so a screen that marks text by attributes alone gives false.
bool has_colour_byte(const std::string& out) {
    for (int p : sgr_parameters(out))
        if ((p >= 30 && p <= 37) || (p >= 40 && p <= 47) || (p >= 90 && p <= 97)) return true;
    return false;
}

class PracticeOptions : public Flow {
protected:
    // Unlike the plain start, this takes an environment and sends the program's standard error to
    // .err in the test's folder, so messages can be read apart from what reaches the terminal.
    void start_with(std::vector<std::string> args, std::vector<std::string> env = {}) {
        started_at = std::time(nullptr);
        PtySession::Options o;
        o.program = NORPELIX_BINARY;
        o.args = std::move(args);
        o.dir = dir.path();
        o.env = std::move(env);
        // The last "sh" fills $0, which leaves "$@" to hold just the program and its arguments.
        // The status is stored before the second stty runs, since that command would overwrite $?,
        // and the shell then exits with it so that tests see the program's own status.
        o.wrapper = {"/bin/sh", "-c",
                     "stty -g >stty.before; \"$@\" 2>.err; status=$?; stty -g >stty.after; exit $status", "sh"};
        // A second call in one test replaces the session, and the new shell truncates .err. Wait
        // for the earlier run to end, and read what is needed from it, before starting again.
        s = std::make_unique<PtySession>(o);
    }
    void write_words() { dir.write("w.txt", "alpha beta gamma delta epsilon zeta eta theta iota kappa\n"); }

    // A key that is not the first character of the text.
    char wrong_key() const { return shown_text()[0] == 'Q' ? 'W' : 'Q'; }

    // The program exits here, so tests check the history, the data files and the complete output
    // after this call. A drill ended this way is recorded as "broken", not "done".
    void leave_drill() {
        ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
        exit_program();
        EXPECT_EQ(exit_status, 0) << screen();
    }
};

TEST_F(PracticeOptions, QuietRunCountsAMissWithoutTheBell) {
    write_words();
    start_with({"words", "w.txt", "-q"});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    s->send(std::string(1, wrong_key()));
    // The counter proves that the miss was handled; without this wait, a missing bell could just
    // mean that the key had not been read yet.
    ASSERT_TRUE(wait_at(6, 50, "ミスタッチ  1回")) << screen();
    leave_drill();
    // The raw bytes are searched as well as the session's bell count, so a BEL byte fails the test
    // wherever it stands in the output.
    EXPECT_EQ(s->output().find('\a'), std::string::npos);
    EXPECT_EQ(s->bells(), 0);
}

TEST_F(PracticeOptions, NoColorShowsMissesAndTypedTextByAttributes) {
    write_words();
    start_with({"words", "w.txt"}, {"NO_COLOR=1"});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::string text = shown_text();
    s->send(text.substr(0, 1));  // typed
    // Chosen against text[1], because wrong_key() compares with the first character only and could
    // return the right key here.
    s->send(std::string(1, text[1] == 'Q' ? 'W' : 'Q'));  // a miss on the second
    ASSERT_TRUE(wait_at(6, 50, "ミスタッチ  1回")) << screen();
    // Each character takes two columns, so character i starts at column 2 * i + 1: the typed one
    // is at 1, the missed one at 3 and the first untouched one at 5.
    ASSERT_TRUE(wait_until([&] { return s->cell(8, 3).reverse; })) << "the miss in reverse video" << screen();
    EXPECT_TRUE(s->cell(8, 1).underline) << "the typed part underlined";
    EXPECT_FALSE(s->cell(8, 1).reverse);
    EXPECT_FALSE(s->cell(8, 5).reverse) << "the rest plain";
    EXPECT_FALSE(s->cell(8, 5).underline);
    leave_drill();
    EXPECT_FALSE(has_colour_byte(s->output()));
}

TEST_F(PracticeOptions, ColorNeverInTheMenusAndPositionPractice) {
    start_with({"--color=never"});
    open_main_menu();
    s->send("1");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    // With colour off, the marked key can be recognised only by its reverse video, so the test
    // waits for that attribute and not for a colour.
    ASSERT_TRUE(wait_until([&] { return shows_at(1, 19, TITLE_LINE) && s->cell(label_row(3) - 1, label_col(3, 1)).reverse; }))
        << screen();
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    s->send("\x1b");
    ASSERT_TRUE(wait_menu(MAIN_MENU, 6)) << screen();
    exit_program();
    EXPECT_EQ(exit_status, 0);
    // The output covers the whole run, from the title through the menus and the practice to the
    // exit, so one colour code on any of these screens fails the test.
    EXPECT_FALSE(has_colour_byte(s->output()));
}

// The explicit option beats the environment variable. Both are set here, so the result shows which
// one wins.
TEST_F(PracticeOptions, ColorAlwaysKeepsTheColoursUnderNoColor) {
    write_words();
    start_with({"words", "w.txt", "--color=always"}, {"NO_COLOR=1"});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    EXPECT_EQ(fg(1, 19), MAGENTA);
    leave_drill();
    EXPECT_TRUE(has_colour_byte(s->output()));
}

TEST_F(PracticeOptions, TimeLimitShownOnTheDrillScreen) {
    write_words();
    // The option stands before the command here, while other tests put theirs after it; both
    // places have to work.
    start_with({"-t", "30", "words", "w.txt"});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    EXPECT_TRUE(shows_at(5, 5, "制限時間30秒")) << screen();
    leave_drill();
}

TEST_F(PracticeOptions, KeysDrillAsksOnlyTheKeysNamedInGroupsOfFive) {
    start_with({"keys", "fjdk"});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    EXPECT_NE(text_from(3, 1).find("F J D K"), std::string::npos) << screen();
    const std::string text = shown_text();
    ASSERT_FALSE(text.empty());
    // Whole groups of five on every line, one blank apart.
    std::set<char> seen;
    for (const std::string& line : shown_lines()) {
        EXPECT_EQ(line.size(), 35u) << line;
        // A group and its blank take six places, so the blanks fall at 5, 11, 17, 23 and 29. Six
        // groups of five and five blanks make the 35 characters, and the line ends with a full
        // group at place 34.
        for (std::size_t p = 0; p < line.size(); ++p) {
            if (p % 6 == 5) {
                EXPECT_EQ(line[p], ' ') << line;
                continue;
            }
            ASSERT_TRUE(std::string("FJDK").find(line[p]) != std::string::npos) << line;
            seen.insert(line[p]);
        }
    }
    // Three of the four keys are enough, so the test does not depend on every key turning up in
    // the text.
    EXPECT_GE(seen.size(), 3u);
    s->send(text.substr(0, 3));
    // Three characters of two columns each put the cursor at column 2 * 3 + 1 = 7.
    ASSERT_TRUE(wait_until([&] { return s->cursor_col() == 7; })) << screen();
    leave_drill();
    const std::string history = dir.read("norpelix.his");
    EXPECT_NE(history.find(" keys:FJDK broken "), std::string::npos) << history;
    EXPECT_FALSE(dir.exists("norpelix.spd"));
}

TEST_F(PracticeOptions, LongWordsNeverSplitAtALineEndAndTypeWithoutAMiss) {
    const std::vector<std::string> words = {"extraordinary", "implementation", "keyboard", "typewriter",
                                            "responsibility", "international", "consideration", "photograph"};
    std::string file;
    for (const std::string& w : words) file += w + "\n";
    dir.write("long.txt", file);
    start_with({"words", "long.txt"});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::vector<std::string> lines = shown_lines();
    ASSERT_EQ(lines.size(), 3u) << screen();
    const std::set<std::string> known(words.begin(), words.end());
    for (const std::string& line : lines) {
        std::istringstream in(line);
        // A word cut at a line's end would leave a piece that is not in the list, so looking up
        // each piece finds a split without knowing where the lines break.
        for (std::string w; in >> w;) EXPECT_EQ(known.count(w), 1u) << "'" << w << "' in '" << line << "'";
        EXPECT_EQ(line.find("  "), std::string::npos) << line;
    }
    const std::size_t typed = typed_count(lines);  // the lines and the blanks at their ends
    const int seconds = type_lines_text(lines, 1, END_LINE);
    ASSERT_GT(seconds, 0);
    EXPECT_TRUE(shows_at(20, 21, format("正解100.0%%  打鍵%zu回中%zu回", typed, typed))) << "the accuracy" << screen();
    const std::string history = dir.read("norpelix.his");
    // The same count twice and then 0 is the record of a run without a miss; the blanks typed at
    // line ends are part of the count.
    EXPECT_NE(history.find(format(" words:long.txt done %d %zu %zu 0 ", seconds, typed, typed)), std::string::npos)
        << history;
    exit_program();
    EXPECT_EQ(exit_status, 0);
}


TEST_F(PracticeOptions, ThirtySecondMenuDrillKeepsTheMinuteBestsAndHasItsOwn) {
    start_with({"-t", "30"});
    open_main_menu();
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    EXPECT_TRUE(shows_at(5, 5, "制限時間30秒")) << screen();
    const std::string text = shown_text();
    ASSERT_EQ(text.size(), 119u) << screen();
    const int seconds = type_timed_text(text, 1);
    ASSERT_GT(seconds, 0);
    const double speed = speed_of(119, seconds);
    // The history has the drill with its limit; no record log line, no best.
    const std::string history = dir.read("norpelix.his");
    // Item 21 is the menu path: 2 in the main menu, then 1 in the key set menu.
    EXPECT_NE(history.find(format(" 21 done %d 119 119 0 %.1f ", seconds, speed)), std::string::npos) << history;
    EXPECT_NE(history.find(" - 30 "), std::string::npos) << "the limit after the confusions: " << history;
    EXPECT_FALSE(dir.exists("norpelix.spd"));
    // Return: the best of the 30-second drills of the item is shown.
    s->send("\r");
    ASSERT_TRUE(wait_until([&] { return wait_timed_drill() && shows_at(4, 21, "最高入力速度"); })) << screen();
    // The speed just reached comes back as the best although norpelix.spd does not exist, so bests
    // under a 30-second limit are kept apart from the ordinary ones.
    EXPECT_TRUE(shows_at(4, 21, format("最高入力速度%5.1lf文字／分", speed))) << screen();
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    const int run_length = expect_clean_exit();
    // Its seconds count as the item's practice time; its speed is no best.
    std::vector<Slot> slots(SLOT_COUNT);
    // Only the first drill's seconds are expected. The second was left before a key was typed and
    // must add nothing, and the slot's best stays at its default.
    slots[0].seconds = seconds;
    expect_results(run_length, 0, slots);
}

TEST_F(PracticeOptions, DataFolderHoldsAllFourFiles) {
    // The folder has to exist before the run; the program reports a missing one as an error and
    // ends with status 1.
    ASSERT_EQ(::mkdir((dir.path() + "/data").c_str(), 0755), 0);
    write_words();
    // w.txt lies in the current directory and not in the data folder, so this also shows that the
    // variable does not change where a word file named on the command line is looked for.
    start_with({"words", "w.txt"}, {"NORPELIX_DIR=" + dir.path() + "/data"});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    s->send(shown_text().substr(0, 2));
    ASSERT_TRUE(wait_until([&] { return s->cursor_col() == 5; })) << screen();
    leave_drill();
    EXPECT_TRUE(dir.exists("data/norpelix.his"));
    EXPECT_TRUE(dir.exists("data/norpelix.log"));
    EXPECT_TRUE(dir.exists("data/norpelix.sei"));
    for (const char* f : {"norpelix.his", "norpelix.log", "norpelix.sei", "norpelix.spd"})
        EXPECT_FALSE(dir.exists(f)) << f << " in the current directory";

    // -d wins over NORPELIX_DIR; the report reads the folder's history.
    start_with({"-d", "data", "report", "--csv"}, {"NORPELIX_DIR=/nonexistent"});
    EXPECT_EQ(s->wait_exit(WAIT_MS), 0) << dir.read(".err");
    EXPECT_NE(s->output().find("words:w.txt"), std::string::npos) << s->output();

    // The keys' CSV reads the same folder's history.
    start_with({"-d", "data", "report", "--csv=keys"});
    EXPECT_EQ(s->wait_exit(WAIT_MS), 0) << dir.read(".err");
    EXPECT_NE(s->output().find("\nkey,"), std::string::npos) << s->output();
}

TEST_F(PracticeOptions, AMissingDataFolderIsOneLineAndStatusOne) {
    dir.write("file", "x");
    // The cases are a missing folder without a command, a plain file given as the folder, and a
    // missing folder with a drill command, so the check must come before any of these paths begins
    // its work.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-d", "nowhere"},
                                                 std::vector<std::string>{"--dir=file", "report"},
                                                 std::vector<std::string>{"--dir=nowhere", "weak"}}) {
        start_with(args);
        EXPECT_EQ(s->wait_exit(WAIT_MS), 1) << args[0];
        const std::string err = dir.read(".err");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("data folder"), std::string::npos) << err;
        // This sequence switches to the alternate screen. Its absence shows that the program gave
        // up before it took over the terminal.
        EXPECT_EQ(s->output().find("\x1b[?1049h"), std::string::npos) << "terminal untouched";
        EXPECT_FALSE(dir.exists("norpelix.log"));
    }
}

TEST_F(PracticeOptions, KeysNeedsTwoDifferentKnownKeys) {
    // In order: one key named twice, a single key, a sign the drill has no key for, and no key at
    // all. Each is a usage error with status 2, unlike the status 1 of a bad data folder.
    for (const char* keys : {"ff", "f", "f-j", ""}) {
        start_with({"keys", keys});
        EXPECT_EQ(s->wait_exit(WAIT_MS), 2) << keys;
        const std::string err = dir.read(".err");
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // rfind with position 0 can match only at the very start, so this checks the message's
        // prefix.
        EXPECT_EQ(err.rfind("norpelix: keys ", 0), 0u) << err;
        EXPECT_FALSE(dir.exists("norpelix.log")) << "no run";
    }
}

}  // namespace
}  // namespace flows
