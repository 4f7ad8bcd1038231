// Lines without a reading: the reading a reader finds, and what is left out
// and why when it finds none; MeCab's readings of plain sentences; yomi's
// output; the notice when MeCab cannot give readings. The reader is a table
// here, so the rules hold without MeCab.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "personal/kana_file.h"
#include "personal/reading_notice.h"
#include "personal/yomi_file.h"
#include "platform/message_language.h"
#include "reading/mecab_reader.h"
#include "testing/test_io.h"

namespace {

using reading::Lookup;

// Turns a Shift-JIS field of a parsed KanaLine back into UTF-8, so that it can be compared with
// the literals written here.
std::string utf8(const std::string& sjis) { return testing_support::sjis_to_utf8(sjis); }

// A reader that answers from a table (text to reading; absent: not found)
// and counts what it was asked.
class TableReader final : public reading::Reader {
public:
    explicit TableReader(std::map<std::string, std::string> readings, bool available = true)
        : readings_(std::move(readings)), available_(available) {}
    // Writes `reading` just when the answer is FOUND; on the two other answers the caller's string
    // stays as it was.
    Lookup read(std::string_view text, std::string& reading) override {
        // Recorded before the availability check, so a question that ends in UNAVAILABLE is listed
        // too. The text is copied because the view may point into bytes that are gone when a test
        // looks.
        asked.emplace_back(text);
        if (!available_) return Lookup::UNAVAILABLE;
        // A map with the default comparison cannot be searched by string_view, hence the
        // std::string key.
        const auto found = readings_.find(std::string(text));
        if (found == readings_.end()) return Lookup::NOT_FOUND;
        reading = found->second;
        return Lookup::FOUND;
    }
    std::vector<std::string> asked;

private:
    std::map<std::string, std::string> readings_;
    bool available_;
};

// Environment variables set for one test and put back after it.
class EnvSet {
public:
    // A null value means that the variable is to be unset for the test, which is not the same as
    // setting it to an empty string.
    EnvSet(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // The old value is copied before the variable changes, because the pointer from getenv
            // may not outlive setenv or unsetenv. nullopt records that the variable did not exist,
            // so the destructor unsets it again.
            saved_.emplace_back(name, old == nullptr ? std::nullopt : std::optional<std::string>(old));
            if (value == nullptr) unsetenv(name);
            else setenv(name, value, 1);
        }
    }
    // Goes backwards so that a name listed twice ends at its first saved value: with LANG=ja set
    // to C and then to x, the saved values are ja and C, and restoring C before ja leaves ja.
    ~EnvSet() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }
    // A copy would put the variables back a second time, perhaps in the middle of another test.
    // english() can still return an EnvSet by value, since the returned temporary is built
    // directly in the caller's variable.
    EnvSet(const EnvSet&) = delete;
    EnvSet& operator=(const EnvSet&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// English messages: the language of every test unless it says otherwise.
EnvSet english() { return EnvSet{{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "C"}}; }

TEST(FoundReadings, ALineWithoutReadingTakesTheOneFound) {
    TableReader reader({{"今日は雨です", "きょうはあめです"}, {"東京 大阪", "とうきょう おおさか"}});
    platform::ShiftJisEncoder encoder;
    personal::KanaFile file;
    // The first line has no TAB, so the parser tries it as its own reading; make_reading stops at
    // the kanji, leaves the Shift-JIS text unchanged, and that text becomes `shown` while the
    // reader is asked.
    ASSERT_EQ(personal::parse_kana_file("  今日は雨です  \r\n東京 大阪\n", encoder, file, &reader),
              personal::KanaFileProblem::NONE);
    ASSERT_EQ(file.lines.size(), 2u);
    EXPECT_EQ(utf8(file.lines[0].shown), "今日は雨です") << "the line's blanks dropped before the look-up";
    EXPECT_EQ(utf8(file.lines[0].reading), "きょうはあめです");
    EXPECT_EQ(utf8(file.lines[1].reading), "とうきょう おおさか");
    // The reader gets the trimmed UTF-8 text, not its Shift-JIS form, and one question for a whole
    // line, the space inside it included.
    EXPECT_EQ(reader.asked, (std::vector<std::string>{"今日は雨です", "東京 大阪"}));
    EXPECT_EQ(file.left_out.total(), 0u);
}

TEST(FoundReadings, TheFilesOwnReadingAndKanaLinesAreNeverLookedUp) {
    TableReader reader(std::map<std::string, std::string>{{"今日", "こんにち"}});
    platform::ShiftJisEncoder encoder;
    personal::KanaFile file;
    // The comment line is dropped before any check, and a line with a TAB does not reach
    // take_found_reading whatever its reading is worth, so nothing here leads to a question.
    ASSERT_EQ(personal::parse_kana_file("# 今日\n今日\tきょう\nコーヒー、ちょっと！\n今日\tabc\n", encoder, file, &reader),
              personal::KanaFileProblem::NONE);
    EXPECT_TRUE(reader.asked.empty()) << "the analyser is not even started for such a file";
    ASSERT_EQ(file.lines.size(), 2u);
    // The table gives こんにち for the same text, so きょう can have come from the file alone.
    EXPECT_EQ(utf8(file.lines[0].reading), "きょう") << "the typist's reading wins";
    EXPECT_EQ(file.left_out.bad_reading, 1u) << "a wrong reading after a TAB stays wrong";
}

// One row of the table below. `name` becomes the end of the test's name, so it has to be unique
// and made of letters and digits; `line` needs no line end, as the parser takes what remains as
// the last line.
struct LeftOutCase {
    const char* name;
    std::string line;
    std::map<std::string, std::string> readings;
    bool available;
    personal::KanaLeftOut left_out;
};

// The counter is chosen by a pointer to member, so a row can name the one it expects to be 1; the
// other counts keep their initial 0.
personal::KanaLeftOut counted(std::size_t personal::KanaLeftOut::*field) {
    personal::KanaLeftOut l;
    l.*field = 1;
    return l;
}

class FoundReadingsLeftOut : public ::testing::TestWithParam<LeftOutCase> {};

TEST_P(FoundReadingsLeftOut, CountsWhy) {
    const LeftOutCase& c = GetParam();
    // `available` separates two reasons that an empty table alone could not: false makes the
    // reader answer UNAVAILABLE, counted as no_reading, while true with no entry gives NOT_FOUND,
    // counted as no_reading_found.
    TableReader reader(c.readings, c.available);
    platform::ShiftJisEncoder encoder;
    personal::KanaFile file;
    EXPECT_EQ(personal::parse_kana_file(c.line, encoder, file, &reader), personal::KanaFileProblem::NO_LINE);
    EXPECT_EQ(file.left_out, c.left_out);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FoundReadingsLeftOut,
    ::testing::Values(
        LeftOutCase{"NoReaderAvailable", "今日", {}, false, counted(&personal::KanaLeftOut::no_reading)},
        LeftOutCase{"NoneFound", "鬱鬱", {}, true, counted(&personal::KanaLeftOut::no_reading_found)},
        // Until the judge types digits and Latin letters, a reading with them is left out.
        LeftOutCase{"DigitsNotTypedYet", "2024年", {{"2024年", "2024ねん"}}, true,
                    counted(&personal::KanaLeftOut::found_not_kana)},
        LeftOutCase{"LatinNotTypedYet", "iPhoneを買う", {{"iPhoneを買う", "iPhoneをかう"}}, true,
                    counted(&personal::KanaLeftOut::found_not_kana)},
        LeftOutCase{"FoundOutsideShiftJis", "今日", {{"今日", "きょう\xF0\x9F\x98\x80"}}, true,
                    counted(&personal::KanaLeftOut::found_not_kana)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FoundReadings, AReadingLongerThanAPageIsTooLong) {
    std::string longest;
    // The `<=` makes the text LONGEST_READING + 1 characters long, the shortest that make_reading
    // refuses as TOO_LONG. It counts characters, not bytes, so a two-byte か counts once.
    for (std::size_t i = 0; i <= personal::LONGEST_READING; ++i) longest += "か";
    TableReader reader(std::map<std::string, std::string>{{"長い", longest}});
    platform::ShiftJisEncoder encoder;
    personal::KanaFile file;
    EXPECT_EQ(personal::parse_kana_file("長い\n", encoder, file, &reader), personal::KanaFileProblem::NO_LINE);
    EXPECT_EQ(file.left_out, counted(&personal::KanaLeftOut::too_long));
}

TEST(FoundReadings, TheReasonsAreNamed) {
    const EnvSet language = english();
    personal::KanaLeftOut left_out;
    left_out.no_reading_found = 2;
    // A KanaLeftOut filled by hand has no line numbers in first_lines, so kana_left_out_line
    // passes over its numbered form. The next form is 37 columns, 55 with the 18 kept for frame
    // and name, and is taken.
    EXPECT_EQ(personal::kana_left_out_line("t.txt", left_out), "norpelix: t.txt: 2 lines left out (2 no reading found)");
    left_out.no_reading_found = 0;
    left_out.found_not_kana = 1;
    EXPECT_EQ(personal::kana_left_out_line("t.txt", left_out),
              "norpelix: t.txt: 1 line left out (1 reading found not kana)");
}

// Twenty plain sentences, none with a reading of its own.
constexpr const char* SENTENCES =
    "今日は雨が降っています。\n私は毎朝コーヒーを飲みます。\n駅の前に新しい店ができました。\n"
    "週末は友達と映画を見ました。\nこの本はとても面白いです。\n明日の会議は午後からです。\n"
    "母は台所で料理を作っています。\n弟は公園で野球をしています。\n冬休みに北海道へ行きたいです。\n"
    "図書館で静かに勉強しました。\n電車が少し遅れています。\n先生に手紙を書きました。\n"
    "夏は海で泳ぐのが好きです。\n部屋の窓を開けてください。\n昨日は早く寝ました。\n"
    "この道をまっすぐ行ってください。\n日曜日に家族と買い物をしました。\n彼女は歌がとても上手です。\n"
    "駅まで歩いて十分かかります。\n春になると桜が咲きます。\n";

TEST(MecabReadings, EveryPlainSentenceGetsAReading) {
    if (!reading::mecab_built_in()) GTEST_SKIP() << "built without MeCab";
    testing_support::TempDir dir;
    dir.write("plain.txt", SENTENCES);
    personal::KanaFile file;
    std::string message;
    ASSERT_TRUE(personal::load_kana_file((dir.path() + "/plain.txt").c_str(), file, message,
                                         personal::MissingReadings::FROM_MECAB))
        << message;
    EXPECT_EQ(file.lines.size(), 20u);
    EXPECT_EQ(file.left_out.total(), 0u);
    EXPECT_EQ(file.reading_notice, "");
    // The size check above does not stop the test when it fails; this one does, before lines[0] is
    // read.
    ASSERT_FALSE(file.lines.empty());
    EXPECT_EQ(utf8(file.lines[0].shown), "今日は雨が降っています。");
    // The particle は stays は and does not become わ: the reading is the kana to be typed, not the
    // sound.
    EXPECT_EQ(utf8(file.lines[0].reading), "きょうはあめがふっています。");
    // Left out as before when the typist's readings alone are asked for.
    EXPECT_FALSE(personal::load_kana_file((dir.path() + "/plain.txt").c_str(), file, message));
    // Without FROM_MECAB the parser gets no reader, so there is no notice to add as a second line.
    // The failed load also empties `file`, which is why the checks on its lines come first.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

TEST(MecabReadings, YomiOutputReadBackGivesEveryLine) {
    if (!reading::mecab_built_in()) GTEST_SKIP() << "built without MeCab";
    testing_support::TempDir dir;
    dir.write("plain.txt", SENTENCES);
    std::string out, err;
    ASSERT_EQ(personal::run_yomi((dir.path() + "/plain.txt").c_str(), out, err), 0) << err;
    EXPECT_EQ(err, "");
    platform::ShiftJisEncoder encoder;
    personal::KanaFile file;
    // No reader is passed, so a sentence that yomi left without a TAB and reading would be left
    // out here and the count would fall below 20.
    EXPECT_EQ(personal::parse_kana_file(out, encoder, file), personal::KanaFileProblem::NONE) << "no MeCab the second time";
    EXPECT_EQ(file.lines.size(), 20u) << out;
}

TEST(MecabReadings, AMecabThatCannotStartIsOneLine) {
    const EnvSet language = english();
    // A path that does not exist makes MeCab fail to start where it is built in; without MeCab the
    // reader is unavailable anyway, so the test runs in both builds.
    const EnvSet rc{{"MECABRC", "/nonexistent/rc"}};
    testing_support::TempDir dir;
    // The kana line needs no reader and keeps the file usable, so the load succeeds and the
    // failure shows in reading_notice instead of `message`.
    dir.write("k.txt", "今日は雨です\nきょう\n");
    personal::KanaFile file;
    std::string message;
    ASSERT_TRUE(personal::load_kana_file((dir.path() + "/k.txt").c_str(), file, message,
                                         personal::MissingReadings::FROM_MECAB));
    EXPECT_EQ(file.lines.size(), 1u);
    EXPECT_EQ(file.left_out, counted(&personal::KanaLeftOut::no_reading));
    const std::string expected = reading::mecab_built_in()
                                     ? "norpelix: MeCab did not start: no such file or directory: /nonexistent/rc"
                                     : "norpelix: install libmecab-dev and mecab-ipadic-utf8 to find missing readings";
    EXPECT_EQ(file.reading_notice, expected);
    // With no line left: the refusal, then the notice.
    dir.write("kanji.txt", "今日は雨です\n");
    EXPECT_FALSE(personal::load_kana_file((dir.path() + "/kanji.txt").c_str(), file, message,
                                          personal::MissingReadings::FROM_MECAB));
    // On a refusal load_kana_file moves the notice into `message` after a line feed and resets
    // `file`, so the caller finds it there and no longer in file.reading_notice.
    EXPECT_TRUE(message.ends_with(": no usable line (1 left out: 1 no reading)\n" + expected)) << message;
    std::string out, err;
    // Status 1 stands for readings that could not be had, as against 2 for a file refused in
    // RefusesAsKanaFileDoes. Unlike load_kana_file's message, the text in `err` ends with a line
    // feed.
    EXPECT_EQ(personal::run_yomi((dir.path() + "/kanji.txt").c_str(), out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, expected + "\n");
}

#ifndef NORPELIX_HAVE_MECAB
TEST(MecabReadings, WithoutMecabTheHintNamesThePackages) {
    reading::MecabReader reader;
    EXPECT_EQ(personal::reading_notice(reader), "") << "never asked: nothing to say";
    std::string found;
    EXPECT_EQ(reader.read("今日", found), Lookup::UNAVAILABLE);
    const EnvSet language = english();
    EXPECT_EQ(personal::reading_notice(reader),
              "norpelix: install libmecab-dev and mecab-ipadic-utf8 to find missing readings");
    // Sets LANG alone and relies on `language` above, still in force, having unset LC_ALL and
    // LC_MESSAGES, which would override it. The same reader now gives the Japanese text, so the
    // notice is worded at the call, not when the read failed.
    const EnvSet japanese{{"LANG", "ja_JP.UTF-8"}};
    EXPECT_EQ(personal::reading_notice(reader),
              "norpelix: 読みを付けるには libmecab-dev と mecab-ipadic-utf8 を入れてください");
}
#endif

TEST(MecabReadings, TheNoticeFitsEightyColumnsInBothLanguages) {
    // The path is 13 + 200 + 8 = 221 characters, far more than a line holds, so a notice that
    // quoted it whole would fail the width check. The temporary string lives until the declaration
    // ends, and setenv copies it before then.
    const EnvSet rc{{"MECABRC", ("/nonexistent/" + std::string(200, 'd') + "/mecabrc").c_str()}};
    reading::MecabReader reader;
    std::string found;
    EXPECT_EQ(reader.read("今日", found), Lookup::UNAVAILABLE);
    for (const char* lang : {"C", "ja_JP.UTF-8"}) {
        const EnvSet language{{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", lang}};
        const std::string notice = personal::reading_notice(reader);
        EXPECT_EQ(notice.rfind("norpelix: ", 0), 0u) << notice;
        // Measured by message_columns, as the kana file messages are, because the byte length of
        // Japanese UTF-8 text is not its width on the screen.
        EXPECT_LE(platform::message_columns(notice), platform::MESSAGE_COLUMNS) << notice;
        EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
    }
}

TEST(YomiText, EachLineWithoutAReadingGetsOne) {
    TableReader reader({{"今日は雨です", "きょうはあめです"}, {"2024年", "2024ねん"}});
    platform::ShiftJisEncoder encoder;
    personal::YomiText text;
    // Mixes the three line ends, CR LF, LF and a lone CR, with a byte order mark at the start and
    // a last line that has no end.
    const std::string bytes = "\xEF\xBB\xBF# 今日\r\n"
                              "  今日は雨です \r\n"
                              "\n"
                              "今日\tこんにち\n"
                              "コーヒー\n"
                              "2024年\r"
                              "鬱鬱\n"
                              "あ\xF0\x9F\x98\x80";
    ASSERT_EQ(personal::yomi_text(bytes, encoder, reader, text), personal::YomiProblem::NONE);
    // The mark is gone and each line now ends in LF, but blanks around a text stay, so the TAB
    // follows the trailing space; parse_kana_file trims both when it reads the result.
    EXPECT_EQ(text.text,
              "# 今日\n"
              "  今日は雨です \tきょうはあめです\n"
              "\n"
              "今日\tこんにち\n"
              "コーヒー\n"
              "2024年\t2024ねん\n"  // the typist corrects or removes what is not typed yet
              "鬱鬱\n"
              "あ\xF0\x9F\x98\x80\n");
    // Numbers count from 1 and include comments and blank lines: 鬱鬱 is the seventh line, with CR
    // LF taken as one end and the lone CR after 2024年 as another.
    EXPECT_EQ(text.not_found, std::vector<std::size_t>{7});
    EXPECT_EQ(reader.asked, (std::vector<std::string>{"今日は雨です", "2024年", "鬱鬱"}));
}

TEST(YomiText, NoReaderGivesNothing) {
    TableReader reader({}, false);
    platform::ShiftJisEncoder encoder;
    personal::YomiText text;
    EXPECT_EQ(personal::yomi_text("# c\nきょう\n今日\n", encoder, reader, text), personal::YomiProblem::NO_READER);
    // The comment and the kana line needed no reader, yet they are not handed out either: the
    // result is the whole text or nothing.
    EXPECT_EQ(text.text, "");
    TableReader unused({}, false);
    EXPECT_EQ(personal::yomi_text("# c\nきょう\n今日\tきょう\n", encoder, unused, text), personal::YomiProblem::NONE)
        << "a file that needs no reading is printed without MeCab";
    EXPECT_EQ(text.text, "# c\nきょう\n今日\tきょう\n");
    // The length is given because a std::string made from the bare literal would stop at the NUL
    // and hold just "a".
    EXPECT_EQ(personal::yomi_text(std::string("a\0b", 3), encoder, reader, text), personal::YomiProblem::NUL_BYTE);
}

TEST(YomiFile, RefusesAsKanaFileDoes) {
    const EnvSet language = english();
    testing_support::TempDir dir;
    // Two kanji of three UTF-8 bytes each and the NUL make 7.
    dir.write("binary", std::string("今日\0", 7));
    // One byte past 4 * 1024 * 1024, the smallest size that is refused.
    dir.write("big", std::string(personal::KANA_FILE_LIMIT + 1, 'a'));
    dir.write("empty", "");
    struct Case {
        std::string name;
        int status;
        std::string err;
    };
    // The empty name leaves the path ending in "/", which is the directory itself. An empty file
    // is no error for yomi, whereas load_kana_file refuses it as having no usable line.
    for (const Case& c : {Case{"missing", 2, ": no such file\n"}, Case{"", 2, ": a directory, not a kana file\n"},
                          Case{"big", 2, ": larger than 4 MiB\n"},
                          Case{"binary", 2, ": holds a NUL byte: not a text file\n"}, Case{"empty", 0, ""}}) {
        SCOPED_TRACE(c.name);
        // Starts as "x" so that the check below shows run_yomi clearing what the caller's string
        // held.
        std::string out = "x", err;
        EXPECT_EQ(personal::run_yomi((dir.path() + "/" + c.name).c_str(), out, err), c.status);
        EXPECT_EQ(out, "");
        // Just the end is compared, since the text before it names a file in a temporary
        // directory.
        EXPECT_TRUE(err.ends_with(c.err)) << err;
        EXPECT_EQ(err.find('\n'), err.empty() ? std::string::npos : err.size() - 1) << "one line";
    }
}

TEST(YomiFile, TellsTheLinesNoReadingWasFoundFor) {
    if (!reading::mecab_built_in()) GTEST_SKIP() << "built without MeCab";
    const EnvSet language = english();
    testing_support::TempDir dir;
    dir.write("k.txt", "今日は雨です\n鬱鬱\n");
    std::string out, err;
    ASSERT_EQ(personal::run_yomi((dir.path() + "/k.txt").c_str(), out, err), 0) << err;
    // These readings come from MeCab's own dictionary, not from a table, so another dictionary may
    // change them.
    EXPECT_EQ(out, "今日は雨です\tきょうはあめです\n鬱鬱\tうつうつ\n");
    dir.write("u.txt", "今日は雨です\n彁\n");  // a kanji of Shift-JIS the dictionary lacks
    // A line without a reading does not make the run fail: the status stays 0, the line is printed
    // unchanged and `err` names its number.
    ASSERT_EQ(personal::run_yomi((dir.path() + "/u.txt").c_str(), out, err), 0) << err;
    EXPECT_EQ(out, "今日は雨です\tきょうはあめです\n彁\n");
    EXPECT_TRUE(err.ends_with("u.txt: no reading found for line 2: kept as it is\n")) << err;
}

}  // namespace
