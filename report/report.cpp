// The report command: its arguments, where its output goes, and which of its
// forms (text, CSV, SVG) is made from which files.
#include "report/report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <string>

#include "console/sjis_text.h"
#include "history/history_entry.h"
#include "platform/ambiguous_width.h"
#include "platform/files.h"
#include "platform/message_language.h"
#include "platform/write_fully.h"
#include "records/logs.h"
#include "records/results_store.h"
#include "report/aggregate.h"
#include "report/csv_export.h"
#include "report/history_scan.h"
#include "report/old_files.h"
#include "report/output.h"
#include "platform/text_conversion.h"
#include "report/svg_chart.h"
#include "report/text_report.h"
#include "report/timing_report.h"
#include "report/lesson_report.h"
#include "lessons/lesson_drills.h"

namespace report {
namespace {

// Turns the arguments after `report` into Options, then makes what they ask for: an SVG picture,
// one of two CSV forms, or the text report when neither is wanted. The argc/argv entry gathers the
// surroundings into an Environment and hands over two FdSinks; the other run_report does the work
// with just those, so tests can pass their own. Parsing finishes before anything is written, so a
// usage error leaves no output and no file. A failed write does not stop later steps: it stays in
// the sink or in `status` and ends as exit status 1.
enum class ColourWhen { AUTO, ALWAYS, NEVER };

enum class CsvOf { NONE, DRILLS, KEYS };

struct Options {
    bool csv = false;
    bool csv_score = false;  // --csv=scores: the drills' CSV with each drill's score at the end
    CsvOf csv_of = CsvOf::NONE;
    KeysShown keys = KeysShown::MISSES;
    bool bom = false;    // a CSV after a byte order mark
    bool ascii = false;  // bars and sparklines of ASCII
    bool help = false;
    std::string svg_file;  // "" for none
    ColourWhen colour = ColourWhen::AUTO;
};

// With 20 columns, an unknown argument of 102 characters is shown as "..." and its last 17.
constexpr std::size_t ARGUMENT_WIDTH = 20;  // columns of an argument in a message

// An argument as it may be shown in a message: printable ASCII, the rest as
// \xNN; a longer one than `width` columns cut, its end kept behind "...".
std::string shown(std::string_view arg, std::size_t width = std::string::npos) {
    std::string out;
    for (const char ch : arg) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(ch);
        } else {
            char buf[8];
            // Four characters and the terminating NUL, so the buffer of 8 is enough; byte 0x1B
            // becomes \x1B and cannot act on the terminal.
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    // The width is measured after escaping, so one unprintable byte counts as four columns and the
    // cut may fall inside an escape. The test for more than 3 keeps the unsigned subtraction from
    // wrapping.
    if (out.size() > width && width > 3) out = "..." + out.substr(out.size() - (width - 3));
    return out;
}

// Fills `options`; on a usage error returns its one-line message.
std::string parse(const std::vector<std::string>& args, Options& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--csv") {
            options.csv = true;
        } else if (a == "--bom") {
            options.bom = true;
        } else if (a == "--ascii") {
            options.ascii = true;
        } else if (a.rfind("--csv=", 0) == 0) {
            const std::string what = a.substr(6);
            if (what == "drills") {
                options.csv = true;
            } else if (what == "scores") {
                options.csv = true;
                options.csv_score = true;
            } else if (what == "keys") {
                options.csv_of = CsvOf::KEYS;
            } else {
                return platform::localized("--csv takes drills, scores or keys", "--csv は drills か scores か keys"_sj);
            }
        } else if (a.rfind("--keys=", 0) == 0) {
            const std::string what = a.substr(7);
            if (what == "misses") {
                options.keys = KeysShown::MISSES;
            } else if (what == "time") {
                options.keys = KeysShown::TIME;
            } else {
                return platform::localized("--keys takes misses or time", "--keys は misses か time"_sj);
            }
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--svg") {
            if (i + 1 == args.size() || args[i + 1].empty())
                return platform::localized("--svg needs a file name", "--svg にはファイル名が要ります"_sj);
            options.svg_file = args[++i];
        } else if (a.rfind("--svg=", 0) == 0) {
            if (a.size() == 6) return platform::localized("--svg needs a file name", "--svg にはファイル名が要ります"_sj);
            options.svg_file = a.substr(6);
        } else if (a.rfind("--color=", 0) == 0) {
            const std::string when = a.substr(8);
            if (when == "always") {
                options.colour = ColourWhen::ALWAYS;
            } else if (when == "never") {
                options.colour = ColourWhen::NEVER;
            } else if (when == "auto") {
                options.colour = ColourWhen::AUTO;
            } else {
                return platform::localized("--color takes always, never or auto",
                                           "--color は always か never か auto"_sj);
            }
        } else {
            return platform::localized("unknown argument '{}'", "知らない引数 '{}'"_sj, {shown(a, ARGUMENT_WIDTH)});
        }
    }
    if (options.csv && options.csv_of == CsvOf::KEYS)
        return platform::localized("--csv and --csv=keys are two reports: ask for one",
                                   "--csv と --csv=keys はどちらか一つだけ"_sj);
    if (options.bom && !options.csv && options.csv_of != CsvOf::KEYS)
        return platform::localized("--bom goes with --csv", "--bom は --csv といっしょに"_sj);
    return "";
}

constexpr const char* USAGE =
    "usage: norpelix report [--csv[=drills|scores|keys] [--bom]] [--svg FILE]\n"
    "                       [--keys=misses|time] [--color=WHEN] [--ascii]\n"
    "  Shows the progress kept in norpelix.his (and norpelix.sei, .spd, .log).\n"
    "  --csv        every drill as CSV on standard output (also --csv=drills)\n"
    "  --csv=scores the same with each drill's score in a last column\n"
    "  --csv=keys   every key and pair of keys as CSV: presses, misses, mean ms\n"
    "  --bom        the CSV after a byte order mark, for a spreadsheet that\n"
    "               otherwise reads it in the system's code page\n"
    "  --keys=WHAT  the keyboard shows each key's misses (the default) or time\n"
    "  --svg FILE   speed over time and minutes per week as an SVG picture\n"
    "  --color=WHEN colour: auto (on a terminal, unless NO_COLOR is set), always\n"
    "               or never\n"
    "  --ascii      bars and sparklines of ASCII characters\n";
constexpr const char* USAGE_JAPANESE =
    "使い方: norpelix report [--csv[=drills|scores|keys] [--bom]] [--svg FILE]\n"
    "                        [--keys=misses|time] [--color=WHEN] [--ascii]\n"
    "  norpelix.his（と norpelix.sei、.spd、.log）からみた上達のようすを示します。\n"
    "  --csv        すべての練習を CSV で標準出力へ（--csv=drills も同じ）\n"
    "  --csv=scores 同じ CSV で，最後に練習ごとのスコアも\n"
    "  --csv=keys   キーごとと、つづけて打つキーごとの CSV（回数、ミス、ミリ秒）\n"
    "  --bom        CSV の前にバイト順マークを（ないとシステムのコードページで\n"
    "               読む表計算ソフトのために）\n"
    "  --keys=WHAT  キーボードにキーごとのミス（misses、ふだん）か時間（time）\n"
    "  --svg FILE   速度の推移と週ごとの練習時間を SVG の図に\n"
    "  --color=WHEN 端末で色を使う（auto: NO_COLOR がなければ）、always、never\n"
    "  --ascii      棒グラフと小さなグラフを ASCII の文字で\n"_sj;

// True when `name` is there but is no regular file (a directory, a FIFO, a device).
bool exists_but_irregular(const char* name) {
    struct stat st;
    // A name that cannot be examined, such as a missing file, gives false. stat follows symbolic
    // links, so a link to a regular file counts as regular.
    return ::stat(name, &st) == 0 && !S_ISREG(st.st_mode);
}

// Buffered standard output or error.
class FdSink : public Sink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    void write(std::string_view bytes) override {
        // After the first failure later writes are dropped, so the output never resumes behind a
        // gap and error_ keeps the first cause.
        if (ok_ && !platform::write_fully(fd_, bytes)) {
            ok_ = false;
            // EIO stands in when errno is 0, so a failed sink has a nonzero error().
            error_ = errno != 0 ? errno : EIO;
        }
    }
    bool ok() const override { return ok_; }
    int error() const override { return error_; }

private:
    int fd_;
    bool ok_ = true;
    int error_ = 0;
};

// The line for an output that could not be written: its name and why. A
// reader that went away (a pipe into head) is no news to the one who closed it.
void tell_write_error(Sink& err, std::string_view what, std::string_view what_japanese, std::string_view name,
                      int error) {
    // Only the message is left out; the callers still return 1.
    if (error == EPIPE) return;
    const std::string reason = std::strerror(error != 0 ? error : EIO);
    // `what` brings its own {} for the name, so the finished pattern has two places, filled by
    // name and reason in that order. Callers must keep that {} even when the name is empty, as for
    // standard output.
    err.write(platform::localized("norpelix report: cannot write " + std::string(what) + ": {}",
                                  "norpelix report: "_sj + std::string(what_japanese) + "書けません: {}"_sj,
                                  {name, reason}) +
              "\n");
}

// The program's own files in the data folder: what the picture never replaces.
constexpr const char* OWN_FILES[] = {history::HISTORY_FILE_NAME, records::RESULTS_FILE_NAME,
                                     records::RECORD_LOG_NAME, records::USAGE_LOG_NAME};

// Whether `base` in a folder is `own` or a copy of it a save kept aside
// ("<own>.broken-<date>").
bool is_own_name(std::string_view base, std::string_view own) {
    return base == own || (base.size() > own.size() && base.substr(0, own.size()) == own &&
                           base.substr(own.size()).rfind(".broken-", 0) == 0);
}

// The data folder's file that writing the picture to `name` would replace, or
// "" when it replaces none of them. Compared by where the replace would put
// it (the folder by identity and the name there, so "./", "../x/" and links
// are seen through) and, for a file that exists, by the file's identity.
const char* own_file_replaced_by(const std::string& name, const platform::DataFolder& data) {
    platform::Destination to;
    if (platform::find_destination(name.c_str(), to) != 0) return nullptr;  // the replace refuses it itself
    platform::Destination folder;
    const bool folder_known = platform::find_destination(data.path(".").c_str(), folder) == 0;
    for (const char* own : OWN_FILES) {
        if (folder_known && to.folder == folder.folder && is_own_name(to.base, own)) return own;
        // Where the file leads when it is itself a link (kept-aside copies go beside its target).
        platform::Destination file;
        if (platform::find_destination(data.path(own).c_str(), file) != 0) continue;
        if (to.folder == file.folder && is_own_name(to.base, file.base)) return own;
        if (to.exists && file.exists && to.file == file.file) return own;
    }
    return nullptr;
}

// Writes the picture to `name`, or says in one line why not. True when written.
bool write_picture(const std::string& name, const std::string& svg, const platform::DataFolder& data, Sink& err) {
    if (const char* own = own_file_replaced_by(name, data)) {
        err.write(platform::localized("norpelix report: --svg refused: it would replace the data folder's {}",
                                      "norpelix report: --svg の図をデータフォルダの {} には書きません"_sj, {own}) +
                  "\n");
        return false;
    }
    // What an earlier report killed during its replace left beside the picture goes first.
    platform::remove_dead_temporaries(name.c_str());
    const platform::WriteResult written = platform::replace_file(name.c_str(), svg);
    switch (written.link) {
    case platform::LinkRefusal::NOT_TRUSTED:
        err.write(platform::localized("norpelix report: --svg refused: via another user's link in a shared folder",
                                      "norpelix report: ほかのユーザーのリンク（だれでも書けるフォルダ）には書きません"_sj) +
                  "\n");
        return false;
    case platform::LinkRefusal::DANGLING:
        err.write(platform::localized("norpelix report: --svg refused: '{}' is a link to no file",
                                      "norpelix report: --svg '{}' はとぎれたリンクなので書きません"_sj,
                                      {shown(name, ARGUMENT_WIDTH - 2)}) +
                  "\n");
        return false;
    case platform::LinkRefusal::NONE: break;
    }
    if (written) return true;
    tell_write_error(err, "the picture to '{}'", "図を '{}' に"_sj, shown(name, ARGUMENT_WIDTH + 10), written.error);
    return false;
}

int text_report(const Environment& env, bool colour, KeysShown keys, bool ascii, Sink& out) {
    // Block elements unless asked for ASCII or the terminal draws them wide.
    const bool blocks = !ascii && !(env.stdout_is_terminal && env.ambiguous_wide != nullptr && env.ambiguous_wide());
    Output text(colour, env.utf8, blocks);
    Aggregate all(env.today);
    const std::string history_path = env.folder.path(history::HISTORY_FILE_NAME);
    const history::ReadCounts counts = scan_history(history_path.c_str(), all);
    const bool irregular = !counts.found && exists_but_irregular(history_path.c_str());

    if (counts.entries > 0) {
        // The lessons' state, derived from the lines in their order as the lesson derives it.
        lessons::LessonTracker tracker;
        lessons::read_lesson_history(history_path.c_str(), tracker);
        const lessons::LessonState lesson = tracker.state();
        write_history_report(text, all, counts, keys, lesson_worth_showing(lesson) ? &lesson : nullptr);
    } else {
        const OldFiles old = read_old_files(env.folder);
        if (!old.any() && !counts.found) {
            text.sj("記録はまだありません［norpelix.sei，.spd，.log，.his のどれもありません］"_sj)
                .newline();
        } else {
            write_old_files_report(text, old);
            if (counts.skipped > 0) {
                text.sj("norpelix.his の読めない行 "_sj).format("%llu", static_cast<unsigned long long>(counts.skipped));
                text.sj(" 行をとばしました"_sj).newline();
            }
        }
    }
    if (irregular) text.sj("norpelix.his はふつうのファイルではないので読みませんでした"_sj).newline();
    out.write(text.text());
    return out.ok() ? 0 : 1;
}

}  // namespace

int run_report(const std::vector<std::string>& args, const Environment& env, Sink& out, Sink& err) {
    Options options;
    const std::string problem = parse(args, options);
    if (!problem.empty()) {
        err.write(platform::localized("norpelix report: {} (see norpelix --help)",
                                      "norpelix report: {}（norpelix --help 参照）"_sj, {problem}) +
                  "\n");
        return 2;
    }
    if (options.help) {
        out.write(platform::localized(USAGE, USAGE_JAPANESE));
        return out.ok() ? 0 : 1;
    }
    const bool colour = options.colour == ColourWhen::ALWAYS ||
                        (options.colour == ColourWhen::AUTO && env.stdout_is_terminal && !env.no_color);
    int status = 0;
    const std::string history_path = env.folder.path(history::HISTORY_FILE_NAME);
    if (!options.svg_file.empty()) {
        history::ReadCounts counts;
        const std::string svg = make_svg(history_path.c_str(), counts);
        if (!write_picture(options.svg_file, svg, env.folder, err)) status = 1;
    }
    if (options.csv_of == CsvOf::KEYS) {
        Aggregate all(env.today);
        scan_history(history_path.c_str(), all);
        if (options.bom) out.write(BYTE_ORDER_MARK);
        write_keys_csv(all, out);
        if (!out.ok()) status = 1;
    }
    if (options.csv) {
        write_csv(history_path.c_str(), out, options.bom, options.csv_score);
        if (!out.ok()) status = 1;
    } else if (options.svg_file.empty() && options.csv_of == CsvOf::NONE) {
        status = text_report(env, colour, options.keys, options.ascii, out);
    }
    if (!out.ok()) tell_write_error(err, "to standard output{}", "標準出力{}に"_sj, "", out.error());
    return status;
}

int run_report(int argc, char** argv, const platform::DataFolder& folder) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i]);
    std::setlocale(LC_CTYPE, "");
    Environment env{};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now != static_cast<std::time_t>(-1) && localtime_r(&now, &local) != nullptr) {
        env.today = day_number(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    }
    env.stdout_is_terminal = ::isatty(STDOUT_FILENO) == 1;
    const char* no_color = std::getenv("NO_COLOR");
    env.no_color = no_color != nullptr && *no_color != '\0';
    env.utf8 = platform::locale_output_is_utf8();  // sparklines and bars in UTF-8 only
    env.ambiguous_wide = [] {
        // A terminal answers at once; a bounded wait keeps the report prompt when none does.
        return platform::ambiguous_is_wide(STDIN_FILENO, STDOUT_FILENO, std::chrono::milliseconds(200)).value_or(false);
    };
    env.folder = folder;
    FdSink out(STDOUT_FILENO);
    FdSink err(STDERR_FILENO);
    return run_report(args, env, out, err);
}

}  // namespace report
