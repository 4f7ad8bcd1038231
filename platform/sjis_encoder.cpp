// The strict UTF-8 to Shift-JIS conversion of outside text.
#include "platform/sjis_encoder.h"

#include "emulator/codeset.h"

namespace platform {
namespace {

const iconv_t NO_CONVERTER = reinterpret_cast<iconv_t>(-1);

// `utf8` with the hiragana ゔ ゕ ゖ (E3 82 94..96), which Shift-JIS lacks, as
// the katakana of the same sound ヴ ヵ ヶ (E3 83 B4..B6), which it has.
std::string with_katakana_vu(std::string_view utf8) {
    std::string out(utf8);
    for (std::size_t at = 0; (at = out.find("\xE3\x82", at)) != std::string::npos; at += 2) {
        if (at + 2 >= out.size()) break;
        const auto last = static_cast<unsigned char>(out[at + 2]);
        if (last < 0x94 || last > 0x96) continue;
        out[at + 1] = '\x83';
        out[at + 2] = static_cast<char>(last - 0x94 + 0xB4);
    }
    return out;
}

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
    const emulator::Conversion done = emulator::convert_text(cd_, with_katakana_vu(utf8), sjis);
    return done.whole && done.approximated == 0;
}

}  // namespace platform
