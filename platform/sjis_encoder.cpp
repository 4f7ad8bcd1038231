// The strict UTF-8 to Shift-JIS conversion of outside text.
#include "platform/sjis_encoder.h"

#include <cerrno>

#include "emulator/codeset.h"

namespace platform {
namespace {

const iconv_t NO_CONVERTER = reinterpret_cast<iconv_t>(-1);

iconv_t open_utf8_to_shift_jis() {
    for (const char* name : emulator::SHIFT_JIS_ICONV_NAMES) {
        const iconv_t cd = iconv_open(name, "UTF-8");
        if (cd != NO_CONVERTER) return cd;
    }
    return NO_CONVERTER;
}

}  // namespace

ShiftJisEncoder::ShiftJisEncoder() : cd_(open_utf8_to_shift_jis()) {}

ShiftJisEncoder::~ShiftJisEncoder() {
    if (cd_ != NO_CONVERTER) iconv_close(cd_);
}

bool ShiftJisEncoder::encode(std::string_view utf8, std::string& sjis) {
    sjis.clear();
    if (cd_ == NO_CONVERTER) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // the initial state, whatever a refused piece left
    char* src = const_cast<char*>(utf8.data());
    std::size_t src_left = utf8.size();
    char buf[256];
    while (src_left > 0) {
        char* dst = buf;
        std::size_t dst_left = sizeof buf;
        const std::size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
        sjis.append(buf, static_cast<std::size_t>(dst - buf));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;  // EILSEQ, EINVAL
        // A conversion some iconv makes to a stand-in is counted as not reversible.
        if (r != static_cast<std::size_t>(-1) && r > 0) return false;
    }
    return true;
}

}  // namespace platform
