// A full file system and a read-only one, made for the run in a mount
// namespace of its own (root only; skipped elsewhere): a best that cannot be
// saved is told under the drill, at exit one line on standard error says what
// could not be written and why, the status is 255, the old results file stays
// byte for byte and no empty file is left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "e2e/flow_support.h"

namespace flows {
namespace {

struct TroubleCase {
    const char* name;
    const char* mode;    // what the script does to the file system: "full" or "readonly"
    const char* notice;  // under the drill
    const char* reason;  // at exit
};

void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }

// Mounts a small memory file system on fs/ (in a namespace that dies with the
// run), puts the old results file in it, fills it or makes it read-only, runs
// the program there, then copies out what the directory holds.
constexpr const char* SCRIPT =
    "mkdir -p fs && mount -t tmpfs -o size=256k tmpfs fs && cd fs && cat ../old.sei >norpelix.sei || exit 90\n"
    "if [ \"$FS_MODE\" = full ]; then dd if=/dev/zero of=filler bs=4096 >/dev/null 2>&1; fi\n"
    "if [ \"$FS_MODE\" = readonly ]; then mount -o remount,ro tmpfs . || exit 91; fi\n"
    "\"$0\"; status=$?\n"
    "ls -A >../listing; cat norpelix.sei >../after.sei; exit $status\n";

// Without root: a directory the user may not write to, by its mode.
constexpr const char* SCRIPT_WITHOUT_ROOT =
    "mkdir -p fs && cd fs && cat ../old.sei >norpelix.sei && chmod 555 . || exit 90\n"
    "\"$0\"; status=$?\n"
    "ls -A >../listing; cat norpelix.sei >../after.sei; chmod 755 .; exit $status\n";

bool mount_namespaces_work() {
    if (::geteuid() != 0) return false;
    return std::system("unshare --mount --propagation private sh -c 'mount -t tmpfs tmpfs /mnt' >/dev/null 2>&1") == 0;
}

class FileSystemTrouble : public Flow, public ::testing::WithParamInterface<TroubleCase> {};

TEST_P(FileSystemTrouble, IsToldAndLosesNothing) {
    const TroubleCase& c = GetParam();
    const bool by_mode = std::string(c.mode) == "mode";
    if (by_mode && ::geteuid() == 0) GTEST_SKIP() << "root writes into a directory whatever its mode";
    if (!by_mode && !mount_namespaces_work())
        GTEST_SKIP() << "needs root and mount namespaces (unshare) for a tmpfs of its own";
    const std::string old = results_file(3600, 120, std::vector<Slot>(17));
    dir.write("old.sei", old);

    started_at = std::time(nullptr);
    PtySession::Options o;
    o.program = NORPELIX_BINARY;
    o.dir = dir.path();
    o.env = {std::string("FS_MODE=") + c.mode};
    o.wrapper = by_mode ? std::vector<std::string>{"sh", "-c", SCRIPT_WITHOUT_ROOT}
                        : std::vector<std::string>{"unshare", "--mount", "--propagation", "private", "sh", "-c", SCRIPT};
    s = std::make_unique<PtySession>(o);

    open_main_menu();
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    ASSERT_GT(type_timed_text(shown_text(), 1), 0);
    EXPECT_TRUE(wait_until([&] { return shows_at(22, 21, c.notice); })) << "the notice under the drill" << screen();
    EXPECT_EQ(fg(22, 21), RED);

    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    s->send("\x1b");
    EXPECT_EQ(s->wait_exit(WAIT_MS), 255) << "the results file was not saved";
    s->pump(100);
    const std::string line = std::string("norpelix: could not write norpelix.sei, norpelix.his, norpelix.spd, "
                                         "norpelix.log: ") + c.reason + "\r\n";
    EXPECT_NE(s->output().find(line), std::string::npos) << "one line at exit:\n" << s->output().substr(s->output().size() > 400 ? s->output().size() - 400 : 0);
    EXPECT_EQ(dir.read("after.sei"), old) << "the old results file, byte for byte";
    const std::string left = dir.read("listing");
    EXPECT_EQ(left, std::string(c.mode) == std::string("full") ? "filler\nnorpelix.sei\n" : "norpelix.sei\n")
        << "no empty or temporary file left";
}

INSTANTIATE_TEST_SUITE_P(
    FileSystems, FileSystemTrouble,
    ::testing::Values(TroubleCase{"FullTmpfs", "full", "結果を保存できません：ディスクがいっぱいです",
                                  "No space left on device"},
                      TroubleCase{"ReadOnlyMount", "readonly", "結果を保存できません：読み出し専用の場所です",
                                  "Read-only file system"},
                      TroubleCase{"DirectoryWithoutWriteMode", "mode", "結果を保存できません：書き込みが許されていません",
                                  "Permission denied"}),
    [](const ::testing::TestParamInfo<TroubleCase>& row) { return row.param.name; });

}  // namespace
}  // namespace flows
