// `norpelix kana FILE` as a typist meets it: the file's lines in order, each
// line's text above its reading, typed as romaji with the input methods'
// spellings to zero misses; the speed and the history line as typed; the
// lines that cannot be typed counted on standard error once the terminal is
// given back; a file that cannot be used refused before the terminal is taken.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "catalogue/romaji_units.h"
#include "e2e/flow_support.h"
#include "testing/kana_chars.h"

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
    // A full-width space of the file is a blank to type, two columns of spaces.
    bool wait_line(const char* shown, const char* reading) {
        std::string drawn = reading;
        for (std::size_t at; (at = drawn.find("\xE3\x80\x80")) != std::string::npos;) drawn.replace(at, 3, "  ");
        return wait_until([&] {
            const int row = reading_row(shown);
            return shows_at(24, 21, ESC_HINT) && (*shown == '\0' || shows_at(SHOWN_ROW, 1, shown)) &&
                   shows_at(row, 1, drawn) && s->cursor_row() == row && s->cursor_col() == 1;
        });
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
              "学校で写真\tがっこうでしゃしん\n"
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
    ASSERT_TRUE(wait_line("学校で写真", "がっこうでしゃしん")) << screen();
    s->send("gakkoudesixyasin");  // a single n at the end of the last line ends the drill
    ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE) && shows_at(24, 21, END_LINE); })) << screen();
    EXPECT_EQ(misses_shown(), -1) << "no miss" << screen();

    // The history line as typed: every character of the readings, every key
    // accepted, the speed the screen shows (a drill within one second counts one).
    const int chars = 8 + 10 + 9;
    const int keystrokes = 15 + 16 + 16;
    const std::string history = dir.read("norpelix.his");
    const std::size_t at = history.find(" kana:nikki.txt done ");
    ASSERT_NE(at, std::string::npos) << history;
    int seconds = -1;
    ASSERT_EQ(std::sscanf(history.c_str() + at, " kana:nikki.txt done %d", &seconds), 1) << history;
    const double speed = speed_of(chars, seconds < 1 ? 1 : seconds);
    EXPECT_NE(history.find(format(" kana:nikki.txt done %d %d %d 0 %.1f ", seconds, chars, keystrokes, speed)),
              std::string::npos)
        << history;
    EXPECT_TRUE(shows_at(6, 43, format("入力速度%5.1lf文字／分", speed))) << screen();

    // Return: the file again from its first line, the first drill's best shown.
    s->send("\r");
    ASSERT_TRUE(wait_line("今日は雨です", "きょうはあめです")) << screen();
    EXPECT_TRUE(wait_at(5, 39, format("最高入力速度%5.1lf文字／分", speed))) << screen();
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    exit_program();
    expect_clean_exit();
    EXPECT_FALSE(dir.exists("norpelix.spd"));
    EXPECT_EQ(dir.read(".err"),
              "norpelix: ...i.txt: 3 lines left out (1 no reading, 1 not Shift-JIS, 1 too long)\n")
        << "the name cut so that the line fits 80 columns";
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

// Keys for a reading drawn at random from the input methods' table: at each
// place one of the units that match there (a pair or its first kana alone),
// one of its spellings; っ before a kana sometimes as the doubled first letter
// of the next spelling; ん at the end of the line as a single n or xn.
std::string random_spelling(std::mt19937& rng, std::string_view reading) {
    using catalogue::KanaChar;
    constexpr KanaChar N_KANA = 0x82F1;
    const std::vector<KanaChar> text = testing_support::kana_chars_of(reading);
    const auto options_at = [&](std::size_t j) {
        std::vector<std::pair<std::string, std::size_t>> options;
        for (const catalogue::UnitKey& key : catalogue::input_method_table().starting_with(text[j])) {
            if (key.second != catalogue::NO_KANA && !(j + 1 < text.size() && text[j + 1] == key.second)) continue;
            for (const catalogue::Spelling& s : key.unit->spellings) {
                if (s.letters == nullptr) break;
                if (s.use == catalogue::SpellingUse::ANYWHERE)
                    options.emplace_back(s.letters, key.second == catalogue::NO_KANA ? 1 : 2);
            }
        }
        return options;
    };
    const auto pick = [&](const auto& options) {
        return options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(rng)];
    };
    std::string keys;
    for (std::size_t j = 0; j < text.size();) {
        if (text[j] == N_KANA && j + 1 == text.size()) {
            keys += rng() % 2 ? "n" : "xn";  // nn would be n and one key too many: the line ends at its first n
            ++j;
            continue;
        }
        if (text[j] == catalogue::SMALL_TSU && j + 1 < text.size() && text[j + 1] >= 0x82A0 &&
            text[j + 1] <= 0x82ED && rng() % 2) {
            const auto next = pick(options_at(j + 1));
            if (std::string_view("bcdfghjkmpqrstvwz").find(next.first[0]) != std::string_view::npos) {
                keys += next.first[0] + next.first;
                j += 1 + next.second;
                continue;
            }
        }
        const auto options = options_at(j);
        if (options.empty()) return keys + "?";  // no unit: the test fails on the miss
        const auto chosen = pick(options);
        keys += chosen.first;
        j += chosen.second;
    }
    return keys;
}

// Lines typed in spellings drawn at random from the table, twice over with
// other draws: no miss, every character of the readings in the history.
TEST_F(KanaFile, LinesTypedInRandomSpellingsFromTheTableFinishWithoutAMiss) {
    const std::vector<std::pair<const char*, const char*>> lines = {
        {"", "いってらっしゃい、きをつけてね！"},
        {"一緒に学校へ行こう", "いっしょにがっこうへいこう"},
        {"", "ちょっとまって　ジュースください"},
        {"", "ティッシュとフォークとウォーキングシューズ"},
        {"今日は旅行の準備", "きょうはりょこうのじゅんび"},
        {"", "「ヴァイオリン・コンサート？」"},
        {"", "きゃべつ、ぎゅうにゅう、ひゃくえん"},
        {"日本", "にっぽん"},
    };
    std::string file;
    int chars = 0;
    for (const auto& [shown, reading] : lines) {
        file += *shown == '\0' ? std::string(reading) : std::string(shown) + "\t" + reading;
        file += "\n";
        chars += static_cast<int>(testing_support::kana_chars_of(sj(reading)).size());
    }
    dir.write("mix.txt", file);
    start_keeping_errors({"kana", "mix.txt"});
    std::mt19937 rng(20261220);
    std::string typed;  // everything sent, for a failure
    for (int round = 0; round < 2; ++round) {
        for (const auto& [shown, reading] : lines) {
            ASSERT_TRUE(wait_line(shown, reading)) << typed << screen();
            const std::string keys = random_spelling(rng, sj(reading));
            typed += keys + " | ";
            s->send(keys);
        }
        ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE); })) << typed << screen();
        EXPECT_EQ(misses_shown(), -1) << typed << screen();
        if (round == 0) s->send("\r");
    }
    const std::string history = dir.read("norpelix.his");
    std::size_t at = 0;
    for (int round = 0; round < 2; ++round, ++at) {
        at = history.find(" kana:mix.txt done ", at);
        ASSERT_NE(at, std::string::npos) << history;
        int seconds = -1, counted = -1, keystrokes = -1, misses = -1;
        ASSERT_EQ(std::sscanf(history.c_str() + at, " kana:mix.txt done %d %d %d %d", &seconds, &counted, &keystrokes,
                              &misses),
                  4);
        EXPECT_EQ(counted, chars);
        EXPECT_EQ(misses, 0) << typed;
    }
    exit_program();
    expect_clean_exit();
}

// A line that ends on ん ends at its single n; a typist of nn or n' sends the
// rest with the next line's keys, all in one write: that key is the ん's, no
// miss on the next line, and a key typed.
TEST_F(KanaFile, NnAndNApostropheAcrossALineEndAreNoMiss) {
    dir.write("n.txt", "本\tほん\nかん\nなに\n");
    start_keeping_errors({"kana", "n.txt"});
    ASSERT_TRUE(wait_line("本", "ほん")) << screen();
    s->send("honnkan'nani");
    ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE) && shows_at(24, 21, END_LINE); })) << screen();
    EXPECT_EQ(misses_shown(), -1) << "no miss" << screen();
    EXPECT_EQ(s->bells(), 0);
    const std::string history = dir.read("norpelix.his");
    const std::size_t at = history.find(" kana:n.txt done ");
    ASSERT_NE(at, std::string::npos) << history;
    int seconds = -1, chars = -1, keystrokes = -1, misses = -1;
    ASSERT_EQ(std::sscanf(history.c_str() + at, " kana:n.txt done %d %d %d %d", &seconds, &chars, &keystrokes, &misses), 4);
    EXPECT_EQ(chars, 6);
    EXPECT_EQ(keystrokes, 12) << "every key sent";
    EXPECT_EQ(misses, 0);
    exit_program();
    expect_clean_exit();
}

// ESC pressed twice quickly reaches the program in one read: the first ends
// the drill, the second leaves the footer, and the program ends.
TEST_F(KanaFile, TwoEscsInOneWriteEndTheDrillAndThenTheProgram) {
    dir.write("k.txt", "かきくけこ\n");
    start_keeping_errors({"kana", "k.txt"});
    ASSERT_TRUE(wait_line("", "かきくけこ")) << screen();
    s->send("kaki");
    ASSERT_TRUE(wait_until([&] { return s->cursor_col() == 5; })) << screen();
    s->send("\x1b\x1b");
    exit_status = s->wait_exit(WAIT_MS);
    finished_at = std::time(nullptr);
    expect_clean_exit();
    const std::string history = dir.read("norpelix.his");
    EXPECT_NE(history.find(" kana:k.txt broken "), std::string::npos) << history;
}

// Readings with digits, Latin letters and signs, half- and full-width, typed
// as their keys to zero misses; the screen numbers the line typed among the
// file's usable ones; the lines left out named by their numbers in the file.
TEST_F(KanaFile, DigitsAndLettersOfAReadingAreTypedAndTheLinesNumbered) {
    dir.write("abc.txt",
              "# numbers and letters\n"
              "2024年\t2024ねん\n"
              "今日\n"                          // line 3: kanji without a reading
              "ＡＢＣを含む\tＡＢＣをふくむ\n"
              "\n"
              "明日\n"                          // line 6
              "C++とＣ＃\n");
    start_keeping_errors({"kana", "abc.txt"});
    ASSERT_TRUE(wait_line("2024年", "２０２４ねん")) << screen();
    EXPECT_TRUE(shows_at(7, 78, "1/3")) << screen();
    EXPECT_EQ(romaji_prompt().substr(0, 1), "2") << screen();
    s->send("2024nenn");  // the second n of nn belongs to the ん the line ended on
    ASSERT_TRUE(wait_line("ＡＢＣを含む", "ＡＢＣをふくむ")) << screen();
    EXPECT_TRUE(shows_at(7, 78, "2/3")) << screen();
    s->send("abcwohukumu");
    ASSERT_TRUE(wait_line("", "Ｃ＋＋とＣ＃")) << screen();
    EXPECT_TRUE(shows_at(7, 78, "3/3")) << screen();
    s->send("C++toC#");
    ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE) && shows_at(24, 21, END_LINE); })) << screen();
    EXPECT_EQ(misses_shown(), -1) << "no miss" << screen();
    const std::string history = dir.read("norpelix.his");
    const std::size_t at = history.find(" kana:abc.txt done ");
    ASSERT_NE(at, std::string::npos) << history;
    int seconds = -1, chars = -1, keystrokes = -1, misses = -1;
    ASSERT_EQ(std::sscanf(history.c_str() + at, " kana:abc.txt done %d %d %d %d", &seconds, &chars, &keystrokes, &misses), 4);
    EXPECT_EQ(chars, 6 + 7 + 6);
    EXPECT_EQ(keystrokes, 8 + 11 + 7);
    EXPECT_EQ(misses, 0);
    exit_program();
    expect_clean_exit();
    EXPECT_EQ(dir.read(".err"),
              "norpelix: abc.txt: 2 lines left out: 2 no reading (lines 3, 6)\n");
}

// A file that cannot be used: one line, status 2, the terminal untouched.
TEST_F(KanaFile, ABadFileIsRefusedBeforeTheTerminalIsTaken) {
    dir.write("kanji.txt", "今日は雨です\n");
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"missing.txt", "norpelix: missing.txt: no such file\n"},
                          Case{"kanji.txt", "norpelix: kanji.txt: no usable line (1 left out: 1 no reading)\n"}}) {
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
