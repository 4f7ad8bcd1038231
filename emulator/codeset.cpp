// The Shift-JIS and EUC-JP codeset names, the codeset text is converted to,
// and the converters.
#include "emulator/codeset.h"

#include <langinfo.h>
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

// Spellings of EUC-JP, in the same form.
constexpr std::string_view euc_jp_names[] = {"EUCJP", "UJIS", "EUCJPMS", "EUCJPOPEN", "CSEUCPKDFMTJAPANESE", "EUCJPWIN"};

// A codeset's name upper case, without '-' and '_'.
std::string name_key(std::string_view codeset) {
    std::string key;
    for (char c : codeset) {
        if (c == '-' || c == '_') continue;
        key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return key;
}

// Text that a codeset able to show Japanese must take whole: kanji, both
// kana, the full-width forms and the marks of the screens, in Shift-JIS.
constexpr char JAPANESE_PROBE[] =
    "\x97\xfb\x8f\x4b\x8e\x9e\x8a\xd4"   // 練習時間
    "\x82\xa0\x82\xf1\x83\x41\x83\x93"   // あんアン
    "\x81\x40\x81\x9c\x82\x60\x82\x4f";  // full-width blank, ●, Ａ, ０

}  // namespace

bool is_shift_jis_codeset(std::string_view codeset) {
    const std::string key = name_key(codeset);
    for (std::string_view name : shift_jis_names) {
        if (key == name) return true;
    }
    return false;
}

bool is_euc_jp_codeset(std::string_view codeset) {
    const std::string key = name_key(codeset);
    for (std::string_view name : euc_jp_names) {
        if (key == name) return true;
    }
    return false;
}

iconv_t open_shift_jis_to(const char* target) {
    const auto none = reinterpret_cast<iconv_t>(-1);
    for (const char* name : SHIFT_JIS_ICONV_NAMES) {
        const iconv_t cd = iconv_open(target, name);
        if (cd != none) return cd;
    }
    return none;
}

std::string output_codeset(const char* codeset) {
    if (codeset == nullptr || *codeset == '\0' || name_key(codeset) == "UTF8") return "UTF-8";
    const auto none = reinterpret_cast<iconv_t>(-1);
    const iconv_t cd = open_shift_jis_to(codeset);
    if (cd == none) return "UTF-8";
    char* src = const_cast<char*>(JAPANESE_PROBE);
    std::size_t src_left = sizeof JAPANESE_PROBE - 1;
    char buf[128];
    char* dst = buf;
    std::size_t dst_left = sizeof buf;
    const bool whole = iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<std::size_t>(-1) && src_left == 0;
    iconv_close(cd);
    return whole ? std::string(codeset) : std::string("UTF-8");
}

std::string locale_output_codeset() {
    // Asked for every text written; iconv is asked again only when the
    // locale's codeset is another than the last time.
    thread_local std::string last_codeset;
    thread_local std::string last_answer;
    const char* codeset = nl_langinfo(CODESET);
    const std::string now = codeset != nullptr ? codeset : "";
    if (last_answer.empty() || now != last_codeset) {
        last_answer = output_codeset(codeset);
        last_codeset = now;
    }
    return last_answer;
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
