// STAND-IN until platform/text_conversion.h lands: Shift-JIS text for standard
// output, as UTF-8 or unchanged on a Shift-JIS locale.
#pragma once

#include <iconv.h>
#include <langinfo.h>

#include <string>
#include <string_view>

#include "platform/codeset.h"

namespace platform {

inline bool locale_is_shift_jis() { return is_shift_jis_codeset(nl_langinfo(CODESET)); }

inline std::string sjis_to_utf8(std::string_view sjis) {
    std::string out;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    char* in = const_cast<char*>(sjis.data());
    std::size_t in_left = sjis.size();
    while (in_left > 0) {
        char buf[1024];
        char* o = buf;
        std::size_t o_left = sizeof buf;
        const std::size_t r = iconv(cd, &in, &in_left, &o, &o_left);
        out.append(buf, static_cast<std::size_t>(o - buf));
        if (r == static_cast<std::size_t>(-1) && o == buf) {
            out.push_back('?');  // a byte without a character
            ++in;
            --in_left;
        }
    }
    iconv_close(cd);
    return out;
}

inline std::string sjis_to_locale(std::string_view sjis) {
    if (locale_is_shift_jis()) return std::string(sjis);
    return sjis_to_utf8(sjis);
}

}  // namespace platform
