// The report command: its arguments, its sections from a history, from the
// older files and from nothing, hostile input, the CSV and the SVG.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "catalogue/command_drills.h"
#include "catalogue/practice_items.h"
#include "history/history_line.h"
#include "history/history_writer.h"
#include "report/aggregate.h"
#include "report/history_scan.h"
#include "report/text_report.h"
#include "report/report.h"
#include "standing/own_results.h"
#include "platform/text_conversion.h"
#include "testing/catalogue_fixture.h"
#include "testing/message_locale.h"
#include "testing/test_io.h"
#include "testing/utf8.h"

namespace {

using testing_support::TempDir;

class StringSink : public report::Sink {
public:
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

const std::int32_t TODAY = report::day_number(2026, 12, 20);

struct Result {
    int status;
    std::string out, err;
};

Result run(std::vector<std::string> args, bool terminal = false, bool no_color = false) {
    StringSink out, err;
    const report::Environment env{TODAY, terminal, no_color, true};
    const int status = report::run_report(args, env, out, err);
    return {status, out.text, err.text};
}

std::string sj(std::string_view utf8) { return testing_support::utf8_to_sjis(utf8); }

// Display columns of a UTF-8 line: East Asian wide characters take two.
int columns(std::string_view line) {
    int width = 0;
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        std::uint32_t cp = c;
        std::size_t n = 1;
        if (c >= 0xF0) {
            n = 4, cp = c & 0x07;
        } else if (c >= 0xE0) {
            n = 3, cp = c & 0x0F;
        } else if (c >= 0xC0) {
            n = 2, cp = c & 0x1F;
        }
        for (std::size_t k = 1; k < n && i + k < line.size(); ++k) cp = (cp << 6) | (line[i + k] & 0x3F);
        i += n;
        const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                          (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                          (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6);
        width += wide ? 2 : 1;
    }
    return width;
}

// The text without the report's own colour sequences (ESC [ digits m); any
// other control byte fails the test.
std::string without_colours(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0x1b) {
            std::size_t j = i + 1;
            EXPECT_TRUE(j < text.size() && text[j] == '[') << "a bare ESC at byte " << i;
            for (++j; j < text.size() && text[j] >= '0' && text[j] <= '9';) ++j;
            EXPECT_TRUE(j < text.size() && text[j] == 'm') << "an ESC sequence that is no colour at byte " << i;
            i = j;
            continue;
        }
        EXPECT_TRUE(c == '\n' || c >= 0x20) << "control byte " << int(c) << " at byte " << i;
        EXPECT_NE(c, 0x7F);
        plain.push_back(static_cast<char>(c));
    }
    return plain;
}

void expect_within_80_columns(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        EXPECT_LE(columns(line), 80) << line;
        start = end + 1;
    }
}

history::Entry drill(int day, std::string_view item, int speed_tenths,
                     std::vector<history::KeyCount> keys = {}, std::vector<history::Confusion> confusions = {}) {
    history::Entry e;
    int y, m, d;
    report::civil_from_days(TODAY - day, y, m, d);
    e.end = {static_cast<std::int16_t>(y), static_cast<std::int8_t>(m), static_cast<std::int8_t>(d), 10, 0, 0};
    e.item = item;
    // A practice item's id as the reader takes it; a name (weak, words:...) has none.
    const int id = item.size() == 2 ? (item[0] - '0') * 10 + (item[1] - '0') : 0;
    e.item_id = catalogue::is_item_id(id) ? static_cast<std::int16_t>(id) : 0;
    e.outcome = history::Outcome::DONE;
    e.seconds = 60;
    e.chars = speed_tenths / 10;
    e.keystrokes = e.chars + 2;
    e.misses = 2;
    e.speed_tenths = speed_tenths;
    for (const auto& k : keys) e.keys[e.key_count++] = k;
    for (const auto& c : confusions) e.confusions[e.confusion_count++] = c;
    return e;
}

// A history of a typist who mixes up R and T and practises three items.
void write_history() {
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(history::append_entry(drill(i % 10, "21", 1000 + 10 * i, {{'A', 40, 0}, {'S', 40, 1}}, {{'S', 'A', 1}}), history::HISTORY_FILE_NAME));
    ASSERT_TRUE(history::append_entry(drill(1, "22", 1500, {{'R', 300, 60}, {'T', 300, 140}}, {{'R', 'T', 60}, {'T', 'R', 140}}), history::HISTORY_FILE_NAME));
    ASSERT_TRUE(history::append_entry(drill(0, "41", 875, {{'K', 50, 2}}, {{'K', 'L', 2}}), history::HISTORY_FILE_NAME));
    ASSERT_TRUE(history::append_entry(drill(0, history::words_item("my list,\x1b[2J.txt"), 2000), history::HISTORY_FILE_NAME));
}

// Every drill of the command line is labelled by the name its screen shows,
// a prefix's drill with its file or keys after it.
TEST(Report, EveryCommandDrillIsLabelledByItsScreensName) {
    for (const catalogue::CommandDrill& d : catalogue::command_drills) {
        const bool prefix = d.item.ends_with(':');
        const std::string item = std::string(d.item) + (prefix ? "fj.txt" : "");
        report::Output out = report::Output::shift_jis();
        report::ItemStats stats;
        stats.name = item;
        report::write_item_label(out, stats, 1000);
        EXPECT_EQ(out.text(), std::string(d.name) + (prefix ? " fj.txt" : "")) << item;
    }
}

TEST(Report, TheKanaDrillsAreShownByTheirNames) {
    TempDir dir;
    ASSERT_TRUE(history::append_entry(drill(0, history::kana_file_item("日記 1.txt"), 1200), history::HISTORY_FILE_NAME));
    ASSERT_TRUE(history::append_entry(drill(0, "kana", 1100), history::HISTORY_FILE_NAME));
    const Result r = run({});
    EXPECT_EQ(r.status, 0);
    // The name's bytes outside printable ASCII shown as '?', as a word list's.
    EXPECT_NE(r.out.find("かなファイル ?????? 1.txt"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("かな単語練習"), std::string::npos) << "the built-in words' drill by its name" << r.out;
}

TEST(Report, TheSentenceDrillIsShownByItsName) {
    TempDir dir;
    ASSERT_TRUE(history::append_entry(drill(0, "bun", 900), history::HISTORY_FILE_NAME));
    ASSERT_TRUE(history::append_entry(drill(0, history::kana_input_item("bun"), 500), history::HISTORY_FILE_NAME));
    const Result r = run({});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("例文練習"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("例文練習 かな入力"), std::string::npos) << "typed in kana input, apart" << r.out;
}

// The history and the older files are read in the data folder the run names,
// by the text report and the CSV alike.
TEST(Report, ReadsTheFilesOfItsDataFolder) {
    TempDir dir;
    ASSERT_EQ(::mkdir("data", 0755), 0);
    ASSERT_TRUE(history::append_entry(drill(0, "kana", 1100), "data/norpelix.his"));
    report::Environment env{TODAY, false, true, true};
    env.folder = platform::DataFolder("data");
    StringSink out, csv, err;
    EXPECT_EQ(report::run_report({}, env, out, err), 0);
    EXPECT_NE(out.text.find("かな単語練習"), std::string::npos) << out.text;
    EXPECT_EQ(report::run_report({"--csv"}, env, csv, err), 0);
    EXPECT_NE(csv.text.find(",kana,"), std::string::npos) << csv.text;
    EXPECT_EQ(run({}).out.find("かな単語練習"), std::string::npos) << "the current directory holds none";
}

TEST(ReportArguments, AUsageErrorIsOneLineOnStandardErrorAndWritesNothing) {
    TempDir dir;
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--color=sometimes"}, {"--svg"}, {"extra"}, {"--csv", "-x\x1b"}, {"--svg", "out.svg", "--oops"}};
    for (const auto& args : cases) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find("norpelix --help"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    }
    EXPECT_NE(run({"--bogus"}).err.find("'--bogus'"), std::string::npos);
    EXPECT_FALSE(dir.exists("out.svg"));
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--csv"), std::string::npos);
}

// Under a Japanese locale the report's usage errors and its usage are
// Japanese, every line within 80 columns.
TEST(ReportArguments, JapaneseUnderAJapaneseLocale) {
    TempDir dir;
    testing_support::MessageLocale locale("ja_JP.UTF-8");
    const Result bogus = run({"--" + std::string(100, 'b')});
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.err, "norpelix report: 知らない引数 '...bbbbbbbbbbbbbbbbb'（norpelix --help 参照）\n");
    const Result colour = run({"--color=sometimes"});
    EXPECT_EQ(colour.err, "norpelix report: --color は always か never か auto（norpelix --help 参照）\n");
    const Result help = run({"--help"});
    EXPECT_EQ(help.out.rfind("使い方: norpelix report", 0), 0u) << help.out;
    for (const std::string& text : {bogus.err, colour.err, help.out})
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_LE(testing_support::columns_of(text.substr(start, end - start)), 80u) << text.substr(start, end - start);
}

TEST(Report, WithNoFilesAtAllItSaysSoInOneLine) {
    TempDir dir;
    const Result r = run({});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    EXPECT_NE(r.out.find("記録はまだありません"), std::string::npos);
    expect_within_80_columns(r.out);
}

TEST(Report, ShowsTheItemsSpeedsKeysConfusionsAndASuggestion) {
    TempDir dir;
    write_history();
    const Result r = run({});
    EXPECT_EQ(r.status, 0);
    const std::string text = without_colours(r.out);
    EXPECT_EQ(text, r.out) << "colour although standard output is no terminal";
    expect_within_80_columns(text);
    EXPECT_NE(text.find("練習回数            28 回"), std::string::npos) << text;
    // The items with their labels, drills, best and last speed.
    EXPECT_NE(text.find("ランダム練習\n  ホームポジション                    25  124.0  124.0"), std::string::npos) << text;
    EXPECT_NE(text.find("  上一段                               1  150.0  150.0"), std::string::npos) << text;
    EXPECT_NE(text.find("  ローマ字ランダム練習                 1   87.5   87.5"), std::string::npos) << text;
    // The word list's name, its control bytes never shown.
    EXPECT_NE(text.find("単語ファイル練習 ...ist,?[2J.txt"), std::string::npos) << text;
    // The keyboard: T missed 140 of 300 times (47 per 100), D never asked.
    EXPECT_NE(text.find("  47"), std::string::npos) << text;
    EXPECT_NE(text.find("T のところで R を 140 回"), std::string::npos) << text;
    EXPECT_LT(text.find("T のところで R を 140 回"), text.find("R のところで T を 60 回"));
    // The worst keys are R and T: the upper row.
    EXPECT_NE(text.find("おすすめ　ランダム練習の 上一段"), std::string::npos) << text;
    // Fourteen days of bars, today last.
    EXPECT_NE(text.find("  12-07  "), std::string::npos);
    EXPECT_NE(text.find("  12-20  "), std::string::npos);
    EXPECT_EQ(text.find("  12-06  "), std::string::npos);
}

TEST(Report, ColoursOnlyOnATerminalWithoutNoColorOrWhenAsked) {
    TempDir dir;
    write_history();
    EXPECT_NE(run({}, true).out.find("\x1b[3"), std::string::npos);
    EXPECT_EQ(run({}, true, true).out.find('\x1b'), std::string::npos);
    EXPECT_EQ(run({"--color=never"}, true).out.find('\x1b'), std::string::npos);
    const Result always = run({"--color=always"}, false, true);
    EXPECT_NE(always.out.find("\x1b[3"), std::string::npos);
    without_colours(always.out);  // only colour sequences
}

TEST(Report, HostileHistoryLinesAreSkippedCountedAndNeverShown) {
    TempDir dir;
    write_history();
    std::string bytes = dir.read("norpelix.his");
    bytes += "garbage \x1b]0;title\x07\n";
    bytes += "2026-12-20 10:00:00 21 done 60 1 1 0 99999999.9 - -\n";      // absurd speed
    bytes += "2026-12-20 10:00:00 21 done 60 1 1 0 1.0 \x1b[31m=3/1 -\n";  // escape bytes as a key
    bytes += std::string(20000, 'A') + "\n";                             // far too long
    bytes += "norpelix-history 9\n2026-12-20 10:00:00 21 done 60 1 1 0 1.0 - -\n";  // a later version
    bytes += "2026-12-20 10:00:00 21 done 60 250 262 12 250.0 A=30/2 A>";          // being written: not counted
    dir.write("norpelix.his", bytes);
    for (const bool terminal : {false, true}) {
        const Result r = run({}, terminal);
        EXPECT_EQ(r.status, 0);
        const std::string text = without_colours(r.out);
        EXPECT_NE(text.find("読めない行 6 行をとばしました"), std::string::npos) << text;
        EXPECT_EQ(text.find("title"), std::string::npos);
        expect_within_80_columns(text);
    }
}

TEST(Report, ADirectoryOrFifoAsHistoryIsNeverReadAndSaidSo) {
    TempDir dir;
    ASSERT_EQ(::mkfifo("norpelix.his", 0644), 0);
    const Result r = run({});  // would hang on a blocking open
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("norpelix.his はふつうのファイルではない"), std::string::npos) << r.out;
}

// A results file as the trainer writes it: earlier runs 2:03:04, position
// practice 10 minutes, and the first item's best.
std::string results_file(double home_best, const char* home_date, int home_seconds) {
    return testing_support::results_file(2 * 3600 + 3 * 60 + 4, 600,
                                         {testing_support::SlotResult{home_best, home_date, home_seconds}});
}

TEST(Report, WithoutHistoryItShowsWhatTheOlderFilesHold) {
    TempDir dir;
    dir.write("norpelix.sei", results_file(87.5, "92/03/25", 3723));
    dir.write("norpelix.spd", "92/03/25 10:20:30 " + sj("ホームポジション") + std::string(18, ' ') + "  87.5     1" +
                                  sj("時間") + " 2" + sj("分") + " 3" + sj("秒") + "\r\n" + "garbage\x1b[2J\r\n");
    dir.write("norpelix.log", "92/03/25 10:00:00 " + sj("練習時間") + "  1" + sj("時間") + " 2" + sj("分") + " 3" +
                                  sj("秒") + "\r\n");
    const Result r = run({});
    EXPECT_EQ(r.status, 0);
    const std::string text = without_colours(r.out);
    expect_within_80_columns(text);
    EXPECT_NE(text.find("これからの練習はひとつずつ norpelix.his に記録されます"), std::string::npos) << text;
    EXPECT_NE(text.find("前回までの練習時間"), std::string::npos);
    EXPECT_NE(text.find("    ホームポジション                  87.5  92/03/25      1時間 2分 3秒"), std::string::npos) << text;
    EXPECT_NE(text.find("92/03/25 10:20:30  ホームポジション"), std::string::npos) << text;
    EXPECT_NE(text.find("練習した回［norpelix.log］ 1 回"), std::string::npos) << text;
    EXPECT_NE(text.find("読めない行 1 行をとばしました"), std::string::npos) << text;
}

TEST(ReportCsv, EveryDrillIsARowInRfc4180) {
    TempDir dir;
    write_history();
    const Result r = run({"--csv"});
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < r.out.size();) {
        const std::size_t end = r.out.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every row ends in CR LF";
        rows.push_back(r.out.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(rows.size(), 29u);
    EXPECT_EQ(rows[0], "date,time,item,label,outcome,seconds,chars,keystrokes,misses,speed,menu,limit,accuracy");
    // The menu, the limit and the accuracy (right keys per keystroke, per cent) last.
    EXPECT_EQ(rows[1], "2026-12-20,10:00:00,21,ホームポジション,done,60,100,102,2,100.0,ランダム練習,60,98.0");
    EXPECT_EQ(rows[27], "2026-12-20,10:00:00,41,ローマ字ランダム練習,done,60,87,89,2,87.5,ローマ字練習,60,97.7");
    // A label with a comma is quoted; the escaped item needs no quotes; no control byte.
    EXPECT_EQ(rows[28], "2026-12-20,10:00:00,words:my%20list%2C%1B%5B2J.txt,\"単語ファイル練習 my list,?[2J.txt\",done,60,200,202,2,200.0,,60,99.0");
}

bool renders(const std::string& svg_file) {
    const std::string command = "rsvg-convert -o '" + svg_file + ".png' '" + svg_file + "' 2>&1";
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ReportSvg, ThePictureRendersWithAndWithoutHistory) {
    TempDir dir;
    ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0) << "rsvg-convert (librsvg2-bin) is needed";
    Result r = run({"--svg", "empty.svg"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(renders(dir.path() + "/empty.svg"));

    write_history();
    r = run({"--svg=progress.svg"});
    EXPECT_EQ(r.status, 0);
    const std::string svg = dir.read("progress.svg");
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.find("2026-12-"), std::string::npos);  // dated axis
    EXPECT_NE(svg.find("ローマ字練習 ローマ字ランダム練習"), std::string::npos);
    EXPECT_EQ(svg.find('\x1b'), std::string::npos);
    EXPECT_TRUE(renders(dir.path() + "/progress.svg"));

    // A picture that cannot be written: a message, status 1.
    r = run({"--svg", "no-such-dir/x.svg"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no-such-dir/x.svg"), std::string::npos);
}

// The texts of the picture that label `role` (day, week, legend), in order,
// with the x they stand at.
struct Label {
    double x;
    std::string text;
};
std::vector<Label> labels_of(const std::string& svg, const std::string& role) {
    std::vector<Label> out;
    const std::string mark = "class=\"" + role + "\">";
    for (std::size_t at = svg.find(mark); at != std::string::npos; at = svg.find(mark, at + 1)) {
        const std::size_t open = svg.rfind("<text x=\"", at);
        const std::size_t end = svg.find("</text>", at);
        out.push_back({std::atof(svg.c_str() + open + 9), svg.substr(at + mark.size(), end - at - mark.size())});
    }
    return out;
}

// One day, a few days and more than a year of history: date labels that never
// repeat and never pass the last day, a legend that fits the picture, weeks
// named as weeks with their year where it changes, position practice out of
// the speed chart and said so, both charts on one width; rsvg-convert draws it.
TEST(ReportSvg, AxesLegendAndWeeksForOneDayAFewDaysAndYears) {
    struct Case {
        const char* name;
        int days;
        std::vector<std::string> day_labels;  // all of them; empty: only checked
    };
    for (const Case& c : {Case{"OneDay", 1, {"2026-12-20"}}, Case{"ThreeDays", 3, {"2026-12-18", "12-19", "12-20"}},
                          Case{"FourHundredDays", 400, {}}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (int d = 0; d < c.days; ++d)
            for (const char* item : {"11", "21", "31", "41", "42", "words:a.txt"})
                ASSERT_TRUE(history::append_entry(drill(d, item, std::string(item) == "11" ? 0 : 1000 + d), history::HISTORY_FILE_NAME));
        const Result r = run({"--svg", "c.svg"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string svg = dir.read("c.svg");
        EXPECT_TRUE(renders(dir.path() + "/c.svg"));

        const std::vector<Label> days = labels_of(svg, "day");
        std::vector<std::string> texts;
        for (const Label& l : days) texts.push_back(l.text);
        if (!c.day_labels.empty()) {
            EXPECT_EQ(texts, c.day_labels);
        }
        EXPECT_LE(days.size(), 10u);
        EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size()) << "no label twice";
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].substr(0, 2), "20") << "the year at the first label";
        for (std::size_t i = 1; i < days.size(); ++i) EXPECT_GT(days[i].x, days[i - 1].x);
        for (const Label& l : days) EXPECT_LE(l.x, 770.0);
        EXPECT_NE(svg.find("文字／分"), std::string::npos) << "the unit of speed";
        EXPECT_NE(svg.find("日付（点は"), std::string::npos) << "what a point is";

        const std::vector<Label> legend = labels_of(svg, "legend");
        EXPECT_EQ(legend.size(), 5u) << "every item with a speed, position practice not";
        for (const Label& l : legend) {
            EXPECT_LE(l.x + 6.5 * static_cast<double>(testing_support::columns_of(l.text)), 800.0) << l.text;
            EXPECT_EQ(l.text.find("ポジション練習"), std::string::npos) << l.text;
        }
        EXPECT_NE(svg.find("ポジション練習は速度を測らないので"), std::string::npos);

        const std::vector<Label> weeks = labels_of(svg, "week");
        ASSERT_FALSE(weeks.empty());
        EXPECT_LE(weeks.size(), 7u);
        int year = 0;
        for (const Label& w : weeks) {
            EXPECT_EQ(w.text.substr(w.text.size() - std::string("の週").size()), "の週") << w.text;
            const bool has_year = w.text.size() > 4 && w.text[4] == '-';
            if (has_year) year = std::atoi(w.text.c_str());
            EXPECT_TRUE(year != 0) << "the year at the first week: " << w.text;
        }
        if (c.days == 400) {
            std::size_t with_year = 0;
            for (const Label& w : weeks) with_year += w.text[4] == '-' ? 1u : 0u;
            EXPECT_EQ(with_year, 2u) << "the first, and where the year changes";
        }
        // The two charts' horizontal axes: the same left and right.
        std::size_t axes = 0;
        for (std::size_t at = svg.find("<g stroke=\"#444\" fill=\"none\"><line x1=\"70\""); at != std::string::npos;
             at = svg.find("<g stroke=\"#444\" fill=\"none\"><line x1=\"70\"", at + 1)) {
            EXPECT_EQ(svg.compare(svg.find("x2=\"", at) + 4, 4, "770\""), 0);
            ++axes;
        }
        EXPECT_EQ(axes, 2u);
    }
}

// Position practice with its own figure (the share of keys right), the days
// without practice folded, the colours of the key map told, the wording.
TEST(Report, PositionPracticeFoldedDaysAndTheKeyMapsColours) {
    TempDir dir;
    history::Entry position = drill(3, "11", 0, {{'A', 30, 3}, {'S', 30, 0}});
    position.chars = 57;
    position.keystrokes = 60;  // 95.0 % right
    position.misses = 3;
    ASSERT_TRUE(history::append_entry(position, history::HISTORY_FILE_NAME));
    position.chars = 60;
    position.keystrokes = 64;  // 93.8 %
    position.misses = 4;
    position.end.hour = 11;
    ASSERT_TRUE(history::append_entry(position, history::HISTORY_FILE_NAME));
    ASSERT_TRUE(history::append_entry(drill(0, "21", 1200, {{'A', 30, 2}}, {{'A', 'S', 2}}), history::HISTORY_FILE_NAME));
    const Result r = run({});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = r.out;
    expect_within_80_columns(text);
    EXPECT_NE(text.find("ポジション練習［正しく打ったキーの割合 %］\n  ホームポジション                     2   95.0   93.8  "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("直近20回の速度"), std::string::npos) << text;
    EXPECT_NE(text.find("直近7日間"), std::string::npos) << text;
    EXPECT_EQ(text.find("新しい20回"), std::string::npos) << text;
    // Today (12-20) and three days before practised: the days between, and
    // those before, each one line.
    EXPECT_NE(text.find("  12-07  ～ 12-16  練習なし\n  12-17  █"), std::string::npos) << text;
    EXPECT_NE(text.find("  12-18  ～ 12-19  練習なし\n  12-20  █"), std::string::npos) << text;
    EXPECT_NE(text.find("A のところで S を 2 回打ちました"), std::string::npos) << text;
    EXPECT_NE(text.find("緑 2 回未満　黄 5 回未満　赤 5 回以上　-- 打った回数が少ない"), std::string::npos) << text;

    // One day without practice alone.
    TempDir other;
    ASSERT_TRUE(history::append_entry(drill(2, "21", 1000), history::HISTORY_FILE_NAME));
    ASSERT_TRUE(history::append_entry(drill(0, "21", 1000), history::HISTORY_FILE_NAME));
    const std::string two = run({}).out;
    EXPECT_NE(two.find("  12-19  練習なし\n  12-20  █"), std::string::npos) << two;
}

// --ascii: bars and sparklines of ASCII, the layout as with blocks; so too
// where the terminal says it draws the blocks two columns wide.
TEST(Report, AsciiBarsAndSparklinesWhenAskedOrWhereBlocksAreWide) {
    TempDir dir;
    write_history();
    const Result blocks = run({});
    ASSERT_NE(blocks.out.find("\u2588"), std::string::npos);
    const Result ascii = run({"--ascii"});
    EXPECT_EQ(ascii.status, 0);
    for (const char* block : {"\u2581", "\u2584", "\u2588"}) EXPECT_EQ(ascii.out.find(block), std::string::npos);
    EXPECT_NE(ascii.out.find("  12-20  ####"), std::string::npos) << ascii.out;
    EXPECT_EQ(columns(ascii.out), columns(blocks.out)) << "the same columns";

    StringSink out, err;
    report::Environment wide{TODAY, true, true, true};
    wide.ambiguous_wide = [] { return true; };
    ASSERT_EQ(report::run_report({}, wide, out, err), 0);
    EXPECT_EQ(out.text.find("\u2588"), std::string::npos) << out.text;
    StringSink narrow_out;
    report::Environment narrow{TODAY, true, true, true};
    narrow.ambiguous_wide = [] { return false; };
    ASSERT_EQ(report::run_report({}, narrow, narrow_out, err), 0);
    EXPECT_NE(narrow_out.text.find("\u2588"), std::string::npos);
    // Not a terminal: not asked.
    StringSink piped;
    report::Environment pipe{TODAY, false, true, true};
    pipe.ambiguous_wide = [] { ADD_FAILURE() << "asked without a terminal"; return true; };
    ASSERT_EQ(report::run_report({}, pipe, piped, err), 0);
}

// --csv --bom: the byte order mark first; --bom alone is a usage error.
// Position practice: no speed, and every row its menu.
TEST(ReportCsv, ByteOrderMarkAndPositionPractice) {
    TempDir dir;
    ASSERT_TRUE(history::append_entry(drill(0, "11", 0), history::HISTORY_FILE_NAME));
    const Result plain = run({"--csv"});
    const Result bom = run({"--csv", "--bom"});
    EXPECT_EQ(bom.status, 0);
    EXPECT_EQ(bom.out, "\xEF\xBB\xBF" + plain.out);
    EXPECT_NE(plain.out.find(",11,ホームポジション,done,60,0,2,2,,ポジション練習,60,0.0\r\n"), std::string::npos) << plain.out;
    const Result alone = run({"--bom"});
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.out, "");
    EXPECT_NE(alone.err.find("--bom"), std::string::npos) << alone.err;
}

// --csv=scores: the rows of --csv, each with its drill's score after them
// (correct keys a minute times the share of right keys cubed).
TEST(ReportCsv, ScoresAddEachDrillsScoreLast) {
    TempDir dir;
    write_history();
    const Result plain = run({"--csv"});
    const Result scores = run({"--csv=scores"});
    EXPECT_EQ(scores.status, 0) << scores.err;
    const auto rows_of = [](const std::string& csv) {
        std::vector<std::string> rows;
        for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
            rows.push_back(csv.substr(at, end - at));
        return rows;
    };
    const std::vector<std::string> p = rows_of(plain.out), s = rows_of(scores.out);
    ASSERT_EQ(s.size(), p.size());
    EXPECT_EQ(s[0], p[0] + ",score");
    EXPECT_EQ(s[1], p[1] + ",94") << "100 right of 102 in a minute: 100 x (100/102)^3 = 94.2";
    EXPECT_EQ(s[27], p[27] + ",81") << "87 of 89: 81.3";
    EXPECT_EQ(s[28], p[28] + ",194") << "200 of 202: 194.1";
    for (std::size_t i = 1; i < s.size(); ++i) EXPECT_EQ(s[i].rfind(p[i], 0), 0u) << s[i];
}

// The scores' rows: the score of each item's best drill and of its last, and
// the level the last one reached.
TEST(Report, TheScoresOfTheBestAndTheLastDrill) {
    TempDir dir;
    for (const auto& [day, tenths] : {std::pair{2, 1500}, {1, 3000}, {0, 2000}})
        ASSERT_TRUE(history::append_entry(drill(day, "weak", tenths), history::HISTORY_FILE_NAME));
    ASSERT_TRUE(history::append_entry(drill(0, "21", 1000), history::HISTORY_FILE_NAME));
    const Result r = run({});
    EXPECT_EQ(r.status, 0);
    const std::size_t section = r.out.find("スコア［");
    ASSERT_NE(section, std::string::npos) << r.out;
    const std::string scores = r.out.substr(section);
    // Best 300.0 (300 of 302: 294), last 200.0 (200 of 202: 194, a rookie's);
    // a menu item's row as well.
    EXPECT_NE(scores.find("  苦手キー練習" + std::string(20, ' ') + "   294    194  ルーキー\n"), std::string::npos)
        << scores;
    EXPECT_NE(scores.find("  ホームポジション" + std::string(16, ' ') + "    94     94  タマゴ\n"),
              std::string::npos)
        << scores;
    expect_within_80_columns(r.out);
}

// The results screen's second page and the report agree on every drill of
// the command line: its drills and its best, for 20 of them.
TEST(Report, TheSecondResultsPageAgreesOnBestsAndCounts) {
    TempDir dir;
    for (int i = 0; i < 20; ++i) {
        const std::string item = i % 2 == 0 ? "keys:K" + std::to_string(i) : history::words_item("w" + std::to_string(i));
        for (int d = 0; d <= i % 4; ++d) {
            history::Entry e = drill(d, item, 1000 + 37 * i + 50 * d);
            if (d == 2) e.outcome = history::Outcome::BROKEN_OFF;  // never a best
            if (d == 1) e.limit_seconds = 30;                      // a best of any limit
            ASSERT_TRUE(history::append_entry(e, history::HISTORY_FILE_NAME));
        }
    }
    const std::vector<standing::OwnResult> page = standing::read_own_results(history::HISTORY_FILE_NAME);
    ASSERT_EQ(page.size(), 20u);
    const Result r = run({});
    EXPECT_EQ(r.status, 0);
    for (const standing::OwnResult& o : page) {
        SCOPED_TRACE(o.item);
        std::string row = "  " + platform::sjis_to_utf8(standing::own_item_label(o.item, 32));
        row += std::string(34 - 2 - static_cast<std::size_t>(columns(row.substr(2))), ' ');
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "%6llu %4d.%d ", static_cast<unsigned long long>(o.drills),
                      static_cast<int>(o.best_tenths / 10), static_cast<int>(o.best_tenths % 10));
        EXPECT_NE(r.out.find(row + numbers), std::string::npos) << row + numbers << "\n" << r.out;
    }
}

TEST(ReportAggregate, SparklineKeepsTheLastTwentyAndDaysCountOnce) {
    report::Aggregate all(TODAY);
    for (int i = 0; i < 30; ++i) all.add(drill(i % 3, "21", 10 * i));
    const report::ItemStats& home = all.menu_items[8];
    ASSERT_EQ(home.id, 21);
    const std::vector<std::int32_t> speeds = home.speeds();
    ASSERT_EQ(speeds.size(), 20u);
    EXPECT_EQ(speeds.front(), 100);
    EXPECT_EQ(speeds.back(), 290);
    EXPECT_EQ(all.days_practised, 3u);
    EXPECT_EQ(all.seconds_by_day[report::DAYS_SHOWN - 1], 10 * 60);
}

// The report of a history read by threads in ranges is the report of one pass:
// with a few word lists and with more than have lines of their own, and where
// a header of a later version stands in the middle.
TEST(ReportScan, RangesReadByThreadsGiveWhatOnePassGives) {
    TempDir dir;
    for (const int lists : {12, 40}) {
        std::string bytes(history::HEADER_LINE);
        for (int i = 0; i < 3000; ++i) {
            const std::string item = i % 7 == 0 ? history::words_item("list" + std::to_string(i % lists)) : std::to_string(21 + i % 8);
            history::Entry e = drill(i % 30, item, 500 + i % 997, {{'A', 30, static_cast<std::uint32_t>(i % 3)}, {'K', 10, 1}},
                                     {{'K', static_cast<std::uint8_t>('L' + i % 3), 1}});
            e.outcome = i % 11 == 0 ? history::Outcome::BROKEN_OFF : history::Outcome::DONE;
            bytes += history::format_line(e);
            if (i % 500 == 250) bytes += "a garbage line\n";
        }
        auto report_of = [&](unsigned threads) {
            report::Aggregate all(TODAY);
            const history::ReadCounts counts = report::scan_history("norpelix.his", all, {threads, 0});
            report::Output out(false, true);
            report::write_history_report(out, all, counts);
            return out.text();
        };
        for (const bool later_version : {false, true}) {
            std::string file = bytes;
            if (later_version) file.insert(file.find('\n', file.size() / 2) + 1, "norpelix-history 7\n");
            dir.write("norpelix.his", file);
            const std::string one_pass = report_of(1);
            EXPECT_NE(one_pass.find("読めない行"), std::string::npos);
            for (const unsigned threads : {2u, 3u, 4u})
                EXPECT_EQ(report_of(threads), one_pass) << threads << " threads, " << lists << " word lists";
        }
    }
}

// A history beyond 2 GiB (sparse: a hole of NUL bytes, one line too long to
// read) is read to its end: the drill after the hole is there, in one pass
// and in the parallel one, and the hole is one line skipped. On a memory file
// system, where a hole reads at memory speed.
TEST(Report, AHistoryBeyondTwoGibIsReadToItsEnd) {
    char folder[] = "/dev/shm/norpelix-sparse-XXXXXX";
    if (::mkdtemp(folder) == nullptr) GTEST_SKIP() << "no memory file system at /dev/shm";
    const std::string name = std::string(folder) + "/norpelix.his";
    ASSERT_TRUE(history::append_entry(drill(0, "21", 1000), name.c_str()));
    const std::string after = history::format_line(drill(1, "22", 1500));
    const off_t hole_end = (5ll << 29);  // 2.5 GiB
    bool written = false;
    if (std::FILE* f = std::fopen(name.c_str(), "r+b")) {
        const std::string tail = "\n" + after;
        written = ::ftruncate(::fileno(f), hole_end) == 0 && ::fseeko(f, hole_end, SEEK_SET) == 0 &&
                  std::fwrite(tail.data(), 1, tail.size(), f) == tail.size();
        written = std::fclose(f) == 0 && written;
    }
    struct stat st;
    const bool sparse = ::stat(name.c_str(), &st) == 0 && st.st_blocks * 512 < (64 << 20);
    if (written && sparse) {
        for (const unsigned threads : {1u, 0u}) {
            SCOPED_TRACE(threads);
            report::Aggregate all(TODAY);
            const history::ReadCounts counts = report::scan_history(name.c_str(), all, {threads, 16ull << 20});
            EXPECT_EQ(counts.entries, 2u) << "the drill after 2.5 GiB is read";
            EXPECT_EQ(counts.skipped, 1u) << "the hole is one line too long";
        }
    }
    std::remove(name.c_str());
    ::rmdir(folder);
    if (!written || !sparse) GTEST_SKIP() << "/dev/shm keeps no sparse file of 2.5 GiB";
}

}  // namespace

namespace {

// An item drilled at two limits gets a row for each under its own; every row
// shows the accuracy, right keys per keystroke.
TEST(Report, GroupsAnItemsDrillsByLimitAndShowsTheAccuracy) {
    TempDir dir;
    dir.write("norpelix.his",
              "norpelix-history 1\n"
              "2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=30/2 A>S:2\n"
              "norpelix-history 2\n"
              "2026-12-20 10:58:03 21 done 30 125 130 5 250.0 A=30/2 A>S:2 30\n"
              "2026-12-20 10:59:03 21 done 30 130 130 0 260.0 A=30 - 30\n"
              "2026-12-20 11:00:03 weak done 30 100 110 10 200.0 F=30/2 F>J:2 30\n");
    const Result r = run({});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = without_colours(r.out);
    expect_within_80_columns(text);
    EXPECT_NE(text.find("  ホームポジション                     3  260.0  260.0  96% "), std::string::npos) << text;
    EXPECT_NE(text.find("\n    制限時間30秒                       2  260.0  260.0  98% "), std::string::npos) << text;
    EXPECT_NE(text.find("\n    制限時間60秒                       1  250.0  250.0  95% "), std::string::npos) << text;
    // One limit only: no rows of limits.
    EXPECT_NE(text.find("  苦手キー練習                         1  200.0  200.0  90% "), std::string::npos) << text;
    EXPECT_EQ(text.find("制限時間30秒", text.find("苦手キー練習")), std::string::npos) << text;
}

// Kana input: an item of its own, never added to the romaji one.
TEST(Report, KanaInputDrillsStandApartFromTheRomajiOnes) {
    TempDir dir;
    ASSERT_TRUE(history::append_entry(drill(0, "41", 875), history::HISTORY_FILE_NAME));
    history::Entry kana = drill(0, "41@kana", 1230);
    kana.kana_input = true;
    ASSERT_TRUE(history::append_entry(kana, history::HISTORY_FILE_NAME));
    ASSERT_TRUE(history::append_entry(drill(0, "kana-keys:3", 0), history::HISTORY_FILE_NAME));
    const Result r = run({});
    EXPECT_EQ(r.status, 0);
    const std::string text = without_colours(r.out);
    expect_within_80_columns(text);
    EXPECT_NE(text.find("  ローマ字ランダム練習                 1   87.5   87.5"), std::string::npos) << text;
    EXPECT_NE(text.find("ローマ字ランダム練習 かな入力"), std::string::npos) << text;
    EXPECT_EQ(text.find("41@kana"), std::string::npos) << text;
    EXPECT_NE(text.find("かなキー　中段"), std::string::npos) << "kana position practice, its row" << text;
    EXPECT_NE(text.find("123.0  123.0"), std::string::npos) << text;
}

// A picture replaced over one that a killed report was replacing: the
// temporary file that report left goes, one of a live process stays.
TEST(ReportSvgFile, TemporariesOfDeadReportsGo) {
    TempDir dir;
    write_history();
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = ".p.svg." + std::to_string(child) + ".0.tmp";
    const std::string alive = ".p.svg." + std::to_string(::getppid()) + ".0.tmp";
    dir.write(dead, "<svg");
    dir.write(alive, "<svg");
    EXPECT_EQ(run({"--svg", "p.svg"}).status, 0);
    EXPECT_FALSE(dir.exists(dead));
    EXPECT_TRUE(dir.exists(alive));
    EXPECT_TRUE(dir.exists("p.svg"));
}

}  // namespace

namespace {

// The practice times in minutes: the summary's totals and the daily bars are
// rounded alike (to the nearest minute from the same seconds), so a total
// never shows less than the bars within it.
struct MinutesCase {
    const char* name;
    std::vector<std::pair<int, int>> drills;  // (days ago, seconds)
    const char* total;                        // "累積" as shown
    const char* last_7_days;                  // "直近7日間" as shown
    std::vector<std::pair<int, int>> bars;    // (days ago, minutes after the bar)
};

class ReportMinutes : public ::testing::TestWithParam<MinutesCase> {};

// The line of the day `ago` days before TODAY among the daily bars.
std::string bar_line(const std::string& text, int ago) {
    int y, m, d;
    report::civil_from_days(TODAY - ago, y, m, d);
    char day[16];
    std::snprintf(day, sizeof day, "\n  %02d-%02d  ", m, d);
    const std::size_t at = text.find(day, text.find("日ごとの練習時間"));
    if (at == std::string::npos) return "";
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

TEST_P(ReportMinutes, TotalsAndDailyBarsRoundAlike) {
    const MinutesCase& c = GetParam();
    TempDir dir;
    for (const auto& [ago, seconds] : c.drills) {
        history::Entry e = drill(ago, "21", 1000);
        e.seconds = seconds;
        ASSERT_TRUE(history::append_entry(e, history::HISTORY_FILE_NAME));
    }
    const Result r = run({});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = without_colours(r.out);
    EXPECT_NE(text.find(std::string("累積") + c.total + "　直近7日間" + c.last_7_days + "\n"), std::string::npos)
        << text;
    for (const auto& [ago, minutes] : c.bars) {
        const std::string line = bar_line(text, ago);
        const std::string shown = " " + std::to_string(minutes);
        ASSERT_GE(line.size(), shown.size()) << "no bar " << ago << " days ago\n" << text;
        EXPECT_EQ(line.substr(line.size() - shown.size()), shown) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportMinutes,
    ::testing::Values(
        // 3 min 59 s: four minutes in the total as on the bar, not three.
        MinutesCase{"JustUnderFourMinutes", {{0, 239}}, "    0時間 4分", "    0時間 4分", {{0, 4}}},
        MinutesCase{"HalfAMinuteRoundsUp", {{0, 30}}, "    0時間 1分", "    0時間 1分", {{0, 1}}},
        MinutesCase{"TwoDays", {{0, 239}, {2, 100}}, "    0時間 6分", "    0時間 6分", {{0, 4}, {2, 2}}},
        MinutesCase{"OlderThanAWeek", {{9, 150}, {0, 60}}, "    0時間 4分", "    0時間 1分", {{9, 3}, {0, 1}}},
        MinutesCase{"AnHourAndMore", {{0, 3599}, {1, 3571}}, "    2時間 0分", "    2時間 0分", {{0, 60}, {1, 60}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
