// Readings found by MeCab as a typist meets them: a line of kana FILE with
// no reading of its own shown with MeCab's and typed through; `yomi FILE`
// printing the lines with their readings, its output practised as it is;
// and a MeCab that cannot start (or a build without it) told in one line,
// never a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/flow_support.h"
#include "reading/mecab_reader.h"

namespace flows {
namespace {

constexpr int SHOWN_ROW = 8;

// Twenty plain sentences, none with a reading of its own.
constexpr const char* SENTENCES =
    "今日は雨が降っています。\n私は毎朝コーヒーを飲みます。\n駅の前に新しい店ができました。\n"
    "週末は友達と映画を見ました。\nこの本はとても面白いです。\n明日の会議は午後からです。\n"
    "母は台所で料理を作っています。\n弟は公園で野球をしています。\n冬休みに北海道へ行きたいです。\n"
    "図書館で静かに勉強しました。\n電車が少し遅れています。\n先生に手紙を書きました。\n"
    "夏は海で泳ぐのが好きです。\n部屋の窓を開けてください。\n昨日は早く寝ました。\n"
    "この道をまっすぐ行ってください。\n日曜日に家族と買い物をしました。\n彼女は歌がとても上手です。\n"
    "駅まで歩いて十分かかります。\n春になると桜が咲きます。\n";

class Readings : public Flow {
protected:
    void SetUp() override { mecab_readings = true; }
    // The drill's screen with this text and its reading under it, the cursor on the reading.
    bool wait_line(const char* shown, const char* reading) {
        return wait_until([&] {
            return shows_at(24, 21, ESC_HINT) && shows_at(SHOWN_ROW, 1, shown) &&
                   shows_at(SHOWN_ROW + 1, 1, reading) && s->cursor_row() == SHOWN_ROW + 1 && s->cursor_col() == 1;
        });
    }
    // `yomi FILE`, its standard output in `out` and standard error in ".err"; the exit status.
    int yomi(const std::string& file, const std::string& out) {
        PtySession::Options o;
        o.program = NORPELIX_BINARY;
        o.args = {"yomi", file};
        o.dir = dir.path();
        o.env = readings_env();
        o.wrapper = {"/bin/sh", "-c",
                     "stty -g >stty.before; \"$@\" >" + out + " 2>.err; status=$?; stty -g >stty.after; exit $status",
                     "sh"};
        s = std::make_unique<PtySession>(o);
        const int status = s->wait_exit(WAIT_MS);
        EXPECT_FALSE(s->alternate_screen());
        EXPECT_EQ(dir.read("stty.after"), dir.read("stty.before"));
        return status;
    }
};

TEST_F(Readings, ALineWithoutAReadingIsTypedWithMecabs) {
    if (!reading::mecab_built_in()) GTEST_SKIP() << "built without MeCab";
    dir.write("nikki.txt", "学校\tがっこう\n今日は雨です\n");
    start_keeping_errors({"kana", "nikki.txt"});
    ASSERT_TRUE(wait_line("学校", "がっこう")) << screen();
    s->send("gakkou");
    ASSERT_TRUE(wait_line("今日は雨です", "きょうはあめです")) << screen();
    s->send("kyouhaamedesu");
    ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    EXPECT_NE(dir.read("norpelix.his").find(" kana:nikki.txt done "), std::string::npos) << dir.read("norpelix.his");
    exit_program();
    expect_clean_exit();
    EXPECT_EQ(dir.read(".err"), "") << "nothing left out";
}

TEST_F(Readings, YomiOutputIsAKanaFileOfEveryLine) {
    if (!reading::mecab_built_in()) GTEST_SKIP() << "built without MeCab";
    dir.write("plain.txt", std::string("# twenty sentences\n\n") + SENTENCES);
    ASSERT_EQ(yomi("plain.txt", "yomi.txt"), 0) << dir.read(".err");
    EXPECT_EQ(dir.read(".err"), "");
    const std::string out = dir.read("yomi.txt");
    EXPECT_EQ(out.rfind("# twenty sentences\n\n今日は雨が降っています。\tきょうはあめがふっています。\n", 0), 0u) << out;
    std::size_t tabs = 0;
    for (char c : out) tabs += c == '\t';
    EXPECT_EQ(tabs, 20u) << out;

    // Practised with the file's own readings alone: every line usable, none left out.
    mecab_readings = false;
    start_keeping_errors({"kana", "yomi.txt"});
    ASSERT_TRUE(wait_line("今日は雨が降っています。", "きょうはあめがふっています。")) << screen();
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    exit_program();
    expect_clean_exit();
    EXPECT_EQ(dir.read(".err"), "") << "no line left out";
}

TEST_F(Readings, AMecabThatCannotStartIsOneLineAndNoCrash) {
    mecab_env = {"MECABRC=/nonexistent/rc"};
    const std::string notice =
        reading::mecab_built_in()
            ? "norpelix: MeCab did not start: no such file or directory: /nonexistent/rc\n"
            : "norpelix: install libmecab-dev and mecab-ipadic-utf8 to find missing readings\n";
    dir.write("kanji.txt", "今日は雨です\n");
    start_keeping_errors({"kana", "kanji.txt"});
    exit_status = s->wait_exit(WAIT_MS);
    EXPECT_EQ(exit_status, 2);
    EXPECT_EQ(dir.read(".err"), "norpelix: kanji.txt: no usable line (1 left out: 1 no reading)\n" + notice);
    EXPECT_FALSE(s->alternate_screen());
    EXPECT_EQ(dir.read("stty.after"), dir.read("stty.before"));

    EXPECT_EQ(yomi("kanji.txt", "yomi.txt"), 1);
    EXPECT_EQ(dir.read(".err"), notice);
    EXPECT_EQ(dir.read("yomi.txt"), "") << "nothing printed";

    // A line with a reading of its own and one without: the drill runs, the
    // line without is left out and the notice follows the count.
    dir.write("mix.txt", "学校\tがっこう\n今日は雨です\n");
    start_keeping_errors({"kana", "mix.txt"});
    ASSERT_TRUE(wait_line("学校", "がっこう")) << screen();
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    exit_program();
    expect_clean_exit();
    EXPECT_EQ(dir.read(".err"), "norpelix: mix.txt: 1 line left out (1 no reading)\n" + notice);
}

TEST_F(Readings, YomiRefusesAsKanaFileDoes) {
    dir.write("binary.txt", std::string("今日\0", 7));
    struct Case {
        const char* file;
        const char* err;
    };
    for (const Case& c : {Case{"missing.txt", "norpelix: missing.txt: no such file\n"},
                          Case{"binary.txt", "norpelix: binary.txt: holds a NUL byte: not a text file\n"}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(yomi(c.file, "yomi.txt"), 2);
        EXPECT_EQ(dir.read(".err"), c.err);
        EXPECT_EQ(dir.read("yomi.txt"), "");
    }
}

}  // namespace
}  // namespace flows
