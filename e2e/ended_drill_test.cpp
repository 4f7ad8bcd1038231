// A drill under way when the run is ended for the typist: SIGHUP (the terminal
// window closed), SIGTERM, the terminal gone, or the input at its end. Each
// reads as ESC, so the drill leaves the history line ESC would have left it,
// `broken` with the keys typed, and the run then ends in order: the usage log
// gets its line, the results file is written, the exit status is 0.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/flow_support.h"
#include "testing/history_lines.h"
#include "records/results_store.h"
#include "testing/terminal_settings.h"

namespace flows {
namespace {

enum class Ending {
    SIGHUP_SENT,      // the terminal window closed, as a terminal emulator tells it
    SIGTERM_SENT,     // a shutdown or a kill
    SIGINT_SENT,      // sent by kill (Ctrl-C is an ordinary key in raw mode)
    SIGQUIT_SENT,
    TERMINAL_CLOSED,  // the terminal gone: SIGHUP and reads that fail
    INPUT_ENDED,      // the same with SIGHUP ignored (nohup): the end of input alone
};

const char* ending_name(Ending e) {
    switch (e) {
        case Ending::SIGHUP_SENT: return "Sighup";
        case Ending::SIGTERM_SENT: return "Sigterm";
        case Ending::SIGINT_SENT: return "Sigint";
        case Ending::SIGQUIT_SENT: return "Sigquit";
        case Ending::TERMINAL_CLOSED: return "TerminalClosed";
        case Ending::INPUT_ENDED: return "InputEnded";
    }
    return "?";
}

// What the drill's history line must say about the keys typed before the end.
struct Typed {
    std::string item;  // the item field
    int chars = 0;
    std::string keys;  // every key typed, each judged right
};

class EndedDrill;
using Driver = void (EndedDrill::*)(Typed&);

struct DrillCase {
    const char* name;
    Driver drive;  // starts the program, opens the drill and types a few keys right
};

struct EndedCase {
    DrillCase drill;
    Ending ending;
};

void PrintTo(const EndedCase& c, std::ostream* os) { *os << c.drill.name << " ended by " << ending_name(c.ending); }

// The history's drill fields as a line writes them: blank-separated.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> f;
    std::size_t at = 0;
    for (;;) {
        const std::size_t e = line.find(' ', at);
        f.push_back(line.substr(at, e == std::string::npos ? std::string::npos : e - at));
        if (e == std::string::npos) return f;
        at = e + 1;
    }
}

std::vector<std::string> lines_of(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = file.find('\n', from)) != std::string::npos; from = end + 1)
        lines.push_back(file.substr(from, end - from));
    return lines;
}

// The keys field of a line where every key typed was asked and none missed:
// `key=asked` in ascending key order, letters upper-case, the field's own
// separators and the blank as %XX.
std::string keys_field(const std::string& typed) {
    std::map<unsigned char, int> asked;
    for (const char c : typed) {
        const auto b = static_cast<unsigned char>(c);
        ++asked[b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 'a' + 'A') : b];
    }
    std::string field;
    for (const auto& [key, count] : asked) {
        if (!field.empty()) field += ",";
        const bool escaped =
            key <= ' ' || key >= 0x7F || std::string_view("%,=>:/-").find(static_cast<char>(key)) != std::string::npos;
        field += (escaped ? format("%%%02X", key) : std::string(1, static_cast<char>(key))) + format("=%d", count);
    }
    return field.empty() ? "-" : field;
}

// A history line of a finished all-rows drill (item 28): every letter and
// digit asked 10 times, B, N and M missed 5 times each; ten of them give
// `weak` enough to choose from.
std::string all_rows_line(int n) {
    return testing_support::all_rows_history_line(format("2026-12-19 10:%02d:00", n));
}

// The kana of the JIS keyboard's home row and the byte each key sends with the IME off.
const std::map<std::string, char> HOME_ROW_KANA = {
    {"ち", 'a'}, {"と", 's'}, {"し", 'd'}, {"は", 'f'}, {"き", 'g'}, {"く", 'h'},
    {"ま", 'j'}, {"の", 'k'}, {"り", 'l'}, {"れ", ';'}, {"け", ':'}, {"む", ']'},
};

class EndedDrill : public Flow, public ::testing::WithParamInterface<EndedCase> {
public:
    // Position practice from the menus: three keys as asked.
    void menu_position(Typed& t) {
        start_program({});
        open_main_menu();
        s->send("1");
        ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
        s->send("1");
        t.item = "11";
        answer_position_prompts(3, t, [&](const std::string& shown) { return std::string(1, ascii_of(shown)); });
    }
    // The timed drill of the menus' random practice: three characters.
    void menu_timed(Typed& t) {
        start_program({});
        open_main_menu();
        s->send("2");
        ASSERT_TRUE(wait_menu(KEY_SET_MENU, 9)) << screen();
        s->send("1");
        t.item = "21";
        type_text_start(t);
    }
    // The romaji drill of random kana: two kana as the prompt spells them.
    void menu_romaji(Typed& t) {
        start_program({});
        open_main_menu();
        s->send("4");
        ASSERT_TRUE(wait_menu(ROMAJI_MENU, 3)) << screen();
        s->send("1");
        t.item = "41";
        type_romaji(2, t);
    }
    void weak(Typed& t) {
        std::string history = "norpelix-history 1\n";
        for (int n = 0; n < 10; ++n) history += all_rows_line(n);
        dir.write("norpelix.his", history);
        start_program({"weak"});
        t.item = "weak";
        type_text_start(t);
    }
    void words(Typed& t) {
        dir.write("list.txt", "alpha bravo charlie delta\necho foxtrot hotel india\n");
        start_program({"words", "list.txt"});
        t.item = "words:list.txt";
        type_text_start(t);
    }
    void keys(Typed& t) {
        start_program({"keys", "fjdk"});
        t.item = "keys:FJDK";
        type_text_start(t);
    }
    void kana(Typed& t) {
        start_program({"kana"});
        t.item = "kana";
        type_romaji(2, t);
    }
    void kana_file(Typed& t) {
        dir.write("gojuon.txt", "かきくけこ\n");
        start_program({"kana", "gojuon.txt"});
        t.item = "kana:gojuon.txt";
        type_romaji(2, t);
    }
    // Kana position practice on the home row: three keys as their kana ask.
    void kana_keys(Typed& t) {
        start_program({"kana-keys", "3"});
        t.item = "kana-keys:3";
        answer_position_prompts(3, t, [&](const std::string& shown) {
            const auto key = HOME_ROW_KANA.find(shown);
            return key == HOME_ROW_KANA.end() ? std::string() : std::string(1, key->second);
        });
    }

protected:
    // Starts the program itself on the terminal (signals reach it, not a
    // shell); for the end of input alone with SIGHUP ignored, as nohup leaves it.
    void start_program(std::vector<std::string> args) {
        started_at = std::time(nullptr);
        PtySession::Options o;
        o.program = NORPELIX_BINARY;
        o.args = std::move(args);
        o.dir = dir.path();
        if (GetParam().ending == Ending::INPUT_ENDED) o.wrapper = {"/bin/sh", "-c", "trap '' HUP; exec \"$@\"", "sh"};
        s = std::make_unique<PtySession>(o);
    }

    // The place of the cursor as an entry of a romaji text.
    int entry_at_cursor() const { return (s->cursor_row() - 8) * 40 + (s->cursor_col() - 1) / 2; }

    // Waits for a timed drill and types the first three characters of its text.
    void type_text_start(Typed& t) {
        ASSERT_TRUE(wait_timed_drill()) << screen();
        const std::string start = wide_ascii(8, 1, 3);
        ASSERT_EQ(start.find_first_of(std::string(" \0", 2)), std::string::npos) << "three keys" << screen();
        s->send(start);
        ASSERT_TRUE(wait_until([&] { return s->cursor_row() == 8 && s->cursor_col() == text_col(3); })) << screen();
        t.chars = 3;
        t.keys = start;
    }

    // Waits for a romaji drill and types `units` of its text as the prompt
    // spells them, each once the screen has settled after the one before (a
    // unit may be more than one kana).
    void type_romaji(int units, Typed& t) {
        ASSERT_TRUE(wait_until([&] {
            return shows_at(24, 21, ESC_HINT) && s->cursor_row() == 8 && s->cursor_col() == 1 &&
                   !romaji_prompt().empty();
        })) << screen();
        for (int u = 0; u < units; ++u) {
            const int before = entry_at_cursor();
            std::string spelling = romaji_prompt();
            if (spelling.empty()) spelling = " ";  // the blank between words
            s->send(spelling);
            t.keys += spelling;
            ASSERT_TRUE(wait_until([&] { return entry_at_cursor() > before; })) << spelling << screen();
            s->settle(300, WAIT_MS);
        }
        t.chars = entry_at_cursor();
    }

    // Answers `n` prompts of a position practice, each with the key `key_for`
    // gives for the character asked (row 3, column 33).
    void answer_position_prompts(int n, Typed& t, const std::function<std::string(const std::string&)>& key_for) {
        auto asked = [&] {
            return shows_at(3, 31, "［") && !key_for(s->cell(3, 33).text).empty() && fg(3, 33) == WHITE;
        };
        ASSERT_TRUE(wait_until(asked)) << screen();
        for (int k = 1; k <= n; ++k) {
            const std::string key = key_for(s->cell(3, 33).text);
            s->send(key);
            t.keys += key;
            const std::string correct = format("正解%3d回", k);
            ASSERT_TRUE(wait_until([&] { return shows_at(2, 65, correct) && asked(); })) << "prompt " << k << screen();
        }
        t.chars = n;
    }
};

TEST_P(EndedDrill, LeavesTheBrokenLineAndTheRunEndsInOrder) {
    const EndedCase c = GetParam();
    Typed typed;
    (this->*c.drill.drive)(typed);
    if (HasFatalFailure()) return;
    const std::string history_before = dir.read("norpelix.his");

    switch (c.ending) {
        case Ending::SIGHUP_SENT: s->signal(SIGHUP); break;
        case Ending::SIGTERM_SENT: s->signal(SIGTERM); break;
        case Ending::SIGINT_SENT: s->signal(SIGINT); break;
        case Ending::SIGQUIT_SENT: s->signal(SIGQUIT); break;
        case Ending::TERMINAL_CLOSED:
        case Ending::INPUT_ENDED: s->hang_up(); break;
    }
    const int status = s->wait_exit(EXIT_MS);
    const std::time_t ended_at = std::time(nullptr);
    ASSERT_NE(status, -1) << "still running after the " << ending_name(c.ending) << screen();
    EXPECT_EQ(status, 0) << "the results file written at exit (128 + n is death by signal n)";
    if (c.ending != Ending::TERMINAL_CLOSED && c.ending != Ending::INPUT_ENDED) {
        EXPECT_TRUE(testing_support::same_settings(testing_support::fresh_terminal_settings(), s->tty_settings()));
        EXPECT_FALSE(s->alternate_screen());
        EXPECT_TRUE(s->cursor_visible());
    }

    // The history: what it held, perhaps the newest version's first line, and
    // the drill's line as ESC leaves it.
    const std::string history = dir.read("norpelix.his");
    ASSERT_EQ(history.compare(0, history_before.size(), history_before), 0) << history;
    std::vector<std::string> added = lines_of(history.substr(history_before.size()));
    if (!added.empty() && added.front() == "norpelix-history 3") added.erase(added.begin());
    ASSERT_EQ(added.size(), 1u) << "one line for the drill:\n" << history;
    const std::vector<std::string> f = fields_of(added[0]);
    ASSERT_EQ(f.size(), 14u) << added[0];
    EXPECT_EQ(f[2], typed.item) << added[0];
    EXPECT_EQ(f[3], "broken") << added[0];
    EXPECT_GE(std::stoi(f[4]), 0) << added[0];
    EXPECT_LE(std::stoi(f[4]), ended_at - started_at + 1) << added[0];
    EXPECT_EQ(f[5], std::to_string(typed.chars)) << added[0];
    EXPECT_EQ(f[6], std::to_string(typed.keys.size())) << "every key judged: " << typed.keys << " " << added[0];
    EXPECT_EQ(f[7], "0") << added[0];
    EXPECT_EQ(f[9], keys_field(typed.keys)) << added[0];
    EXPECT_EQ(f[10], "-") << added[0];

    // The usage log's line and the results file, whole, as at a normal exit.
    const std::string log = dir.read("norpelix.log");
    ASSERT_EQ(log.size(), 43u) << testing_support::sjis_to_utf8(log);
    EXPECT_EQ(log.substr(17, 9), sj(" 練習時間")) << testing_support::sjis_to_utf8(log);
    EXPECT_EQ(log.substr(41), "\r\n");
    EXPECT_GE(parse_duration(log, 26, 3), 0) << testing_support::sjis_to_utf8(log);
    const std::string results = dir.read("norpelix.sei");
    ASSERT_EQ(results.size(), RESULTS_FILE_SIZE) << testing_support::sjis_to_utf8(results);
    auto store = std::make_unique<records::ResultsStore>();
    records::load_results_from(*store, results);
    EXPECT_EQ(records::format_results(*store, store->previous_total_seconds), results)
        << "a file the program reads back";
    EXPECT_LE(store->previous_total_seconds, ended_at - started_at + 2);
    EXPECT_FALSE(dir.exists("norpelix.spd")) << "no new best from a drill broken off";
}

const DrillCase DRILLS[] = {
    {"MenuPosition", &EndedDrill::menu_position},
    {"MenuTimed", &EndedDrill::menu_timed},
    {"MenuRomaji", &EndedDrill::menu_romaji},
    {"Weak", &EndedDrill::weak},
    {"Words", &EndedDrill::words},
    {"Keys", &EndedDrill::keys},
    {"Kana", &EndedDrill::kana},
    {"KanaFile", &EndedDrill::kana_file},
    {"KanaKeys", &EndedDrill::kana_keys},
};

const DrillCase& drill_named(const char* name) {
    for (const DrillCase& d : DRILLS)
        if (std::string(d.name) == name) return d;
    std::abort();
}

// Every drill by SIGHUP and by SIGTERM; the other ways to the same ESC (the
// terminal's loss, the end of input, the other two signals) in drills of the
// menus and of the command line.
std::vector<EndedCase> ended_cases() {
    std::vector<EndedCase> cases;
    for (const DrillCase& d : DRILLS)
        for (Ending e : {Ending::SIGHUP_SENT, Ending::SIGTERM_SENT}) cases.push_back({d, e});
    for (const char* name : {"MenuPosition", "MenuTimed", "Kana"})
        for (Ending e : {Ending::TERMINAL_CLOSED, Ending::INPUT_ENDED}) cases.push_back({drill_named(name), e});
    cases.push_back({drill_named("MenuRomaji"), Ending::SIGINT_SENT});
    cases.push_back({drill_named("Words"), Ending::SIGQUIT_SENT});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ended, EndedDrill, ::testing::ValuesIn(ended_cases()),
                         [](const ::testing::TestParamInfo<EndedCase>& case_info) {
                             return std::string(case_info.param.drill.name) + "By" + ending_name(case_info.param.ending);
                         });

}  // namespace
}  // namespace flows
