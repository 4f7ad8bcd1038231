// Fuzzes the romaji judge with an arbitrary text and arbitrary keys: it never
// crashes and keeps its invariants. A miss changes nothing; a hit finishes at
// most two kana, and the kana finished always add up to the place in the text;
// the spelling followed is one of the kana's own and begins with what was typed
// (when a key closed ん and began the next kana, that key).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "drills/romaji_judge.h"
#include "catalogue/romaji_spellings.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

char lower(std::uint8_t key) {
    return (key >= 'A' && key <= 'Z') ? static_cast<char>(key - 'A' + 'a') : static_cast<char>(key);
}

bool is_spelling_of(std::uint8_t code, std::string_view s) {
    const catalogue::KanaSpellings all = catalogue::spellings_of(code);
    for (std::size_t i = 0; i < all.count; ++i)
        if (s == all.spellings[i].letters) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // First byte: the text's length (1..64); then its kana codes (mod 72); the rest are keys.
    const std::size_t length = 1 + data[0] % 64;
    if (size < 1 + length) return 0;
    std::vector<std::uint8_t> codes;
    for (std::size_t i = 0; i < length; ++i) codes.push_back(static_cast<std::uint8_t>(data[1 + i] % 72));
    drills::RomajiJudge judge(codes.data(), codes.size());
    std::size_t completed = 0;
    std::string typed;  // letters of the current kana typed so far
    for (std::size_t i = 1 + length; i < size; ++i) {
        const drills::RomajiJudge before = judge;
        const drills::RomajiVerdict v = judge.judge(data[i]);
        if (!v.hit) {
            check(v.completed == 0);
            check(judge == before);
            check(before.done() ? v.asked == 0 : v.asked != 0);
            continue;
        }
        check(v.completed <= 2);
        check(!v.began_next || v.completed >= 1);
        check(v.asked != 0 && lower(v.asked) == lower(data[i]));
        completed += v.completed;
        check(completed == judge.entry());
        check(judge.entry() <= codes.size());
        if (v.completed == 0) typed += lower(data[i]);
        else typed = v.began_next && judge.typed() == 1 ? std::string(1, lower(data[i])) : std::string();
        check(typed.size() == static_cast<std::size_t>(judge.typed()));
        if (!judge.done()) {
            const std::string_view shown = judge.followed();
            check(is_spelling_of(codes[judge.entry()], shown));
            check(shown.substr(0, typed.size()) == typed);
        } else {
            check(judge.followed().empty());
        }
    }
    return 0;
}
