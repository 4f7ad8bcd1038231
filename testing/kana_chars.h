// A Shift-JIS practice text as the romaji judge reads it, for the tests of the
// judge and of what it types (drills/ and above).
#pragma once

#include <string_view>
#include <vector>

#include "catalogue/romaji_units.h"

namespace testing_support {

inline std::vector<catalogue::KanaChar> kana_chars_of(std::string_view sjis) {
    std::vector<catalogue::KanaChar> out;
    for (std::size_t at = 0; at < sjis.size();) {
        const catalogue::KanaCharAt c = catalogue::kana_char_at(sjis, at);
        out.push_back(c.code);
        at += c.bytes;
    }
    return out;
}

}  // namespace testing_support
