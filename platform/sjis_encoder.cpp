// The strict UTF-8 to Shift-JIS conversion of outside text.
#include "platform/sjis_encoder.h"

#include "emulator/codeset.h"

namespace platform {
namespace {

const iconv_t NO_CONVERTER = reinterpret_cast<iconv_t>(-1);

}  // namespace

ShiftJisEncoder::ShiftJisEncoder()
    : cd_(emulator::open_shift_jis_converter(emulator::ShiftJisWay::TO_SHIFT_JIS, "UTF-8")) {}

ShiftJisEncoder::~ShiftJisEncoder() {
    if (cd_ != NO_CONVERTER) iconv_close(cd_);
}

bool ShiftJisEncoder::encode(std::string_view utf8, std::string& sjis) {
    sjis.clear();
    if (cd_ == NO_CONVERTER) return false;
    // A conversion some iconv makes to a stand-in is refused as a character Shift-JIS lacks.
    const emulator::Conversion done = emulator::convert_text(cd_, utf8, sjis);
    return done.whole && done.approximated == 0;
}

}  // namespace platform
