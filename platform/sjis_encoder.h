// UTF-8 text from outside (a file of the typist's own) turned into the
// program's Shift-JIS (CP932) through iconv(3), one piece at a time, strictly:
// a piece with a character Shift-JIS lacks, or with bytes that are not UTF-8,
// is refused whole rather than shown with a stand-in. The hiragana ゔ ゕ ゖ,
// which Shift-JIS lacks, are written as the katakana ヴ ヵ ヶ of the same sound.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace platform {

class ShiftJisEncoder {
public:
    // Opens the converter under the first of SHIFT_JIS_ICONV_NAMES that iconv takes.
    ShiftJisEncoder();
    ~ShiftJisEncoder();
    ShiftJisEncoder(const ShiftJisEncoder&) = delete;
    ShiftJisEncoder& operator=(const ShiftJisEncoder&) = delete;

    // False when iconv knows no Shift-JIS at all: nothing can be encoded.
    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The Shift-JIS bytes of `utf8` in `sjis`. False (and `sjis` unspecified)
    // when a character has no Shift-JIS code, the bytes are not well-formed
    // UTF-8, or there is no converter.
    bool encode(std::string_view utf8, std::string& sjis);

private:
    iconv_t cd_;
};

}  // namespace platform
