// The Shift-JIS and EUC-JP codeset names, the codeset text is converted to,
// and the converters.
#include "emulator/codeset.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// Spellings of ASCII, the C locale's codeset, in the same form.
constexpr std::string_view ascii_names[] = {"ANSIX3.41968", "ASCII", "USASCII", "646"};

// The locale the environment gives the character type (LC_ALL, else LC_CTYPE,
// else LANG, the first that is set and not empty), as setlocale takes it.
const char* character_type_locale_name() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return nullptr;
}

// True when a locale's name says its codeset is UTF-8: "ja_JP.UTF-8",
// "C.utf8", "de_DE.UTF-8@euro".
bool named_utf8(const char* locale) {
    if (locale == nullptr) return false;
    const char* dot = std::strchr(locale, '.');
    if (dot == nullptr) return false;
    const char* end = std::strchr(dot, '@');
    const std::string_view codeset(dot + 1, end != nullptr ? static_cast<std::size_t>(end - dot - 1) : std::strlen(dot + 1));
    return name_key(codeset) == "UTF8";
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

iconv_t open_shift_jis_converter(ShiftJisWay way, const char* other, std::span<const char* const> names) {
    const auto none = reinterpret_cast<iconv_t>(-1);
    for (const char* name : names) {
        const iconv_t cd = way == ShiftJisWay::FROM_SHIFT_JIS ? iconv_open(other, name) : iconv_open(name, other);
        if (cd != none) return cd;
    }
    return none;
}

Conversion convert_text(iconv_t cd, std::string_view in, std::string& out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // the initial state, whatever a refused byte left
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    Conversion result{0, true, 0};
    char buf[256];
    while (src_left > 0) {
        char* dst = buf;
        std::size_t dst_left = sizeof buf;
        const std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r != static_cast<std::size_t>(-1)) {
            result.approximated += r;
        } else if (errno != E2BIG) {  // EILSEQ, EINVAL
            result.whole = false;
            break;
        }
    }
    result.consumed = in.size() - src_left;
    return result;
}

const char* locale_codeset() {
    const char* current = setlocale(LC_CTYPE, nullptr);
    const bool untouched = current != nullptr && (std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0);
    if (!untouched) return nl_langinfo(CODESET);
    if (named_utf8(character_type_locale_name())) return "UTF-8";
    setlocale(LC_CTYPE, "");
    return nl_langinfo(CODESET);
}

std::string output_codeset(const char* codeset) {
    if (codeset == nullptr || *codeset == '\0' || name_key(codeset) == "UTF8") return "UTF-8";
    for (std::string_view ascii : ascii_names)
        if (name_key(codeset) == ascii) return "UTF-8";  // no Japanese: nothing to ask iconv
    const auto none = reinterpret_cast<iconv_t>(-1);
    const iconv_t cd = open_shift_jis_converter(ShiftJisWay::FROM_SHIFT_JIS, codeset);
    if (cd == none) return "UTF-8";
    std::string converted;
    const bool whole = convert_text(cd, std::string_view(JAPANESE_PROBE, sizeof JAPANESE_PROBE - 1), converted).whole;
    iconv_close(cd);
    return whole ? std::string(codeset) : std::string("UTF-8");
}

std::string locale_output_codeset() {
    // Asked for every text written; iconv is asked again only when the
    // locale's codeset is another than the last time.
    thread_local std::string last_codeset;
    thread_local std::string last_answer;
    const char* codeset = locale_codeset();
    const std::string now = codeset != nullptr ? codeset : "";
    if (last_answer.empty() || now != last_codeset) {
        last_answer = output_codeset(codeset);
        last_codeset = now;
    }
    return last_answer;
}

iconv_t open_shift_jis_to_utf8(std::span<const char* const> names, int message_fd) {
    const auto none = reinterpret_cast<iconv_t>(-1);
    if (const iconv_t cd = open_shift_jis_converter(ShiftJisWay::FROM_SHIFT_JIS, "UTF-8", names); cd != none) return cd;
    // Said once, however often a converter is asked for (the messages'
    // converter asks before they are written); a negative `message_fd` asks
    // in silence.
    static bool said = false;
    if (said || message_fd < 0) return none;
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
