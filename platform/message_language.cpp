// The language of the command line's messages.
#include "platform/message_language.h"

#include "emulator/size_notice.h"
#include "platform/text_conversion.h"

namespace platform {

namespace {

bool for_the_screen = false;  // a ScreenMessages lives

}  // namespace

bool messages_in_japanese() { return for_the_screen || emulator::messages_in_japanese(); }

ScreenMessages::ScreenMessages() : before_(for_the_screen) { for_the_screen = true; }
// Puts back the earlier value instead of false, so an inner object that ends leaves an outer one
// in force. This holds only if they end in reverse order of their creation.
ScreenMessages::~ScreenMessages() { for_the_screen = before_; }

std::string message_sjis(std::string_view sjis) { return for_the_screen ? std::string(sjis) : sjis_to_locale(sjis); }

std::string localized(std::string_view english, std::string_view japanese_sjis,
                      std::initializer_list<std::string_view> values) {
    const std::string text = messages_in_japanese() ? message_sjis(japanese_sjis) : std::string(english);
    std::string out;
    out.reserve(text.size());
    const std::string_view* value = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // At the last character compare() sees one byte only, which cannot equal "{}", so nothing
        // is read past the end.
        if (text.compare(i, 2, "{}") == 0 && value != values.end()) {
            out.append(*value++);
            // Skips the "{" here and the "}" in the loop's own step. Inserted values are not
            // scanned, so a "{}" inside one stays.
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::size_t message_columns(std::string_view text) {
    if (for_the_screen) return text.size();  // Shift-JIS: two bytes for a wide character
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                                               : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        // One malformed or cut character makes the whole text count by bytes, dropping the columns
        // added so far.
        if (length == 0 || text.size() - i < length) return text.size();  // not UTF-8
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return text.size();
        // U+1100 is E1 84 80, so E0 and E1 80 to E1 83 still lie below it. "a" and a three-byte
        // kana give 1 + 2 = 3 columns.
        const bool below_1100 = length < 3 || (c == 0xE0) || (c == 0xE1 && static_cast<unsigned char>(text[i + 1]) < 0x84);
        columns += below_1100 ? 1 : 2;
        i += length;
    }
    return columns;
}

}  // namespace platform
