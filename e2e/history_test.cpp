// The drill history end to end: drills typed in a terminal as a user types
// them leave one history line each, and `norpelix report` shows them, as text,
// as CSV with the speeds the screens showed, and as an SVG a renderer draws;
// a hostile history is skipped and counted and never reaches the terminal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "e2e/flow_support.h"

namespace flows {
namespace {

struct Captured {
    int status = -1;
    std::string out, err;
};

// Runs `norpelix report ARGS` in `dir` with its output on pipes (no terminal).
Captured report_in(const std::string& dir, const std::vector<std::string>& args) {
    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        close(out_pipe[0]);
        close(err_pipe[0]);
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::vector<char*> argv = {const_cast<char*>(NORPELIX_BINARY), const_cast<char*>("report")};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(NORPELIX_BINARY, argv.data());
        _exit(127);
    }
    close(out_pipe[1]);
    close(err_pipe[1]);
    Captured c;
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    int open_fds = 2;
    while (open_fds > 0 && poll(fds, 2, WAIT_MS) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_fds;
            } else {
                (i == 0 ? c.out : c.err).append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    c.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return c;
}

std::vector<std::string> lines_of(const std::string& text, const char* end = "\n") {
    std::vector<std::string> lines;
    std::size_t at = 0;
    const std::size_t n = std::string(end).size();
    while (at < text.size()) {
        std::size_t e = text.find(end, at);
        if (e == std::string::npos) e = text.size();
        lines.push_back(text.substr(at, e - at));
        at = e + n;
    }
    return lines;
}

std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> f;
    std::size_t at = 0;
    for (;;) {
        const std::size_t e = line.find(' ', at);
        f.push_back(line.substr(at, e == std::string::npos ? std::string::npos : e - at));
        if (e == std::string::npos) return f;
        at = e + 1;
    }
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// Every byte is printable, a line end, or part of one of the report's own
// colour sequences (ESC [ digits m).
::testing::AssertionResult only_text_and_colours(const std::string& text, bool cr_allowed = false) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0x1b) {
            std::size_t j = i + 1;
            if (j >= text.size() || text[j] != '[') return ::testing::AssertionFailure() << "bare ESC at " << i;
            for (++j; j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]));) ++j;
            if (j >= text.size() || text[j] != 'm')
                return ::testing::AssertionFailure() << "ESC sequence that is no colour at " << i;
            i = j;
        } else if ((c < 0x20 && c != '\n' && !(cr_allowed && c == '\r')) || c == 0x7F) {
            return ::testing::AssertionFailure() << "control byte " << int(c) << " at " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

class History : public Flow {};

TEST_F(History, FourDrillsFourLinesAndTheReportShowsThem) {
    start();
    open_main_menu();

    // 1. Random practice on the home row: '!' for the first letter, then the text.
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::string text = shown_text();
    ASSERT_FALSE(text.empty());
    s->send("!");
    ASSERT_TRUE(wait_until([&] { return text_from(6, 50).find("1") != std::string::npos; })) << screen();
    ASSERT_GT(type_timed_text(text, 1), 0);
    std::string random_speed;
    ASSERT_GE(number_after(6, 25, "入力速度", &random_speed), 0);
    random_speed = trimmed(random_speed);
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();

    // 2. Romaji practice, random kana, each typed as the prompt spells it.
    s->send("4");
    ASSERT_TRUE(wait_menu(ROMAJI_MENU, 3)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_until([&] {
        return shows_at(24, 21, ESC_HINT) && s->cursor_row() == 8 && s->cursor_col() == 1 && !romaji_prompt().empty();
    })) << screen();
    int kana = 0;
    for (int e = 0; e < 400; ++e)
        if (!s->cell(entry_row(e), entry_col(e)).text.empty() && s->cell(entry_row(e), entry_col(e)).text != " ")
            kana = e + 1;
    int romaji_keys = 0;
    for (int e = 0; e < kana; ++e) {
        const std::string spelling = romaji_prompt();
        std::string keys = spelling.empty() ? std::string(" ") : spelling;
        if (e + 1 == kana && keys == "nn") keys = "n";  // ん at the end: its single n ends the text
        s->send(keys);
        romaji_keys += static_cast<int>(keys.size());
        if (e + 1 < kana) {
            ASSERT_TRUE(wait_until([&] {
                return s->cursor_row() == entry_row(e + 1) && s->cursor_col() == entry_col(e + 1);
            })) << "entry " << e << screen();
        }
    }
    ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    std::string romaji_speed;
    ASSERT_GE(number_after(6, 43, "入力速度", &romaji_speed), 0) << screen();
    romaji_speed = trimmed(romaji_speed);
    ASSERT_TRUE(escape_to([&] { return wait_menu(ROMAJI_MENU, 3); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();

    // 3. Position practice on the home row: 60 keys as asked.
    s->send("1");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    auto target_shown = [&] { return ascii_of(s->cell(3, 33).text) > ' ' && fg(3, 33) == WHITE; };
    ASSERT_TRUE(wait_until([&] { return shows_at(3, 31, "［") && target_shown(); })) << screen();
    for (int n = 1; n <= 60; ++n) {
        s->send(std::string(1, ascii_of(s->cell(3, 33).text)));
        const std::string correct = format("正解%3d回", n);
        ASSERT_TRUE(wait_until([&] {
            return shows_at(2, 65, correct) && (n == 60 ? shows_at(24, 21, BACK_LINE) : target_shown());
        })) << "prompt " << n << screen();
    }
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();

    // 4. Random practice on all rows, left with ESC after three keys.
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("8");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::string all_rows = shown_text();
    s->send(all_rows.substr(0, 3));
    ASSERT_TRUE(wait_until([&] { return s->cursor_col() == text_col(3); })) << screen();
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();

    // 5. And one left before any key: no drill.
    s->send("1");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    expect_clean_exit();

    // The history: its header and four lines.
    const std::vector<std::string> lines = lines_of(dir.read("norpelix.his"));
    ASSERT_EQ(lines.size(), 5u) << dir.read("norpelix.his");
    EXPECT_EQ(lines[0], "norpelix-history 3");
    const std::string today = format("20%s", stored_date(std::time(nullptr)).c_str());  // 20YY/MM/DD
    std::vector<std::vector<std::string>> f;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        f.push_back(fields_of(lines[i]));
        ASSERT_EQ(f.back().size(), 14u) << lines[i];
        EXPECT_EQ(f.back()[11], "60") << "the limit of a drill of a run without -t";
        EXPECT_EQ(f.back()[0].size(), 10u);
        EXPECT_EQ(f.back()[0].substr(0, 4), today.substr(0, 4)) << lines[i];
    }
    const char first = text[0];
    int first_count = 0;
    for (const char c : text) first_count += c == first;
    // Random practice: done, every character, one key more, one miss under the
    // first letter, typed as '!'.
    EXPECT_EQ(f[0][2], "21");
    EXPECT_EQ(f[0][3], "done");
    EXPECT_EQ(f[0][5], std::to_string(text.size()));
    EXPECT_EQ(f[0][6], std::to_string(text.size() + 1));
    EXPECT_EQ(f[0][7], "1");
    EXPECT_EQ(f[0][8], random_speed);
    EXPECT_NE(f[0][9].find(format("%c=%d/1", first, first_count + 1)), std::string::npos) << lines[1];
    EXPECT_EQ(f[0][10], format("%c>!:1", first));
    EXPECT_NE(f[0][12], "-") << "keys timed: " << lines[1];
    EXPECT_NE(f[0][13], "-") << "pairs timed: " << lines[1];
    // Romaji: done, the kana and the keys typed, no miss.
    EXPECT_EQ(f[1][2], "41");
    EXPECT_EQ(f[1][3], "done");
    EXPECT_EQ(f[1][5], std::to_string(kana));
    EXPECT_EQ(f[1][6], std::to_string(romaji_keys));
    EXPECT_EQ(f[1][7], "0");
    EXPECT_EQ(f[1][8], romaji_speed);
    EXPECT_EQ(f[1][10], "-");
    // Position practice: done, sixty keys, no speed shown.
    EXPECT_EQ(f[2][2], "11");
    EXPECT_EQ(f[2][3], "done");
    EXPECT_EQ(f[2][5], "60");
    EXPECT_EQ(f[2][6], "60");
    EXPECT_EQ(f[2][7], "0");
    EXPECT_EQ(f[2][8], "0.0");
    // All rows, broken off after three keys.
    EXPECT_EQ(f[3][2], "28");
    EXPECT_EQ(f[3][3], "broken");
    EXPECT_EQ(f[3][5], "3");
    EXPECT_EQ(f[3][6], "3");
    EXPECT_EQ(f[3][7], "0");

    // The CSV: four rows, their speeds those the screens showed.
    const Captured csv = report_in(dir.path(), {"--csv"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    const std::vector<std::string> rows = lines_of(csv.out, "\r\n");
    ASSERT_EQ(rows.size(), 5u) << csv.out;
    // The speed, then the menu, the limit and the accuracy at the end of a row.
    EXPECT_EQ(rows[0], "date,time,item,label,outcome,seconds,chars,keystrokes,misses,speed,menu,limit,accuracy");
    EXPECT_NE(rows[1].find(",21,ホームポジション,done,"), std::string::npos) << rows[1];
    EXPECT_NE(rows[1].find("," + random_speed + ",ランダム練習,60,"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find(",41,ローマ字ランダム練習,done,"), std::string::npos) << rows[2];
    EXPECT_NE(rows[2].find("," + romaji_speed + ",ローマ字練習,60,"), std::string::npos) << rows[2];
    EXPECT_NE(rows[3].find(",11,ホームポジション,done,"), std::string::npos) << rows[3];
    EXPECT_NE(rows[3].find(",,ポジション練習"), std::string::npos) << "no speed, the menu: " << rows[3];
    EXPECT_NE(rows[4].find(",28,全段,broken,"), std::string::npos) << rows[4];

    // The report: the labels, the speeds and the missed key.
    const Captured shown = report_in(dir.path(), {});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.find('\x1b'), std::string::npos) << "no colour on a pipe";
    EXPECT_NE(shown.out.find("ホームポジション"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("ローマ字ランダム練習"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("全段"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find(" " + random_speed + " "), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find(" " + romaji_speed + " "), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find(format("%c のところで ! を 1 回", first)), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("練習回数" + std::string(13, ' ') + "4 回［中断 1 回］"), std::string::npos) << shown.out;
}

// A report in a terminal: coloured, and the terminal left as it was (no raw
// mode, no alternate screen).
TEST_F(History, TheReportNeverTakesTheTerminal) {
    dir.write("norpelix.his", "norpelix-history 1\n"
                              "2026-12-20 10:00:00 21 done 60 100 101 1 100.0 A=30/1,S=30 A>S:1\n");
    start({"report"});
    EXPECT_EQ(s->wait_exit(WAIT_MS), 0);
    s->pump(100);
    EXPECT_FALSE(s->alternate_screen());
    EXPECT_EQ(dir.read("stty.after"), dir.read("stty.before"));
    EXPECT_NE(s->output().find("\x1b[3"), std::string::npos) << "colour on a terminal";
    // First the width of a block measured (the terminal answers nothing here),
    // its line cleared; then only text and colours.
    const std::string probe = "\r\xe2\x96\x88\x1b[6n\r\x1b[K";
    ASSERT_EQ(s->output().substr(0, probe.size()), probe);
    EXPECT_TRUE(only_text_and_colours(s->output().substr(probe.size()), true));  // the terminal's own CR before each line end
    EXPECT_NE(s->screen_text().find("A のところで S を 1 回"), std::string::npos) << screen();
}

TEST_F(History, AHostileHistoryIsSkippedCountedAndNeverShown) {
    std::string bytes = "norpelix-history 1\n"
                        "2026-12-20 10:00:00 21 done 60 100 101 1 100.0 A=30/1,S=30 A>S:1\n"
                        "\x1b[2J\x1b]0;pwned\x07 garbage\n"
                        "2026-12-20 10:00:00 21 done 60 1 1 0 1.0 \x1b[31m=3/1 -\n"
                        "2026-12-20 10:00:00 99 done 60 1 1 0 1.0 - -\n"
                        "2026-12-20 10:00:00 21 done 4294967296 1 1 0 1.0 - -\n"
                        "norpelix-history 9\n"
                        "2027-01-01 10:00:00 21 done 60 1 1 0 1.0 - - more\n"
                        "norpelix-history 1\n"
                        "2026-12-20 10:00:00 22 done 60 100 101 1 123.4 Q=30/1 Q>W:1\n"
                        "2026-12-20 10:00:00 22 done 60 100 101 1 123.4 Q=3";  // no line end: being written
    dir.write("norpelix.his", bytes);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--color=always"}, std::vector<std::string>{"--csv"}}) {
        const Captured c = report_in(dir.path(), args);
        EXPECT_EQ(c.status, 0) << c.err;
        EXPECT_EQ(c.err, "");
        const bool csv = !args.empty() && args[0] == "--csv";
        EXPECT_TRUE(only_text_and_colours(c.out, csv));
        EXPECT_EQ(c.out.find("pwned"), std::string::npos);
        if (args.empty()) {
            // the last line, perhaps being written, is neither read nor counted
            EXPECT_NE(c.out.find("読めない行 6 行をとばしました"), std::string::npos) << c.out;
            EXPECT_NE(c.out.find("123.4"), std::string::npos) << c.out;
        }
        if (csv) {
            EXPECT_EQ(lines_of(c.out, "\r\n").size(), 3u) << c.out;
            EXPECT_EQ(c.out.find('\x1b'), std::string::npos);
        }
    }
}

TEST_F(History, TheSvgRendersAndAUsageErrorWritesNothing) {
    dir.write("norpelix.his", "norpelix-history 1\n"
                              "2026-12-01 10:00:00 21 done 60 100 101 1 100.0 A=30/1,S=30 A>S:1\n"
                              "2026-12-08 10:00:00 21 done 60 120 121 1 120.0 A=30/1,S=30 A>S:1\n"
                              "2026-12-15 10:00:00 41 done 60 80 90 2 80.0 K=20/2 K>L:2\n");
    const Captured svg = report_in(dir.path(), {"--svg", "progress.svg"});
    EXPECT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(svg.out, "");
    ASSERT_TRUE(dir.exists("progress.svg"));
    const std::string command = "cd '" + dir.path() + "' && rsvg-convert -o progress.png progress.svg";
    EXPECT_EQ(std::system(command.c_str()), 0) << "rsvg-convert could not render the picture";
    EXPECT_TRUE(dir.exists("progress.png"));

    const Captured bad = report_in(dir.path(), {"--svg", "other.svg", "--colour"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(lines_of(bad.err).size(), 1u) << bad.err;
    EXPECT_NE(bad.err.find("--colour"), std::string::npos);
    EXPECT_NE(bad.err.find("norpelix --help"), std::string::npos);
    EXPECT_FALSE(dir.exists("other.svg"));
}

// Sets an environment variable for one scope; the old value comes back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// Every name of a file in the data folder, whatever way it is written.
std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// The picture never goes over one of the data folder's own files, by
// whatever name it is given (the name itself, "./", a way round through
// "..", a link, another hard name, a copy a save kept aside): one line on
// standard error saying which and why, status 1, every file byte for byte.
TEST_F(History, TheSvgNeverReplacesTheDataFoldersOwnFiles) {
    const std::string history =
        "norpelix-history 1\n" + history_date(0) + " 10:00:00 21 done 60 100 101 1 100.0 A=30/1,S=30 A>S:1\n";
    const std::vector<std::pair<std::string, std::string>> files = {
        {"norpelix.his", history},
        {"norpelix.sei", "results\r\n"},
        {"norpelix.spd", "records\r\n"},
        {"norpelix.log", "runs\r\n"},
        {"norpelix.sei.broken-20260101-000000", "kept aside\r\n"}};
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
    ASSERT_EQ(mkdir((dir.path() + "/x").c_str(), 0755), 0);
    ASSERT_EQ(symlink("../norpelix.his", (dir.path() + "/x/his").c_str()), 0);
    ASSERT_EQ(link((dir.path() + "/norpelix.log").c_str(), (dir.path() + "/x/log").c_str()), 0);
    const std::set<std::string> before = names_in(dir.path());
    const std::string folder = std::filesystem::path(dir.path()).filename().string();

    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* own;  // the file the message names
    };
    for (const Case& c : {Case{"Plain", {"--svg", "norpelix.his"}, "norpelix.his"},
                          Case{"WithEquals", {"--svg=norpelix.sei"}, "norpelix.sei"},
                          Case{"Dotted", {"--svg", "./norpelix.spd"}, "norpelix.spd"},
                          Case{"RoundAbout", {"--svg", "../" + folder + "/norpelix.log"}, "norpelix.log"},
                          Case{"ThroughAFolder", {"--svg", "x/../norpelix.his"}, "norpelix.his"},
                          Case{"Absolute", {"--svg", dir.path() + "/norpelix.sei"}, "norpelix.sei"},
                          Case{"ByALink", {"--svg", "x/his"}, "norpelix.his"},
                          Case{"ByAHardLink", {"--svg", "x/log"}, "norpelix.log"},
                          Case{"KeptAside", {"--svg", "norpelix.sei.broken-20260101-000000"}, "norpelix.sei"},
                          Case{"WithTheCsv", {"--csv", "--svg", "norpelix.his"}, "norpelix.his"}}) {
        SCOPED_TRACE(c.name);
        const Captured r = report_in(dir.path(), c.args);
        EXPECT_EQ(r.status, 1);
        ASSERT_EQ(lines_of(r.err).size(), 1u) << r.err;
        EXPECT_EQ(r.err, std::string("norpelix report: --svg refused: it would replace the data folder's ") + c.own +
                             "\n");
        EXPECT_LE(r.err.size(), 81u);
        for (const auto& [name, bytes] : files) EXPECT_EQ(dir.read(name), bytes) << name;
        EXPECT_EQ(names_in(dir.path()), before) << "no temporary, no new file";
    }
    // A CSV asked for beside it is still written.
    EXPECT_NE(report_in(dir.path(), {"--csv", "--svg", "norpelix.his"}).out.find("date,time,item"), std::string::npos);

    // In Japanese under a Japanese locale.
    {
        ScopedEnv japanese("LC_ALL", "ja_JP.UTF-8");
        const Captured r = report_in(dir.path(), {"--svg", "./norpelix.his"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "norpelix report: --svg の図をデータフォルダの norpelix.his には書きません\n");
        EXPECT_EQ(dir.read("norpelix.his"), history);
    }

    // A data folder elsewhere (NORPELIX_DIR): its names there are refused, a
    // file not made yet included; a picture anywhere else is written.
    ASSERT_EQ(mkdir((dir.path() + "/data").c_str(), 0755), 0);
    {
        ScopedEnv data("NORPELIX_DIR", "data");
        const Captured refused = report_in(dir.path(), {"--svg", "x/../data/norpelix.sei"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err, "norpelix report: --svg refused: it would replace the data folder's norpelix.sei\n");
        EXPECT_FALSE(dir.exists("data/norpelix.sei"));
        const Captured written = report_in(dir.path(), {"--svg", "data/progress.svg"});
        EXPECT_EQ(written.status, 0) << written.err;
        EXPECT_NE(dir.read("data/progress.svg").find("<svg"), std::string::npos);
    }
}

// The picture through a link: a link to no file makes nothing; another
// user's link in a shared folder (world-writable and sticky, as /tmp) is not
// followed, so the user's private file it points to stays as it was.
TEST_F(History, TheSvgRefusesADanglingLinkAndAnotherUsersLinkInASharedFolder) {
    ASSERT_EQ(mkdir((dir.path() + "/private").c_str(), 0700), 0);
    dir.write("private/secret", "mine\n");
    ASSERT_EQ(chmod((dir.path() + "/private/secret").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir.path() + "/shared").c_str(), 0700), 0);
    ASSERT_EQ(symlink("../private/none", (dir.path() + "/shared/dangling").c_str()), 0);
    ASSERT_EQ(symlink("../private/secret", (dir.path() + "/shared/planted").c_str()), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(lchown((dir.path() + "/shared/planted").c_str(), 54321, 54321), 0);
    }
    ASSERT_EQ(chmod((dir.path() + "/shared").c_str(), 01777), 0);

    const Captured dangling = report_in(dir.path(), {"--svg", "shared/dangling"});
    EXPECT_EQ(dangling.status, 1);
    EXPECT_EQ(dangling.err, "norpelix report: --svg refused: 'shared/dangling' is a link to no file\n");
    EXPECT_FALSE(dir.exists("private/none"));

    const Captured planted = report_in(dir.path(), {"--svg", "shared/planted"});
    if (root) {
        EXPECT_EQ(planted.status, 1);
        EXPECT_EQ(planted.err, "norpelix report: --svg refused: via another user's link in a shared folder\n");
        EXPECT_EQ(dir.read("private/secret"), "mine\n");
    } else {
        EXPECT_EQ(planted.status, 0) << "the user's own link is followed: " << planted.err;
        EXPECT_NE(dir.read("private/secret").find("<svg"), std::string::npos);
    }
    struct stat st;
    ASSERT_EQ(stat((dir.path() + "/private/secret").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(names_in(dir.path() + "/private"), std::set<std::string>{"secret"});
    chmod((dir.path() + "/shared").c_str(), 0700);
}

// In a terminal that draws ambiguous characters two columns wide (as most
// Japanese set-ups do), the report measures it and draws its bars and
// sparklines in ASCII; in one that draws them one column wide, in blocks.
// Either way the answer never shows and the terminal is left as it was.
TEST_F(History, TheReportMeasuresHowWideTheTerminalDrawsBlocks) {
    const std::string day = history_date(0);
    dir.write("norpelix.his", "norpelix-history 1\n" + day + " 10:00:00 21 done 60 100 101 1 100.0 A=30/1,S=30 A>S:1\n");
    const std::string ascii_bar = "  " + day.substr(5) + "  #";
    struct Case {
        const char* name;
        bool emulator_answers;  // libvterm: one column
        const char* answer;     // else this, once asked
        bool blocks;
    };
    for (const Case& c : {Case{"Narrow", true, "", true}, Case{"Wide", false, "\x1b[1;3R", false},
                          Case{"NoAnswer", false, "", true}}) {
        SCOPED_TRACE(c.name);
        PtySession::Options o;
        o.program = NORPELIX_BINARY;
        o.args = {"report"};
        o.dir = dir.path();
        o.answers = c.emulator_answers;
        o.wrapper = {"/bin/sh", "-c", "stty -g >stty.before; \"$@\"; status=$?; stty -g >stty.after; exit $status",
                     "sh"};
        PtySession session(o);
        if (*c.answer != '\0') {
            ASSERT_TRUE(session.wait_for([&] { return session.output().find("\x1b[6n") != std::string::npos; }, WAIT_MS));
            session.send(c.answer);
        }
        EXPECT_EQ(session.wait_exit(WAIT_MS), 0);
        session.pump(100);
        const std::string screen_now = session.screen_text();
        EXPECT_EQ(screen_now.find("\u2588") != std::string::npos, c.blocks) << screen_now;
        EXPECT_EQ(screen_now.find(ascii_bar) != std::string::npos, !c.blocks) << screen_now;
        EXPECT_EQ(screen_now.find("1;3R"), std::string::npos) << "the answer never shows";
        EXPECT_EQ(dir.read("stty.after"), dir.read("stty.before"));
    }
}

}  // namespace
}  // namespace flows
