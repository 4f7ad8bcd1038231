// The Shift-JIS codeset names and the converter to UTF-8.
#include "emulator/codeset.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace emulator {
namespace {

// Spellings of Shift-JIS and its Microsoft extension, upper case, without '-' and '_'.
constexpr std::string_view shift_jis_names[] = {
    "SHIFTJIS",       // glibc, iconv
    "SJIS",           // BSD, AIX
    "CP932",          // glibc ja_JP.CP932-style locales
    "WINDOWS31J",     // the IANA name of CP932
    "MSKANJI",
    "MS932",
    "CSSHIFTJIS",
    "CSWINDOWS31J",
    "IBM943",         // AIX
    "PCK",            // Solaris
    "SHIFTJISX0213",  // the JIS X 0213 superset
};

}  // namespace

bool is_shift_jis_codeset(std::string_view codeset) {
    std::string key;
    for (char c : codeset) {
        if (c == '-' || c == '_') continue;
        key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    for (std::string_view name : shift_jis_names) {
        if (key == name) return true;
    }
    return false;
}

iconv_t open_shift_jis_to_utf8(std::span<const char* const> names, int message_fd) {
    const auto none = reinterpret_cast<iconv_t>(-1);
    for (const char* name : names) {
        const iconv_t cd = iconv_open("UTF-8", name);
        if (cd != none) return cd;
    }
    // Said once, however often a converter is asked for, and before the
    // terminal is taken (the renderer opens its converter when it is made),
    // so the line stays readable.
    static bool said = false;
    if (said) return none;
    said = true;
    std::string line = "norpelix: iconv converts none of";
    for (const char* name : names) {
        line += ' ';
        line += name;
    }
    line += " to UTF-8; Japanese text cannot be shown\n";
    // The screen's layer stands below the system seam and its writers: the
    // one line goes out by write(2), again after a signal or a short write.
    for (std::string_view rest = line; !rest.empty();) {
        const ssize_t n = ::write(message_fd, rest.data(), rest.size());
        if (n > 0) {
            rest.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    return none;
}

}  // namespace emulator
