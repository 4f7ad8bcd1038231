// A locale whose codeset is neither UTF-8 nor Shift-JIS but can show Japanese
// (EUC-JP): the screens, the report and the lines on standard error come in
// that codeset. The locale is made for the test with localedef where the
// system has its sources; without them the test is skipped.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/pty_session.h"
#include "testing/sanitizers.h"
#include "testing/test_io.h"

namespace {

using testing_support::PtySession;

constexpr int WAIT_MS = 20000;

// UTF-8 text in EUC-JP, through iconv as the system has it.
std::string euc_jp(const std::string& utf8) {
    const std::string command = "printf '%s' '" + utf8 + "' | iconv -f UTF-8 -t EUC-JP";
    std::string out;
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

class EucJpLocale : public ::testing::Test {
protected:
    void SetUp() override {
        locales_ = dir_.path() + "/locales";
        std::filesystem::create_directories(locales_);
        const std::string command =
            "localedef -i ja_JP -f EUC-JP '" + locales_ + "/ja_JP.eucJP' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 || !std::filesystem::exists(locales_ + "/ja_JP.eucJP"))
            GTEST_SKIP() << "localedef cannot make ja_JP.eucJP here";
        work_ = dir_.path() + "/work";
        std::filesystem::create_directories(work_);
    }
    PtySession::Options options() const {
        PtySession::Options o;
        o.program = NORPELIX_BINARY;
        o.dir = work_;
        o.env = {"LOCPATH=" + locales_, "LANG=ja_JP.eucJP"};
        // The C library keeps the list of a LOCPATH's folders, made again by
        // a second setlocale, for the life of the process: a leak of its own
        // that is no part of what is tested here.
        if (NORPELIX_ADDRESS_SANITIZER) {
            const char* asan = std::getenv("ASAN_OPTIONS");
            o.env.push_back("ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0");
        }
        return o;
    }

    testing_support::TempDir dir_;
    std::string locales_, work_;
};

TEST_F(EucJpLocale, ScreensComeInEucJp) {
    PtySession s(options());
    const std::string title = euc_jp("キーをどれか押すとメニューを表示します");
    ASSERT_FALSE(title.empty());
    ASSERT_TRUE(s.wait_for([&] { return s.output().find(title) != std::string::npos; }, WAIT_MS))
        << "the title screen's line in EUC-JP";
    s.send(" ");
    const std::string prompt = euc_jp("番号キーを押して下さい");
    ASSERT_TRUE(s.wait_for([&] { return s.output().find(prompt) != std::string::npos; }, WAIT_MS))
        << "the menu's prompt in EUC-JP";
    EXPECT_EQ(s.output().find("\xe3\x82"), std::string::npos) << "no UTF-8 kana";
    s.signal(SIGTERM);
    EXPECT_EQ(s.wait_exit(WAIT_MS), 0);
}

TEST_F(EucJpLocale, ReportAndRefusalComeInEucJp) {
    PtySession::Options o = options();
    o.args = {"report"};
    PtySession report(o);
    EXPECT_EQ(report.wait_exit(WAIT_MS), 0);
    report.pump(100);
    EXPECT_NE(report.output().find(euc_jp("記録はまだありません")), std::string::npos);

    o.args = {};
    o.env.push_back("TERM=dumb");
    PtySession refused(o);
    EXPECT_EQ(refused.wait_exit(WAIT_MS), 1);
    refused.pump(100);
    EXPECT_EQ(refused.output(), "norpelix: " + euc_jp("練習にはカーソルを動かせる端末が必要です（TERM=dumb）") + "\r\n");
}

}  // namespace
