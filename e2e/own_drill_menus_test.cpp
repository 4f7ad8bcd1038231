// The drills of the command line reached from the menus with digits alone:
// 7 the Japanese ones, 8 those of the typist's own choice. Each runs as its
// command runs it and writes its history line; ESC after it goes back to its
// menu, drawn in full. A file is chosen from the files offered or typed as a
// path, the keys of a keys drill are typed on a line, and what the command
// line refuses is told on the screen in one line while the screen stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "e2e/flow_support.h"
#include "testing/history_lines.h"

namespace flows {
namespace {

const char* const JAPANESE_MENU[] = {"かな単語練習", "例文練習", "かなファイル", "かなキー練習", "かなレッスン",
                                     "メニューに戻る"};
const char* const OWN_CHOICE_MENU[] = {"苦手キー練習", "単語ファイル練習", "キー練習", "英字レッスン", "メニューに戻る"};
const char* const MAIN_MENU_WITH_OWN[] = {"ポジション練習", "ランダム練習", "英単語練習", "ローマ字練習",
                                          "成績",           "終了"};
constexpr int NOTE_ROW = 21;
const char* const TYPE_A_PATH = "ファイル名を入力する";

// The kana of the JIS keyboard's home row and the byte each key sends with the IME off.
const std::map<std::string, char> HOME_ROW_KANA = {
    {"ち", 'a'}, {"と", 's'}, {"し", 'd'}, {"は", 'f'}, {"き", 'g'}, {"く", 'h'},
    {"ま", 'j'}, {"の", 'k'}, {"り", 'l'}, {"れ", ';'}, {"け", ':'}, {"む", ']'},
};

// What a drill's screen asks: the timed text, a romaji text, or a kana key's place.
enum class Screen { TIMED, ROMAJI, KANA_KEYS };

class OwnDrillMenus : public Flow {
protected:
    // Title screen → main menu → the sub-menu of digit `menu`.
    void open_sub_menu(char menu) {
        open_main_menu("1");
        EXPECT_TRUE(shows_at(18, 21, "日本語の練習")) << screen();
        EXPECT_TRUE(shows_at(20, 21, "自分で選ぶ練習")) << screen();
        EXPECT_TRUE(text_from(16, 17).empty()) << "a blank row below 終了" << screen();
        s->send(std::string(1, menu));
        ASSERT_TRUE(menu == '7' ? wait_menu(JAPANESE_MENU, std::size(JAPANESE_MENU)) : wait_menu(OWN_CHOICE_MENU, std::size(OWN_CHOICE_MENU))) << screen();
    }
    bool sub_menu_shown(char menu) {
        return menu == '7' ? wait_menu(JAPANESE_MENU, std::size(JAPANESE_MENU)) : wait_menu(OWN_CHOICE_MENU, std::size(OWN_CHOICE_MENU));
    }
    // The file screen: its entries, the typed path's entry last.
    bool file_screen(const std::vector<std::string>& files) {
        return wait_until([&] {
            for (std::size_t i = 0; i < files.size(); ++i)
                if (!shows_at(4 + 2 * static_cast<int>(i), 21, files[i])) return false;
            return shows_at(4 + 2 * static_cast<int>(files.size()), 21, TYPE_A_PATH) &&
                   shows_at(23, 30, MENU_PROMPT);
        });
    }

    // Types a few keys right on the drill's screen; the keys typed.
    std::string type_a_few(Screen kind) {
        std::string typed;
        switch (kind) {
        case Screen::TIMED: {
            EXPECT_TRUE(wait_timed_drill()) << screen();
            typed = wide_ascii(8, 1, 3);
            s->send(typed);
            EXPECT_TRUE(wait_until([&] { return s->cursor_row() == 8 && s->cursor_col() == text_col(3); }))
                << screen();
            break;
        }
        case Screen::ROMAJI: {
            // The cursor on the first kana: on row 8, or under a sentence's
            // text of one row or two, on row 9 or 10.
            EXPECT_TRUE(wait_until([&] {
                return shows_at(24, 21, ESC_HINT) && s->cursor_row() >= 8 && s->cursor_row() <= 10 &&
                       s->cursor_col() == 1 && !romaji_prompt().empty();
            })) << screen();
            const int row = s->cursor_row();
            typed = romaji_prompt();
            s->send(typed);
            EXPECT_TRUE(wait_until([&] { return s->cursor_row() != row || s->cursor_col() != 1; })) << screen();
            break;
        }
        case Screen::KANA_KEYS: {
            const auto key_for = [&] {
                const auto key = HOME_ROW_KANA.find(s->cell(3, 33).text);
                return key == HOME_ROW_KANA.end() ? std::string() : std::string(1, key->second);
            };
            EXPECT_TRUE(wait_until([&] { return shows_at(3, 31, "［") && !key_for().empty(); })) << screen();
            typed = key_for();
            s->send(typed);
            EXPECT_TRUE(wait_until([&] { return shows_at(2, 65, format("正解%3d回", 1)); })) << screen();
            break;
        }
        }
        return typed;
    }

    // ESC in the drill: the menus' footer and the drill's history line, `item`
    // broken; ESC again: its menu, drawn in full, the drill's entry (`entry`)
    // marked as the one chosen last.
    void leave_drill(char menu, int entry, const std::string& item) {
        ASSERT_TRUE(escape_to([&] { return shows_at(23, 21, AGAIN_LINE) && shows_at(24, 21, BACK_LINE); }))
            << screen();
        const std::string history = dir.read("norpelix.his");
        EXPECT_NE(history.find(" " + item + " broken "), std::string::npos) << item << "\n" << history;
        ASSERT_TRUE(escape_to([&] { return sub_menu_shown(menu); })) << screen();
        if (menu == '7') expect_menu(JAPANESE_MENU, std::size(JAPANESE_MENU), entry);
        else expect_menu(OWN_CHOICE_MENU, std::size(OWN_CHOICE_MENU), entry);
        EXPECT_TRUE(text_from(NOTE_ROW, 1).empty()) << screen();
    }

    // ESC from the sub-menu and the main menu: the run ends in order.
    void leave_program() {
        ASSERT_TRUE(escape_to([&] { return wait_menu(MAIN_MENU_WITH_OWN, 6); })) << screen();
        exit_program();
        expect_clean_exit();
    }
};

struct DrillCase {
    const char* name;
    std::function<void(testing_support::TempDir&)> files;  // what the data folder holds first
    char menu;                                              // the main menu's digit
    std::string keys;                                       // the sub-menu's digit, then what opens the drill
    Screen kind;
    std::string item;  // its history lines' item
};

void PrintTo(const DrillCase& c, std::ostream* os) { *os << c.name; }

void no_files(testing_support::TempDir&) {}

class EveryDrill : public OwnDrillMenus, public ::testing::WithParamInterface<DrillCase> {};

TEST_P(EveryDrill, ReachedWithDigitsRunAndBackToItsMenu) {
    const DrillCase& c = GetParam();
    c.files(dir);
    start();
    open_sub_menu(c.menu);
    s->send(c.keys);
    type_a_few(c.kind);
    leave_drill(c.menu, c.keys[0] - '0', c.item);
    // The same entry again: the drill runs again from the redrawn menu.
    s->send(c.keys);
    type_a_few(c.kind);
    leave_drill(c.menu, c.keys[0] - '0', c.item);
    leave_program();
    EXPECT_FALSE(dir.exists("norpelix.spd")) << "the history alone, as from the command line";
}

INSTANTIATE_TEST_SUITE_P(
    FromTheMenus, EveryDrill,
    ::testing::Values(
        DrillCase{"Kana", no_files, '7', "1", Screen::ROMAJI, "kana"},
        DrillCase{"Bun", no_files, '7', "2", Screen::ROMAJI, "bun"},
        DrillCase{"KanaFile", [](testing_support::TempDir& d) { d.write("gojuon.txt", "かきくけこ\n"); }, '7', "31",
                  Screen::ROMAJI, "kana:gojuon.txt"},
        DrillCase{"KanaKeys", no_files, '7', "4", Screen::KANA_KEYS, "kana-keys:3"},
        DrillCase{"LearnKana", no_files, '7', "5", Screen::ROMAJI, "learn:kana"},
        DrillCase{"Weak",
                  [](testing_support::TempDir& d) {
                      std::string history = "norpelix-history 1\n";
                      for (int n = 0; n < 10; ++n)
                          history += testing_support::all_rows_history_line(format("2026-12-19 10:%02d:00", n));
                      d.write("norpelix.his", history);
                  },
                  '8', "1", Screen::TIMED, "weak"},
        DrillCase{"WordsFile",
                  [](testing_support::TempDir& d) { d.write("list.txt", "alpha bravo charlie delta\necho foxtrot\n"); },
                  '8', "21", Screen::TIMED, "words:list.txt"},
        DrillCase{"Keys", no_files, '8', "3fjdk\r", Screen::TIMED, "keys:FJDK"},
        DrillCase{"Learn", no_files, '8', "4", Screen::TIMED, "learn"}),
    [](const ::testing::TestParamInfo<DrillCase>& p) { return std::string(p.param.name); });

// The files offered: the one drilled before first, then the data folder's
// text files by name; a path typed on the last line is taken on Return.
TEST_F(OwnDrillMenus, FileFromTheListAndByATypedPath) {
    dir.write("norpelix.his", "norpelix-history 1\n"
                              "2026-12-19 10:00:00 words:zulu.txt done 60 10 12 0 10.0 A=3 -\n");
    dir.write("alpha.txt", "alpha bravo\n");
    dir.write("zulu.txt", "zulu yankee\n");
    std::filesystem::create_directory(dir.path() + "/lists");
    dir.write("lists/own.txt", "kilo lima mike\n");
    start();
    open_sub_menu('8');
    s->send("2");
    ASSERT_TRUE(file_screen({"zulu.txt", "alpha.txt"})) << screen();
    EXPECT_TRUE(shows_at(1, 19, TITLE_LINE)) << screen();

    // From the list: the second one.
    s->send("2");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    EXPECT_NE(text_from(3, 1).find("alpha.txt"), std::string::npos) << screen();
    type_a_few(Screen::TIMED);
    leave_drill('8', 2, "words:alpha.txt");

    // By a path: Backspace mends it, Return takes it.
    s->send("2");
    ASSERT_TRUE(file_screen({"alpha.txt", "zulu.txt"})) << "the newest first" << screen();
    s->send("3");
    s->send("lists/ownx\x7f.txt");
    ASSERT_TRUE(wait_until([&] { return text_from(8, 43).find("lists/own.txt") == 0; })) << screen();
    s->send("\r");
    ASSERT_TRUE(wait_timed_drill()) << screen();
    EXPECT_NE(text_from(3, 1).find("lists/own.txt"), std::string::npos) << screen();
    type_a_few(Screen::TIMED);
    leave_drill('8', 2, "words:own.txt");

    // ESC from the typed line offers the list again; ESC from it, the menu.
    s->send("2");
    ASSERT_TRUE(file_screen({"alpha.txt", "zulu.txt"})) << screen();
    s->send("3");
    s->send("abc");
    ASSERT_TRUE(wait_until([&] { return text_from(8, 43).find("abc") == 0; })) << screen();
    ASSERT_TRUE(escape_to([&] { return file_screen({"alpha.txt", "zulu.txt"}) && text_from(8, 43).empty(); }))
        << screen();
    ASSERT_TRUE(escape_to([&] { return sub_menu_shown('8'); })) << screen();
    leave_program();
}

// A file the command line refuses is told in one line on the file screen,
// which stays; so are keys it refuses, and the weak-key drill without
// history enough on its menu.
TEST_F(OwnDrillMenus, RefusalsToldOnTheScreenThatStays) {
    dir.write("empty.txt", "");
    start();
    open_sub_menu('8');

    s->send("2");
    ASSERT_TRUE(file_screen({"empty.txt"})) << screen();
    s->send("2nosuch.txt\r");
    ASSERT_TRUE(wait_at(NOTE_ROW, 1, "norpelix: nosuch.txt: ファイルがありません")) << screen();
    EXPECT_TRUE(file_screen({"empty.txt"})) << screen();
    s->send("1");
    ASSERT_TRUE(wait_at(NOTE_ROW, 1, "norpelix: empty.txt: 空です（使える単語がありません）")) << screen();
    EXPECT_TRUE(file_screen({"empty.txt"})) << screen();
    ASSERT_TRUE(escape_to([&] { return sub_menu_shown('8'); })) << screen();
    EXPECT_TRUE(text_from(NOTE_ROW, 1).empty()) << "the menu drawn anew" << screen();

    // Keys: one key, then a sign the drill has no key for, then two keys taken.
    s->send("3");
    ASSERT_TRUE(wait_at(4, 21, "練習するキー：")) << screen();
    s->send("ff\r");
    ASSERT_TRUE(wait_at(NOTE_ROW, 1, "norpelix: keys には違うキーを 2 つ以上（'ff' ではなく）")) << screen();
    s->send("f-j\r");
    ASSERT_TRUE(wait_at(NOTE_ROW, 1, "norpelix: keys には英字、数字と ; , . だけ（'-' は使えません: 'f-j'）"))
        << screen();
    EXPECT_TRUE(text_from(4, 35).empty()) << "the line offered again, empty" << screen();
    s->send("fj\r");
    type_a_few(Screen::TIMED);
    leave_drill('8', 3, "keys:FJ");

    // No history: the weak-key drill says what to practise first, the menu stays.
    s->send("1");
    ASSERT_TRUE(wait_until([&] { return text_from(NOTE_ROW, 1).find("ランダム練習の全段をどうぞ") != std::string::npos; }))
        << screen();
    EXPECT_TRUE(sub_menu_shown('8')) << screen();
    EXPECT_EQ(dir.read("norpelix.his").find(" weak "), std::string::npos);
    leave_program();
}

}  // namespace
}  // namespace flows
