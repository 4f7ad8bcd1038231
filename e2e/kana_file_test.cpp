// `norpelix kana FILE` as a typist meets it: the file's lines in order, each
// line's text above its reading, typed as romaji with the input methods'
// spellings to zero misses; the speed and the history line as typed; the
// lines that cannot be typed counted on standard error once the terminal is
// given back; a file that cannot be used refused before the terminal is taken.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/flow_support.h"

namespace flows {
namespace {

// A line's text stands on row 8 and its reading under it; a line of kana
// alone has its reading on row 8.
constexpr int SHOWN_ROW = 8;
int reading_row(const char* shown) { return *shown == '\0' ? SHOWN_ROW : SHOWN_ROW + 1; }

// More than a page of the drill holds.
std::string too_many_kana() {
    std::string k;
    for (int i = 0; i < 401; ++i) k += "か";
    return k;
}

class KanaFile : public Flow {
protected:
    // The drill's screen with this line's text and reading, the cursor on the reading's first character.
    bool wait_line(const char* shown, const char* reading) {
        return wait_until([&] {
            const int row = reading_row(shown);
            return shows_at(24, 21, ESC_HINT) && (*shown == '\0' || shows_at(SHOWN_ROW, 1, shown)) &&
                   shows_at(row, 1, reading) && s->cursor_row() == row && s->cursor_col() == 1;
        });
    }
    // The speed the drill shows when it has ended, and the seconds it stands for.
    int seconds_of_speed(int chars) {
        std::string digits;
        EXPECT_GE(number_after(6, 43, "入力速度", &digits), 0) << screen();
        for (int e = 1; e <= 61; ++e)
            if (format("%5.1lf", speed_of(chars, e)) == digits) return e;
        ADD_FAILURE() << "speed " << digits << " is no count of " << chars << " in whole seconds" << screen();
        return 0;
    }
    int misses_shown() const { return static_cast<int>(number_after(6, 66, "ミスタッチ")); }
};

// Each line typed with spellings other than the prompt's: pairs typed as two
// kana, っ as xtu and as a doubled consonant, ん as a single n before a
// consonant and at the end of a line, the long mark and the signs.
TEST_F(KanaFile, LinesOfKanaAndReadingsTypedWithTheInputMethodsSpellings) {
    dir.write("nikki.txt",
              "# my diary\n"
              "今日は雨です\tきょうはあめです\n"
              "\n"
              "コーヒー、ちょっと！\n"
              "写真\tしゃしん\n"
              "今日\n"                           // kanji without a reading
              "あ\xF0\x9F\x98\x80\n" +          // outside Shift-JIS
                  too_many_kana() + "\n");
    start_keeping_errors({"kana", "nikki.txt"});
    ASSERT_TRUE(wait_line("今日は雨です", "きょうはあめです")) << screen();
    EXPECT_TRUE(shows_at(1, 19, TITLE_LINE)) << screen();
    EXPECT_NE(text_from(3, 5).find("nikki.txt"), std::string::npos) << screen();
    EXPECT_TRUE(shows_at(3, 29, "ローマ字＝")) << screen();
    EXPECT_EQ(romaji_prompt().substr(0, 3), "kyo") << screen();

    s->send("kilyouhaamedesu");  // きょう as き and a small ょ
    ASSERT_TRUE(wait_line("", "コーヒー、ちょっと！")) << screen();
    EXPECT_TRUE(text_from(SHOWN_ROW + 1, 1).empty()) << "nothing left of the line before" << screen();
    s->send("ko-hi-,tyoltuto!");
    ASSERT_TRUE(wait_line("写真", "しゃしん")) << screen();
    s->send("sixyasi");
    ASSERT_TRUE(wait_until([&] { return elapsed_shown(6, 2) >= 1; })) << screen();
    s->send("n");  // a single n at the end of the last line ends the drill
    ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE) && shows_at(24, 21, END_LINE); })) << screen();
    EXPECT_EQ(misses_shown(), -1) << "no miss" << screen();
    const int chars = 8 + 10 + 4;
    const int keystrokes = 15 + 16 + 8;
    const int seconds = seconds_of_speed(chars);
    ASSERT_GT(seconds, 0);
    const std::string history = dir.read("norpelix.his");
    EXPECT_NE(history.find(format(" kana:nikki.txt done %d %d %d 0 %.1f ", seconds, chars, keystrokes,
                                  speed_of(chars, seconds))),
              std::string::npos)
        << history;

    // Return: the file again from its first line, the first drill's best shown.
    s->send("\r");
    ASSERT_TRUE(wait_line("今日は雨です", "きょうはあめです")) << screen();
    EXPECT_TRUE(wait_at(5, 39, format("最高入力速度%5.1lf文字／分", speed_of(chars, seconds)))) << screen();
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    exit_program();
    expect_clean_exit();
    EXPECT_FALSE(dir.exists("norpelix.spd"));
    EXPECT_EQ(dir.read(".err"),
              "norpelix: nikki.txt: 3 lines left out (1 not kana and without a reading, 1 with a character "
              "outside Shift-JIS, 1 too long for a line of the screen)\n");
}

// The prompt's own spellings, read from the screen and typed as shown, finish
// every line with no miss; a wrong letter is one miss and changes nothing.
TEST_F(KanaFile, ThePromptsOwnSpellingsFinishTheLines) {
    dir.write("k.txt", "学校\tがっこう\nきゃべつ、ふぁいる、てぃっしゅ\nほんや　じゃあね\n");
    start_keeping_errors({"kana", "k.txt"});
    ASSERT_TRUE(wait_line("学校", "がっこう")) << screen();
    s->send("q");  // no spelling of が begins with q
    ASSERT_TRUE(wait_until([&] { return misses_shown() == 1; })) << screen();
    EXPECT_EQ(s->cursor_col(), 1) << "the miss changes nothing";
    std::string trace;  // what the prompt showed and what was sent, for a failure
    for (int step = 0; step < 60 && !shows_at(23, 21, AGAIN_LINE); ++step) {
        // The letters of the prompt's spelling not yet typed (those are underlined).
        std::string spelling;
        const std::string prompt = romaji_prompt();
        for (std::size_t i = 0; i < prompt.size(); ++i)
            if (!underlined(3, 39 + 2 * static_cast<int>(i)))
                spelling += static_cast<char>(std::tolower(static_cast<unsigned char>(prompt[i])));
        if (prompt.empty()) spelling = " ";  // a blank's prompt is blank: the space bar
        trace += prompt + ">" + spelling + " ";
        ASSERT_FALSE(spelling.empty()) << trace << screen();
        const int row = s->cursor_row(), col = s->cursor_col();
        const std::string before = text_from(SHOWN_ROW, 1) + text_from(SHOWN_ROW + 1, 1);
        s->send(spelling);
        // Done with every letter sent: the cursor on, a fresh prompt.
        ASSERT_TRUE(wait_until([&] {
            if (shows_at(23, 21, AGAIN_LINE)) return true;
            const bool moved = s->cursor_row() != row || s->cursor_col() != col ||
                               text_from(SHOWN_ROW, 1) + text_from(SHOWN_ROW + 1, 1) != before;
            return moved && !underlined(3, 39);
        })) << trace << screen();
    }
    ASSERT_TRUE(shows_at(23, 21, AGAIN_LINE)) << trace << screen();
    EXPECT_EQ(misses_shown(), 1) << trace << screen();
    // Every character of the three readings, the one miss.
    const std::string history = dir.read("norpelix.his");
    const std::size_t at = history.find(" kana:k.txt done ");
    ASSERT_NE(at, std::string::npos) << history;
    int seconds = -1, chars = -1, keystrokes = -1, misses = -1;
    ASSERT_EQ(std::sscanf(history.c_str() + at, " kana:k.txt done %d %d %d %d", &seconds, &chars, &keystrokes, &misses), 4);
    EXPECT_EQ(chars, 4 + 15 + 8);
    EXPECT_EQ(misses, 1);
    exit_program();
    expect_clean_exit();
    EXPECT_EQ(dir.read(".err"), "");
}

// A file that cannot be used: one line, status 2, the terminal untouched.
TEST_F(KanaFile, ABadFileIsRefusedBeforeTheTerminalIsTaken) {
    dir.write("kanji.txt", "今日は雨です\n");
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"missing.txt", "norpelix: missing.txt: no such file\n"},
                          Case{"kanji.txt", "norpelix: kanji.txt: no usable line (1 left out: 1 not kana and "
                                            "without a reading)\n"}}) {
        SCOPED_TRACE(c.file);
        start_keeping_errors({"kana", c.file});
        exit_status = s->wait_exit(WAIT_MS);
        EXPECT_EQ(exit_status, 2);
        EXPECT_EQ(dir.read(".err"), c.message);
        EXPECT_FALSE(s->alternate_screen());
        EXPECT_EQ(dir.read("stty.after"), dir.read("stty.before"));
        EXPECT_FALSE(dir.exists("norpelix.his"));
        EXPECT_FALSE(dir.exists("norpelix.log"));
    }
}

}  // namespace
}  // namespace flows
