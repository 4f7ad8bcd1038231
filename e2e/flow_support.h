// What the end-to-end flows share: the real program in a pseudo-terminal in a
// fresh directory, read as a user reads it (text at a row and column, its
// colour, the full-width practice text), and the file lines it must leave.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "testing/catalogue_fixture.h"
#include "testing/pty_session.h"
#include "testing/test_io.h"

namespace flows {

using testing_support::PtySession;

// Generous: the suite runs under ASan on a loaded two-core machine.
inline constexpr int WAIT_MS = 20000;
inline constexpr int STEP_MS = WAIT_MS;  // a screen to appear
inline constexpr int EXIT_MS = WAIT_MS;  // the program to end once told to

// The hint under the title screen.
inline const char* const TITLE_HINT = "キーをどれか押すとメニューを表示します";

// Colours as the user sees them (ANSI numbers).
inline constexpr int BLACK = 0, RED = 1, GREEN = 2, YELLOW = 3, BLUE = 4, MAGENTA = 5, CYAN = 6, WHITE = 7;

inline const char* const MAIN_MENU[] = {"ポジション練習", "ランダム練習", "英単語練習", "ローマ字練習", "成績", "終了"};
inline const char* const KEY_SET_MENU[] = {"ホームポジション",
                                           "上一段",
                                           "ホームポジション＋上一段",
                                           "下一段",
                                           "ホームポジション＋下一段",
                                           "ホームポジション＋上一段＋下一段",
                                           "数字",
                                           "全段",
                                           "メニューに戻る"};
inline const char* const WORD_MENU[] = {"基本英単語練習", "ＭＳＤＯＳコマンド練習", "Ｃ言語練習",
                                        "パスカル練習",   "フォートラン練習",       "ＢＡＳＩＣ練習",
                                        "８０８６アセンブラ練習", "メニューに戻る"};
inline const char* const ROMAJI_MENU[] = {"ローマ字ランダム練習", "ローマ字単語練習", "メニューに戻る"};
// The items with a best speed, in slot order, as the catalogue has them: their
// labels and rows on the results screen, their lines in the results file.
using testing_support::RESULTS_FILE_SIZE;
using testing_support::RESULTS_LINES;
using testing_support::SLOT_COUNT;
inline constexpr int SLOTS = static_cast<int>(SLOT_COUNT);
template <typename T>
struct BySlot {
    std::vector<T> values;
    const T& operator[](int slot) const { return values.at(static_cast<std::size_t>(slot)); }
};
inline const BySlot<std::string> RESULT_LABELS{testing_support::slot_labels()};
inline const BySlot<int> RESULT_ROWS{[] {
    std::vector<int> rows;
    for (std::size_t n = 0; n < SLOT_COUNT; ++n) rows.push_back(testing_support::slot_row(n));
    return rows;
}()};

inline const char* const TITLE_LINE = "●●  ノルペリクスエバンデル DOS/V版  ●●";
inline const char* const MENU_PROMPT = "番号キーを押して下さい";
inline const char* const AGAIN_LINE = "もう一度練習するときはリターンキーを押してください";
inline const char* const BACK_LINE = "メニューに戻るときはESCキーを押してください";
inline const char* const END_LINE = "終了するときはESCキーを押してください";  // weak, words
inline const char* const ESC_HINT = "ESCキーを押すと中断します";
inline const char* const NEW_RECORD = "おめでとう，記録を更新しました";

// The on-screen keyboard: four rows of key cells; (row r, place p) has its
// label at screen row 4r + 2, columns 6p + 2r - 2 and one more.
inline const char* const KEY_ROWS[4] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL;", "ZXCVBNM,."};
inline int label_row(int r) { return 4 * r + 2; }
inline int label_col(int r, int p) { return 6 * p + 2 * r - 2; }
inline bool is_home(int r, int p) { return r == 3 && (p <= 4 || p >= 7); }

// The finger strips: top row, left column and width of fingers 1-10.
struct Strip {
    int top, left, width;
};
inline const Strip STRIPS[10] = {{22, 11, 4}, {21, 16, 4}, {21, 21, 4}, {21, 26, 4}, {23, 32, 5},
                                 {23, 40, 5}, {21, 47, 4}, {21, 52, 4}, {21, 57, 4}, {22, 62, 4}};
// The strip of the finger that strikes the key at place p of its row.
inline const Strip& strip_of(int p) {
    const int finger = p == 5 ? 4 : p == 6 ? 7 : p;
    return STRIPS[finger - 1];
}
// Row and place of a key on the keyboard; false for a code without a key.
inline bool find_key(char key, int& r, int& p) {
    for (r = 1; r <= 4; ++r)
        for (p = 1; KEY_ROWS[r - 1][p - 1] != '\0'; ++p)
            if (KEY_ROWS[r - 1][p - 1] == key) return true;
    return false;
}

// printf into a std::string (C locale: the program's numbers never use a comma).
template <typename... Args>
std::string format(const char* fmt, Args... args) {
    char buf[256];
    const int n = std::snprintf(buf, sizeof buf, fmt, args...);
    if (n < 0) return std::string();
    return std::string(buf, std::min(static_cast<std::size_t>(n), sizeof buf - 1));
}

// The ASCII character a full-width form stands for (Ａ → 'A', ０ → '0', ．→ '.'),
// ' ' for a blank cell, 0 for anything else.
inline char ascii_of(const std::string& utf8) {
    if (utf8.empty() || utf8 == " " || utf8 == "\xE3\x80\x80") return ' ';
    if (utf8.size() != 3 || static_cast<unsigned char>(utf8[0]) != 0xEF) return 0;
    const unsigned cp = ((static_cast<unsigned char>(utf8[0]) & 0x0Fu) << 12) |
                        ((static_cast<unsigned char>(utf8[1]) & 0x3Fu) << 6) |
                        (static_cast<unsigned char>(utf8[2]) & 0x3Fu);
    if (cp >= 0xFF01 && cp <= 0xFF5E) return static_cast<char>(cp - 0xFEE0);
    return 0;
}

// Shift-JIS of a UTF-8 text, as the program writes its files.
inline std::string sj(std::string_view utf8) { return testing_support::utf8_to_sjis(utf8); }

// A duration as every file field but the usage log's writes it: "%5d時間%2d分%2d秒".
inline std::string duration_field(int seconds, int hour_width = 5) {
    return format("%*d", hour_width, seconds / 3600) + sj("時間") + format("%2d", seconds / 60 % 60) + sj("分") +
           format("%2d", seconds % 60) + sj("秒");
}

inline std::string label_field(const char* utf8_label) {
    std::string s = sj(utf8_label);
    s.resize(34, ' ');
    return s;
}

// What one practice item leaves in the results file.
using Slot = testing_support::SlotResult;

// The whole results file for a store: RESULTS_LINES lines, CR LF.
using testing_support::results_file;

// The speed of a drill as the program computes it: the quotient first, then x 60.
inline double speed_of(int count, int seconds) { return static_cast<double>(count) / seconds * 60.0; }

// Seconds of a stored duration field "%5d時間%2d分%2d秒" starting at byte `at`
// (0-based) of a Shift-JIS line, -1 if it does not have that form.
inline int parse_duration(const std::string& line, std::size_t at, int hour_width = 5) {
    const std::string hours_unit = sj("時間"), minutes_unit = sj("分"), seconds_unit = sj("秒");
    const std::size_t need = static_cast<std::size_t>(hour_width) + 4 + 2 + 2 + 2 + 2;
    if (line.size() < at + need) return -1;
    int h = 0, m = 0, s = 0;
    if (std::sscanf(line.substr(at, static_cast<std::size_t>(hour_width)).c_str(), "%d", &h) != 1) return -1;
    std::size_t p = at + static_cast<std::size_t>(hour_width);
    if (line.compare(p, 4, hours_unit) != 0) return -1;
    if (std::sscanf(line.substr(p + 4, 2).c_str(), "%d", &m) != 1) return -1;
    if (line.compare(p + 6, 2, minutes_unit) != 0) return -1;
    if (std::sscanf(line.substr(p + 8, 2).c_str(), "%d", &s) != 1) return -1;
    if (line.compare(p + 10, 2, seconds_unit) != 0) return -1;
    if (m < 0 || m > 59 || s < 0 || s > 59) return -1;
    return h * 3600 + m * 60 + s;
}

// The lines of a CR LF file, each without its line end; a last piece without
// CR LF is kept as it is, so a torn line shows.
inline std::vector<std::string> crlf_lines(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < file.size()) {
        const std::size_t end = file.find("\r\n", from);
        if (end == std::string::npos) {
            lines.push_back(file.substr(from) + "<no CR LF>");
            break;
        }
        lines.push_back(file.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

// Local time of a stored date and clock time ("YY/MM/DD", "HH:MM:SS"), -1 if malformed.
inline std::time_t local_time_of(const std::string& ymd, const std::string& hms) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char extra = 0;
    if (ymd.size() != 8 || hms.size() != 8) return -1;
    if (std::sscanf(ymd.c_str(), "%2d/%2d/%2d%c", &y, &mo, &d, &extra) != 3) return -1;
    if (std::sscanf(hms.c_str(), "%2d:%2d:%2d%c", &h, &mi, &s, &extra) != 3) return -1;
    std::tm tm{};
    tm.tm_year = y + 100;  // this century
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Today's date as the program stores it, YY/MM/DD.
inline std::string stored_date(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return format("%02d/%02d/%02d", tm.tm_year % 100, tm.tm_mon + 1, tm.tm_mday);
}

// The date `days` before today as a history line writes it, YYYY-MM-DD, so a
// fixture of recent drills stays recent on whatever date the suite runs.
inline std::string history_date(int days_ago) {
    std::tm tm{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &tm);
    tm.tm_mday -= days_ago;
    tm.tm_hour = 12;  // noon: a change of summer time never moves the day
    tm.tm_isdst = -1;
    std::mktime(&tm);
    return format("%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// One run of the program in a fresh directory, and the reading of its screen.
class Flow : public ::testing::Test {
protected:
    // Starts the program at a terminal size. The shell around it records the
    // terminal settings before and after the run (stty.before, stty.after).
    void start(std::vector<std::string> args = {}, int rows = 25, int cols = 80) {
        started_at = std::time(nullptr);
        PtySession::Options o;
        o.program = NORPELIX_BINARY;
        o.args = std::move(args);
        o.dir = dir.path();
        o.rows = rows;
        o.cols = cols;
        o.wrapper = {"/bin/sh", "-c", "stty -g >stty.before; \"$@\"; status=$?; stty -g >stty.after; exit $status",
                     "sh"};
        o.env = readings_env();
        s = std::make_unique<PtySession>(o);
    }

    // As start, with standard error in the file ".err" (for what a drill of
    // the command line says once the terminal is given back).
    void start_keeping_errors(std::vector<std::string> args) {
        started_at = std::time(nullptr);
        PtySession::Options o;
        o.program = NORPELIX_BINARY;
        o.args = std::move(args);
        o.dir = dir.path();
        o.wrapper = {"/bin/sh", "-c",
                     "stty -g >stty.before; \"$@\" 2>.err; status=$?; stty -g >stty.after; exit $status", "sh"};
        o.env = readings_env();
        s = std::make_unique<PtySession>(o);
    }

    // True: kana FILE finds missing readings with MeCab, as it does for the
    // typist. False (the default): the file's own readings alone
    // (NORPELIX_READINGS=off), the same on a machine with MeCab and without.
    bool mecab_readings = false;
    std::vector<std::string> mecab_env;  // more NAME=value for the program (MECABRC)
    std::vector<std::string> readings_env() const {
        std::vector<std::string> env = mecab_env;
        if (!mecab_readings) env.push_back("NORPELIX_READINGS=off");
        return env;
    }

    // The screen place of kana entry e of a romaji text: 40 to a row from
    // row 8, two columns each.
    static int entry_row(int e) { return 8 + e / 40; }
    static int entry_col(int e) { return 2 * (e % 40) + 1; }
    // The spelling the romaji prompt shows, as drawn (upper case): full-width
    // letters from row 3, column 39, up to the first blank.
    std::string romaji_prompt() const {
        std::string spelling;
        for (int i = 0; i < 10; ++i) {
            const char c = ascii_of(s->cell(3, 39 + 2 * i).text);
            if (c == ' ' || c == 0) break;
            spelling += c;
        }
        return spelling;
    }
    // The row's text from a column on: a full-width character once, a blank
    // cell as a space, the second half of a character at `col` left out.
    std::string text_from(int row, int col) const {
        std::string t;
        for (int c = col; c <= 200; ++c) {
            const PtySession::Cell cell = s->cell(row, c);
            if (cell.continuation) continue;
            t += cell.text.empty() ? std::string(" ") : cell.text;
        }
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
    // True when the text stands at (row, col) as the console lays it out: an
    // ASCII character in one column, any other in two (the second of which a
    // terminal may leave blank, as for "●"). A space matches a blank cell.
    bool shows_at(int row, int col, std::string_view utf8) const {
        int c = col;
        for (std::size_t i = 0; i < utf8.size();) {
            const unsigned char lead = static_cast<unsigned char>(utf8[i]);
            const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            const std::string ch(utf8.substr(i, len));
            i += len;
            const PtySession::Cell cell = s->cell(row, c);
            if (ch == " " ? !(cell.text.empty() || cell.text == " ") : cell.text != ch) return false;
            const bool half_width_kana = ch >= "\xEF\xBD\xA1" && ch <= "\xEF\xBE\x9F";
            if (len == 1 || half_width_kana) {
                c += 1;
                continue;
            }
            const PtySession::Cell second = s->cell(row, c + 1);
            if (!second.continuation && !(second.text.empty() || second.text == " ")) return false;
            c += 2;
        }
        return true;
    }
    // Waits until the text stands at the row and column.
    bool wait_at(int row, int col, std::string_view utf8) {
        return s->wait_for([&] { return shows_at(row, col, utf8); }, WAIT_MS);
    }
    bool wait_until(const std::function<bool()>& done) { return s->wait_for(done, WAIT_MS); }

    // `n` full-width characters from (row, col) as ASCII (0 where a cell holds
    // something else).
    std::string wide_ascii(int row, int col, int n) const {
        std::string t;
        for (int i = 0; i < n; ++i) t += ascii_of(s->cell(row, col + 2 * i).text);
        return t;
    }
    int fg(int row, int col) const { return s->cell(row, col).fg; }
    int bg(int row, int col) const { return s->cell(row, col).bg; }
    bool underlined(int row, int col) const { return s->cell(row, col).underline; }
    // Every cell of the range shows the colour (and, if asked, the underline).
    bool coloured(int row, int col, int width, int colour) const {
        for (int c = col; c < col + width; ++c)
            if (!s->cell(row, c).continuation && s->cell(row, c).fg != colour) return false;
        return true;
    }
    std::string screen() const { return "\n" + s->screen_text(); }

    // The number printed after `label` at (row, col), e.g. "経過時間 2秒" → 2.0;
    // the text of the number in `digits`; -1 when the label is not there.
    double number_after(int row, int col, std::string_view label, std::string* digits = nullptr) const {
        const std::string t = text_from(row, col);
        if (t.compare(0, label.size(), label) != 0) return -1;
        std::size_t p = label.size();
        while (p < t.size() && t[p] == ' ') ++p;
        std::size_t e = p;
        while (e < t.size() && ((t[e] >= '0' && t[e] <= '9') || t[e] == '.')) ++e;
        if (e == p) return -1;
        if (digits != nullptr) *digits = t.substr(label.size(), e - label.size());
        return std::stod(t.substr(p, e - p));
    }

    // The title screen: the frame of "●" from row 5 to 19, columns 13 to 66,
    // the texts inside it and the hint below it.
    void expect_title_screen() {
        for (int col = 13; col <= 65; col += 2) {
            EXPECT_EQ(s->cell(5, col).text, "●") << "top edge, column " << col;
            EXPECT_EQ(s->cell(19, col).text, "●") << "bottom edge, column " << col;
            EXPECT_EQ(fg(5, col), MAGENTA);
            EXPECT_EQ(fg(19, col), MAGENTA);
        }
        for (int row = 6; row <= 18; ++row) {
            EXPECT_EQ(s->cell(row, 13).text, "●") << "left edge, row " << row;
            EXPECT_EQ(s->cell(row, 65).text, "●") << "right edge, row " << row;
            EXPECT_EQ(fg(row, 13), MAGENTA);
            EXPECT_EQ(fg(row, 65), MAGENTA);
            if (row == 8 || row == 10 || row == 12 || row == 14) continue;
            EXPECT_TRUE(shows_at(row, 15, std::string(50, ' '))) << "inside the frame, row " << row << screen();
        }
        struct Line {
            int row, col;
            const char* text;
            int colour;
        };
        const Line lines[] = {
            {8, 25, "ノルペリクスエバンデル DOS/V版", BLUE},
            {10, 25, "ＮＯＲＰＥＬＩＸ　Ｖer１．０３", CYAN},
            {12, 22, "＜＜より高速なタイピングのために＞＞", CYAN},
            {14, 29, "めざせ一分２００タッチ", GREEN},
            {24, 40, "キーをどれか押すとメニューを表示します", WHITE},
        };
        for (const Line& l : lines) {
            EXPECT_TRUE(shows_at(l.row, l.col, l.text)) << l.text << screen();
            EXPECT_EQ(fg(l.row, l.col), l.colour) << l.text;
        }
        for (int row : {1, 2, 3, 4, 20, 21, 22, 23}) EXPECT_EQ(s->row_text(row), "") << "row " << row;
    }

    // The keyboard of position practice: every key cell a block of its colour
    // (magenta for the home keys, white for the others), the label in black on
    // it or left out; the key asked for (0: none) in its plain colour on black.
    void expect_keyboard(bool labels, char target) {
        for (int r = 1; r <= 4; ++r) {
            for (int p = 1; KEY_ROWS[r - 1][p - 1] != '\0'; ++p) {
                const char key = KEY_ROWS[r - 1][p - 1];
                const int row = label_row(r), col = label_col(r, p);
                const int colour = is_home(r, p) ? MAGENTA : WHITE;
                SCOPED_TRACE(std::string("key ") + key);
                EXPECT_EQ(ascii_of(s->cell(row, col).text), labels ? key : ' ') << screen();
                if (key == target) {
                    EXPECT_EQ(fg(row, col), colour);
                    EXPECT_EQ(bg(row, col), BLACK);
                } else {
                    EXPECT_EQ(bg(row, col), colour);
                    if (labels) {
                        EXPECT_EQ(fg(row, col), BLACK);
                    }
                }
                for (int c = col - 1; c <= col + 2; ++c) {
                    EXPECT_EQ(bg(row - 1, c), colour) << "the cell's top row";
                    EXPECT_EQ(bg(row + 1, c), colour) << "the cell's bottom row";
                }
                EXPECT_EQ(bg(row, col - 1), colour);
                EXPECT_EQ(bg(row, col + 2), colour);
                EXPECT_NE(bg(row, col + 3), colour) << "the gap after the cell";
            }
        }
    }

    // The ten finger strips in yellow down to `bottom`, with the gap of the
    // finger that strikes `marked` (0: none) cut into the second row.
    void expect_strips(int bottom, char marked) {
        int r = 0, p = 0;
        const Strip* gap_strip = marked != 0 && find_key(marked, r, p) ? &strip_of(p) : nullptr;
        for (const Strip& strip : STRIPS) {
            for (int row = strip.top; row <= bottom; ++row) {
                for (int col = strip.left; col < strip.left + strip.width; ++col) {
                    const bool gap = &strip == gap_strip && row == strip.top + 1 &&
                                     (col == strip.left + 1 || col == strip.left + 2);
                    EXPECT_EQ(bg(row, col), gap ? BLACK : YELLOW) << "strip at row " << row << " column " << col;
                }
            }
            EXPECT_NE(bg(strip.top - 1, strip.left), YELLOW) << "above the strip at column " << strip.left;
            EXPECT_NE(bg(bottom + 1, strip.left), YELLOW) << "below the strip at column " << strip.left;
        }
    }

    // The practice text of a timed drill as shown on rows 8-17, 40 full-width
    // characters to a row, without the blanks after its end.
    std::string shown_text() const {
        std::string t;
        for (int row = 8; row <= 17; ++row) t += wide_ascii(row, 1, 40);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
    // The practice text of a drill of the command line, line by line: each
    // row of rows 8-17 without the blanks at its end (the first of them, the
    // blank between its last word and the next row's first, is typed; the
    // rest are its padding, never typed).
    std::vector<std::string> shown_lines() const {
        std::vector<std::string> lines;
        for (int row = 8; row <= 17; ++row) {
            std::string t = wide_ascii(row, 1, 40);
            while (!t.empty() && t.back() == ' ') t.pop_back();
            if (!t.empty()) lines.push_back(t);
        }
        return lines;
    }
    static std::string joined(const std::vector<std::string>& lines, std::string_view between) {
        std::string all;
        for (std::size_t i = 0; i < lines.size(); ++i) all += (i == 0 ? "" : std::string(between)) + lines[i];
        return all;
    }
    static int text_row(std::size_t p) { return 8 + static_cast<int>(p / 40); }
    static int text_col(std::size_t p) { return 2 * static_cast<int>(p % 40) + 1; }

    // Waits for a timed drill's screen to be complete: the ESC hint is drawn
    // after the text, and the cursor goes to the first character last.
    bool wait_timed_drill() {
        return wait_until([&] {
            return shows_at(24, 21, ESC_HINT) && s->cursor_row() == 8 && s->cursor_col() == 1 &&
                   !shows_at(23, 21, AGAIN_LINE);
        });
    }
    int elapsed_shown(int row, int col) const { return static_cast<int>(number_after(row, col, "経過時間")); }

    // Types a timed drill's text, one key string per character: all but the
    // last at once, then, once `hold` seconds show as elapsed, the last one,
    // and waits for the footer whose ESC line is `esc_line`.
    // Returns the drill's seconds as the speed shown reveals them (0 if none fits).
    // (`last_row`, `last_col`: where the last character stands when the text
    // is not one run of 40 to a row; 0: where its place in the run puts it.)
    int type_timed_text(const std::vector<std::string>& typed, int hold, const char* esc_line = BACK_LINE,
                        int last_row = 0, int last_col = 0) {
        std::string all_but_last;
        for (std::size_t i = 0; i + 1 < typed.size(); ++i) all_but_last += typed[i];
        s->send(all_but_last);
        EXPECT_TRUE(wait_until([&] { return elapsed_shown(6, 5) >= hold; })) << screen();
        const int held = elapsed_shown(6, 5);
        if (last_row == 0) {
            last_row = text_row(typed.size() - 1);
            last_col = text_col(typed.size() - 1);
        }
        EXPECT_TRUE(wait_until([&] { return s->cursor_row() == last_row && s->cursor_col() == last_col; }))
            << "the cursor rests on the character to type" << screen();
        s->send(typed.back());
        EXPECT_TRUE(wait_until([&] { return shows_at(23, 21, AGAIN_LINE) && shows_at(24, 21, esc_line); }))
            << screen();
        std::string digits;
        EXPECT_GE(number_after(6, 25, "入力速度", &digits), 0) << screen();
        EXPECT_TRUE(shows_at(6, 25, "入力速度" + digits + "文字／分")) << screen();
        for (int e = held; e <= held + 60; ++e)
            if (e > 0 && format("%5.1lf", speed_of(static_cast<int>(typed.size()), e)) == digits) return e;
        ADD_FAILURE() << "speed " << digits << " is no count of " << typed.size() << " in whole seconds from "
                      << held << screen();
        return 0;
    }

    int type_timed_text(const std::string& typed, int hold, const char* esc_line = BACK_LINE) {
        std::vector<std::string> keys;
        for (char c : typed) keys.emplace_back(1, c);
        return type_timed_text(keys, hold, esc_line);
    }

    // The keys that type a text of whole lines (shown_lines): its lines and
    // one blank between two of them, the padding after it left out.
    static std::size_t typed_count(const std::vector<std::string>& lines) { return joined(lines, " ").size(); }

    // Types a text of whole lines (shown_lines): each line's characters, and
    // the blank that ends a line before the next one; the padding left out.
    int type_lines_text(const std::vector<std::string>& lines, int hold, const char* esc_line = BACK_LINE) {
        std::vector<std::string> keys;
        for (const std::string& line : lines) {
            if (!keys.empty()) keys.emplace_back(" ");
            for (char c : line) keys.emplace_back(1, c);
        }
        if (lines.empty()) return 0;
        return type_timed_text(keys, hold, esc_line, 8 + static_cast<int>(lines.size()) - 1,
                               2 * static_cast<int>(lines.back().size()) - 1);
    }

    // A record log line as the program writes it; its time of day is taken
    // from the line itself after checking that it is a time of this test.
    void expect_record_line(const std::string& line, const char* label, double speed, int seconds) {
        ASSERT_GE(line.size(), 18u) << testing_support::sjis_to_utf8(line);
        const std::string date = line.substr(0, 8), time = line.substr(9, 8);
        const std::time_t at = local_time_of(date, time);
        EXPECT_GE(at, started_at - 1) << date << " " << time;
        EXPECT_LE(at, std::time(nullptr) + 1) << date << " " << time;
        EXPECT_EQ(testing_support::sjis_to_utf8(line), testing_support::sjis_to_utf8(date + " " + time + " " + label_field(label) + " " +
                                                   format("%5.1lf", speed) + " " + duration_field(seconds)));
    }

    // Title screen → any key → main menu.
    void open_main_menu(std::string_view key = " ") {
        ASSERT_TRUE(wait_at(24, 40, "キーをどれか押すとメニューを表示します")) << screen();
        s->send(key);
        ASSERT_TRUE(wait_menu(MAIN_MENU, 6)) << screen();
    }
    // Waits for a menu screen with these entries (and its prompt).
    template <std::size_t N>
    bool wait_menu(const char* const (&labels)[N], std::size_t count) {
        return wait_until([&] {
            for (std::size_t i = 0; i < count; ++i)
                if (!shows_at(4 + 2 * static_cast<int>(i), 21, labels[i])) return false;
            return shows_at(23, 30, MENU_PROMPT) && text_from(4 + 2 * static_cast<int>(count), 21).empty();
        });
    }
    // A menu's numbers and labels in white, the entry numbered `marked` (0: none)
    // underlined in green from its number through its label.
    template <std::size_t N>
    void expect_menu(const char* const (&labels)[N], std::size_t count, int marked) {
        EXPECT_TRUE(shows_at(1, 19, TITLE_LINE)) << screen();
        EXPECT_EQ(fg(1, 19), MAGENTA);
        EXPECT_TRUE(shows_at(23, 30, MENU_PROMPT));
        EXPECT_EQ(fg(23, 30), CYAN);
        static const char* const numbers[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
        for (std::size_t i = 0; i < count; ++i) {
            const int row = 4 + 2 * static_cast<int>(i);
            const bool mark = static_cast<int>(i) + 1 == marked;
            SCOPED_TRACE(labels[i]);
            EXPECT_EQ(s->cell(row, 17).text, numbers[i]) << screen();
            EXPECT_EQ(s->cell(row, 17).width, 2);
            EXPECT_TRUE(shows_at(row, 21, labels[i])) << screen();
            const int label_end = 21 + static_cast<int>(testing_support::utf8_to_sjis(labels[i]).size());
            for (int c = 17; c < label_end; ++c) {
                if (s->cell(row, c).continuation) continue;
                EXPECT_EQ(fg(row, c), mark ? GREEN : WHITE) << "row " << row << " column " << c << screen();
                EXPECT_EQ(underlined(row, c), mark) << "row " << row << " column " << c << screen();
            }
            EXPECT_FALSE(underlined(row, label_end)) << "row " << row;
        }
    }

    // Sends ESC alone and waits for what it leads to (ESC needs a quiet gap
    // after it to be ESC, so nothing else is sent before the screen changes).
    bool escape_to(const std::function<bool()>& next) {
        s->send("\x1b");
        return wait_until(next);
    }

    // Leaves the main menu with ESC and waits for the end of the run.
    void exit_program() {
        s->send("\x1b");
        exit_status = s->wait_exit(WAIT_MS);
        finished_at = std::time(nullptr);
    }

    // Checks the end of a run: status 0, the terminal as it was, the usage log
    // with `runs` lines, the last one of this run. Returns the run's length
    // from that line (-1 if it is missing).
    int expect_clean_exit(std::size_t runs = 1) {
        EXPECT_EQ(exit_status, 0) << screen();
        EXPECT_FALSE(s->alternate_screen());
        EXPECT_TRUE(s->cursor_visible());
        EXPECT_TRUE(dir.exists("stty.after"));
        EXPECT_EQ(dir.read("stty.after"), dir.read("stty.before"));
        EXPECT_FALSE(dir.read("stty.before").empty());

        const std::string all = dir.read("norpelix.log");
        EXPECT_EQ(all.size(), 43u * runs) << testing_support::sjis_to_utf8(all);
        if (all.size() != 43u * runs) return -1;
        const std::string log = all.substr(all.size() - 43);
        const std::string date = log.substr(0, 8), time = log.substr(9, 8);
        EXPECT_EQ(log[8], ' ');
        EXPECT_EQ(log[17], ' ');
        const std::time_t at = local_time_of(date, time);
        EXPECT_GE(at, started_at - 1) << date << " " << time;
        EXPECT_LE(at, finished_at + 1) << date << " " << time;
        const int length = parse_duration(log, 26, 3);
        EXPECT_GE(length, 0) << testing_support::sjis_to_utf8(log);
        EXPECT_LE(length, finished_at - started_at + 1);
        EXPECT_EQ(log, date + " " + time + sj(" 練習時間") + duration_field(length < 0 ? 0 : length, 3) + "\r\n");
        return length;
    }

    // Checks the results file against the store the run should have left.
    // The total on line 1 is the earlier runs' plus this run's length, as the
    // usage log has it or a second or two more (the last save comes after it).
    // Returns that total.
    int expect_results(int run_length, int position_seconds, const std::vector<Slot>& slots, int earlier = 0) {
        const std::string file = dir.read("norpelix.sei");
        const int total = parse_duration(file, 10);
        EXPECT_GE(total, earlier + run_length) << testing_support::sjis_to_utf8(file);
        EXPECT_LE(total, earlier + run_length + 2);
        EXPECT_EQ(testing_support::sjis_to_utf8(file),
                  testing_support::sjis_to_utf8(results_file(total, position_seconds, slots)));
        EXPECT_EQ(file, results_file(total, position_seconds, slots));
        return total;
    }

    testing_support::TempDir dir;
    std::unique_ptr<PtySession> s;
    std::time_t started_at = 0;
    std::time_t finished_at = 0;
    int exit_status = -2;
};

}  // namespace flows
