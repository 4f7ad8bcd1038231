// One drill of each kind, typed correctly from what the screen shows, at
// machine speed: the screens, the speed shown, the new best on the results
// screen, and the record log and results file byte for byte.
#include <gtest/gtest.h>

#include <cctype>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/flow_support.h"

namespace flows {
namespace {

using testing_support::sjis_to_utf8;

class Drills : public Flow {
protected:
    // Every character of the text underlined in green, as typed.
    void expect_all_typed(std::size_t length) {
        for (std::size_t p = 0; p < length; ++p) {
            ASSERT_TRUE(underlined(text_row(p), text_col(p))) << "character " << p << screen();
            ASSERT_EQ(fg(text_row(p), text_col(p)), GREEN) << "character " << p;
        }
    }
};

// Position practice on the home row: 60 targets read from row 3, column 33,
// typed in either case; a drill without misses hides the labels of the next.
TEST_F(Drills, PositionPracticeHomeRow) {
    start();
    open_main_menu();
    s->send("1");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");

    auto target_shown = [&] { return ascii_of(s->cell(3, 33).text) > ' ' && fg(3, 33) == WHITE; };
    ASSERT_TRUE(wait_until([&] { return shows_at(3, 31, "［") && target_shown(); })) << screen();
    EXPECT_TRUE(shows_at(1, 19, TITLE_LINE));
    EXPECT_EQ(fg(1, 19), MAGENTA);
    EXPECT_TRUE(shows_at(3, 35, "］のキーを打ちましょうね．．")) << screen();
    EXPECT_EQ(fg(3, 31), CYAN);
    EXPECT_TRUE(text_from(1, 65).empty()) << "no practice count before the first drill";
    EXPECT_TRUE(text_from(2, 65).empty());

    // The keyboard with its labels, the key asked for set apart in its plain
    // colour, and the finger strips with the finger of that key marked.
    const char first = ascii_of(s->cell(3, 33).text);
    int tr = 0, tp = 0;
    ASSERT_TRUE(find_key(first, tr, tp)) << first;
    ASSERT_TRUE(wait_until([&] { return bg(label_row(tr), label_col(tr, tp)) == BLACK; })) << screen();
    expect_keyboard(true, first);
    expect_strips(24, first);

    char previous = 0;
    for (int n = 1; n <= 60; ++n) {
        const char target = ascii_of(s->cell(3, 33).text);
        ASSERT_NE(std::string("ASDFGHJKL").find(target), std::string::npos) << "prompt " << n << screen();
        ASSERT_NE(target, previous) << "the same key twice in a row, prompt " << n;
        previous = target;
        s->send(std::string(1, n % 2 ? static_cast<char>(std::tolower(target)) : target));
        const std::string correct = format("正解%3d回", n);
        if (n < 60) {
            ASSERT_TRUE(wait_until([&] { return shows_at(2, 65, correct) && target_shown(); }))
                << "prompt " << n << screen();
        } else {
            ASSERT_TRUE(wait_until([&] { return shows_at(2, 65, correct) && shows_at(24, 21, BACK_LINE); }))
                << screen();
        }
    }
    EXPECT_EQ(fg(2, 65), CYAN);
    EXPECT_EQ(fg(3, 33), GREEN);
    EXPECT_TRUE(text_from(3, 65).empty()) << "no miss counter" << screen();
    EXPECT_EQ(s->bells(), 0);
    EXPECT_TRUE(shows_at(1, 65, "練習回数   1回")) << screen();
    EXPECT_EQ(fg(1, 65), GREEN);
    EXPECT_TRUE(shows_at(23, 21, AGAIN_LINE));
    EXPECT_EQ(fg(23, 21), CYAN);
    EXPECT_EQ(fg(24, 21), CYAN);
    for (int col = 11; col <= 65; ++col) EXPECT_NE(bg(22, col), YELLOW) << "strips erased, column " << col;

    // Return: the next drill, with the labels and hints taken away.
    s->send("\r");
    ASSERT_TRUE(wait_until([&] {
        return !shows_at(23, 21, AGAIN_LINE) && shows_at(3, 31, "［") && target_shown() && text_from(2, 65).empty();
    })) << screen();
    ASSERT_TRUE(wait_until([&] { return bg(24, 62) == YELLOW; })) << screen();
    EXPECT_TRUE(shows_at(1, 65, "練習回数   1回")) << screen();
    expect_keyboard(false, 0);
    expect_strips(24, 0);

    // ESC at the first prompt: back to the menu, nothing counted.
    ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    expect_menu(KEY_SET_MENU, 9, 1);
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(4, 17); })) << screen();
    expect_menu(MAIN_MENU, 6, 1);

    // The practice time on the results screen and in the file.
    s->send("5");
    ASSERT_TRUE(wait_at(24, 2, "ローマ字単語練習")) << screen();
    const std::string file_before_exit = dir.read("norpelix.sei");
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    const int run_length = expect_clean_exit();
    const std::string file = dir.read("norpelix.sei");
    ASSERT_EQ(file.size(), RESULTS_FILE_SIZE) << sjis_to_utf8(file);
    const int position_seconds = parse_duration(file, 29 + 51);
    EXPECT_GE(position_seconds, 0) << sjis_to_utf8(file);
    EXPECT_LE(position_seconds, run_length);
    expect_results(run_length, position_seconds, std::vector<Slot>(SLOT_COUNT));
    EXPECT_FALSE(dir.exists("norpelix.spd"));  // position practice keeps no best
    EXPECT_TRUE(file_before_exit.empty()) << "no save before the exit";
}

// Random practice on the home row, twice: the first best is stored without
// congratulation, the second, faster one over a longer text with it.
TEST_F(Drills, RandomHomeRowFirstAndSecondBest) {
    start();
    open_main_menu();
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_timed_drill()) << screen();

    EXPECT_TRUE(shows_at(1, 19, TITLE_LINE));
    EXPECT_EQ(fg(1, 19), MAGENTA);
    EXPECT_TRUE(shows_at(5, 5, "制限時間60秒")) << screen();
    EXPECT_EQ(fg(5, 5), GREEN);
    EXPECT_EQ(fg(24, 21), GREEN);
    for (int row : {2, 3, 4, 6, 7, 21, 23}) EXPECT_EQ(s->row_text(row), "") << "row " << row << screen();

    // A first text (no best yet): 3 lines, 119 characters, groups of five.
    const std::string text = shown_text();
    ASSERT_EQ(text.size(), 119u) << screen();
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (p % 6 == 5)
            EXPECT_EQ(text[p], ' ') << p;
        else
            EXPECT_NE(std::string("ASDFGHJKL").find(text[p]), std::string::npos) << p << ": " << text[p];
        EXPECT_EQ(fg(text_row(p), text_col(p)), WHITE);
        EXPECT_FALSE(underlined(text_row(p), text_col(p)));
    }
    const int first_seconds = type_timed_text(text, 3);
    ASSERT_GT(first_seconds, 0);
    expect_all_typed(text.size());
    const double first = speed_of(119, first_seconds);
    EXPECT_TRUE(shows_at(2, 32, "練習回数   1回")) << screen();
    EXPECT_EQ(fg(2, 32), GREEN);
    EXPECT_EQ(s->row_text(21), "") << "a first best is not congratulated";
    EXPECT_EQ(s->bells(), 0);
    EXPECT_TRUE(text_from(6, 50).empty()) << "no miss counter";

    // Stored at once: record log and results file.
    const std::string today = stored_date(std::time(nullptr));
    std::vector<std::string> log = crlf_lines(dir.read("norpelix.spd"));
    ASSERT_EQ(log.size(), 1u);
    expect_record_line(log[0], "ホームポジション", first, first_seconds);
    const std::string best_date = log[0].substr(0, 8);
    EXPECT_TRUE(best_date == today || best_date == stored_date(started_at)) << best_date;
    std::vector<Slot> slots(SLOT_COUNT);
    slots[0] = Slot{first, best_date, first_seconds};
    const std::string saved = dir.read("norpelix.sei");
    ASSERT_EQ(saved.size(), RESULTS_FILE_SIZE);
    EXPECT_EQ(sjis_to_utf8(saved.substr(29)), sjis_to_utf8(results_file(0, 0, slots).substr(29)));

    // Return: a new text, sized by the new best, under the best and its date.
    s->send("\r");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    EXPECT_TRUE(shows_at(2, 32, "練習回数   1回")) << screen();
    EXPECT_TRUE(shows_at(4, 21, "最高入力速度" + format("%5.1lf", first) + "文字／分")) << screen();
    EXPECT_TRUE(shows_at(4, 50, "達成日 " + best_date)) << screen();
    EXPECT_EQ(fg(4, 21), GREEN);
    const std::string longer = shown_text();
    EXPECT_EQ(longer.size(), 400u) << "a best above 320 gives 10 lines" << screen();
    const int second_seconds = type_timed_text(longer, 1);
    ASSERT_GT(second_seconds, 0);
    const double second = speed_of(static_cast<int>(longer.size()), second_seconds);
    ASSERT_GT(second, first) << "typing 400 characters took " << second_seconds << " seconds";
    EXPECT_TRUE(shows_at(21, 21, NEW_RECORD)) << screen();
    EXPECT_EQ(fg(21, 21), GREEN);
    EXPECT_TRUE(shows_at(2, 32, "練習回数   2回")) << screen();
    log = crlf_lines(dir.read("norpelix.spd"));
    ASSERT_EQ(log.size(), 2u);
    expect_record_line(log[1], "ホームポジション", second, first_seconds + second_seconds);
    slots[0] = Slot{second, log[1].substr(0, 8), first_seconds + second_seconds};

    // Back through the menus, marked, to the results screen.
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    expect_menu(KEY_SET_MENU, 9, 1);
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(6, 17); })) << screen();
    expect_menu(MAIN_MENU, 6, 2);
    s->send("5");
    ASSERT_TRUE(wait_at(24, 2, "ローマ字単語練習")) << screen();
    EXPECT_TRUE(shows_at(7, 36, format("%5.1lf", second))) << screen();
    EXPECT_TRUE(shows_at(7, 46, slots[0].date));
    EXPECT_TRUE(shows_at(7, 56, sjis_to_utf8(duration_field(slots[0].seconds))));
    EXPECT_TRUE(shows_at(8, 36, "  0.0"));
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    const int run_length = expect_clean_exit();
    expect_results(run_length, 0, slots);
}

// English words: the basic list, typed in lower case (letters match in
// either case).
TEST_F(Drills, BasicEnglishWordsInLowerCase) {
    start();
    open_main_menu();
    s->send("3");
    ASSERT_TRUE(wait_menu(WORD_MENU, 8)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::string text = shown_text();
    ASSERT_GE(text.size(), 100u) << screen();
    ASSERT_LE(text.size(), 120u);
    EXPECT_NE(text.front(), ' ');
    EXPECT_EQ(text.find("  "), std::string::npos) << text;
    for (char c : text) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)) || c == ' ') << text;
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const int seconds = type_timed_text(lower, 1);
    ASSERT_GT(seconds, 0);
    expect_all_typed(text.size());
    const double speed = speed_of(static_cast<int>(text.size()), seconds);
    EXPECT_EQ(s->bells(), 0);

    const std::vector<std::string> log = crlf_lines(dir.read("norpelix.spd"));
    ASSERT_EQ(log.size(), 1u);
    expect_record_line(log[0], "基本英単語練習", speed, seconds);
    std::vector<Slot> slots(SLOT_COUNT);
    slots[8] = Slot{speed, log[0].substr(0, 8), seconds};

    ASSERT_TRUE(escape_to([&] { return wait_menu(WORD_MENU, 8); })) << screen();
    expect_menu(WORD_MENU, 8, 1);
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(8, 17); })) << screen();
    s->send("5");
    ASSERT_TRUE(wait_at(24, 2, "ローマ字単語練習")) << screen();
    EXPECT_TRUE(shows_at(16, 36, format("%5.1lf", speed))) << screen();
    EXPECT_TRUE(shows_at(16, 46, slots[8].date));
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    const int run_length = expect_clean_exit();
    expect_results(run_length, 0, slots);
}

// A second run in the same directory takes up what the first left: the
// earlier practice time, the best with its date on the results screen and
// over the next drill, the longer text it asks for; the files grow by a run.
TEST_F(Drills, SecondRunCarriesTheResultsOn) {
    start();
    open_main_menu();
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    const std::string text = shown_text();
    ASSERT_EQ(text.size(), 119u) << screen();
    const int seconds = type_timed_text(text, 1);
    ASSERT_GT(seconds, 0);
    const double best = speed_of(119, seconds);
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    const int first_run = expect_clean_exit();
    std::vector<Slot> slots(SLOT_COUNT);
    slots[0] = Slot{best, crlf_lines(dir.read("norpelix.spd")).at(0).substr(0, 8), seconds};
    const int first_total = expect_results(first_run, 0, slots);

    start();
    open_main_menu();
    s->send("5");
    ASSERT_TRUE(wait_at(24, 2, "ローマ字単語練習")) << screen();
    EXPECT_TRUE(shows_at(1, 1, "前回までの練習時間　" + sjis_to_utf8(duration_field(first_total)))) << screen();
    EXPECT_TRUE(shows_at(7, 36, format("%5.1lf", best))) << screen();
    EXPECT_TRUE(shows_at(7, 46, slots[0].date));
    EXPECT_TRUE(shows_at(7, 56, sjis_to_utf8(duration_field(seconds))));
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    s->send("2");
    ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
    s->send("1");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    EXPECT_TRUE(shows_at(4, 21, "最高入力速度" + format("%5.1lf", best) + "文字／分")) << screen();
    EXPECT_TRUE(shows_at(4, 50, "達成日 " + slots[0].date)) << screen();
    EXPECT_TRUE(s->row_text(2).empty()) << "the practice count is of this run only" << screen();
    EXPECT_EQ(shown_text().size(), 400u) << "the text is sized by the best of the first run" << screen();
    // ESC before the first key: nothing recorded.
    ASSERT_TRUE(escape_to([&] { return shows_at(24, 21, BACK_LINE); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(KEY_SET_MENU, 9); })) << screen();
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    const int second_run = expect_clean_exit(2);
    expect_results(second_run, 0, slots, first_total);
    EXPECT_EQ(crlf_lines(dir.read("norpelix.spd")).size(), 1u);
}

struct RomajiCase {
    const char* name;
    char menu_key;  // in the romaji menu
    const char* label;
    int slot;  // in the results file after line 2
    bool alternatives;  // type the other spelling where a kana has one
    friend void PrintTo(const RomajiCase& c, std::ostream* os) { *os << c.name; }
};

// The ten kana with a second spelling, by their first.
const std::pair<const char*, const char*> OTHER_SPELLINGS[] = {
    {"si", "shi"}, {"ti", "chi"}, {"tu", "tsu"}, {"hu", "fu"}, {"ra", "la"},
    {"ri", "li"},  {"ru", "lu"},  {"re", "le"},  {"ro", "lo"}, {"zi", "ji"}};
std::string other_spelling(const std::string& spelling) {
    for (const auto& [primary, other] : OTHER_SPELLINGS)
        if (spelling == primary) return other;
    return {};
}

class RomajiDrills : public Drills, public ::testing::WithParamInterface<RomajiCase> {
protected:
    // The spelling the prompt asks for.
    std::string prompt() const { return romaji_prompt(); }
};

// Romaji practice: each entry typed as the prompt spells it; a blank prompt
// is the space between groups or words.
TEST_P(RomajiDrills, TypedAsThePromptSpells) {
    const RomajiCase& c = GetParam();
    start();
    open_main_menu();
    s->send("4");
    ASSERT_TRUE(wait_menu(ROMAJI_MENU, 3)) << screen();
    s->send(std::string(1, c.menu_key));
    ASSERT_TRUE(wait_until([&] {
        return shows_at(24, 21, ESC_HINT) && shows_at(3, 29, "ローマ字＝") && s->cursor_row() == 8 &&
               s->cursor_col() == 1 && !prompt().empty();
    })) << screen();
    EXPECT_TRUE(shows_at(1, 19, TITLE_LINE));
    EXPECT_TRUE(shows_at(5, 2, "制限時間60秒")) << screen();
    EXPECT_EQ(fg(5, 2), GREEN);
    EXPECT_EQ(fg(3, 39), WHITE);
    EXPECT_EQ(s->row_text(2), "");

    // The text: kana, 40 to a row; its end is the last non-blank entry.
    int length = 0;
    for (int e = 0; e < 400; ++e)
        if (!s->cell(entry_row(e), entry_col(e)).text.empty() && s->cell(entry_row(e), entry_col(e)).text != " ")
            length = e + 1;
    ASSERT_GE(length, 100) << screen();
    ASSERT_LE(length, 120) << screen();

    int keystrokes = 0;
    int alternatives_typed = 0;
    for (int e = 0; e < length; ++e) {
        const std::string kana = s->cell(entry_row(e), entry_col(e)).text;
        const bool space = kana.empty() || kana == " ";
        const std::string spelling = prompt();
        ASSERT_EQ(spelling.empty(), space) << "entry " << e << " '" << kana << "' prompt '" << spelling << "'"
                                           << screen();
        std::string keys = space ? std::string(" ") : spelling;
        if (e + 1 == length && keys == "nn") keys = "n";  // ん at the end: its single n ends the text
        const std::string other = c.alternatives ? other_spelling(spelling) : std::string();
        if (!other.empty()) {
            // Up to the first letter only the other spelling has: the prompt
            // then shows that spelling, the letters typed underlined.
            keys = other;
            std::size_t r = 0;
            while (r < spelling.size() && spelling[r] == other[r]) ++r;
            s->send(other.substr(0, r + 1));
            ASSERT_TRUE(wait_until([&] {
                if (prompt() != other) return false;
                for (std::size_t i = 0; i < other.size(); ++i)
                    if (underlined(3, 39 + 2 * static_cast<int>(i)) != (i <= r)) return false;
                return true;
            })) << "entry " << e << " typed as " << other << screen();
            EXPECT_EQ(fg(3, 39 + 2 * static_cast<int>(other.size()) - 2), r + 1 < other.size() ? WHITE : GREEN);
            ++alternatives_typed;
            s->send(other.substr(r + 1));
        } else {
            s->send(keys);
        }
        keystrokes += static_cast<int>(keys.size());
        if (e + 1 < length) {
            ASSERT_TRUE(wait_until([&] {
                return underlined(entry_row(e), entry_col(e)) && s->cursor_row() == entry_row(e + 1) &&
                       s->cursor_col() == entry_col(e + 1);
            })) << "entry " << e << screen();
        } else {
            ASSERT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE); })) << screen();
        }
        if (e == 0) {
            ASSERT_TRUE(wait_until([&] { return elapsed_shown(6, 2) >= 1; })) << screen();
        }
    }
    if (c.alternatives) {
        EXPECT_GT(alternatives_typed, 0) << "no kana with a second spelling in the text";
    }
    EXPECT_TRUE(text_from(6, 66).empty()) << "no miss" << screen();
    EXPECT_EQ(s->bells(), 0);
    for (int e = 0; e < length; ++e) {
        EXPECT_TRUE(underlined(entry_row(e), entry_col(e)) || s->cell(entry_row(e), entry_col(e)).text.empty() ||
                    s->cell(entry_row(e), entry_col(e)).text == " ")
            << "entry " << e;
        EXPECT_EQ(fg(entry_row(e), entry_col(e)), GREEN) << "entry " << e;
    }

    // Keystrokes and kana per minute over the same whole seconds.
    std::string keys_digits, kana_digits;
    EXPECT_GE(number_after(6, 17, "打鍵数", &keys_digits), 0) << screen();
    EXPECT_GE(number_after(6, 43, "入力速度", &kana_digits), 0) << screen();
    EXPECT_TRUE(shows_at(6, 17, "打鍵数" + keys_digits + "回／分")) << screen();
    EXPECT_TRUE(shows_at(6, 43, "入力速度" + kana_digits + "文字／分")) << screen();
    int seconds = 0;
    for (int e = 1; e <= 120 && seconds == 0; ++e)
        if (format("%5.1lf", speed_of(keystrokes, e)) == keys_digits &&
            format("%5.1lf", speed_of(length, e)) == kana_digits)
            seconds = e;
    ASSERT_GT(seconds, 0) << keystrokes << " keys, " << length << " kana: " << keys_digits << " / " << kana_digits;
    const double speed = speed_of(length, seconds);
    EXPECT_TRUE(shows_at(2, 29, "練習回数   1回")) << screen();
    EXPECT_EQ(s->row_text(21), "");

    const std::vector<std::string> log = crlf_lines(dir.read("norpelix.spd"));
    ASSERT_EQ(log.size(), 1u);
    expect_record_line(log[0], c.label, speed, seconds);
    std::vector<Slot> slots(SLOT_COUNT);
    slots[static_cast<std::size_t>(c.slot)] = Slot{speed, log[0].substr(0, 8), seconds};

    ASSERT_TRUE(escape_to([&] { return wait_menu(ROMAJI_MENU, 3); })) << screen();
    expect_menu(ROMAJI_MENU, 3, c.menu_key - '0');
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6) && underlined(10, 17); })) << screen();
    s->send("5");
    ASSERT_TRUE(wait_at(24, 2, "ローマ字単語練習")) << screen();
    const int row = RESULT_ROWS[c.slot];
    EXPECT_TRUE(shows_at(row, 36, format("%5.1lf", speed))) << screen();
    EXPECT_TRUE(shows_at(row, 46, log[0].substr(0, 8)));
    EXPECT_TRUE(shows_at(row, 56, sjis_to_utf8(duration_field(seconds))));
    ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU, 6); })) << screen();
    exit_program();
    const int run_length = expect_clean_exit();
    expect_results(run_length, 0, slots);
}

INSTANTIATE_TEST_SUITE_P(Romaji, RomajiDrills,
                         ::testing::Values(RomajiCase{"RandomKana", '1', "ローマ字ランダム練習", 15, false},
                                           RomajiCase{"KanaWords", '2', "ローマ字単語練習", 16, false},
                                           RomajiCase{"RandomKanaOtherSpellings", '1', "ローマ字ランダム練習", 15,
                                                      true}),
                         [](const ::testing::TestParamInfo<RomajiCase>& test_info) { return test_info.param.name; });

}  // namespace
}  // namespace flows
