// What the typist is told when MeCab cannot find readings.
#include "personal/reading_notice.h"

#include <string_view>

#include "console/sjis_text.h"
#include "personal/names.h"
#include "platform/message_language.h"

namespace personal {
namespace {

// MeCab's reason without where in its code it arose: "param.cpp(69) [ifs]
// no such file or directory: /x" is "no such file or directory: /x".
std::string_view reason_of(std::string_view detail) {
    const std::size_t mark = detail.rfind("] ");
    return mark == std::string_view::npos ? detail : detail.substr(mark + 2);
}

// `text` with `value` in its "{}", cut so that the line fits.
std::string fitted(std::string_view english, std::string_view japanese, std::string_view value) {
    const std::string frame = platform::localized(english, japanese, {""});
    const std::size_t used = platform::message_columns(frame);
    const std::size_t room = used + 8 < platform::MESSAGE_COLUMNS ? platform::MESSAGE_COLUMNS - used : 8;
    const std::string shown = message_text(value, room);
    return platform::localized(english, japanese, {shown});
}

}  // namespace

std::string reading_notice(const reading::MecabReader& reader) {
    if (!reader.asked()) return std::string();
    switch (reader.trouble()) {
    case reading::MecabTrouble::NONE: return std::string();
    case reading::MecabTrouble::NOT_BUILT:
    case reading::MecabTrouble::NO_LIBRARY:
        return platform::localized("norpelix: install libmecab-dev and mecab-ipadic-utf8 to find missing readings",
                                   "norpelix: 読みを付けるには libmecab-dev と mecab-ipadic-utf8 を入れてください"_sj);
    case reading::MecabTrouble::NO_TAGGER: {
        const std::string_view reason = reason_of(reader.detail());
        if (reason.empty())
            return platform::localized("norpelix: MeCab did not start: is mecab-ipadic-utf8 installed?",
                                       "norpelix: MeCab が動きません（mecab-ipadic-utf8 はありますか）"_sj);
        return fitted("norpelix: MeCab did not start: {}", "norpelix: MeCab が動きません: {}"_sjv, reason);
    }
    case reading::MecabTrouble::NOT_UTF8:
        return fitted("norpelix: MeCab's dictionary is {}, not UTF-8: install mecab-ipadic-utf8",
                      "norpelix: MeCab の読みが {} です（mecab-ipadic-utf8 を入れてください）"_sjv,
                      reader.detail());
    }
    return std::string();
}

}  // namespace personal
