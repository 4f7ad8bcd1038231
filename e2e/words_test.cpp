// `norpelix words FILE` as a typist meets it: straight into a timed word drill
// of the file's words, its name on row 3, typed from the screen to the speed
// shown; a history line that names the file, none in the design's files; the
// words left out counted on standard error once the terminal is given back.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/flow_support.h"

namespace flows {
namespace {

const char* const KEYWORDS[12] = {"and", "as", "assert", "break", "class", "continue",
                                  "def", "del", "elif", "else", "for", "from"};

class WordsDrill : public Flow {
protected:
    // As Flow::start, with standard error in the file ".err".
    void start_keeping_errors(std::vector<std::string> args) {
        started_at = std::time(nullptr);
        PtySession::Options o;
        o.program = NORPELIX_BINARY;
        o.args = std::move(args);
        o.dir = dir.path();
        o.wrapper = {"/bin/sh", "-c",
                     "stty -g >stty.before; \"$@\" 2>.err; status=$?; stty -g >stty.after; exit $status", "sh"};
        s = std::make_unique<PtySession>(o);
    }
};

TEST_F(WordsDrill, TwelveKeywordsTypedFromTheScreen) {
    std::string file = "# Python keywords\n";
    for (const char* w : KEYWORDS) file += std::string(w) + "\n";
    file += "caf\xC3\xA9 " + std::string(41, 'x') + "\n";  // two words left out
    dir.write("python.txt", file);
    start_keeping_errors({"words", "python.txt"});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    EXPECT_TRUE(shows_at(1, 19, TITLE_LINE)) << screen();
    EXPECT_NE(text_from(3, 1).find("python.txt"), std::string::npos) << screen();

    // Only the file's words, whole on their lines, one blank between them, in
    // the 120 cells; of a line's blanks at its end only the first is typed.
    const std::vector<std::string> lines = shown_lines();
    const std::string text = joined(lines, "");
    const std::string words_shown = joined(lines, " ");
    ASSERT_FALSE(text.empty()) << screen();
    EXPECT_LE(text.size(), 120u);
    const std::set<std::string> words(std::begin(KEYWORDS), std::end(KEYWORDS));
    std::istringstream in(words_shown);
    int count = 0;
    for (std::string w; in >> w; ++count) EXPECT_EQ(words.count(w), 1u) << w << " in " << words_shown;
    EXPECT_GE(count, 12);
    EXPECT_EQ(words_shown.find("  "), std::string::npos) << words_shown;

    // Typed in lower case as a programmer would; letters match in either case.
    std::vector<std::string> typed_lines = lines;
    for (std::string& line : typed_lines)
        for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const int seconds = type_lines_text(typed_lines, 1, END_LINE);
    ASSERT_GT(seconds, 0);
    const std::size_t typed = typed_count(lines);  // the text and the blanks at its rows' ends
    const double speed = speed_of(static_cast<int>(typed), seconds);
    const std::string history = dir.read("norpelix.his");
    EXPECT_NE(history.find(format(" words:python.txt done %d %zu %zu 0 %.1f ", seconds, typed, typed,
                                  speed)),
              std::string::npos)
        << history;

    // Return: new words, the first drill's best on row 4.
    s->send("\r");
    ASSERT_TRUE(wait_until([&] { return wait_timed_drill() && shows_at(4, 21, "最高入力速度"); })) << screen();
    EXPECT_TRUE(shows_at(4, 21, format("最高入力速度%5.1lf文字／分", speed))) << screen();
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    exit_program();
    const int run_length = expect_clean_exit();
    EXPECT_FALSE(dir.exists("norpelix.spd"));
    expect_results(run_length, 0, std::vector<Slot>(SLOT_COUNT));
    EXPECT_EQ(dir.read(".err"),
              "norpelix: python.txt: 2 words left out (longer than 40 or not printable ASCII)\n");
}

TEST_F(WordsDrill, ARowThreeNameHoldsNoControlByteAndFits) {
    const std::string name = std::string("a\x1b[31m") + std::string(100, 'n') + ".txt";
    dir.write(name, "print\n");
    start_keeping_errors({"words", name});
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::string row3 = text_from(3, 1);
    EXPECT_NE(row3.find("nnnn.txt"), std::string::npos) << screen();
    EXPECT_EQ(row3.find("\x1b"), std::string::npos);
    for (int col = 1; col <= 80; ++col) EXPECT_NE(fg(3, col), RED) << "no colour from the name";
    EXPECT_EQ(s->row_text(4), "") << "row 3 does not run on";
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    exit_program();
    expect_clean_exit();
    EXPECT_EQ(dir.read(".err"), "");
}

// What a practice text cell shows as the ASCII character asked: a full-width
// character, or a sign with the blank after it in the cell's second column.
char sign_of(const PtySession::Cell& cell) {
    if (cell.text.size() == 1 && cell.text[0] > ' ' && cell.text[0] < '\x7F') return cell.text[0];
    return ascii_of(cell.text);
}

// A file of code with every printable ASCII sign: each one shown in its own
// two-column cell where it is asked, the rows in place, typed with no miss.
TEST_F(WordsDrill, EveryPrintableSignIsShownAndTyped) {
    const std::vector<std::string> words = {
        "x=y+1;", "don't", "home-row", "\"quoted\"", "a-b", "!#$%&'()*+,-./", ":;<=>?@[\\]^_`{|}~",
    };
    std::string file;
    for (const std::string& w : words) file += w + "\n";
    dir.write("signs.txt", file);
    start_keeping_errors({"words", "signs.txt"});
    ASSERT_TRUE(wait_timed_drill()) << screen();

    // Every cell of the 120 read as the character it asks for; a row's blanks
    // at its end are typed only up to the first.
    std::string text;
    std::string words_shown;
    std::vector<std::string> rows;
    for (int row = 8; row <= 10; ++row) {
        std::string line;
        for (int col = 1; col <= 79; col += 2) {
            const char c = sign_of(s->cell(row, col));
            ASSERT_NE(c, 0) << "row " << row << ", column " << col << screen();
            line += c;
            if (c != ' ') {
                EXPECT_EQ(s->cell(row, col + 1).text, s->cell(row, col).width == 2 ? "" : " ");
            }
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line;
        words_shown += line + " ";
        if (!line.empty()) rows.push_back(line);
    }
    ASSERT_FALSE(text.empty()) << screen();
    const std::set<std::string> known(words.begin(), words.end());
    std::istringstream in(words_shown);
    int count = 0;
    for (std::string w; in >> w; ++count) EXPECT_EQ(known.count(w), 1u) << w << " in " << text;
    // The words are drawn at random, so how many there are varies; but every
    // one of the three rows is filled with whole words until the next drawn
    // would not fit, and any two of these fit on a row.
    ASSERT_EQ(rows.size(), 3u) << screen();
    for (const std::string& row : rows) {
        std::istringstream row_in(row);
        int on_row = 0;
        for (std::string w; row_in >> w;) ++on_row;
        EXPECT_GE(on_row, 2) << row;
    }
    EXPECT_GE(count, 6);

    const int seconds = type_lines_text(rows, 1, END_LINE);
    ASSERT_GT(seconds, 0);
    const std::string history = dir.read("norpelix.his");
    EXPECT_NE(history.find(format(" words:signs.txt done %d %zu %zu 0 ", seconds, typed_count(rows),
                                  typed_count(rows))),
              std::string::npos)
        << "no miss: " << history;
    exit_program();
    expect_clean_exit();
}

}  // namespace
}  // namespace flows
