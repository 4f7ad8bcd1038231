// Shift-JIS to the locale's codeset through iconv(3), for text written to
// standard output and standard error.
#include "platform/text_conversion.h"

#include <iconv.h>

#include "emulator/codeset.h"

namespace platform {
namespace {

const iconv_t NO_CONVERTER = reinterpret_cast<iconv_t>(-1);  // what iconv_open gives on failure

// One conversion descriptor for one call, closed again at its end.
class Converter {
public:
    Converter() : cd_(emulator::open_shift_jis_to_utf8()) {}
    // To another codeset that can show Japanese; UTF-8 when iconv has none.
    explicit Converter(const std::string& target)
        : cd_(target == "UTF-8" ? emulator::open_shift_jis_to_utf8()
                                : emulator::open_shift_jis_converter(emulator::ShiftJisWay::FROM_SHIFT_JIS, target.c_str())) {
        if (cd_ == NO_CONVERTER && target != "UTF-8") cd_ = emulator::open_shift_jis_to_utf8();
    }
    ~Converter() {
        if (cd_ != NO_CONVERTER) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string convert(std::string_view in) {
        std::string out;
        if (cd_ == NO_CONVERTER) {  // no CP932 in this C library: ASCII through, the rest '?'
            for (char c : in) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
            return out;
        }
        for (std::string_view rest = in; !rest.empty();) {
            const emulator::Conversion done = emulator::convert_text(cd_, rest, out);
            if (done.whole) break;
            // A byte that starts no character, or one cut off: '?' for it, and on after it.
            out += '?';
            rest.remove_prefix(done.consumed + 1);
        }
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

bool locale_is_shift_jis() {
    const char* codeset = emulator::locale_codeset();
    return codeset != nullptr && emulator::is_shift_jis_codeset(codeset);
}

std::string sjis_to_utf8(std::string_view sjis) { return Converter().convert(sjis); }

std::string sjis_to_locale(std::string_view sjis) {
    if (locale_is_shift_jis()) return std::string(sjis);
    return Converter(emulator::locale_output_codeset()).convert(sjis);
}

bool locale_output_is_utf8() { return !locale_is_shift_jis() && emulator::locale_output_codeset() == "UTF-8"; }

}  // namespace platform
