// The extra spellings the romaji drills accept beside the romaji table's own:
// the ones typists learn from their input methods, and the mixes of primary and
// alternative letters that letter-by-letter matching always let through.
#include "catalogue/romaji_spellings.h"

#include <utility>

#include "catalogue/content.h"

namespace catalogue {

namespace {

constexpr SpellingUse ANYWHERE = SpellingUse::ANYWHERE;
constexpr SpellingUse BEFORE_CONSONANT = SpellingUse::BEFORE_CONSONANT;
constexpr SpellingUse BEFORE_LABIAL = SpellingUse::BEFORE_LABIAL;

// An extra spelling: the kana code it spells, the letters and where they may be typed.
struct ExtraSpelling {
    std::uint8_t code;
    const char* letters;
    SpellingUse use;
};

// Columns: kana code, letters, where they may be typed; the kana in the comment.
// A spelling that begins another of the same kana (the single n of ん) comes
// after it, so that the longer one is the one shown while both are open.
constexpr ExtraSpelling romaji_extra_spellings[] = {
    { 2, "yi",  ANYWHERE},          // い
    { 3, "wu",  ANYWHERE},          // う
    { 3, "whu", ANYWHERE},          // う
    { 6, "ca",  ANYWHERE},          // か
    { 8, "cu",  ANYWHERE},          // く
    { 8, "qu",  ANYWHERE},          // く
    {10, "co",  ANYWHERE},          // こ
    {12, "ci",  ANYWHERE},          // し
    {14, "ce",  ANYWHERE},          // せ
    {17, "ci",  ANYWHERE},          // ち: c of "chi", then i of "ti"
    {17, "thi", ANYWHERE},          // ち: t of "ti", then h and i of "chi"
    {46, "xn",  ANYWHERE},          // ん
    {46, "n'",  ANYWHERE},          // ん
    {46, "n",   BEFORE_CONSONANT},  // ん: closed by the next key (a consonant, the space) or the end
    {46, "m",   BEFORE_LABIAL},     // ん: before b, p and m
    {59, "dsu", ANYWHERE},          // づ
};
constexpr int romaji_extra_spelling_count = sizeof romaji_extra_spellings / sizeof romaji_extra_spellings[0];

// The menus' units: one per kana code, then the blank; and their keys, sorted.
struct MenuTable {
    std::array<RomajiUnit, KANA_COUNT + 1> units{};
    std::array<UnitKey, KANA_COUNT + 1> keys{};
    RomajiTable table{nullptr, 0};

    MenuTable() {
        for (int code = 0; code <= KANA_COUNT; ++code) {
            RomajiUnit& unit = units[static_cast<std::size_t>(code)];
            unit.kana = code == 0 ? " " : romaji_kana[code - 1];
            const KanaSpellings all = spellings_of(static_cast<std::uint8_t>(code));
            for (std::size_t i = 0; i < all.count; ++i) unit.spellings[i] = all.spellings[i];
            keys[static_cast<std::size_t>(code)] = UnitKey{kana_char_of_code(static_cast<std::uint8_t>(code)), NO_KANA, &unit};
        }
        for (std::size_t i = 1; i < keys.size(); ++i)
            for (std::size_t j = i; j > 0 && unit_key_before(keys[j], keys[j - 1]); --j) std::swap(keys[j], keys[j - 1]);
        table = RomajiTable(keys.data(), keys.size());
    }
};

}  // namespace

KanaSpellings spellings_of(std::uint8_t code) {
    KanaSpellings out;
    if (code < 1 || code > KANA_COUNT) {
        out.spellings[out.count++] = Spelling{" ", ANYWHERE};
        return out;
    }
    out.spellings[out.count++] = Spelling{romaji_spelling[code - 1], ANYWHERE};
    if (romaji_alternative[code - 1] != nullptr)
        out.spellings[out.count++] = Spelling{romaji_alternative[code - 1], ANYWHERE};
    for (int i = 0; i < romaji_extra_spelling_count && out.count < MAX_SPELLINGS; ++i)
        if (romaji_extra_spellings[i].code == code)
            out.spellings[out.count++] = Spelling{romaji_extra_spellings[i].letters, romaji_extra_spellings[i].use};
    return out;
}

KanaChar kana_char_of_code(std::uint8_t code) {
    if (code < 1 || code > KANA_COUNT) return BLANK;
    const char* kana = romaji_kana[code - 1];
    return static_cast<KanaChar>(static_cast<unsigned char>(kana[0]) << 8 | static_cast<unsigned char>(kana[1]));
}

const RomajiTable& menu_romaji_table() {
    static const MenuTable menus;  // built once, on first use
    return menus.table;
}

}  // namespace catalogue
