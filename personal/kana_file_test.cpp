// Kana files: what makes a practice line, what is left out and why, and every
// file that is refused with its one line, in either language.
#include "personal/kana_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_language.h"
#include "testing/test_io.h"

namespace {

using personal::KanaFileProblem;
using personal::KanaLeftOut;

// Checks kana files at three levels: the parser on bytes in memory, the loader on real files in a
// temporary directory, and the wording of the line about lines left out. The parser cases form one
// table, each row giving the bytes, the expected lines, the counters and the outcome. Expected
// lines are written in UTF-8 and converted here, since the parser stores Shift-JIS. Tests that
// compare message text set the locale variables through a guard object first, because the wording
// follows them.
std::string sj(const char* utf8) { return testing_support::utf8_to_sjis(utf8); }

// A practice line from its UTF-8 forms.
personal::KanaLine line(const char* shown, const char* reading) { return {sj(shown), sj(reading)}; }

// One row of the parser table. The last two members have defaults, so a row that expects nothing
// left out and no problem stops after its lines.
struct ParseCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // A std::string rather than a char pointer, so that a row can hold a NUL byte: "あ\0い" is given
    // with its length, 3 + 1 + 3 = 7 bytes.
    std::string bytes;
    std::vector<personal::KanaLine> lines;
    KanaLeftOut left_out{};
    KanaFileProblem problem = KanaFileProblem::NONE;
};

// These four helpers set one counter and leave the others at 0, so a line counted under the wrong
// reason fails twice: once where it is lacking and once where it turned up.
KanaLeftOut no_reading(std::size_t n) { KanaLeftOut l; l.no_reading = n; return l; }
KanaLeftOut bad_reading(std::size_t n) { KanaLeftOut l; l.bad_reading = n; return l; }
KanaLeftOut unshowable(std::size_t n) { KanaLeftOut l; l.unshowable = n; return l; }
KanaLeftOut too_long(std::size_t n) { KanaLeftOut l; l.too_long = n; return l; }

// Counts copies, not bytes: 400 か are 1200 bytes of UTF-8, 800 of Shift-JIS and 400 characters,
// and it is characters that limit a reading.
std::string repeated(const char* utf8, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += utf8;
    return out;
}

class KanaFileParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(KanaFileParse, SplitsIntoPracticeLines) {
    const ParseCase& c = GetParam();
    platform::ShiftJisEncoder encoder;
    personal::KanaFile file;
    // An encoder that is not usable would give NO_CONVERTER and fail here in every row but the NUL
    // one, which the parser refuses before it looks at the encoder.
    EXPECT_EQ(personal::parse_kana_file(c.bytes, encoder, file), c.problem);
    EXPECT_EQ(file.lines.size(), c.lines.size());
    // A wrong number of lines does not stop the test, so the loop stays within both lists and
    // still shows the first line that differs.
    for (std::size_t i = 0; i < c.lines.size() && i < file.lines.size(); ++i) {
        // Compared as UTF-8 so that a failure prints readable text.
        EXPECT_EQ(testing_support::sjis_to_utf8(file.lines[i].shown), testing_support::sjis_to_utf8(c.lines[i].shown))
            << "line " << i;
        EXPECT_EQ(testing_support::sjis_to_utf8(file.lines[i].reading),
                  testing_support::sjis_to_utf8(c.lines[i].reading))
            << "line " << i;
    }
    EXPECT_EQ(file.left_out.no_reading, c.left_out.no_reading);
    EXPECT_EQ(file.left_out.bad_reading, c.left_out.bad_reading);
    EXPECT_EQ(file.left_out.unshowable, c.left_out.unshowable);
    EXPECT_EQ(file.left_out.too_long, c.left_out.too_long);
}

INSTANTIATE_TEST_SUITE_P(
    Kana, KanaFileParse,
    ::testing::Values(
        ParseCase{"kana_lines", "きょうはあめです\nコーヒーをのむ\n",
                  {line("", "きょうはあめです"), line("", "コーヒーをのむ")}},
        ParseCase{"shown_text_and_reading", "今日は雨です\tきょうはあめです",
                  {line("今日は雨です", "きょうはあめです")}},
        ParseCase{"every_line_end", "あ\r\nい\rう\nえ", {line("", "あ"), line("", "い"), line("", "う"), line("", "え")}},
        ParseCase{"blank_lines_and_comments_skipped", "\n  \n\t\n　\n# メモ\n#\tx\nか\n", {line("", "か")}},
        ParseCase{"blanks_at_the_ends_dropped_inside_one_space",
                  "  今日  \t　きょう　は  あめ \t\n",
                  {line("今日", "きょう は あめ")}},
        ParseCase{"signs_and_small_kana", "「えっ？」、ヴァイオリン・ヵヶヮ！。",
                  {line("", "「えっ？」、ヴァイオリン・ヵヶヮ！。")}},
        ParseCase{"a_shown_text_of_any_shift_jis", "ＡＢＣ①と abc\tえーびーしー", {line("ＡＢＣ①と abc", "えーびーしー")}},
        ParseCase{"byte_order_mark_skipped", "\xEF\xBB\xBF" "あめ", {line("", "あめ")}},
        ParseCase{"kanji_without_a_reading", "今日は雨\nあめ\nhello\n", {line("", "あめ"), line("", "hello")},
                  no_reading(1)},
        ParseCase{"what_the_romaji_does_not_type", "ｱｲｳ\nＡＢＣ\nかな゛\n①\n", {line("", "ＡＢＣ")}, no_reading(3)},
        ParseCase{"old_kana_the_input_methods_type", "ゐど\nヱビス\n", {line("", "ゐど"), line("", "ヱビス")}},
        ParseCase{"signs_the_input_methods_type", "『ええと…』\n→ 〜‥\n", {line("", "『ええと…』"), line("", "→ 〜‥")}},
        ParseCase{"reading_not_in_kana", "今日\t今日\n雨\tame\nあ\tい\tメモ\n", {line("雨", "ame")}, bad_reading(2)},
        ParseCase{"readings_with_digits_letters_and_signs",
                  "2024年\t2024ねん\nABCを含む\tABCをふくむ\nＡ４の紙\tＡ４のかみ\n＃１\n100%と1+1=2\n",
                  {line("2024年", "2024ねん"), line("ABCを含む", "ABCをふくむ"), line("Ａ４の紙", "Ａ４のかみ"),
                   line("", "＃１"), line("", "100%と1+1=2")}},
        ParseCase{"readings_the_romaji_cannot_type", "丸1\t①\n星\tほし★\n括弧\t【かっこ】\n半角\tﾊﾝｶｸ\n", {},
                  bad_reading(4), KanaFileProblem::NO_LINE},
        ParseCase{"hiragana_vu_as_its_katakana", "ゔぁいおりん\n", {line("", "ヴぁいおりん")}},
        ParseCase{"outside_shift_jis", "あ\xF0\x9F\x98\x80\n\xEA\xB0\x80\tか\nき\n", {line("", "き")}, unshowable(2)},
        ParseCase{"not_utf8", "caf\xE9\tかふぇ\nあ\xE3\x81\n", {}, unshowable(2), KanaFileProblem::NO_LINE},
        ParseCase{"control_bytes", "\x1b[2J\tあ\nい\x07\n", {}, unshowable(2), KanaFileProblem::NO_LINE},
        ParseCase{"a_page_of_kana_fits", repeated("か", 400) + "\n字\t" + repeated("か", 200) + " " + repeated("き", 159),
                  {line("", repeated("か", 400).c_str()),
                   line("字", (repeated("か", 200) + " " + repeated("き", 159)).c_str())}},
        ParseCase{"more_than_a_page_too_long",
                  repeated("か", 401) + "\n字\t" + repeated("か", 200) + " " + repeated("き", 160), {}, too_long(2),
                  KanaFileProblem::NO_LINE},
        ParseCase{"eighty_columns_shown_fit", repeated("字", 40) + "\tじ", {line(repeated("字", 40).c_str(), "じ")}},
        ParseCase{"eighty_one_columns_wrap", repeated("字", 40) + "x\tじ", {line((repeated("字", 40) + "x").c_str(), "じ")}},
        ParseCase{"two_rows_shown_and_eight_of_reading_fit", repeated("字", 41) + "\t" + repeated("か", 320),
                  {line(repeated("字", 41).c_str(), repeated("か", 320).c_str())}},
        ParseCase{"beyond_the_ten_rows_too_long", repeated("字", 41) + "\t" + repeated("か", 321), {}, too_long(1),
                  KanaFileProblem::NO_LINE},
        ParseCase{"empty", "", {}, {}, KanaFileProblem::NO_LINE},
        ParseCase{"nul_byte", std::string("あ\0い", 7), {}, {}, KanaFileProblem::NUL_BYTE}),
    [](const ::testing::TestParamInfo<ParseCase>& test_info) { return test_info.param.name; });

TEST(KanaFileReading, HoldsKanaTheLongMarkTheSignsAndASpace) {
    const struct {
        const char* utf8;
        bool allowed;
    } cases[] = {
        {"ぁ", true}, {"ん", true}, {"ァ", true}, {"ヶ", true}, {"ヴ", true}, {"ー", true}, {"、", true},
        {"。", true}, {"「", true}, {"」", true}, {"・", true}, {"！", true}, {"？", true}, {" ", true},
        {"ゐ", true}, {"ヱ", true}, {"ゎ", true}, {"〜", true}, {"…", true}, {"『", true}, {"』", true},
        {"Ａ", true}, {"ｚ", true}, {"０", true}, {"＃", true}, {"－", true}, {"a", true}, {"Z", true},
        {"7", true}, {"#", true}, {"~", true}, {"'", true}, {"字", false}, {"①", false}, {"★", false},
        {"【", false}, {"　", false}, {"ｱ", false}, {"゛", false}, {"\x1b", false}, {"\x7f", false},
    };
    for (const auto& c : cases) {
        const std::string s = sj(c.utf8);
        const auto code = static_cast<std::uint16_t>(
            s.size() == 1 ? static_cast<unsigned char>(s[0])
                          : static_cast<unsigned char>(s[0]) << 8 | static_cast<unsigned char>(s[1]));
        EXPECT_EQ(personal::is_reading_character(code), c.allowed) << c.utf8;
    }
}

// Sets the locale variables the message language follows for one test.
class MessageLanguage {
public:
    // Clears all three variables before setting LANG, because LC_ALL and LC_MESSAGES take
    // precedence over it; one left over from the caller's environment would decide the language
    // instead.
    explicit MessageLanguage(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            // Copies the text at once, since the pointer from getenv may not outlive the unsetenv
            // below. An unset variable is kept as nullopt, apart from one that is set but empty.
            saved_.push_back(value == nullptr ? std::nullopt : std::optional<std::string>(value));
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
    }
    ~MessageLanguage() {
        // Must list the names in the constructor's order, as saved_ is matched to them by index
        // alone.
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            // A variable that was unset is removed again rather than set to "". This also takes
            // away the LANG set by the constructor.
            if (saved_[i]) setenv(names[i], saved_[i]->c_str(), 1);
            else unsetenv(names[i]);
        }
    }
    // A copy would put the environment back a second time, perhaps in the middle of another test's
    // language.
    MessageLanguage(const MessageLanguage&) = delete;
    MessageLanguage& operator=(const MessageLanguage&) = delete;

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST(KanaFileLoad, RefusesWithOneLineNamingTheFileAndTheReason) {
    MessageLanguage english("C.UTF-8");
    testing_support::TempDir dir;
    ASSERT_EQ(::mkdir("dir", 0755), 0);
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    dir.write("big", std::string(personal::KANA_FILE_LIMIT + 1, 'a'));
    dir.write("binary", std::string("a\0b", 3));
    dir.write("empty", "");
    dir.write("comments", "# only\n\n");
    dir.write("toolong", repeated("か", 401));
    dir.write("unusable", "今日\n" + repeated("か", 401) + "\nあ\xF0\x9F\x98\x80\n雨\t雨\n天気\n");
    dir.write("esc\x1b[1mname", "");
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case& c : {
             Case{"missing", "norpelix: missing: no such file"},
             Case{"dir", "norpelix: dir: a directory, not a kana file"},
             Case{"fifo", "norpelix: fifo: not a regular file (a device, FIFO or socket)"},
             Case{"/dev/zero", "norpelix: /dev/zero: not a regular file (a device, FIFO or socket)"},
             Case{"big", "norpelix: big: larger than 4 MiB"},
             Case{"binary", "norpelix: binary: holds a NUL byte: not a text file"},
             Case{"empty", "norpelix: empty: empty: no usable line"},
             Case{"comments", "norpelix: comments: no usable line"},
             Case{"unusable", "norpelix: unusable: no usable line (5 left out)"},  // the reasons fit no line
             Case{"toolong", "norpelix: toolong: no usable line (1 left out: 1 too long)"},
             Case{"esc\x1b[1mname", "norpelix: esc\\x1B[1mname: empty: no usable line"},
         }) {
        SCOPED_TRACE(c.name);
        personal::KanaFile file;
        std::string message;
        EXPECT_FALSE(personal::load_kana_file(c.name, file, message));
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(file.lines.empty());
    }
}

TEST(KanaFileLoad, SaysItInJapaneseUnderAJapaneseLocale) {
    MessageLanguage japanese("ja_JP.UTF-8");
    testing_support::TempDir dir;
    dir.write("empty", "");
    dir.write("toolong", repeated("か", 401));
    // One reason is short enough to be given: at two columns a full-width character the text takes
    // 56, and 56 + 18 = 74 stays within 80.
    dir.write("unusable", "今日\n");
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case& c : {
             Case{"missing", "norpelix: missing: ファイルがありません"},
             Case{"empty", "norpelix: empty: 空です（使える行がありません）"},
             Case{"unusable", "norpelix: unusable: 使える行がありません（1 行を除きました: 読みのない行 1）"},
         }) {
        SCOPED_TRACE(c.name);
        personal::KanaFile file;
        std::string message;
        EXPECT_FALSE(personal::load_kana_file(c.name, file, message));
        EXPECT_EQ(message, c.message);
    }
}

TEST(KanaFileLoad, ReadsAFileOfTheLimit) {
    testing_support::TempDir dir;
    // Starts as blanks up to exactly the limit; the two replacements swap pieces of equal length,
    // so the size does not change. What lies between them is one very long blank line, which the
    // parser skips.
    std::string bytes(personal::KANA_FILE_LIMIT, ' ');
    // The second piece begins with a line end to close the run of blanks. Finding あした shows that
    // the file was read to its last byte, and that a last line needs no line end.
    const std::string first = "今日\tきょう\n", last = "\nあした";
    bytes.replace(0, first.size(), first);
    bytes.replace(bytes.size() - last.size(), last.size(), last);
    dir.write("text", bytes);
    personal::KanaFile file;
    std::string message;
    ASSERT_TRUE(personal::load_kana_file("text", file, message)) << message;
    ASSERT_EQ(file.lines.size(), 2u);
    EXPECT_EQ(file.lines[0], line("今日", "きょう"));
    EXPECT_EQ(file.lines[1], line("", "あした"));
}

TEST(KanaFileLeftOut, OneLineAfterTheDrillsCountsWhy) {
    KanaLeftOut left_out;
    {
        MessageLanguage english("C");
        // With nothing left out there is no line at all, not even the name.
        EXPECT_EQ(personal::kana_left_out_line("t.txt", left_out), "");
        left_out.too_long = 1;
        EXPECT_EQ(personal::kana_left_out_line("t.txt", left_out),
                  "norpelix: t.txt: 1 line left out (1 too long)");
        // Set after too_long but named before it: the order of the reasons is fixed and does not
        // follow the counts. The total 2 + 1 = 3 also switches to the plural.
        left_out.no_reading = 2;
        EXPECT_EQ(personal::kana_left_out_line("t.txt", left_out),
                  "norpelix: t.txt: 3 lines left out (2 no reading, 1 too long)");
    }
    // The English guard ended with its block, so this one saves the variables as they were before
    // the test.
    MessageLanguage japanese("ja_JP.UTF-8");
    EXPECT_EQ(personal::kana_left_out_line("t.txt", left_out),
              "norpelix: t.txt: 3 行を除きました（読みのない行 2、長すぎる行 1）");
}

// The parser notes the first lines of each reason, counted from 1 with the
// comments and blank lines, whatever ends them.
TEST(KanaFileLeftOut, TheFirstLinesOfEachReasonAreNoted) {
    platform::ShiftJisEncoder encoder;
    personal::KanaFile file;
    const std::string bytes = "# notes\r\n今日\r\nあ\n\n字\t字\r" + repeated("か", 401) + "\n明日\n" +
                              "一\n二\n三\n四\n五\nい\n";
    ASSERT_EQ(personal::parse_kana_file(bytes, encoder, file), KanaFileProblem::NONE);
    EXPECT_EQ(file.left_out.no_reading, 7u);
    using Lines = std::array<std::size_t, KanaLeftOut::NAMED_LINES>;
    EXPECT_EQ(file.left_out.first_lines[0], (Lines{2, 7, 8, 9, 10})) << "the first five of seven";
    EXPECT_EQ(file.left_out.first_lines[3], (Lines{5, 0, 0, 0, 0})) << "a reading not typed";
    EXPECT_EQ(file.left_out.first_lines[4], (Lines{}));
    EXPECT_EQ(file.left_out.first_lines[5], (Lines{6, 0, 0, 0, 0})) << "too long";
}

// The line after the drills names the first lines of each reason where they
// fit, the counts alone where they do not; and never takes more than 80
// columns.
TEST(KanaFileLeftOut, NamesTheFirstLineNumbersOfEachReasonWhereTheyFit) {
    platform::ShiftJisEncoder encoder;
    const auto left_out_of = [&](const std::string& bytes) {
        personal::KanaFile file;
        personal::parse_kana_file(bytes, encoder, file);
        return file.left_out;
    };
    const KanaLeftOut two = left_out_of("あ\n今日\nい\n\n\n\n明日\n");
    const KanaLeftOut seven = left_out_of("あ\n一\n二\n三\n四\n五\n六\n七\n");
    const KanaLeftOut one_long = left_out_of("あ\n" + repeated("か", 401) + "\n");
    const KanaLeftOut two_reasons = left_out_of("あ\n今日\n" + repeated("か", 401) + "\n");
    const KanaLeftOut mixed = left_out_of("あ\n今日\n雨\t雨\n明日\n");
    {
        MessageLanguage english("C");
        EXPECT_EQ(personal::kana_left_out_line("t.txt", two), "norpelix: t.txt: 2 lines left out: 2 no reading (lines 2, 7)");
        EXPECT_EQ(personal::kana_left_out_line("t.txt", seven),
                  "norpelix: t.txt: 7 lines left out: 7 no reading (lines 2, 3, 4, 5, 6, ...)");
        EXPECT_EQ(personal::kana_left_out_line("t.txt", one_long), "norpelix: t.txt: 1 line left out: 1 too long (line 2)");
        EXPECT_EQ(personal::kana_left_out_line("t.txt", two_reasons),
                  "norpelix: t.txt: 2 lines left out: 1 no reading (line 2), 1 too long (line 3)");
        EXPECT_EQ(personal::kana_left_out_line("t.txt", mixed),
                  "norpelix: t.txt: 3 lines left out (2 no reading, 1 reading not typable)")
            << "the numbers would not fit: the counts alone";
    }
    MessageLanguage japanese("ja_JP.UTF-8");
    EXPECT_EQ(personal::kana_left_out_line("t.txt", two), "norpelix: t.txt: 2 行を除きました: 読みのない行 2 行（2, 7 行目）");
    EXPECT_EQ(personal::kana_left_out_line("t.txt", seven),
              "norpelix: t.txt: 7 行を除きました: 読みのない行 7 行（2, 3, 4, 5, 6, … 行目）");
    for (const char* lang : {"C", "ja_JP.UTF-8"}) {
        MessageLanguage language(lang);
        for (const KanaLeftOut& left_out : {two, seven, one_long, two_reasons, mixed})
            for (const std::string& name : {std::string("t.txt"), std::string(100, 'n') + ".txt"}) {
                const std::string line = personal::kana_left_out_line(name, left_out);
                EXPECT_LE(platform::message_columns(line), platform::MESSAGE_COLUMNS) << line;
            }
    }
}

TEST(KanaFileLeftOut, EveryLineFitsEightyColumns) {
    KanaLeftOut all;
    all.no_reading = 2;
    all.bad_reading = 1;
    all.unshowable = 1;
    all.too_long = 1;
    // 104 characters, wider than a whole message, so the name has to be cut.
    const std::string long_name = std::string(100, 'n') + ".txt";
    for (const char* lang : {"C", "ja_JP.UTF-8"}) {
        MessageLanguage language(lang);
        for (const std::string& line : {personal::kana_left_out_line("t.txt", all),
                                        personal::kana_left_out_line(long_name, all),
                                        personal::kana_left_out_line(long_name, too_long(3))}) {
            EXPECT_LE(platform::message_columns(line), platform::MESSAGE_COLUMNS) << line;
            // The two searches can agree only when neither text is found, so this demands that the
            // total, 5 or 3, is still in the line after the cutting.
            EXPECT_NE(line.find("5 "), line.find("3 ")) << line;
        }
    }
    MessageLanguage english("C");
    // With its reasons the rest would be 80 columns wide before the 18 for the frame and a short
    // name, so the plain form is used even though this name is short.
    EXPECT_EQ(personal::kana_left_out_line("t.txt", all), "norpelix: t.txt: 5 lines left out")
        << "the reasons would not fit";
    // The rest takes 29 columns, which leaves 80 - 12 - 29 = 39 for the name: three dots and its
    // last 36 characters.
    const std::string cut = personal::kana_left_out_line(long_name, too_long(3));
    // rfind from position 0 can match only at the start, so this checks how the line begins.
    EXPECT_EQ(cut.rfind("norpelix: ...nnn", 0), 0u) << cut;
    EXPECT_TRUE(cut.ends_with("nnn.txt: 3 lines left out (3 too long)")) << "the name's end kept: " << cut;
}

}  // namespace
