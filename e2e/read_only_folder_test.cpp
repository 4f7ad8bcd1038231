// A data folder that cannot be written in, named with -d, is taken as the
// current directory is when it cannot be written in: the report reads it, and
// a drill's best that cannot be saved is told under the drill and by the exit
// status, the old files left as they were. (A read-only memory file system in
// a mount namespace of the run's own: root only, skipped elsewhere.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "e2e/flow_support.h"

namespace flows {
namespace {

// Mounts a read-only memory file system on fs/ holding the old files, runs
// the program with "$@" from the directory above it, and copies out fs/.
constexpr const char* SCRIPT =
    "mkdir -p fs && mount -t tmpfs -o size=256k tmpfs fs && cat old.sei >fs/norpelix.sei &&"
    " cat old.his >fs/norpelix.his && mount -o remount,ro tmpfs fs || exit 90\n"
    "\"$@\"; status=$?\n"
    "ls -A fs >listing; cat fs/norpelix.sei >after.sei; exit $status\n";

bool read_only_mounts_work() {
    if (::geteuid() != 0) return false;
    return std::system("unshare --mount --propagation private sh -c 'mount -t tmpfs tmpfs /mnt' >/dev/null 2>&1") == 0;
}

class ReadOnlyFolder : public Flow {
protected:
    void SetUp() override {
        if (!read_only_mounts_work()) GTEST_SKIP() << "needs root and mount namespaces (unshare) for a tmpfs of its own";
        old = results_file(3600, 120, std::vector<Slot>(17));
        dir.write("old.sei", old);
        dir.write("old.his", "norpelix-history 1\n" + history_date(0) +
                                 " 10:00:00 21 done 60 100 101 1 100.0 A=30/1,S=30 A>S:1\n");
    }
    void run(std::vector<std::string> args) {
        started_at = std::time(nullptr);
        PtySession::Options o;
        o.program = NORPELIX_BINARY;
        o.args = std::move(args);
        o.dir = dir.path();
        o.wrapper = {"unshare", "--mount", "--propagation", "private", "sh", "-c", SCRIPT, "sh"};
        s = std::make_unique<PtySession>(o);
    }
    std::string old;
};

TEST_F(ReadOnlyFolder, TheReportReadsIt) {
    run({"-d", "fs", "report", "--ascii"});
    EXPECT_EQ(s->wait_exit(WAIT_MS), 0) << s->output();
    s->pump(100);
    EXPECT_NE(s->output().find("100.0"), std::string::npos) << "the drill of the history:\n" << s->output();
    EXPECT_EQ(dir.read("listing"), "norpelix.his\nnorpelix.sei\n");
}

TEST_F(ReadOnlyFolder, ADrillIsTypedAndTheFailedSaveTold) {
    run({"-d", "fs"});
    open_main_menu();
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    ASSERT_GT(type_timed_text(shown_text(), 1), 0);
    EXPECT_TRUE(wait_until([&] { return shows_at(22, 21, "結果を保存できません：読み出し専用の場所です"); }))
        << "the notice under the drill" << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    s->send("\x1b");
    EXPECT_EQ(s->wait_exit(WAIT_MS), 255) << "the results file was not saved";
    EXPECT_EQ(dir.read("after.sei"), old) << "the old results file, byte for byte";
    EXPECT_FALSE(dir.exists("norpelix.sei")) << "nothing in the current directory instead";
}

}  // namespace
}  // namespace flows
