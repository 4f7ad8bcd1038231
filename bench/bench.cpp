// Drives the real norpelix through a pseudo-terminal as a typist would and
// measures what the typist feels: keystroke latency in a timed drill and a
// romaji drill, bytes per key, the cost of an idle started drill, start-up and
// peak memory, all beside the floor measured in the same run; then the same
// keys in the drills started from the command line (learn, kana, bun), each
// in a session and a data folder of its own, with their start-up.
//
//   norpelix_bench <norpelix binary> <floor binary> [keys] [gap between keys, ms]
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/pty_session.h"

namespace {

using testing_support::PtySession;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The pause between one key's answer and the next key, the same for the floor
// and both drills: a typist's keys reach a program that has gone idle, so each
// one pays the wake-up from sleep, never a hot loop's shortcut.
std::chrono::microseconds key_gap{5000};

void wait_key_gap(Clock::time_point sent) {
    std::this_thread::sleep_until(sent + key_gap);
}

// From `t` to the arrival of the bytes that completed the response.
double ms_to_last_read(const PtySession& s, Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(s.last_read_at() - t).count();
}



struct Stats {
    double median = 0, p99 = 0, max = 0;
    std::size_t n = 0;
};

Stats stats_of(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.n = v.size();
    s.median = v[v.size() / 2];
    s.p99 = v[std::min(v.size() - 1, (v.size() * 99) / 100)];
    s.max = v.back();
    return s;
}

[[noreturn]] void fail(const std::string& why, const PtySession* s = nullptr) {
    std::fprintf(stderr, "bench: %s\n", why.c_str());
    if (s != nullptr) std::fprintf(stderr, "%s\n", s->screen_text().c_str());
    std::exit(1);
}

// ESC alone: the program reads it once no byte follows for 50 ms, so keys sent
// after it wait for the screen it leads to.
void send_escape(PtySession& s, const char* then_shows) {
    s.send("\x1b");
    if (!s.wait_for_text(then_shows, 5000)) fail(std::string("ESC did not lead to ") + then_shows, &s);
    s.settle(20, 1000);
}

// The ASCII character a full-width one (U+FF01..U+FF5E: EF BC 81.. / EF BD
// 9E) stands for; 0 for any other text.
char ascii_of_full_width(const std::string& t) {
    if (t.size() == 3 && static_cast<unsigned char>(t[0]) == 0xEF) {
        const unsigned cp = ((static_cast<unsigned char>(t[0]) & 0x0Fu) << 12) |
                            ((static_cast<unsigned char>(t[1]) & 0x3Fu) << 6) |
                            (static_cast<unsigned char>(t[2]) & 0x3Fu);
        if (cp >= 0xFF01 && cp <= 0xFF5E) return static_cast<char>(cp - 0xFF01 + 0x21);
    }
    return 0;
}

// A full-width letter, digit or the blank of a cell as the ASCII key that types it.
char key_of_cell(const PtySession::Cell& c) {
    const std::string& t = c.text;
    if (t.empty() || t == " ") return ' ';
    const char k = ascii_of_full_width(t);
    return k != 0 ? k : '?';
}

struct ProcSample {
    double cpu_seconds = 0;
    long switches = 0;            // voluntary and involuntary context switches
    long voluntary_switches = 0;  // the process went to sleep: its own wakeups
};

// Linux's /proc/<pid>/schedstat and status; a system without them (macOS,
// the BSDs) gets -1 for these figures, and the report says so.
bool proc_readable = true;

ProcSample sample(pid_t pid) {
    ProcSample s;
    std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
    if (!sched) {
        proc_readable = false;
        return {-1, -1, -1};
    }
    unsigned long long ns = 0;
    sched >> ns;
    s.cpu_seconds = static_cast<double>(ns) / 1e9;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        const bool voluntary = line.rfind("voluntary_ctxt_switches:", 0) == 0;
        if (voluntary || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
            const long n = std::atol(line.substr(line.find(':') + 1).c_str());
            s.switches += n;
            if (voluntary) s.voluntary_switches += n;
        }
    }
    return s;
}

long peak_rss_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.substr(6).c_str());
    return -1;
}

// What the machine pays for the process: the resident set counts every
// shared page of the C library in full, so the private pages (USS: private
// clean + private dirty) and the proportional share (PSS) are read beside it.
struct PrivateMemory {
    long uss_kib = -1, pss_kib = -1, rss_kib = -1;
};

PrivateMemory private_memory(pid_t pid) {
    PrivateMemory m;
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    long clean = -1, dirty = -1;
    const auto field = [&](const char* name, long& into) {
        if (line.rfind(name, 0) == 0) into = std::atol(line.substr(std::strlen(name)).c_str());
    };
    while (std::getline(rollup, line)) {
        field("Rss:", m.rss_kib);
        field("Pss:", m.pss_kib);
        field("Private_Clean:", clean);
        field("Private_Dirty:", dirty);
    }
    if (clean >= 0 && dirty >= 0) m.uss_kib = clean + dirty;
    return m;
}

// The pages the program touched since the last call, by mapping: the kernel's
// referenced bits, cleared through clear_refs. Each page a key touches costs
// it a TLB and cache refill after the sleep between keys, so this working set
// is the repeatable side of the CPU figure on a noisy machine.
struct WorkingSet {
    long own_kib = 0, libc_kib = 0, heap_kib = 0, stack_kib = 0, anonymous_kib = 0, other_kib = 0;
    bool read = false;
};

void clear_referenced(pid_t pid) {
    std::ofstream("/proc/" + std::to_string(pid) + "/clear_refs") << "1";
}

WorkingSet referenced(pid_t pid, const std::string& program, const char* field = "Referenced:") {
    WorkingSet w;
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::string line, name, perms;
    while (std::getline(smaps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
            line.find(':') > line.find(' ')) {
            std::istringstream in(line);
            std::string range, offset, dev, inode;
            in >> range >> perms >> offset >> dev >> inode;
            name.clear();
            std::getline(in, name);
            name.erase(0, name.find_first_not_of(' '));
        } else if (line.rfind(field, 0) == 0) {
            const long kib = std::atol(line.substr(std::strlen(field)).c_str());
            w.read = true;
            if (name == program) w.own_kib += kib;
            else if (name.find("libc.so") != std::string::npos) w.libc_kib += kib;
            else if (name == "[heap]") w.heap_kib += kib;
            else if (name == "[stack]") w.stack_kib += kib;
            else if (name.empty()) w.anonymous_kib += kib;
            else w.other_kib += kib;
        }
    }
    return w;
}

struct Floor {
    double first_byte_ms = 0;
    Stats latency;
    double cpu_us_per_key = 0;
    long rss_kib = -1;
    PrivateMemory memory;  // at the end of its typing
};

// The goals the trainer is held to, printed beside each figure (the bench
// fails nothing: a figure over its goal is said so).
constexpr double RSS_GOAL_MIB = 2.2;          // peak resident memory of the trainer
constexpr double CPU_GOAL_X_FLOOR = 1.3;      // CPU per key, against the floor's

Floor measure_floor(const std::string& binary, int keys) {
    Floor f;
    PtySession::Options o;
    o.program = binary;
    const auto t0 = Clock::now();
    PtySession s(o);
    if (!s.wait_for([&] { return !s.output().empty(); }, 5000)) fail("floor did not start");
    f.first_byte_ms = ms_since(t0);
    s.wait_for_text("ready", 5000);
    const ProcSample floor_before = sample(s.pid());
    std::vector<double> lat;
    Clock::time_point sent{};
    for (int i = 0; i < keys; ++i) {
        const std::size_t before = s.output().size();
        if (i > 0) wait_key_gap(sent);
        const auto t = Clock::now();
        sent = t;
        s.send("a");
        if (!s.wait_for([&] { return s.output().size() > before; }, 5000)) fail("floor stopped echoing");
        lat.push_back(ms_to_last_read(s, t));
    }
    f.cpu_us_per_key = (sample(s.pid()).cpu_seconds - floor_before.cpu_seconds) * 1e6 / (keys > 0 ? keys : 1);
    f.rss_kib = peak_rss_kib(s.pid());
    f.memory = private_memory(s.pid());
    s.send("q");
    s.wait_exit(5000);
    f.latency = stats_of(lat);
    return f;
}

struct Typing {
    std::vector<double> latency;
    std::size_t bytes = 0;
    std::size_t keys = 0;
    double cpu_seconds = 0;  // the program's CPU time over the typing
    std::size_t cpu_keys = 0;  // the keys it was summed over
    Clock::time_point sent{};  // when the latest key was sent
    std::function<void()> before_key, after_key;  // around each key, outside the latency
};

// The practice text on rows 8.. as the keys that type it.
std::string read_text(const PtySession& s) {
    std::string text;
    for (int line = 0; line < 10; ++line)
        for (int c = 0; c < 40; ++c) text += key_of_cell(s.cell(8 + line, 2 * c + 1));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// One key into the trainer: sent a gap after the one before, timed from its
// sending to the arrival of the bytes that made `answered` hold.
void type_key(PtySession& s, char key, const std::function<bool()>& answered, const char* not_answered,
              Typing& out) {
    const std::size_t before = s.output().size();
    wait_key_gap(out.sent);
    if (out.before_key) out.before_key();
    const auto t = Clock::now();
    out.sent = t;
    s.send(std::string(1, key));
    if (!s.wait_for(answered, 5000)) fail(not_answered, &s);
    if (out.after_key) out.after_key();
    out.latency.push_back(ms_to_last_read(s, t));
    s.pump(0);
    out.bytes += s.output().size() - before;
    ++out.keys;
}

// After a drill's last key: Return on its footer for the next drill.
void next_drill(PtySession& s, const char* after_what) {
    if (!s.wait_for_text("リターンキー", 70000)) fail(std::string("no footer after the ") + after_what, &s);
    s.send("\r");
    s.wait_for([&] { return s.row_text(23).empty(); }, 5000);
}

// A key of a practice text and the cell it underlines once typed.
struct TextKey {
    char key;
    int row, col;
};

// The timed drill's text: one run of 40 cells to a row, blanks and all.
std::vector<TextKey> timed_text(const PtySession& s) {
    const std::string text = read_text(s);
    std::vector<TextKey> keys;
    for (std::size_t p = 0; p < text.size(); ++p)
        keys.push_back({text[p], 8 + static_cast<int>(p / 40), 2 * static_cast<int>(p % 40) + 1});
    return keys;
}

// The lesson's text: rows of whole words from row 8 down to the first empty
// row, the padding after a row's last word not typed but the blank that ends
// a row before the next one typed (in the cell after its last letter).
std::vector<TextKey> lesson_text(const PtySession& s) {
    std::vector<TextKey> keys;
    for (int row = 8; row < 18; ++row) {
        int last = -1;
        for (int c = 0; c < 40; ++c)
            if (key_of_cell(s.cell(row, 2 * c + 1)) != ' ') last = c;
        if (last < 0) break;
        if (!keys.empty()) keys.push_back({' ', keys.back().row, keys.back().col + 2});
        for (int c = 0; c <= last; ++c) keys.push_back({key_of_cell(s.cell(row, 2 * c + 1)), row, 2 * c + 1});
    }
    return keys;
}

// Types drills whose text `read` finds (starting from the drill screen) until
// `keys` keys are measured, each key answered once its cell is underlined.
void type_text(PtySession& s, int keys, Typing& out, std::vector<TextKey> (*read)(const PtySession&)) {
    while (static_cast<int>(out.keys) < keys) {
        if (!s.wait_for_text("制限時間", 5000)) fail("no drill screen", &s);
        s.settle(20, 1000);
        const std::vector<TextKey> text = read(s);
        if (text.empty() || std::any_of(text.begin(), text.end(), [](const TextKey& k) { return k.key == '?'; }))
            fail("cannot read the drill text", &s);
        for (std::size_t p = 0; p < text.size() && static_cast<int>(out.keys) < keys; ++p) {
            const TextKey& k = text[p];
            type_key(s, k.key, [&] { return s.cell(k.row, k.col).underline; }, "key not answered", out);
        }
        if (static_cast<int>(out.keys) < keys) next_drill(s, "drill");
    }
}

void type_timed(PtySession& s, int keys, Typing& out) { type_text(s, keys, out, timed_text); }
void type_lesson(PtySession& s, int keys, Typing& out) { type_text(s, keys, out, lesson_text); }

// The spelling the romaji prompt asks for (row 3 from column 39), as keys.
std::string read_prompt(const PtySession& s) {
    std::string spelling;
    for (int r = 0; r < 10; ++r) {
        const char k = key_of_cell(s.cell(3, 39 + 2 * r));
        if (k == ' ' || k == '?') break;
        spelling += static_cast<char>(k | 0x20);
    }
    return spelling.empty() ? std::string(" ") : spelling;
}

void type_romaji(PtySession& s, int keys, Typing& out) {
    while (static_cast<int>(out.keys) < keys) {
        if (!s.wait_for_text("ローマ字＝", 5000)) fail("no romaji drill screen", &s);
        s.settle(20, 1000);
        for (int e = 0; e < 400 && static_cast<int>(out.keys) < keys; ++e) {
            const int row = 8 + e / 40, col = 2 * (e % 40) + 1;
            if (s.cell(row, col).text.empty()) break;  // past the text: a cell never written
            const std::string spelling = read_prompt(s);
            for (std::size_t r = 0; r < spelling.size(); ++r) {
                const bool last = r + 1 == spelling.size();
                type_key(
                    s, spelling[r],
                    [&] { return last ? s.cell(row, col).underline : s.cell(3, 39 + 2 * static_cast<int>(r)).underline; },
                    "romaji key not answered", out);
            }
            // The footer's first cell: the drill has ended (a cheap look, so the
            // program is not left idle longer after some keys than after others).
            if (!s.cell(23, 21).text.empty()) break;
        }
        if (static_cast<int>(out.keys) < keys) next_drill(s, "romaji drill");
    }
}

// Where the romaji prompt's spelling starts: the cell after "ローマ字＝",
// wherever the screen draws it; {0, 0} when the screen shows none.
struct PromptAt {
    int row = 0, col = 0;
};

PromptAt find_prompt(const PtySession& s) {
    static const char* const label[] = {"ロ", "ー", "マ", "字", "＝"};
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col + 9 <= 80; ++col) {
            int i = 0;
            while (i < 5 && s.cell(row, col + 2 * i).text == label[i]) ++i;
            if (i == 5) return {row, col + 10};
        }
    return {};
}

// The keys the prompt at `at` spells ("空白", the blank that joins two words
// or two rows, as a space) and how many of them are typed (underlined).
// Empty when the prompt holds no key this bench can type.
struct Spelling {
    std::string keys;
    std::size_t typed = 0;
};

Spelling read_spelling(const PtySession& s, PromptAt at) {
    Spelling sp;
    if (s.cell(at.row, at.col).text == "空" && s.cell(at.row, at.col + 2).text == "白") {
        sp.keys = " ";
        return sp;
    }
    for (int i = 0; i < 12; ++i) {
        const PtySession::Cell c = s.cell(at.row, at.col + 2 * i);
        if (c.text.empty() || c.text == " ") break;
        const char k = ascii_of_full_width(c.text);
        if (k == 0) return {};
        sp.keys += static_cast<char>(std::tolower(static_cast<unsigned char>(k)));
        if (c.underline && sp.typed == sp.keys.size() - 1) ++sp.typed;
    }
    return sp;
}

// The drill's footer ("...リターンキーを押してください"), wherever it stands:
// the drill has ended.
bool drill_ended(const PtySession& s) { return s.screen_text().find("リターンキー") != std::string::npos; }

// What a key typed into a command-line Japanese drill changes: the prompt's
// cells (letters and their underlines) and where the cursor rests.
std::string prompt_state(const PtySession& s, PromptAt at) {
    std::string state = std::to_string(s.cursor_row()) + "," + std::to_string(s.cursor_col());
    for (int i = 0; i < 12; ++i) {
        const PtySession::Cell c = s.cell(at.row, at.col + 2 * i);
        state += c.underline ? "_" : " ";
        state += c.text;
    }
    return state;
}

// Types the command-line Japanese drills (kana, bun) as their romaji prompt
// spells them, read before every key wherever the screen shows it. A key is
// answered once the prompt or the cursor changes: a letter inside a spelling
// is underlined, a finished one moves the cursor on (to the next character,
// the next sentence or the end of the drill) and the prompt spells the next.
void type_prompted(PtySession& s, int keys, Typing& out) {
    while (static_cast<int>(out.keys) < keys) {
        if (!s.wait_for_text("ローマ字＝", 5000)) fail("no romaji prompt (ローマ字＝) on the drill screen", &s);
        s.settle(20, 1000);
        PromptAt at = find_prompt(s);
        while (static_cast<int>(out.keys) < keys && !drill_ended(s)) {
            if (s.cell(at.row, at.col - 2).text != "＝") at = find_prompt(s);
            if (at.row == 0) fail("the romaji prompt (ローマ字＝) has gone from the drill screen", &s);
            const Spelling sp = read_spelling(s, at);
            if (sp.keys.empty() || sp.typed >= sp.keys.size())
                fail("the romaji prompt spells no key to type (full-width letters or 空白 expected)", &s);
            const std::string before = prompt_state(s, at);
            type_key(s, sp.keys[sp.typed], [&] { return prompt_state(s, at) != before; },
                     "key of the romaji prompt not answered", out);
        }
        if (static_cast<int>(out.keys) < keys) next_drill(s, "drill");
    }
}

// Keys typed after the measured ones, each alone between two readings of the
// referenced bits: the pages one key touches.
constexpr int WORKING_SET_KEYS = 40;

double pages_of(long kib) { return static_cast<double>(kib) / 4.0; }

// A second floor, kept running beside the trainer: each key typed into the
// trainer is followed, half a gap later, by one typed into it, so both pay the
// same machine at the same moments (a shared machine's speed changes within a
// fraction of a second; blocks typed one after the other would each see it
// differently).
class FloorPeer {
public:
    explicit FloorPeer(const std::string& binary) {
        PtySession::Options o;
        o.program = binary;
        session_ = std::make_unique<PtySession>(o);
        if (!session_->wait_for_text("ready", 5000)) fail("floor did not start");
    }
    ~FloorPeer() {
        session_->send("q");
        session_->wait_exit(5000);
    }
    FloorPeer(const FloorPeer&) = delete;
    FloorPeer& operator=(const FloorPeer&) = delete;

    // One key, half a gap after the trainer's key sent at `trainer_sent`.
    void key_after(Clock::time_point trainer_sent) {
        PtySession& s = *session_;
        const std::size_t before = s.output().size();
        std::this_thread::sleep_until(trainer_sent + key_gap / 2);
        s.send("a");
        if (!s.wait_for([&] { return s.output().size() > before; }, 5000)) fail("floor stopped echoing");
    }
    double cpu_seconds() const { return sample(session_->pid()).cpu_seconds; }

private:
    std::unique_ptr<PtySession> session_;
};

// Rounds of the CPU figure: the trainer's CPU per key over the floor's, over
// the same block of interleaved keys; the median is the figure held against
// the goal.
constexpr int CPU_ROUNDS = 5;

double median_of(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Types `keys` keys for the CPU, latency and byte figures (in CPU_ROUNDS
// blocks, each key followed by one into the floor beside it), then
// WORKING_SET_KEYS more for the pages a key touches (by mapping).
template <typename TypeFn>
WorkingSet measure_typing(PtySession& s, const std::string& program, int keys, Typing& out, TypeFn type,
                          FloorPeer& floor, std::vector<double>& round_ratios) {
    const int block = std::max(1, keys / CPU_ROUNDS);
    ProcSample block_start = sample(s.pid());
    double floor_start = floor.cpu_seconds();
    std::vector<WorkingSet> samples;
    out.after_key = [&] {
        const std::size_t typed = out.keys + 1;
        if (typed <= static_cast<std::size_t>(keys)) floor.key_after(out.sent);
        if (typed <= static_cast<std::size_t>(keys) && typed % static_cast<std::size_t>(block) == 0) {
            const double trainer = sample(s.pid()).cpu_seconds - block_start.cpu_seconds;
            const double floor_cpu = floor.cpu_seconds() - floor_start;
            out.cpu_seconds += trainer;
            if (floor_cpu > 0) round_ratios.push_back(trainer / floor_cpu);
            block_start = sample(s.pid());
            floor_start = floor.cpu_seconds();
        } else if (typed > static_cast<std::size_t>(keys)) {
            samples.push_back(referenced(s.pid(), program));
        }
    };
    out.before_key = [&] {
        if (out.keys >= static_cast<std::size_t>(keys)) clear_referenced(s.pid());
    };
    type(s, keys + WORKING_SET_KEYS, out);
    out.before_key = nullptr;
    out.after_key = nullptr;
    out.latency.resize(static_cast<std::size_t>(keys));
    out.cpu_keys = static_cast<std::size_t>(keys / block * block);
    // Each class's median over the keys: a key that ends a drill (the save,
    // the results screen) touches many more, and is not what a key costs.
    WorkingSet per_key;
    auto median_kib = [&](long WorkingSet::*field) {
        std::vector<double> v;
        for (const WorkingSet& w : samples) v.push_back(static_cast<double>(w.*field));
        return static_cast<long>(median_of(v));
    };
    per_key.read = !samples.empty() && samples.front().read;
    per_key.own_kib = median_kib(&WorkingSet::own_kib);
    per_key.libc_kib = median_kib(&WorkingSet::libc_kib);
    per_key.heap_kib = median_kib(&WorkingSet::heap_kib);
    per_key.stack_kib = median_kib(&WorkingSet::stack_kib);
    per_key.anonymous_kib = median_kib(&WorkingSet::anonymous_kib);
    per_key.other_kib = median_kib(&WorkingSet::other_kib);
    return per_key;
}

// A drill started from the command line, measured in a pty session of its
// own with a fresh data folder: its keys as the menus' drills are measured,
// and its start-up to the settled first drill screen.
struct CommandLineDrill {
    Typing typing;
    std::vector<double> rounds;  // CPU against the floor beside it, block by block
    WorkingSet per_key;
    double startup_ms = 0;
    int exit_status = -1;
};

template <typename TypeFn>
CommandLineDrill measure_command_line(const std::string& program, const char* argument, const std::string& dir,
                                      int keys, TypeFn type, FloorPeer& floor) {
    CommandLineDrill d;
    PtySession::Options o;
    o.program = program;
    o.args = {argument};
    o.dir = dir;
    const auto t0 = Clock::now();
    PtySession s(o);
    // The ESC hint is drawn after the text; the drill is ready once nothing
    // more comes.
    if (!s.wait_for_text("ESCキーを押すと中断します", 10000))
        fail(std::string("no drill screen for norpelix ") + argument, &s);
    s.settle(50, 5000);
    d.startup_ms = ms_to_last_read(s, t0);
    d.per_key = measure_typing(s, program, keys, d.typing, type, floor, d.rounds);
    if (!drill_ended(s)) send_escape(s, "リターンキー");
    s.send("\x1b");
    d.exit_status = s.wait_exit(10000);
    return d;
}

double bytes_per_key(const Typing& t) {
    return t.keys ? static_cast<double>(t.bytes) / static_cast<double>(t.keys) : 0;
}

double cpu_us_per_key(const Typing& t) {
    return t.cpu_keys ? t.cpu_seconds * 1e6 / static_cast<double>(t.cpu_keys) : 0;
}

// A figure with its goal: the value, the floor's and the goal's, then its
// ratio to the floor and whether it is over the goal.
void print_against_goal(const char* name, double value, double floor_value, double goal, int decimals) {
    std::printf("%-34s %10.*f   floor %.*f   goal %.*f", name, decimals, value, decimals, floor_value, decimals, goal);
    if (floor_value > 0) std::printf("   %5.2fx floor", value / floor_value);
    std::printf("%s\n", value > goal ? "   OVER THE GOAL" : "   within the goal");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <norpelix> <floor> [keys] [gap ms]\n", argv[0]);
        return 2;
    }
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const std::string floor_binary = std::filesystem::absolute(argv[2]).string();
    const int keys = argc > 3 ? std::atoi(argv[3]) : 500;
    if (argc > 4) key_gap = std::chrono::microseconds(static_cast<long>(std::atof(argv[4]) * 1000.0));
    signal(SIGPIPE, SIG_IGN);

    const Floor floor = measure_floor(floor_binary, keys);

    FloorPeer floor_peer(floor_binary);

    char dir_template[] = "/tmp/norpelix-bench-XXXXXX";
    if (mkdtemp(dir_template) == nullptr) fail("mkdtemp");
    const std::string dir = dir_template;

    PtySession::Options o;
    o.program = program;
    o.dir = dir;
    const auto t0 = Clock::now();
    PtySession s(o);
    if (!s.wait_for_text("キーをどれか押すとメニューを表示します", 10000)) fail("no title screen", &s);
    const double startup_ms = ms_to_last_read(s, t0);

    // Random practice, home row.
    s.send(" ");
    if (!s.wait_for_text("番号キー", 5000)) fail("no main menu", &s);
    s.send("2");
    if (!s.wait_for_text("全段", 5000)) fail("no random menu", &s);
    s.send("1");
    Typing timed;
    std::vector<double> timed_rounds;
    const WorkingSet timed_ws = measure_typing(s, program, keys, timed, type_timed, floor_peer, timed_rounds);

    // Idle cost: a started drill with no key for 10 seconds.
    if (s.screen_text().find("リターンキー") == std::string::npos) send_escape(s, "リターンキー");
    s.send("\r");
    if (!s.wait_for_text("制限時間", 5000)) fail("no drill for the idle test", &s);
    s.settle(20, 1000);
    const std::string text = read_text(s);
    s.send(std::string(1, text.at(0)));
    s.wait_for([&] { return s.cell(8, 1).underline; }, 5000);
    s.pump(1500);
    std::vector<std::string> counters;
    const ProcSample before = sample(s.pid());
    const auto idle_start = Clock::now();
    while (ms_since(idle_start) < 10000) {
        s.pump(100);
        const std::string row6 = s.row_text(6);
        if (counters.empty() || counters.back() != row6) counters.push_back(row6);
    }
    const ProcSample after = sample(s.pid());
    const double idle_seconds = ms_since(idle_start) / 1000.0;
    const double cpu_per_s = (after.cpu_seconds - before.cpu_seconds) / idle_seconds;
    const double wakeups_per_s = static_cast<double>(after.switches - before.switches) / idle_seconds;
    const double own_wakeups_per_s =
        static_cast<double>(after.voluntary_switches - before.voluntary_switches) / idle_seconds;
    const int counter_changes = static_cast<int>(counters.size()) - 1;

    // Romaji random practice.
    send_escape(s, "リターンキー");
    send_escape(s, "番号キー");
    send_escape(s, "成績");
    s.send("4");
    if (!s.wait_for_text("ローマ字単語練習", 5000)) fail("no romaji menu", &s);
    s.send("1");
    Typing romaji;
    std::vector<double> romaji_rounds;
    const WorkingSet romaji_ws = measure_typing(s, program, keys, romaji, type_romaji, floor_peer, romaji_rounds);

    const long rss_kib = peak_rss_kib(s.pid());
    const PrivateMemory memory = private_memory(s.pid());
    if (getenv("NORPELIX_BENCH_SMAPS")) {
        std::ifstream sm("/proc/" + std::to_string(s.pid()) + "/smaps");
        std::string l, head;
        while (std::getline(sm, l)) {
            if (!l.empty() && std::isxdigit(static_cast<unsigned char>(l[0])) && l.find(':') > l.find(' ')) head = l;
            else if (l.rfind("Rss:", 0) == 0 && std::atol(l.substr(4).c_str()) > 0) std::printf("%-8s %s\n", l.substr(4).c_str(), head.c_str());
        }
    }
    const WorkingSet resident = referenced(s.pid(), program, "Rss:");
    std::printf("resident at the end (KiB): own %ld, libc %ld, heap %ld, stack %ld, anonymous %ld, other %ld\n",
                resident.own_kib, resident.libc_kib, resident.heap_kib, resident.stack_kib, resident.anonymous_kib,
                resident.other_kib);
    for (const auto& [label, w] : {std::pair{"timed", timed_ws}, std::pair{"romaji", romaji_ws}})
        if (w.read)
            std::printf("pages a key touches, %s drill (median): own %.0f, libc %.0f, heap %.0f, stack %.0f, "
                        "anonymous %.0f, other %.0f\n",
                        label, pages_of(w.own_kib), pages_of(w.libc_kib), pages_of(w.heap_kib), pages_of(w.stack_kib),
                        pages_of(w.anonymous_kib), pages_of(w.other_kib));
    if (s.screen_text().find("リターンキー") == std::string::npos) send_escape(s, "リターンキー");
    send_escape(s, "番号キー");
    send_escape(s, "成績");
    s.send("\x1b");
    const int status = s.wait_exit(10000);
    std::filesystem::remove_all(dir);

    // The drills started from the command line, each in a session and a data
    // folder of its own: the lesson (letters, the blank at a row's end typed)
    // and the Japanese drills, typed as their romaji prompt spells them.
    struct Started {
        const char* argument;
        void (*type)(PtySession&, int, Typing&);
        CommandLineDrill drill;
    };
    Started started[] = {{"learn", type_lesson, {}}, {"kana", type_prompted, {}}, {"bun", type_prompted, {}}};
    for (Started& d : started) {
        char drill_dir[] = "/tmp/norpelix-bench-XXXXXX";
        if (mkdtemp(drill_dir) == nullptr) fail("mkdtemp");
        d.drill = measure_command_line(program, d.argument, drill_dir, keys, d.type, floor_peer);
        std::filesystem::remove_all(drill_dir);
    }

    const Stats t = stats_of(timed.latency), r = stats_of(romaji.latency);
    const double timed_bpk = timed.keys ? static_cast<double>(timed.bytes) / static_cast<double>(timed.keys) : 0;
    const double romaji_bpk = romaji.keys ? static_cast<double>(romaji.bytes) / static_cast<double>(romaji.keys) : 0;
    const double fm = floor.latency.median > 0 ? floor.latency.median : 1e-9;
    const double timed_cpu_us = timed.cpu_keys ? timed.cpu_seconds * 1e6 / static_cast<double>(timed.cpu_keys) : 0;
    const double romaji_cpu_us = romaji.cpu_keys ? romaji.cpu_seconds * 1e6 / static_cast<double>(romaji.cpu_keys) : 0;

    std::printf("%d keys per measurement, %.1f ms between a key's answer and the next key\n", keys,
                static_cast<double>(key_gap.count()) / 1000.0);
    std::printf("%-34s %10s %10s %10s %8s\n", "figure", "median ms", "p99 ms", "max ms", "x floor");
    std::printf("%-34s %10.3f %10.3f %10.3f %8.2f\n", "floor echo round trip", floor.latency.median, floor.latency.p99,
                floor.latency.max, 1.0);
    std::printf("%-34s %10.3f %10.3f %10.3f %8.2f\n", "timed drill key", t.median, t.p99, t.max, t.median / fm);
    std::printf("%-34s %10.3f %10.3f %10.3f %8.2f\n", "romaji drill key", r.median, r.p99, r.max, r.median / fm);
    std::printf("%-34s %10.1f\n", "bytes per key, timed drill", timed_bpk);
    std::printf("%-34s %10.1f\n", "bytes per key, romaji drill", romaji_bpk);
    std::printf("%-34s %10.1f\n", "CPU us per key, floor", floor.cpu_us_per_key);
    const double cpu_goal_us = floor.cpu_us_per_key * CPU_GOAL_X_FLOOR;
    print_against_goal("CPU us per key, timed drill", timed_cpu_us, floor.cpu_us_per_key, cpu_goal_us, 1);
    print_against_goal("CPU us per key, romaji drill", romaji_cpu_us, floor.cpu_us_per_key, cpu_goal_us, 1);
    // The same against the floor typed beside it, block by block: the figure
    // a busy machine disturbs least.
    print_against_goal("CPU x floor beside it, timed", median_of(timed_rounds), 1.0, CPU_GOAL_X_FLOOR, 2);
    print_against_goal("CPU x floor beside it, romaji", median_of(romaji_rounds), 1.0, CPU_GOAL_X_FLOOR, 2);
    std::printf("%-34s %10.6f\n", "idle CPU seconds per second", cpu_per_s);
    std::printf("%-34s %10.2f\n", "idle wakeups per second", wakeups_per_s);
    std::printf("%-34s %10.2f\n", "  of which voluntary (its own)", own_wakeups_per_s);
    std::printf("%-34s %10d in %.1f s\n", "idle counter changes", counter_changes, idle_seconds);
    std::printf("%-34s %10.3f\n", "start-up to settled title, ms", startup_ms);
    std::printf("%-34s %10.3f\n", "floor start-up to first byte, ms", floor.first_byte_ms);
    print_against_goal("peak resident memory, MiB", static_cast<double>(rss_kib) / 1024.0,
                       static_cast<double>(floor.rss_kib) / 1024.0, RSS_GOAL_MIB, 2);
    std::printf("%-34s %10s %10s %10s\n", "memory at the end, KiB", "USS", "PSS", "RSS");
    std::printf("%-34s %10ld %10ld %10ld\n", "  trainer", memory.uss_kib, memory.pss_kib, memory.rss_kib);
    std::printf("%-34s %10ld %10ld %10ld\n", "  floor", floor.memory.uss_kib, floor.memory.pss_kib,
                floor.memory.rss_kib);
    std::printf("%-34s %10d\n", "exit status", status);
    if (!proc_readable) std::printf("(CPU, wakeup and memory figures need /proc, which this system lacks: -1)\n");
    std::printf("drills started from the command line, each in its own session and data folder\n");
    std::printf("%-34s %10s %10s %10s %8s\n", "figure", "median ms", "p99 ms", "max ms", "x floor");
    for (const Started& d : started) {
        const Stats l = stats_of(d.drill.typing.latency);
        std::printf("%-34s %10.3f %10.3f %10.3f %8.2f\n", (std::string(d.argument) + " key").c_str(), l.median,
                    l.p99, l.max, l.median / fm);
    }
    for (const Started& d : started)
        std::printf("%-34s %10.1f\n", (std::string("bytes per key, ") + d.argument).c_str(),
                    bytes_per_key(d.drill.typing));
    for (const Started& d : started)
        print_against_goal((std::string("CPU us per key, ") + d.argument).c_str(), cpu_us_per_key(d.drill.typing),
                           floor.cpu_us_per_key, cpu_goal_us, 1);
    for (const Started& d : started)
        print_against_goal((std::string("CPU x floor beside it, ") + d.argument).c_str(), median_of(d.drill.rounds),
                           1.0, CPU_GOAL_X_FLOOR, 2);
    for (const Started& d : started)
        if (d.drill.per_key.read)
            std::printf("pages a key touches, %s (median): own %.0f, libc %.0f, heap %.0f, stack %.0f, "
                        "anonymous %.0f, other %.0f\n",
                        d.argument, pages_of(d.drill.per_key.own_kib), pages_of(d.drill.per_key.libc_kib),
                        pages_of(d.drill.per_key.heap_kib), pages_of(d.drill.per_key.stack_kib),
                        pages_of(d.drill.per_key.anonymous_kib), pages_of(d.drill.per_key.other_kib));
    for (const Started& d : started)
        std::printf("%-34s %10.3f\n", (std::string("start-up to settled ") + d.argument + ", ms").c_str(),
                    d.drill.startup_ms);
    for (const Started& d : started)
        std::printf("%-34s %10d\n", (std::string("exit status, ") + d.argument).c_str(), d.drill.exit_status);
    std::printf(
        "{\"keys\":%zu,\"key_gap_ms\":%.1f,\"floor_median_ms\":%.4f,\"floor_p99_ms\":%.4f,\"floor_max_ms\":%.4f,"
        "\"timed_median_ms\":%.4f,\"timed_p99_ms\":%.4f,\"timed_max_ms\":%.4f,\"timed_ratio\":%.3f,"
        "\"romaji_median_ms\":%.4f,\"romaji_p99_ms\":%.4f,\"romaji_max_ms\":%.4f,\"romaji_ratio\":%.3f,"
        "\"timed_bytes_per_key\":%.2f,\"romaji_bytes_per_key\":%.2f,\"floor_cpu_us_per_key\":%.2f,\"timed_cpu_us_per_key\":%.2f,"
        "\"romaji_cpu_us_per_key\":%.2f,\"idle_cpu_s_per_s\":%.6f,"
        "\"idle_wakeups_per_s\":%.3f,\"idle_voluntary_wakeups_per_s\":%.3f,\"idle_counter_changes\":%d,\"startup_ms\":%.3f,\"floor_first_byte_ms\":%.3f,"
        "\"startup_minus_floor_ms\":%.3f,\"peak_rss_mib\":%.3f,\"floor_peak_rss_mib\":%.3f,"
        "\"timed_cpu_rounds_ratio\":%.3f,\"romaji_cpu_rounds_ratio\":%.3f,\"uss_kib\":%ld,\"pss_kib\":%ld,"
        "\"floor_uss_kib\":%ld,\"floor_pss_kib\":%ld,\"exit_status\":%d",
        t.n, static_cast<double>(key_gap.count()) / 1000.0, floor.latency.median, floor.latency.p99, floor.latency.max, t.median, t.p99, t.max, t.median / fm,
        r.median, r.p99, r.max, r.median / fm, timed_bpk, romaji_bpk, floor.cpu_us_per_key, timed_cpu_us, romaji_cpu_us, cpu_per_s, wakeups_per_s, own_wakeups_per_s, counter_changes,
        startup_ms, floor.first_byte_ms, startup_ms - floor.first_byte_ms, static_cast<double>(rss_kib) / 1024.0,
        static_cast<double>(floor.rss_kib) / 1024.0, median_of(timed_rounds), median_of(romaji_rounds), memory.uss_kib,
        memory.pss_kib, floor.memory.uss_kib, floor.memory.pss_kib, status);
    for (const Started& d : started) {
        const CommandLineDrill& c = d.drill;
        const Stats l = stats_of(c.typing.latency);
        std::printf(
            ",\"%s_median_ms\":%.4f,\"%s_p99_ms\":%.4f,\"%s_max_ms\":%.4f,\"%s_ratio\":%.3f,"
            "\"%s_bytes_per_key\":%.2f,\"%s_cpu_us_per_key\":%.2f,\"%s_cpu_rounds_ratio\":%.3f,"
            "\"%s_startup_ms\":%.3f,\"%s_exit_status\":%d",
            d.argument, l.median, d.argument, l.p99, d.argument, l.max, d.argument, l.median / fm, d.argument,
            bytes_per_key(c.typing), d.argument, cpu_us_per_key(c.typing), d.argument, median_of(c.rounds),
            d.argument, c.startup_ms, d.argument, c.exit_status);
    }
    std::printf("}\n");
    return 0;
}
