// The report's benchmark: a history of a million drills, `norpelix report` on
// it against `wc -l` on the same file in the same run, and the report's peak
// resident memory. Goals: at most 1 s, at most 10 x wc -l, at most 16 MiB.
//
//   norpelix_report_bench <norpelix binary> [drills] [runs] [directory to keep the history in]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "history/history_entry.h"
#include "history/history_line.h"

namespace {

struct Run {
    double seconds;
    long max_rss_kib;
    int status;
};

// Runs `argv` in `dir` with standard output to /dev/null: wall time, peak RSS.
Run run(const std::vector<std::string>& argv, const std::string& dir) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
#if defined(__APPLE__)
    const long peak_kib = usage.ru_maxrss / 1024;  // macOS counts it in bytes
#else
    const long peak_kib = usage.ru_maxrss;  // Linux and the BSDs: KiB
#endif
    return {seconds, peak_kib, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

// A plausible drill: a menu item, a minute or less, 10-30 keys asked, a few
// confusions, the keys timed and up to 64 pairs.
history::Entry make_drill(std::mt19937& rng, int index) {
    static const int IDS[] = {11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32, 33, 34, 35, 36, 37, 41, 42};
    static const char KEYS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789;,. ";
    history::Entry e;
    const int day = index / 40;  // forty drills a day
    e.end.year = static_cast<std::int16_t>(2000 + day / 365 % 50);
    e.end.month = static_cast<std::int8_t>(1 + day / 28 % 12);
    e.end.day = static_cast<std::int8_t>(1 + day % 28);
    e.end.hour = static_cast<std::int8_t>(8 + index % 40 / 4);
    e.end.minute = static_cast<std::int8_t>(index * 7 % 60);
    e.end.second = static_cast<std::int8_t>(index * 13 % 60);
    static char item[3];
    const int id = IDS[rng() % (sizeof IDS / sizeof IDS[0])];
    item[0] = static_cast<char>('0' + id / 10);
    item[1] = static_cast<char>('0' + id % 10);
    e.item = std::string_view(item, 2);
    e.item_id = static_cast<std::int16_t>(id);
    e.outcome = rng() % 10 == 0 ? history::Outcome::BROKEN_OFF : history::Outcome::DONE;
    e.seconds = 20 + static_cast<int>(rng() % 41);
    e.chars = 100 + static_cast<int>(rng() % 300);
    e.misses = static_cast<int>(rng() % 20);
    e.keystrokes = e.chars + e.misses;
    e.speed_tenths = e.chars * 600 / e.seconds;
    const int n = 10 + static_cast<int>(rng() % 21);
    std::vector<char> keys(KEYS, KEYS + sizeof KEYS - 1);
    std::shuffle(keys.begin(), keys.end(), rng);
    e.key_count = 0;
    e.confusion_count = 0;
    for (int i = 0; i < n; ++i) {
        const auto key = static_cast<std::uint8_t>(keys[static_cast<std::size_t>(i)]);
        const auto asked = static_cast<std::uint32_t>(3 + rng() % 30);  // 3..32
        const auto missed = static_cast<std::uint32_t>(rng() % 4 == 0 ? 1 + rng() % 2 : 0);  // 0..2
        e.keys[e.key_count++] = {key, asked, missed};
        if (missed > 0) e.confusions[e.confusion_count++] = {key, static_cast<std::uint8_t>(KEYS[rng() % 26]), missed};
    }
    // The timing of a line of today: every key timed on most of its right
    // presses at 100-400 ms, and the drill's 64 most frequent pairs of its keys.
    e.timed = true;
    e.key_time_count = 0;
    std::uint32_t timed_left[128] = {};
    for (std::size_t i = 0; i < e.key_count; ++i) {
        const history::KeyCount& k = e.keys[i];
        const std::uint32_t presses = k.asked - k.missed - (k.asked - k.missed > 1 ? 1 : 0);
        if (presses == 0) continue;
        e.key_times[e.key_time_count++] = {k.key, presses, presses * static_cast<std::uint32_t>(100 + rng() % 300)};
        timed_left[k.key] = presses;
    }
    e.pair_count = 0;
    for (int i = 0; i < 64 * 4 && e.pair_count < history::MAX_PAIRS; ++i) {
        const history::KeyTime& second = e.key_times[rng() % e.key_time_count];
        const history::KeyCount& first = e.keys[rng() % e.key_count];
        const std::uint32_t presses = std::min<std::uint32_t>(timed_left[second.key], 1 + rng() % 4);
        if (presses == 0) continue;
        bool seen = false;
        for (std::size_t p = 0; p < e.pair_count; ++p) seen |= e.pairs[p].first == first.key && e.pairs[p].second == second.key;
        if (seen) continue;
        timed_left[second.key] -= presses;
        e.pairs[e.pair_count++] = {first.key, second.key, presses, 0, presses * (second.ms / second.presses)};
    }
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <norpelix binary> [drills] [runs]\n", argv[0]);
        return 2;
    }
    const std::string norpelix = std::filesystem::absolute(argv[1]).string();
    const long drills = argc > 2 ? std::atol(argv[2]) : 1'000'000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;

    const bool keep = argc > 4;
    const std::string dir = keep ? std::string(argv[4])
                                 : (std::filesystem::temp_directory_path() /
                                    ("norpelix-report-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/norpelix.his";
    {
        std::FILE* out = std::fopen(file.c_str(), "w");
        if (out == nullptr) return 1;
        std::fputs(std::string(history::HEADER_LINE).c_str(), out);
        std::mt19937 rng(42);
        for (long i = 0; i < drills; ++i) std::fputs(history::format_line(make_drill(rng, static_cast<int>(i))).c_str(), out);
        std::fclose(out);
    }
    const auto bytes = std::filesystem::file_size(file);
    std::printf("history: %ld drills, %.1f MiB\n", drills, static_cast<double>(bytes) / (1 << 20));

    // Warm the page cache once for both, then take the best of `runs` each, interleaved.
    run({"wc", "-l", "norpelix.his"}, dir);
    std::vector<double> wc_times, report_times;
    long rss = 0;
    int status = 0;
    for (int i = 0; i < runs; ++i) {
        wc_times.push_back(run({"wc", "-l", "norpelix.his"}, dir).seconds);
        const Run r = run({norpelix, "report", "--color=never"}, dir);
        report_times.push_back(r.seconds);
        rss = std::max(rss, r.max_rss_kib);
        status = r.status;
    }
    std::sort(wc_times.begin(), wc_times.end());
    std::sort(report_times.begin(), report_times.end());
    const double wc = wc_times[wc_times.size() / 2];
    const double rep = report_times[report_times.size() / 2];
    std::printf("wc -l            median %7.3f s  (best %.3f s)\n", wc, wc_times.front());
    std::printf("norpelix report  median %7.3f s  (best %.3f s)  exit %d\n", rep, report_times.front(), status);
    std::printf("ratio            %7.1f x wc -l            goal <= 10 x   %s\n", rep / wc, rep / wc <= 10.0 ? "met" : "MISSED");
    std::printf("report time      %7.3f s                   goal <= 1 s    %s\n", rep, rep <= 1.0 ? "met" : "MISSED");
    std::printf("report peak RSS  %7.1f MiB                 goal <= 16 MiB %s\n", static_cast<double>(rss) / 1024.0, rss <= 16 * 1024 ? "met" : "MISSED");
    if (!keep) std::filesystem::remove_all(dir);
    return 0;
}
