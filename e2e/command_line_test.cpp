// The command line as a user meets it: help and version on standard output,
// one line on standard error for what is not understood and for a word file
// that cannot be used, and in those cases nothing on the terminal, the
// terminal settings as they were and no file created or changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "norpelix_version.h"
#include "testing/pty_session.h"
#include "testing/test_io.h"

namespace {

using testing_support::PtySession;
using testing_support::TempDir;

constexpr int WAIT_MS = 20000;

constexpr const char* WRAPPER_FILES[] = {".out", ".err", ".stty.before", ".stty.after"};

// Every file of the directory but the wrapper's, with its size and a hash of its
// content (directories and FIFOs as a mark).
std::map<std::string, std::string> files_in(const TempDir& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file()) {
            files[name] = "<not a file>";
            continue;
        }
        const std::string content = dir.read(name);
        files[name] = std::to_string(content.size()) + " bytes, hash " +
                      std::to_string(std::hash<std::string>{}(content));
    }
    for (const char* wrapper_file : WRAPPER_FILES) files.erase(wrapper_file);
    return files;
}

struct QuietRun {
    int status = -1;
    std::string terminal;  // what reached the terminal
    std::string out, err;  // standard output (when redirected) and standard error
};

// Runs the program in a pseudo-terminal with standard error (and, if asked,
// standard output) in files; the terminal settings are compared before and
// after, and the files left are those of before plus the ones of the wrapper.
QuietRun run_in(const TempDir& dir, std::vector<std::string> args, bool redirect_out) {
    const std::map<std::string, std::string> before = files_in(dir);
    PtySession::Options o;
    o.program = NORPELIX_BINARY;
    o.args = std::move(args);
    o.dir = dir.path();
    o.env = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    const std::string out = redirect_out ? " >.out" : "";
    o.wrapper = {"/bin/sh", "-c",
                 "stty -g >.stty.before; \"$@\"" + out + " 2>.err; status=$?; stty -g >.stty.after; exit $status",
                 "sh"};
    for (const char* wrapper_file : WRAPPER_FILES) std::filesystem::remove(dir.path() + "/" + wrapper_file);
    PtySession s(o);
    QuietRun run;
    run.status = s.wait_exit(WAIT_MS);
    s.pump(50);
    run.terminal = s.output();
    run.out = dir.read(".out");
    run.err = dir.read(".err");
    EXPECT_EQ(dir.read(".stty.after"), dir.read(".stty.before"));
    EXPECT_FALSE(dir.read(".stty.before").empty());
    EXPECT_FALSE(s.alternate_screen());
    EXPECT_EQ(files_in(dir), before) << "no file created or changed";
    return run;
}

// One line ending in a line end, and only one.
bool one_line(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST(CommandLine, HelpAndVersionOnStandardOutput) {
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        TempDir dir;
        const QuietRun run = run_in(dir, {option}, true);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.terminal, "");
        EXPECT_EQ(run.out.rfind("Usage: norpelix", 0), 0u) << run.out;
        for (const char* part : {"weak", "words FILE", "report", "--csv", "--svg FILE", "--color=", "-m", "-f",
                                 "norpelix.sei", "norpelix.his"})
            EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
    TempDir dir;
    const QuietRun run = run_in(dir, {"--version"}, true);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, std::string("norpelix ") + NORPELIX_VERSION + "\n");
}

TEST(CommandLine, WhatIsNotUnderstoodGetsOneLineAndStatusTwoBeforeTheTerminalIsTouched) {
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    for (const Case& c : {Case{{"-x"}, "norpelix: unknown option '-x'; see norpelix --help\n"},
                          Case{{"--colour"}, "norpelix: unknown option '--colour'; see norpelix --help\n"},
                          Case{{"-m", "play"}, "norpelix: unknown command 'play'; see norpelix --help\n"},
                          Case{{"words"}, "norpelix: words needs a FILE; see norpelix --help\n"},
                          Case{{"weak", "extra"}, "norpelix: unexpected argument 'extra'; see norpelix --help\n"},
                          Case{{"\x1b[2J"}, "norpelix: unknown command '\\x1B[2J'; see norpelix --help\n"}}) {
        SCOPED_TRACE(c.args[0]);
        TempDir dir;
        dir.write("norpelix.sei", "kept as it is\r\n");
        const QuietRun run = run_in(dir, c.args, false);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.line);
        EXPECT_EQ(run.terminal, "") << "no byte to the terminal";
    }
}

TEST(CommandLine, AWordFileThatCannotBeUsedGetsOneLineAndStatusTwo) {
    TempDir dir;
    ASSERT_EQ(::mkdir("lists", 0755), 0);
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);  // a blocking open or read would hang the program
    std::string big;
    while (big.size() < 5u * 1024 * 1024) big += "while for break continue\n";
    dir.write("big.txt", big);
    dir.write("binary.txt", std::string("def\0class\n", 10));
    dir.write("empty.txt", "");
    dir.write("unusable.txt", "# only a comment\n\xE5\x8D\x98\xE8\xAA\x9E\n");
    dir.write("norpelix.sei", "kept as it is\r\n");
    dir.write("norpelix.his", "norpelix-history 1\n");
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c : {Case{"missing.txt", "no such file"},
                          Case{"lists", "a directory"},
                          Case{"/dev/zero", "not a regular file"},
                          Case{"fifo", "not a regular file"},
                          Case{"big.txt", "larger than 4 MiB"},
                          Case{"binary.txt", "NUL byte"},
                          Case{"empty.txt", "no usable word"},
                          Case{"unusable.txt", "no usable word"}}) {
        SCOPED_TRACE(c.file);
        const QuietRun run = run_in(dir, {"words", c.file}, false);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(one_line(run.err)) << run.err;
        EXPECT_EQ(run.err.rfind(std::string("norpelix: ") + c.file + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.terminal, "") << "no byte to the terminal";
    }
}

TEST(CommandLine, WeakWithTooLittleHistorySaysSoAndLeavesTheTerminal) {
    struct Case {
        const char* name;
        std::string history;  // "" for none
        const char* count;
    };
    const std::string header = "norpelix-history 1\n";
    for (const Case& c : {Case{"no history", "", " 0 "},
                          Case{"one short drill",
                               header + "2026-12-19 10:00:00 21 done 60 100 104 4 100.0 %20=5,A=50/2,S=49/2 -\n",
                               " 99 "}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (!c.history.empty()) dir.write("norpelix.his", c.history);
        const QuietRun run = run_in(dir, {"weak"}, false);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(one_line(run.err)) << run.err;
        EXPECT_NE(run.err.find(c.count), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("300"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("全段"), std::string::npos) << "names the all-rows drill: " << run.err;
        EXPECT_EQ(run.terminal, "") << "no byte to the terminal";
    }
}

}  // namespace
