// Process facts from /proc on Linux; ps(1), sysctl(3) or the Darwin calls on
// systems without it.
#include "testing/process_info.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>

#if defined(__APPLE__)
#include <crt_externs.h>
#include <mach-o/dyld.h>
#elif defined(__FreeBSD__) || defined(__DragonFly__)
#include <sys/sysctl.h>
#endif

namespace testing_support {
namespace {

// A file that cannot be opened gives an empty string, which the callers take to mean that /proc
// has no answer. The file is read to its end rather than by its size, because /proc files report a
// size of zero.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The fields of /proc/<pid>/stat after the command name (which may hold
// blanks and parentheses), the state first; empty without /proc.
std::string proc_stat_tail(pid_t pid) {
    const std::string stat = read_all("/proc/" + std::to_string(pid) + "/stat");
    // The last parenthesis is the one that closes the name, even if the name holds others: "12 (a)
    // b) S 1" leaves "S 1". The 2 skips the parenthesis and the blank after it.
    const std::size_t close_paren = stat.rfind(')');
    if (close_paren == std::string::npos || close_paren + 2 >= stat.size()) return {};
    return stat.substr(close_paren + 2);
}

// The first line ps(1) prints for `pid` with the output field `field`.
std::string ps_field(pid_t pid, const char* field) {
    // The "=" after the field name leaves its header empty, so ps prints no heading and the first
    // line is the value. The text goes through a shell; both callers pass a literal field name.
    const std::string command = "ps -o " + std::string(field) + "= -p " + std::to_string(pid) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    if (!got) return {};
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A NUL ends an argument rather than separating two: "a\0b\0" gives "a" and "b" with no empty
// third part, while "a\0\0" keeps its empty second argument. Text after the last NUL still becomes
// a part.
[[maybe_unused]] std::vector<std::string> split_at_nul(const std::string& all) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        parts.push_back(all.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

char process_state(pid_t pid) {
    if (const std::string tail = proc_stat_tail(pid); !tail.empty()) return tail[0];
    // ps may add further letters after the state, so only the first one counts.
    const std::string state = ps_field(pid, "state");
    if (state.empty()) return '?';
    return state[0] == 'I' ? 'S' : state[0];
}

long voluntary_switches_of(pid_t pid) {
    std::istringstream status(read_all("/proc/" + std::to_string(pid) + "/status"));
    const std::string field = "voluntary_ctxt_switches:";
    // The name must stand at the start of the line; a plain search would also match
    // "nonvoluntary_ctxt_switches:". Without /proc the stream is empty and the loop falls through
    // to -1.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
    return -1;
}

double cpu_seconds_of(pid_t pid) {
    if (const std::string tail = proc_stat_tail(pid); !tail.empty()) {
        // Fields 14 and 15 of the whole line (utime, stime); the tail starts at field 3.
        std::istringstream fields(tail);
        std::string field;
        unsigned long long utime = 0;
        unsigned long long stime = 0;
        for (int i = 3; fields >> field; ++i) {
            if (i == 14) utime = std::stoull(field);
            if (i == 15) {
                stime = std::stoull(field);
                break;
            }
        }
        // Both counts are in clock ticks: at 100 ticks a second, 150 user and 50 system ticks give
        // 2.0 seconds.
        return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    // ps's "time" is [dd-][hh:]mm:ss[.cc].
    const std::string time = ps_field(pid, "time");
    if (time.empty()) return -1.0;
    try {
        double days = 0;
        std::string rest = time;
        if (const std::size_t dash = time.find('-'); dash != std::string::npos) {
            days = std::stod(time.substr(0, dash));
            rest = time.substr(dash + 1);
        }
        // Each further piece multiplies what came before by 60, so hours may be absent.
        // "1-02:03:04" gives 1 day and ((2 * 60) + 3) * 60 + 4 = 7384 seconds, 93784 in all. A
        // piece that is no number makes stod throw, which ends in -1.
        double seconds = 0;
        std::istringstream pieces(rest);
        std::string piece;
        while (std::getline(pieces, piece, ':')) seconds = seconds * 60 + std::stod(piece);
        return days * 86400 + seconds;
    } catch (const std::exception&) {
        return -1.0;
    }
}

std::vector<std::string> own_arguments() {
#if defined(__APPLE__)
    std::vector<std::string> args;
    char** argv = *_NSGetArgv();
    for (int i = 0; i < *_NSGetArgc(); ++i) args.emplace_back(argv[i]);
    return args;
#elif defined(__FreeBSD__) || defined(__DragonFly__)
    int mib[4] = {CTL_KERN, KERN_PROC, KERN_PROC_ARGS, static_cast<int>(getpid())};
    // The first call, without a buffer, only asks for the size; the second fills the buffer and
    // sets the size to what it wrote. Cutting the string to that size keeps unused NULs from
    // turning into empty arguments.
    std::size_t size = 0;
    if (sysctl(mib, 4, nullptr, &size, nullptr, 0) != 0) return {};
    std::string all(size, '\0');
    if (sysctl(mib, 4, all.data(), &size, nullptr, 0) != 0) return {};
    all.resize(size);
    if (!all.empty() && all.back() == '\0') all.pop_back();
    return split_at_nul(all);
#else
    return split_at_nul(read_all("/proc/self/cmdline"));
#endif
}

std::string own_executable() {
#if defined(__APPLE__)
    char path[4096];
    std::uint32_t size = sizeof path;
    return _NSGetExecutablePath(path, &size) == 0 ? std::string(path) : std::string();
#elif defined(__FreeBSD__) || defined(__DragonFly__)
    // The -1 in place of a process number means the calling process.
    int mib[4] = {CTL_KERN, KERN_PROC, KERN_PROC_PATHNAME, -1};
    char path[4096];
    std::size_t size = sizeof path;
    return sysctl(mib, 4, path, &size, nullptr, 0) == 0 ? std::string(path) : std::string();
#else
    char path[4096];
    // readlink puts no NUL at the end, so the string is built from the returned length; an error
    // or an empty result gives an empty path.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
#endif
}

}  // namespace testing_support
