// Atomic replacement, whole-line appends and bounded reads, including the
// failures: a write that cannot finish must leave the old file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "testing/test_io.h"

namespace {

using testing_support::TempDir;

std::set<std::string> entries(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename().string());
    return names;
}

// Runs `body` in a child whose files may not grow beyond `limit` bytes (a write
// past it fails with EFBIG instead of raising SIGXFSZ); true if it returned true.
bool in_child_with_file_limit(rlim_t limit, const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "setrlimit failed";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ReplaceFile, ReplacesWholeWithTheModeOfANewFile) {
    TempDir dir;
    const mode_t old_mask = ::umask(027);
    EXPECT_TRUE(platform::replace_file("a.txt", "first version, longer\r\n"));
    EXPECT_TRUE(platform::replace_file("a.txt", "second\r\n"));
    ::umask(old_mask);
    EXPECT_EQ(dir.read("a.txt"), "second\r\n");
    EXPECT_EQ(entries(dir), std::set<std::string>{"a.txt"});  // no temporary left
    struct stat st;
    ASSERT_EQ(::stat("a.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_TRUE(platform::replace_file("a.txt", ""));
    EXPECT_EQ(dir.read("a.txt"), "");
}

TEST(ReplaceFile, FailureLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    // The target is a directory: the rename fails after every write succeeded.
    ASSERT_EQ(::mkdir("d", 0755), 0);
    EXPECT_FALSE(platform::replace_file("d", "bytes"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/d"));
    // A directory that does not exist: nothing can be created.
    EXPECT_FALSE(platform::replace_file("missing/a.txt", "bytes"));
    EXPECT_EQ(entries(dir), std::set<std::string>{"d"});

    // The disk fills up half way: the write fails, the old file stays whole.
    dir.write("a.txt", "old content\r\n");
    EXPECT_FALSE(in_child_with_file_limit(100, [] { return platform::replace_file("a.txt", std::string(1000, 'x')).ok(); }));
    EXPECT_EQ(dir.read("a.txt"), "old content\r\n");
    EXPECT_EQ(entries(dir), (std::set<std::string>{"a.txt", "d"}));
    EXPECT_TRUE(in_child_with_file_limit(100, [] { return platform::replace_file("a.txt", std::string(100, 'y')).ok(); }));
    EXPECT_EQ(dir.read("a.txt"), std::string(100, 'y'));
}

TEST(AppendLine, AppendsWholeLinesOrNothing) {
    TempDir dir;
    EXPECT_TRUE(platform::append_line("log", "one\r\n"));
    EXPECT_TRUE(platform::append_line("log", "two\r\n"));
    EXPECT_EQ(dir.read("log"), "one\r\ntwo\r\n");

    // 10 bytes on disk, room for 5 more: the 20-byte line is cut back entirely,
    // and a line that fits still goes on.
    EXPECT_FALSE(in_child_with_file_limit(15, [] { return platform::append_line("log", std::string(19, 'z') + "\n").ok(); }));
    EXPECT_EQ(dir.read("log"), "one\r\ntwo\r\n");
    EXPECT_TRUE(in_child_with_file_limit(15, [] { return platform::append_line("log", "ok\n").ok(); }));
    EXPECT_EQ(dir.read("log"), "one\r\ntwo\r\nok\n");
}

struct HeaderCase {
    const char* name;
    std::string before;  // the file before the append
    std::string after;   // and after appending "d\n" under "fmt 3"
};

class RecordHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(RecordHeader, ALineGoesUnderItsOwnHeader) {
    TempDir dir;
    if (!GetParam().before.empty()) dir.write("rec", GetParam().before);
    EXPECT_TRUE(platform::append_record_line("rec", "fmt 3\n", "d\n"));
    EXPECT_EQ(dir.read("rec"), GetParam().after);
}

const std::string LONG_LINES(200 * 1024, 'x');  // headers more than a piece of the search apart

INSTANTIATE_TEST_SUITE_P(
    Files, RecordHeader,
    ::testing::Values(HeaderCase{"NewFile", "", "fmt 3\nd\n"},
                      HeaderCase{"SameVersion", "fmt 3\na\n", "fmt 3\na\nd\n"},
                      HeaderCase{"EarlierVersion", "fmt 1\na\n", "fmt 1\na\nfmt 3\nd\n"},
                      HeaderCase{"LastHeaderCounts", "fmt 3\na\nfmt 1\nb\n", "fmt 3\na\nfmt 1\nb\nfmt 3\nd\n"},
                      HeaderCase{"AFarHeader", "fmt 3\n" + LONG_LINES + "\n" + LONG_LINES + "\n",
                                 "fmt 3\n" + LONG_LINES + "\n" + LONG_LINES + "\nd\n"},
                      HeaderCase{"AFarOtherHeader", "fmt 1\n" + LONG_LINES + "\n",
                                 "fmt 1\n" + LONG_LINES + "\nfmt 3\nd\n"},
                      HeaderCase{"NoHeader", "a\n", "a\nfmt 3\nd\n"},
                      HeaderCase{"NameInsideALine", "fmt 1\nx fmt 3\n", "fmt 1\nx fmt 3\nfmt 3\nd\n"},
                      HeaderCase{"LongerHeader", "fmt 33\n", "fmt 33\nfmt 3\nd\n"},
                      // The line runs on from a line cut for good and goes again
                      // on a line of its own, under its header.
                      HeaderCase{"CutLastLine", "fmt 3\nab", "fmt 3\nabd\nfmt 3\nd\n"},
                      HeaderCase{"CutHeader", "fmt 3", "fmt 3d\nfmt 3\nd\n"},
                      HeaderCase{"CutLineUnderAnother", "fmt 1\nab", "fmt 1\nabfmt 3\nd\nfmt 3\nd\n"}),
    [](const ::testing::TestParamInfo<HeaderCase>& param) { return std::string(param.param.name); });

TEST(RecordHeader, LaterAppendsReadOnlyWhatWasAdded) {
    TempDir dir;
    dir.write("rec", "fmt 1\na\n");
    EXPECT_TRUE(platform::append_record_line("rec", "fmt 3\n", "d\n"));
    EXPECT_TRUE(platform::append_record_line("rec", "fmt 3\n", "e\n"));
    EXPECT_TRUE(platform::append_line("rec", "fmt 1\nf\n"));  // another run, an older version
    EXPECT_TRUE(platform::append_record_line("rec", "fmt 3\n", "g\n"));
    EXPECT_EQ(dir.read("rec"), "fmt 1\na\nfmt 3\nd\ne\nfmt 1\nf\nfmt 3\ng\n");
    dir.write("rec", "fmt 1\na\n");  // rewritten shorter
    EXPECT_TRUE(platform::append_record_line("rec", "fmt 3\n", "h\n"));
    EXPECT_EQ(dir.read("rec"), "fmt 1\na\nfmt 3\nh\n");
    const std::string longer = "fmt 1\n" + std::string(100, 'x') + "\n";
    dir.write("rec", longer);  // rewritten longer, the same inode
    EXPECT_TRUE(platform::append_record_line("rec", "fmt 3\n", "i\n"));
    EXPECT_EQ(dir.read("rec"), longer + "fmt 3\ni\n");
}

// Runs appending to one file at the same moment, as eight trainers ending
// their drills together do: each run is a process, released at once.
struct ConcurrentCase {
    const char* name;
    bool record;  // append_record_line (the history) or append_line (the logs)
};

class ConcurrentAppends : public ::testing::TestWithParam<ConcurrentCase> {};

// The line `i` of run `run` in round `round`: lengths vary from about 100 to
// 1000 bytes, so that lines keep straddling the file's pages.
std::string concurrent_line(int run, int round, int i, bool record) {
    std::string line = std::to_string(run) + "." + std::to_string(round) + "." + std::to_string(i) + " ";
    line.append(static_cast<std::size_t>(90 + (run * 131 + round * 17 + i * 61) % 900), static_cast<char>('a' + run));
    line += record ? "\n" : "\r\n";
    return line;
}

TEST_P(ConcurrentAppends, EveryLineLandsWholeAndNoneIsEmpty) {
    TempDir dir;
    constexpr int RUNS = 8, ROUNDS = 20, LINES = 3;
    const bool record = GetParam().record;
    const std::string header = "norpelix-history 3\n";
    for (int round = 0; round < ROUNDS; ++round) {
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> children;
        for (int run = 0; run < RUNS; ++run) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(go[1]);
                char c;
                while (::read(go[0], &c, 1) < 0 && errno == EINTR) {
                }  // the end of the pipe: every run starts now
                bool ok = true;
                for (int i = 0; i < LINES; ++i) {
                    const std::string line = concurrent_line(run, round, i, record);
                    ok = (record ? platform::append_record_line("f", header, line) : platform::append_line("f", line))
                             .ok() &&
                         ok;
                }
                ::_exit(ok ? 0 : 1);
            }
            children.push_back(pid);
        }
        ::close(go[0]);
        ::close(go[1]);
        for (const pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
    }
    std::multiset<std::string> expected;
    for (int round = 0; round < ROUNDS; ++round)
        for (int run = 0; run < RUNS; ++run)
            for (int i = 0; i < LINES; ++i) expected.insert(concurrent_line(run, round, i, record));
    const std::string bytes = dir.read("f");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    std::multiset<std::string> got;
    int empty = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size() - 1);
        const std::string line = bytes.substr(at, end + 1 - at);
        at = end + 1;
        if (line == "\n" || line == "\r\n") {
            ++empty;
        } else if (!(record && line == header)) {  // two runs may both begin an empty file
            got.insert(line);
        }
    }
    EXPECT_EQ(empty, 0);
    EXPECT_TRUE(got == expected) << got.size() << " lines of " << expected.size();
}

INSTANTIATE_TEST_SUITE_P(Files, ConcurrentAppends,
                         ::testing::Values(ConcurrentCase{"RecordFile", true}, ConcurrentCase{"Log", false}),
                         [](const ::testing::TestParamInfo<ConcurrentCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(Files, DirectoriesAndFifosAreRefusedWithoutBlocking) {
    TempDir dir;
    ASSERT_EQ(::mkdir("d", 0755), 0);
    ASSERT_EQ(::mkfifo("p", 0644), 0);
    std::string out = "stale";
    EXPECT_FALSE(platform::read_file("d", out, 100));
    EXPECT_FALSE(platform::read_file("p", out, 100));
    EXPECT_FALSE(platform::read_file("missing", out, 100));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(platform::append_line("d", "x\n"));
    EXPECT_FALSE(platform::append_line("p", "x\n"));
}

TEST(ReadFile, ReadsAtMostTheLimit) {
    TempDir dir;
    std::string big(10000, 'a');
    big[9999] = 'b';
    dir.write("f", big);
    std::string out;
    ASSERT_TRUE(platform::read_file("f", out, 20000));
    EXPECT_EQ(out, big);
    ASSERT_TRUE(platform::read_file("f", out, 5000));
    EXPECT_EQ(out, std::string(5000, 'a'));
    dir.write("empty", "");
    ASSERT_TRUE(platform::read_file("empty", out, 100));
    EXPECT_EQ(out, "");
}

TEST(ReadWholeFile, SaysWhyAFileIsNotRead) {
    TempDir dir;
    ASSERT_EQ(::mkdir("d", 0755), 0);
    ASSERT_EQ(::mkfifo("p", 0644), 0);
    ASSERT_EQ(::symlink("nowhere", "dangling"), 0);
    dir.write("limit", std::string(100, 'x'));
    dir.write("over", std::string(101, 'x'));
    dir.write("empty", "");
    struct Case {
        const char* name;
        platform::WholeFile expected;
        std::size_t size;
    };
    for (const Case& c : {Case{"limit", platform::WholeFile::READ, 100}, Case{"empty", platform::WholeFile::READ, 0},
                          Case{"over", platform::WholeFile::TOO_LARGE, 0},
                          Case{"missing", platform::WholeFile::MISSING, 0},
                          Case{"d/missing", platform::WholeFile::MISSING, 0},
                          Case{"limit/x", platform::WholeFile::MISSING, 0},
                          Case{"dangling", platform::WholeFile::MISSING, 0},
                          Case{"d", platform::WholeFile::DIRECTORY, 0},
                          Case{"p", platform::WholeFile::NOT_REGULAR, 0},  // would block if opened for reading
                          Case{"/dev/zero", platform::WholeFile::NOT_REGULAR, 0},
                          Case{"/dev/null", platform::WholeFile::NOT_REGULAR, 0}}) {
        SCOPED_TRACE(c.name);
        std::string out = "stale";
        int error = -1;
        EXPECT_EQ(platform::read_whole_file(c.name, out, 100, error), c.expected);
        EXPECT_EQ(out.size(), c.size);
        if (c.expected != platform::WholeFile::MISSING) {
            EXPECT_EQ(error, 0);
        }
    }
}

TEST(ReadWholeFile, AnUnreadableFileGivesItsError) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempDir dir;
    dir.write("secret", "words");
    ASSERT_EQ(::chmod("secret", 0), 0);
    std::string out;
    int error = 0;
    EXPECT_EQ(platform::read_whole_file("secret", out, 100, error), platform::WholeFile::UNREADABLE);
    EXPECT_EQ(error, EACCES);
}

// ---------------------------------------------------------------------------
// What a replace does with a name that is not a plain file.

mode_t mode_of(const char* name) {
    struct stat st;
    return ::lstat(name, &st) == 0 ? st.st_mode : 0;
}

TEST(ReplaceFile, FollowsALinkAndReplacesItsTargetWhereItIs) {
    TempDir dir;
    ASSERT_EQ(::mkdir("real", 0755), 0);
    dir.write("real/a.txt", "old\n");
    ASSERT_EQ(::symlink("real/a.txt", "link"), 0);
    ASSERT_EQ(::symlink("link", "link2"), 0);  // a link to a link
    EXPECT_TRUE(platform::replace_file("link2", "new\n"));
    EXPECT_TRUE(S_ISLNK(mode_of("link")));
    EXPECT_TRUE(S_ISLNK(mode_of("link2")));
    EXPECT_EQ(dir.read("real/a.txt"), "new\n");
    EXPECT_EQ(entries(dir), (std::set<std::string>{"link", "link2", "real"}));
    // A dangling link: refused, and the file it names is not made.
    ASSERT_EQ(::symlink("real/b.txt", "dangling"), 0);
    const platform::WriteResult dangling = platform::replace_file("dangling", "b\n");
    EXPECT_EQ(dangling.error, ENOENT);
    EXPECT_EQ(dangling.link, platform::LinkRefusal::DANGLING);
    EXPECT_TRUE(S_ISLNK(mode_of("dangling")));
    EXPECT_FALSE(dir.exists("real/b.txt"));
    EXPECT_EQ(platform::link_target("link2"), "./real/a.txt");
}

TEST(ReplaceFile, KeepsTheOldFilesMode) {
    TempDir dir;
    dir.write("private", "old\n");
    ASSERT_EQ(::chmod("private", 0600), 0);
    EXPECT_TRUE(platform::replace_file("private", "new\n"));
    EXPECT_EQ(mode_of("private") & 07777, 0600u);
    ASSERT_EQ(::chmod("private", 0640), 0);
    EXPECT_TRUE(platform::replace_file("private", "newer\n"));
    EXPECT_EQ(mode_of("private") & 07777, 0640u);
    EXPECT_EQ(dir.read("private"), "newer\n");
}

// A file with several names is replaced under the name given; the others
// keep the old bytes (the replace stays atomic; a link is how to share it).
TEST(ReplaceFile, AHardLinkedFileIsReplacedUnderItsNameOnly) {
    TempDir dir;
    dir.write("a", "old\n");
    ASSERT_EQ(::link("a", "b"), 0);
    EXPECT_TRUE(platform::replace_file("a", "new\n"));
    EXPECT_EQ(dir.read("a"), "new\n");
    EXPECT_EQ(dir.read("b"), "old\n");
}

TEST(ReplaceFile, ADeviceOrFifoIsWrittenAndADirectoryRefused) {
    TempDir dir;
    EXPECT_TRUE(platform::replace_file("/dev/null", "into nothing"));
    EXPECT_TRUE(S_ISCHR(mode_of("/dev/null")));
    EXPECT_EQ(platform::replace_file("/dev/full", "x").error, ENOSPC);
    ASSERT_EQ(::mkfifo("p", 0644), 0);
    EXPECT_EQ(platform::replace_file("p", "x").error, ENXIO) << "nothing reads from it: refused, not waited for";
    EXPECT_TRUE(S_ISFIFO(mode_of("p")));
    ASSERT_EQ(::mkdir("d", 0755), 0);
    EXPECT_EQ(platform::replace_file("d", "x").error, EISDIR);
    EXPECT_EQ(entries(dir), (std::set<std::string>{"d", "p"}));

    // A FIFO with a reader gets the bytes.
    const pid_t child = ::fork();
    if (child == 0) {
        std::FILE* f = std::fopen("p", "r");
        char buf[16] = {};
        const std::size_t n = f ? std::fread(buf, 1, sizeof buf - 1, f) : 0;
        ::_exit(n == 5 && std::string(buf) == "bytes" ? 0 : 1);
    }
    platform::WriteResult written;
    for (int i = 0; i < 200; ++i) {  // until the child has opened its end
        written = platform::replace_file("p", "bytes");
        if (written.error != ENXIO) break;
        ::usleep(5000);
    }
    EXPECT_TRUE(written.ok()) << written.error;
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// ---------------------------------------------------------------------------
// Links in a shared folder (world-writable and sticky, as /tmp is), where
// anyone may plant one under the name another user is about to write.

constexpr uid_t OTHER_USER = 54321;  // an id no test needs an account for

struct SharedLinkCase {
    const char* name;
    bool others_link;       // the link is OTHER_USER's (set up as root only)
    bool folder_is_theirs;  // the folder holding it is OTHER_USER's
    mode_t folder_mode;     // that folder's mode
    const char* link_to;    // the link's text, from that folder ("": private/a.txt's absolute name)
    const char* written;    // the name replace_file is given
    int error;              // what it gives: 0 when the link is followed
    platform::LinkRefusal refusal;
};

void PrintTo(const SharedLinkCase& c, std::ostream* os) { *os << c.name; }

class SharedFolderLink : public ::testing::TestWithParam<SharedLinkCase> {};

// The user's private file is replaced through a link the user may trust, and
// left byte for byte (nothing made, no temporary) through any other.
TEST_P(SharedFolderLink, IsFollowedOnlyWhereTheKernelWouldTrustIt) {
    const SharedLinkCase& c = GetParam();
    if (c.others_link && ::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
    TempDir dir;
    ASSERT_EQ(::mkdir("private", 0700), 0);
    dir.write("private/a.txt", "old\n");
    ASSERT_EQ(::chmod("private/a.txt", 0600), 0);
    ASSERT_EQ(::mkdir("shared", 0700), 0);
    const std::string to = *c.link_to != '\0' ? std::string(c.link_to) : dir.path() + "/private/a.txt";
    ASSERT_EQ(::symlink(to.c_str(), "shared/link"), 0);
    if (c.others_link) {
        ASSERT_EQ(::lchown("shared/link", OTHER_USER, OTHER_USER), 0);
    }
    if (c.folder_is_theirs) {
        ASSERT_EQ(::chown("shared", OTHER_USER, OTHER_USER), 0);
    }
    ASSERT_EQ(::chmod("shared", c.folder_mode), 0);

    const platform::WriteResult written = platform::replace_file(c.written, "new\n");
    EXPECT_EQ(written.error, c.error);
    EXPECT_EQ(written.link, c.refusal);
    EXPECT_EQ(dir.read("private/a.txt"), c.error == 0 ? "new\n" : "old\n");
    EXPECT_EQ(mode_of("private/a.txt") & 07777, 0600u) << "the mode is kept";
    EXPECT_TRUE(S_ISLNK(mode_of("shared/link")));
    std::set<std::string> in_private;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/private"))
        in_private.insert(e.path().filename().string());
    EXPECT_EQ(in_private, std::set<std::string>{"a.txt"}) << "nothing made where a refused link points";

    // The results file's own walk (link_target) draws the same line.
    if (std::string(c.written) == "shared/link") {
        int error = -1;
        platform::link_target(c.written, error);
        EXPECT_EQ(error, c.error == EACCES ? EACCES : 0);
    }
    ::chmod("shared", 0700);  // for the clean-up
}

constexpr mode_t SHARED = 01777;
using platform::LinkRefusal;

INSTANTIATE_TEST_SUITE_P(
    Files, SharedFolderLink,
    ::testing::Values(
        SharedLinkCase{"OwnLink", false, false, SHARED, "../private/a.txt", "shared/link", 0, LinkRefusal::NONE},
        SharedLinkCase{"OwnDanglingLink", false, false, SHARED, "../private/b.txt", "shared/link", ENOENT,
                       LinkRefusal::DANGLING},
        SharedLinkCase{"OwnLinkIntoAMissingFolder", false, false, SHARED, "../private/none/b.txt", "shared/link",
                       ENOENT, LinkRefusal::DANGLING},
        SharedLinkCase{"OwnLinkToAFolder", false, false, SHARED, "../private", "shared/link/a.txt", 0,
                       LinkRefusal::NONE},
        SharedLinkCase{"OthersLink", true, false, SHARED, "../private/a.txt", "shared/link", EACCES,
                       LinkRefusal::NOT_TRUSTED},
        SharedLinkCase{"OthersDanglingLink", true, false, SHARED, "../private/b.txt", "shared/link", EACCES,
                       LinkRefusal::NOT_TRUSTED},
        SharedLinkCase{"OthersLinkToAFolder", true, false, SHARED, "../private", "shared/link/a.txt", EACCES,
                       LinkRefusal::NOT_TRUSTED},
        SharedLinkCase{"OwnLinkByAnAbsoluteName", false, false, SHARED, "", "shared/link", 0, LinkRefusal::NONE},
        SharedLinkCase{"OthersLinkInAFolderNotSticky", true, false, 0777, "../private/a.txt", "shared/link", 0,
                       LinkRefusal::NONE},
        SharedLinkCase{"OthersLinkInAFolderOnlyTheOwnerWrites", true, false, 01755, "../private/a.txt",
                       "shared/link", 0, LinkRefusal::NONE},
        SharedLinkCase{"OthersLinkInTheirOwnSharedFolder", true, true, SHARED, "../private/a.txt", "shared/link", 0,
                       LinkRefusal::NONE}),
    [](const ::testing::TestParamInfo<SharedLinkCase>& param) { return std::string(param.param.name); });

// A descriptor's link under /proc names a pipe by no path: the kernel follows
// it, and the bytes go into the pipe (as they do through /dev/stdout).
TEST(ReplaceFile, ADescriptorsPipeIsWrittenThroughProc) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string name = "/proc/self/fd/" + std::to_string(fds[1]);
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        GTEST_SKIP() << "no /proc here";
    }
    EXPECT_TRUE(platform::replace_file(name.c_str(), "piped"));
    ::close(fds[1]);
    char buf[16] = {};
    EXPECT_EQ(::read(fds[0], buf, sizeof buf - 1), 5);
    EXPECT_EQ(std::string(buf), "piped");
    ::close(fds[0]);
}

// Where a name would be written, by identity: two names of one file (a link,
// a "..") give the same folder and file.
TEST(FindDestination, NamesOfOneFileCompareEqual) {
    TempDir dir;
    ASSERT_EQ(::mkdir("data", 0755), 0);
    ASSERT_EQ(::mkdir("other", 0755), 0);
    dir.write("data/f", "x");
    ASSERT_EQ(::symlink("../data/f", "other/link"), 0);
    platform::Destination plain, by_link, by_dots, missing;
    ASSERT_EQ(platform::find_destination("data/f", plain), 0);
    ASSERT_EQ(platform::find_destination("other/link", by_link), 0);
    ASSERT_EQ(platform::find_destination("other/../data/./f", by_dots), 0);
    ASSERT_EQ(platform::find_destination("data/g", missing), 0);
    EXPECT_TRUE(plain.exists && by_link.exists && by_dots.exists);
    EXPECT_EQ(by_link.file, plain.file);
    EXPECT_EQ(by_dots.file, plain.file);
    EXPECT_EQ(by_link.folder, plain.folder);
    EXPECT_EQ(by_link.base, "f");
    EXPECT_TRUE(by_link.through_link);
    EXPECT_FALSE(plain.through_link);
    EXPECT_FALSE(missing.exists);
    EXPECT_EQ(missing.folder, plain.folder);
    EXPECT_EQ(missing.base, "g");
    EXPECT_EQ(platform::find_destination("nowhere/g", missing), ENOENT);
    EXPECT_EQ(platform::find_destination("data/f/g", missing), ENOTDIR);
}

// A write that cannot put a byte into a file it created leaves no empty file.
TEST(AppendLine, ANewFileThatGetsNothingIsRemoved) {
    TempDir dir;
    EXPECT_FALSE(in_child_with_file_limit(0, [] { return platform::append_line("log", "line\n").ok(); }));
    EXPECT_TRUE(dir.empty()) << "an empty file was left";
    EXPECT_FALSE(in_child_with_file_limit(0, [] { return platform::append_record_line("his", "head\n", "x\n").ok(); }));
    EXPECT_TRUE(dir.empty());
    // An existing empty file is not this call's to remove.
    dir.write("kept", "");
    EXPECT_FALSE(in_child_with_file_limit(0, [] { return platform::append_line("kept", "line\n").ok(); }));
    EXPECT_TRUE(dir.exists("kept"));
}

}  // namespace
