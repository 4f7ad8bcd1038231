// The extra spellings the romaji drills accept beside the romaji table's own:
// the ones typists learn from their input methods, and the mixes of primary and
// alternative letters that letter-by-letter matching always let through.
#include "catalogue/romaji_spellings.h"

#include "catalogue/content.h"

namespace catalogue {

namespace {

constexpr SpellingUse ANYWHERE = SpellingUse::ANYWHERE;
constexpr SpellingUse BEFORE_CONSONANT = SpellingUse::BEFORE_CONSONANT;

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
    {46, "n",   BEFORE_CONSONANT},  // ん: closed by the next kana's first letter
};
constexpr int romaji_extra_spelling_count = sizeof romaji_extra_spellings / sizeof romaji_extra_spellings[0];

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

bool single_n_closes_before(std::uint8_t next) {
    if (next < 1 || next > KANA_COUNT) return false;
    switch (romaji_spelling[next - 1][0]) {
        case 'a': case 'i': case 'u': case 'e': case 'o':  // vowels
        case 'n':                                          // な-row, and ん itself
        case 'y':                                          // や, ゆ, よ
            return false;
        default:
            return true;
    }
}

}  // namespace catalogue
