// The Shift-JIS codeset names.
#include "platform/codeset.h"

#include <string>

namespace platform {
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

}  // namespace platform
