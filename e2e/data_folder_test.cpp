// The data folder as a typist meets it: with -d DIR or NORPELIX_DIR every file
// of a run goes into that folder and nothing appears in the current directory,
// neither once a drill is recorded (a menu drill's new best is saved at once,
// a weak or kana drill adds its history line) nor at exit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "e2e/flow_support.h"
#include "testing/history_lines.h"

namespace flows {
namespace {

// How the run names the folder.
enum class NamedBy { OPTION, ENVIRONMENT };
// The drill the run records.
enum class Drill { MENU_BEST, WEAK, KANA };

struct FolderCase {
    const char* name;
    NamedBy by;
    Drill drill;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

// A finished all-rows drill (item 28) `days_ago`, B, N and M missed: enough
// history for `norpelix weak` to choose its keys.
std::string all_rows_line(int days_ago) {
    return testing_support::all_rows_history_line(history_date(days_ago) + " 10:00:00");
}

class DataFolderRun : public Flow, public ::testing::WithParamInterface<FolderCase> {
protected:
    void SetUp() override { ASSERT_EQ(::mkdir((dir.path() + "/data").c_str(), 0755), 0); }

    // Starts the program with the folder named as the case says; the shell
    // around it keeps the terminal settings and standard error in the current
    // directory, as the other runs' do.
    void start_in_folder(std::vector<std::string> args) {
        const FolderCase& c = GetParam();
        std::vector<std::string> env;
        if (c.by == NamedBy::OPTION) args.insert(args.begin(), {"-d", "data"});
        else env.push_back("NORPELIX_DIR=" + dir.path() + "/data");
        started_at = std::time(nullptr);
        PtySession::Options o;
        o.program = NORPELIX_BINARY;
        o.args = std::move(args);
        o.dir = dir.path();
        o.env = std::move(env);
        o.wrapper = {"/bin/sh", "-c",
                     "stty -g >stty.before; \"$@\" 2>.err; status=$?; stty -g >stty.after; exit $status", "sh"};
        s = std::make_unique<PtySession>(o);
    }

    // What the current directory holds besides the data folder and the
    // shell's own files: nothing of the program's.
    std::set<std::string> strays() const {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name != "data" && name != "stty.before" && name != "stty.after" && name != ".err") found.insert(name);
        }
        return found;
    }

    static std::string listing(const std::set<std::string>& names) {
        std::string all;
        for (const std::string& n : names) all += " " + n;
        return all;
    }

    // The first key of a kana drill's prompt, as typed.
    char first_romaji_key() const {
        const std::string spelling = romaji_prompt();
        return spelling.empty() ? 'a' : static_cast<char>(std::tolower(static_cast<unsigned char>(spelling[0])));
    }
};

TEST_P(DataFolderRun, LeavesNothingInTheCurrentDirectory) {
    const FolderCase& c = GetParam();
    switch (c.drill) {
    case Drill::MENU_BEST:
        start_in_folder({});
        open_main_menu();
        s->send("2");
        ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
        s->send("1");
        ASSERT_TRUE(wait_timed_drill()) << screen();
        ASSERT_GT(type_timed_text(shown_text(), 1), 0);
        // No earlier best: the drill's is a new one, saved at once.
        ASSERT_TRUE(wait_until([&] { return dir.exists("data/norpelix.spd"); })) << screen();
        break;
    case Drill::WEAK: {
        std::string history = "norpelix-history 1\n";
        for (int n = 0; n < 10; ++n) history += all_rows_line(n % 3);
        dir.write("data/norpelix.his", history);
        start_in_folder({"weak"});
        ASSERT_TRUE(wait_timed_drill()) << screen();
        const std::vector<std::string> rows = shown_lines();
        ASSERT_FALSE(rows.empty()) << screen();
        ASSERT_GT(type_lines_text(rows, 1, END_LINE), 0);
        break;
    }
    case Drill::KANA:
        start_in_folder({"kana"});
        ASSERT_TRUE(wait_until([&] {
            return shows_at(24, 21, ESC_HINT) && shows_at(3, 29, "ローマ字＝") && !romaji_prompt().empty();
        })) << screen();
        s->send(std::string(1, first_romaji_key()));
        // The accepted key starts the drill's clock.
        ASSERT_TRUE(wait_until([&] { return elapsed_shown(6, 2) >= 1; })) << screen();
        // ESC breaks the started drill off: its history line is written.
        ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
        break;
    }
    const std::string his_after_drill = dir.read("data/norpelix.his");
    EXPECT_NE(his_after_drill.find(c.drill == Drill::WEAK ? " weak " : c.drill == Drill::KANA ? " kana " : " 21 done "),
              std::string::npos)
        << "the drill's history line in the data folder: " << his_after_drill;
    EXPECT_EQ(strays(), std::set<std::string>{}) << "after the drill:" << listing(strays());

    if (c.drill == Drill::MENU_BEST) {
        ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
        ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    }
    exit_program();  // ESC at the drill's footer ends a drill of the command line
    EXPECT_EQ(exit_status, 0) << dir.read(".err") << screen();
    EXPECT_EQ(strays(), std::set<std::string>{}) << "at exit:" << listing(strays());
    EXPECT_TRUE(dir.exists("data/norpelix.sei"));
    EXPECT_TRUE(dir.exists("data/norpelix.log"));
    if (c.drill == Drill::MENU_BEST) {
        // The best is in the data folder's results file, with today's date.
        const std::string results = dir.read("data/norpelix.sei");
        EXPECT_NE(results.find(stored_date(std::time(nullptr))), std::string::npos)
            << "the best's date: " << testing_support::sjis_to_utf8(results);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FoldersAndDrills, DataFolderRun,
    ::testing::Values(FolderCase{"MenuBestWithOption", NamedBy::OPTION, Drill::MENU_BEST},
                      FolderCase{"MenuBestWithEnvironment", NamedBy::ENVIRONMENT, Drill::MENU_BEST},
                      FolderCase{"WeakWithOption", NamedBy::OPTION, Drill::WEAK},
                      FolderCase{"WeakWithEnvironment", NamedBy::ENVIRONMENT, Drill::WEAK},
                      FolderCase{"KanaWithOption", NamedBy::OPTION, Drill::KANA},
                      FolderCase{"KanaWithEnvironment", NamedBy::ENVIRONMENT, Drill::KANA}),
    [](const ::testing::TestParamInfo<FolderCase>& row) { return row.param.name; });

}  // namespace
}  // namespace flows
