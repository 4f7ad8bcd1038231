// Word files: what counts as a word, what is left out, and every file that is
// refused with its one line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "personal/word_file.h"
#include "testing/message_locale.h"
#include "testing/test_io.h"
#include "testing/utf8.h"

namespace {

using personal::WordFileProblem;

struct ParseCase {
    const char* name;
    // A std::string rather than a C string, so that a case can hold a NUL byte.
    std::string bytes;
    std::vector<std::string> words;
    std::size_t left_out;
    WordFileProblem problem = WordFileProblem::NONE;
};

std::vector<std::string> words_of(const personal::WordList& list) {
    std::vector<std::string> words;
    // Stops at count(), short of the null entry: word() would build a string_view from a null
    // pointer there.
    for (std::size_t i = 0; i < list.count(); ++i) words.emplace_back(list.word(i));
    return words;
}

class WordFileParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(WordFileParse, SplitsIntoWords) {
    const ParseCase& c = GetParam();
    personal::WordList list;
    EXPECT_EQ(personal::parse_word_list(c.bytes, list), c.problem);
    // A NUL byte ends the parse before any word is stored, so the list lacks even the null entry
    // that the checks below ask for.
    if (c.problem == WordFileProblem::NUL_BYTE) return;
    EXPECT_EQ(words_of(list), c.words);
    EXPECT_EQ(list.left_out, c.left_out);
    ASSERT_FALSE(list.words.empty());
    EXPECT_EQ(list.words.back(), nullptr) << "the list ends with its null entry";
}

// Just as long as LONGEST_WORD allows; the cases add one more character to get a run of 41 that is
// left out.
const std::string LONGEST(40, 'w');

// Each case gives the bytes, the expected words, the count left out and, where there is no list,
// the problem. '#' starts a comment only as a line's first byte: after a lone CR it does, after a
// space it belongs to a word. A run with one bad byte is dropped whole and counts once, so
// "a\x1b[2J" adds 1. The lambda names the tests after the cases, so the names must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Words, WordFileParse,
    ::testing::Values(
        ParseCase{"blanks_of_every_kind", "if else\tfor\r\nwhile\vdo\fpass\n",
                  {"if", "else", "for", "while", "do", "pass"}, 0},
        ParseCase{"no_line_end_at_the_end", "def  lambda", {"def", "lambda"}, 0},
        ParseCase{"punctuation_and_digits_are_words", "__init__ x+=1 #x", {"__init__", "x+=1", "#x"}, 0},
        ParseCase{"comment_lines", "# keywords\nand\n#or\r\nnot # is\n", {"and", "not", "#", "is"}, 0},
        ParseCase{"comment_after_a_lone_cr", "a\r# b c\rd", {"a", "d"}, 0},
        ParseCase{"comment_at_the_very_end", "a\n#", {"a"}, 0},
        ParseCase{"hash_after_a_blank_is_a_word", " #x y", {"#x", "y"}, 0},
        ParseCase{"forty_characters_fit", LONGEST + " ok", {LONGEST, "ok"}, 0},
        ParseCase{"forty_one_are_left_out", LONGEST + "w ok", {"ok"}, 1},
        ParseCase{"utf8_words_are_left_out", "caf\xC3\xA9 tea \xE3\x81\x82", {"tea"}, 2},
        ParseCase{"control_bytes_are_left_out", "a\x1b[2J b\x7F c\x01 d", {"d"}, 3},
        ParseCase{"latin1_byte_is_left_out", "na\xEFve naive", {"naive"}, 1},
        ParseCase{"byte_order_mark_skipped", "\xEF\xBB\xBF" "# c\nyield", {"yield"}, 0},
        ParseCase{"empty", "", {}, 0, WordFileProblem::NO_WORD},
        ParseCase{"only_blanks_and_comments", " \n\t\n# only\n", {}, 0, WordFileProblem::NO_WORD},
        ParseCase{"only_left_out_words", "\xE3\x81\x82 " + LONGEST + "x", {}, 2, WordFileProblem::NO_WORD},
        ParseCase{"nul_byte", std::string("if\0else", 7), {}, 0, WordFileProblem::NUL_BYTE}),
    [](const ::testing::TestParamInfo<ParseCase>& test_info) { return test_info.param.name; });

TEST(WordFileParse, AListKeepsItsWordsWhenMoved) {
    personal::WordList list;
    ASSERT_EQ(personal::parse_word_list("a bb", list), WordFileProblem::NONE);
    // Moving a vector hands over its buffer, so the pointers in `words` stay valid. A std::string
    // might keep so short a text inside the object, and the pointers would then be left behind.
    const personal::WordList moved = std::move(list);
    EXPECT_EQ(words_of(moved), (std::vector<std::string>{"a", "bb"}));
}

TEST(WordFileLoad, RefusesWithOneLineNamingTheFileAndTheReason) {
    testing_support::TempDir dir;
    ASSERT_EQ(::mkdir("dir", 0755), 0);
    // Nothing ever writes to this FIFO, so an open that blocks for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    // One byte over the limit, the smallest size that is refused.
    dir.write("big", std::string(personal::WORD_FILE_LIMIT + 1, 'a'));
    dir.write("binary", std::string("if\0else", 7));
    dir.write("empty", "");
    // Two runs, each with bytes outside ASCII; they are the 2 in the expected message.
    dir.write("unusable", "\xE3\x81\x82 caf\xC3\xA9\n");
    // The file's name holds an escape byte, which the message must show as the four characters
    // \x1B and not send to the terminal.
    dir.write("esc\x1b[1mname", "");
    struct Case {
        const char* name;
        const char* message;
    };
    // For the file called "empty" the word stands twice in the message, first as the name and then
    // as the reason. /dev/zero has no end, so it has to be refused by its kind and not by reading
    // it.
    for (const Case& c : {
             Case{"missing", "norpelix: missing: no such file"},
             Case{"dir", "norpelix: dir: a directory, not a word file"},
             Case{"fifo", "norpelix: fifo: not a regular file (a device, FIFO or socket)"},
             Case{"/dev/zero", "norpelix: /dev/zero: not a regular file (a device, FIFO or socket)"},
             Case{"big", "norpelix: big: larger than 4 MiB"},
             Case{"binary", "norpelix: binary: holds a NUL byte: not a text file"},
             Case{"empty", "norpelix: empty: empty: no usable word"},
             Case{"unusable", "norpelix: unusable: no usable word (2 too long or not printable ASCII)"},
             Case{"esc\x1b[1mname", "norpelix: esc\\x1B[1mname: empty: no usable word"},
         }) {
        SCOPED_TRACE(c.name);
        // A fresh list and message for every case, so nothing left by the one before can satisfy a
        // check.
        personal::WordList list;
        std::string message;
        EXPECT_FALSE(personal::load_word_file(c.name, list, message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(list.count(), 0u);
    }
}

TEST(WordFileLoad, ReadsAFileOfTheLimit) {
    testing_support::TempDir dir;
    std::string bytes(personal::WORD_FILE_LIMIT, ' ');
    // Both replacements keep the length, so the file stays at exactly WORD_FILE_LIMIT bytes. "end"
    // fills its last three bytes with no line end after it, so a read that stops short would lose
    // or cut that word.
    bytes.replace(0, 6, "print\n");
    bytes.replace(bytes.size() - 4, 4, "\nend");
    dir.write("list", bytes);
    personal::WordList list;
    std::string message;
    ASSERT_TRUE(personal::load_word_file("list", list, message)) << message;
    EXPECT_EQ(words_of(list), (std::vector<std::string>{"print", "end"}));
}

}  // namespace

namespace {

// Every refusal of a word file and every left-out notice in the user's
// language, within 80 columns whatever the name: a long one keeps its end.
TEST(WordFileMessages, BothLanguagesWithinEightyColumnsWhateverTheName) {
    testing_support::TempDir dir;
    ASSERT_EQ(::mkdir("dir", 0755), 0);
    dir.write("binary", std::string("if\0else", 7));
    dir.write("empty", "");
    dir.write("unusable", "\xE3\x81\x82 caf\xC3\xA9\n");
    // 309 characters, far more than a line of 80 columns can show.
    const std::string long_name = std::string(300, 'n') + "/list.txt";
    for (const char* lang : {"C.UTF-8", "ja_JP.UTF-8"}) {
        testing_support::MessageLocale locale(lang);
        const bool japanese = std::string(lang) == "ja_JP.UTF-8";
        // None of these names gives a list. The last one puts two characters of three bytes each
        // before the long name, so bytes and columns differ; neither is kana, so the name cannot
        // satisfy the kana check.
        for (const std::string& name :
             {std::string("missing"), std::string("dir"), std::string("binary"), std::string("empty"),
              std::string("unusable"), long_name, "\xE5\x8D\x98\xE8\xAA\x9E" + long_name}) {
            SCOPED_TRACE(std::string(lang) + " " + name.substr(0, 20));
            personal::WordList list;
            std::string message;
            ASSERT_FALSE(personal::load_word_file(name.c_str(), list, message));
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            EXPECT_LE(testing_support::columns_of(message), 80u) << message;
            EXPECT_EQ(message.rfind("norpelix: ", 0), 0u) << message;
            const bool has_kana = message.find("\xE3\x81") != std::string::npos ||  // hiragana
                                  message.find("\xE3\x83") != std::string::npos;   // katakana
            // Checked both ways: a Japanese message must contain kana and an English one must not.
            EXPECT_EQ(has_kana, japanese) << message;
            // A long name loses its start, not its end: "..." follows the program's name, and the
            // file's own name stays readable before the reason.
            if (name.size() > 60) {
                EXPECT_EQ(message.find("norpelix: ..."), 0u) << message;
                EXPECT_NE(message.find("/list.txt: "), std::string::npos) << message;
            }
            // The notice is built from the name and the count alone, so it can be checked for
            // files that gave no list. The count must survive when the name is cut.
            const std::string notice = personal::left_out_notice(name, 12345);
            EXPECT_LE(testing_support::columns_of(notice), 80u) << notice;
            EXPECT_NE(notice.find("12345"), std::string::npos) << notice;
        }
        // The whole text once in each language: 41 "or more" and "longer than 40" state the same
        // limit, and 2 takes the English plural.
        EXPECT_EQ(personal::left_out_notice("a.txt", 2),
                  japanese ? "norpelix: a.txt: 2 語を除きました（41 文字以上か ASCII 以外を含む）"
                           : "norpelix: a.txt: 2 words left out (longer than 40 or not printable ASCII)");
    }
}

}  // namespace
