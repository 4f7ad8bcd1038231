// Fuzzes the romaji judge with an arbitrary text and arbitrary keys, on the
// menus' table and on the input methods' table: it never crashes and keeps
// its invariants. A miss changes nothing and names a key that would hit; a hit
// finishes at most two kana (three where the text follows an open ん and the
// key settles which reading holds), and the kana finished always add up to
// the place in the text; the spelling followed begins with the keys typed of it, and
// while the text is not done its next letter is always a key that hits, so the
// typist can never be stuck.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/romaji_spellings.h"
#include "catalogue/romaji_units.h"
#include "drills/romaji_judge.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

char lower(std::uint8_t key) {
    return (key >= 'A' && key <= 'Z') ? static_cast<char>(key - 'A' + 'a') : static_cast<char>(key);
}

// The characters the input methods' table knows (every unit's first and
// second), and one it does not.
std::vector<catalogue::KanaChar> input_method_alphabet() {
    std::vector<catalogue::KanaChar> out;
    for (const catalogue::UnitKey& key : catalogue::input_method_table().keys()) {
        out.push_back(key.first);
        if (key.second != catalogue::NO_KANA) out.push_back(key.second);
    }
    out.push_back(0x88EA);  // 一: no unit has it
    return out;
}

// The next key of the spelling followed: a key that must hit.
bool next_key_hits(const drills::RomajiJudge& judge) {
    const std::string_view shown = judge.followed();
    const auto r = static_cast<std::size_t>(judge.typed());
    if (r >= shown.size()) return false;
    drills::RomajiJudge copy = judge;
    return copy.judge(static_cast<std::uint8_t>(shown[r])).hit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // First byte: the table (bit 7: the input methods'), whether the text
    // before ended on an open ん (bit 6) and the text's length (1..64, bits
    // 0-5); then one byte per character; the rest are keys.
    const bool input_methods = (data[0] & 0x80) != 0;
    const bool after_open_n = (data[0] & 0x40) != 0;
    const std::size_t length = 1 + (data[0] & 0x7F) % 64;
    if (size < 1 + length) return 0;
    static const std::vector<catalogue::KanaChar> alphabet = input_method_alphabet();
    std::vector<catalogue::KanaChar> text;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t b = data[1 + i];
        text.push_back(input_methods ? alphabet[b % alphabet.size()]
                                     : catalogue::kana_char_of_code(static_cast<std::uint8_t>(b % 72)));
    }
    const catalogue::RomajiTable& table =
        input_methods ? catalogue::input_method_table() : catalogue::menu_romaji_table();
    drills::RomajiJudge judge(text, table, after_open_n);
    bool typable = true;  // every character has a unit of its own: the text can be typed to its end
    for (const catalogue::KanaChar c : text)
        typable = typable && (input_methods ? catalogue::is_typable(c) : true);
    std::size_t completed = 0;
    std::string keys;  // every key that hit
    for (std::size_t i = 1 + length; i < size; ++i) {
        if (typable && !judge.done()) check(next_key_hits(judge));
        const drills::RomajiJudge before = judge;
        const drills::RomajiVerdict v = judge.judge(data[i]);
        if (!v.hit) {
            check(v.completed == 0);
            check(judge == before);
            check(before.done() ? v.asked == 0 : (!typable || v.asked != 0));
            continue;
        }
        keys += lower(data[i]);
        // After an open ん a first n is that ん's second letter or the first
        // of this text's; the judge follows both until a key tells them
        // apart, and then the reading it keeps may be one kana ahead.
        check(v.completed <= (after_open_n ? 3 : 2));
        check(v.asked != 0 && lower(v.asked) == lower(data[i]));
        completed += v.completed;
        check(completed == judge.entry());
        check(judge.entry() <= text.size());
        const std::string_view shown = judge.followed();
        const auto typed = static_cast<std::size_t>(judge.typed());
        check(typed <= shown.size() && typed <= keys.size());
        check(keys.substr(keys.size() - typed) == shown.substr(0, typed));
        if (judge.done()) check(shown.empty());
    }
    return 0;
}
