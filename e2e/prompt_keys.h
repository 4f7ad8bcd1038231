// The keys a typist following the prompt types for a reading: the judge's own
// spellings, kana after kana, as the Japanese drills' prompt shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/romaji_units.h"
#include "drills/romaji_judge.h"

namespace flows {

// The keys of the prompt's own spellings, from the first kana to the last.
inline std::string prompt_keys(const std::vector<catalogue::KanaChar>& text) {
    drills::RomajiJudge judge(text, catalogue::input_method_table());
    std::string keys;
    while (!judge.done() && keys.size() < 8 * text.size()) {
        const char key = judge.followed()[static_cast<std::size_t>(judge.typed())];
        judge.judge(static_cast<std::uint8_t>(key));
        keys += key;
    }
    return keys;
}

}  // namespace flows
