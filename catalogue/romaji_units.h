// The units romaji is typed in: one kana or a kana pair (きゃ, ふぁ), a sign or
// the blank, each with every spelling that produces it, in the order the
// prompt prefers them. A table of such units is what the romaji judge reads;
// there are two: the input methods' table for Japanese texts (here) and the
// menus' table of the 71 kana (catalogue/romaji_spellings.h).
//
// A practice text for the judge is a sequence of KanaChar: the Shift-JIS code
// of each character, katakana folded onto their hiragana, ASCII as itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace catalogue {

// A character of a practice text as the judge reads it: the two Shift-JIS
// bytes as one number (lead byte high), or one byte: BLANK for the space, a
// printable ASCII character.
using KanaChar = std::uint16_t;
inline constexpr KanaChar BLANK = 0x20;
inline constexpr KanaChar SMALL_TSU = 0x82C1;  // っ
inline constexpr KanaChar NO_KANA = 0;          // nothing a table can type

// Where a spelling may be typed; all but ANYWHERE depend on what follows it.
enum class SpellingUse : std::uint8_t {
    ANYWHERE,
    BEFORE_CONSONANT,  // the single n of ん: the next key is a consonant other than n and y,
                       // a sign or the blank, or the text ends there
    BEFORE_LABIAL,     // the m of ん: the next key is b, p or m
    DOUBLES_NEXT,      // っ: the first consonant of the next unit's spelling, typed once more
                       // (t also before ch); letters is "" for it
};

struct Spelling {
    const char* letters = nullptr;  // lower-case letters, the apostrophe of n', a sign, a digit, or " "; null: unused
    SpellingUse use = SpellingUse::ANYWHERE;
    bool operator==(const Spelling&) const = default;
};

inline constexpr int MAX_UNIT_SPELLINGS = 6;

// One unit: its kana and its spellings, the prompt's first; unused places
// have null letters.
struct RomajiUnit {
    const char* kana;  // Shift-JIS: one or two kana (hiragana, or ヴ ヵ ヶ), a sign, " ", or an ASCII character
    Spelling spellings[MAX_UNIT_SPELLINGS];
};

// A unit as the judge looks it up: its characters and the unit. The tables
// are plain pointers: keeping each spelling's letters in the spelling and each
// unit in its key, so that they held no pointer to relocate, saved 20 KiB of
// private memory and 0.5 % of a key's instructions, too little for the code it
// took (scripts/bench.sh, bench/instructions.sh).
struct UnitKey {
    KanaChar first = NO_KANA;
    KanaChar second = NO_KANA;  // NO_KANA for a unit of one character
    const RomajiUnit* unit = nullptr;
};

// A table of units, sorted by first character, and for the same first
// character the pairs before the single one (so the longer unit is the one the
// prompt prefers).
class RomajiTable {
public:
    constexpr RomajiTable(const UnitKey* keys, std::size_t count) : keys_(keys), count_(count) {}

    // The keys of the units that begin with `first`, in the table's order;
    // empty when none does.
    std::span<const UnitKey> starting_with(KanaChar first) const;
    std::span<const UnitKey> keys() const { return {keys_, count_}; }

private:
    const UnitKey* keys_;
    std::size_t count_;
};

// Orders unit keys for a RomajiTable: by first character, pairs before singles.
constexpr bool unit_key_before(const UnitKey& a, const UnitKey& b) {
    if (a.first != b.first) return a.first < b.first;
    if ((a.second == NO_KANA) != (b.second == NO_KANA)) return b.second == NO_KANA;
    return a.second < b.second;
}

// The input methods' table: every hiragana and katakana the common input
// methods produce, with every spelling they accept, and the signs ー 、 。 「 」
// ・ ！ ？ and the blank as the keys - , . [ ] / ! ? and space; also the signs
// the z key begins (z/ ・, zn ー, z- 〜, z. …, z, ‥, z[ 『, z] 』, zh ← zj ↓
// zk ↑ zl →) and 〜 as ~; and every printable ASCII character as its own key
// (a letter in either case).
const RomajiTable& input_method_table();

// The judge's character at byte `at` of a Shift-JIS practice text, and the
// bytes it takes: a double-byte character with katakana folded onto their
// hiragana (ヴ ヵ ヶ stay) and a full-width digit, letter or sign onto the
// ASCII one whose key types it (Ａ as A), the ASCII space as BLANK, other
// printable ASCII as itself; {NO_KANA, 1} for a byte that begins no character
// (a control, a half-width katakana, a half character).
struct KanaCharAt {
    KanaChar code;
    std::uint8_t bytes;
};
KanaCharAt kana_char_at(std::string_view sjis, std::size_t at);

// Whether the input methods' table types this character alone (a unit of it
// by itself exists), so that every text of such characters can be typed.
bool is_typable(KanaChar c);

// Whether every character of the Shift-JIS text is typable (an empty text is).
bool is_typable_text(std::string_view sjis);

// Characters of the Shift-JIS text (each kana, sign or blank one).
std::size_t kana_length(std::string_view sjis);

}  // namespace catalogue
