// The practice material: key sets, English word lists, hiragana and kana words
// and the romaji table. A list reads null after its last entry; only
// romaji_alternative has null entries of its own.
#pragma once

#include <cstdint>

#include "catalogue/word_list.h"

namespace catalogue {

// Key set k serves position practice item 10 + k and random practice item 20 + k.
inline constexpr const char* key_sets[9] = {
    // keys                                      menu label
    "ASDFGHJKL",                                 // ホームポジション
    "QWERTYUIOP",                                // 上一段
    "ASDFGHJKLQWERTYUIOP",                       // ホームポジション＋上一段
    "ZXCVBNM",                                   // 下一段
    "ASDFGHJKLZXCVBNM",                          // ホームポジション＋下一段
    "ASDFGHJKLQWERTYUIOPZXCVBNM",                // ホームポジション＋上一段＋下一段
    "1234567890",                                // 数字
    "ASDFGHJKLQWERTYUIOPZXCVBNM1234567890",      // 全段
    nullptr,
};

extern const WordList* const word_lists[8];  // 7 lists, then null
extern const WordList english_words;         // 878 words, sorted by byte value
extern const WordList msdos_commands;
extern const WordList c_keywords;
extern const WordList pascal_keywords;
extern const WordList fortran_keywords;
extern const WordList basic_keywords;
extern const WordList asm_keywords;
extern const WordList hiragana_words;        // 840 words, Shift-JIS, sorted by bytes
extern const WordList kana_words;            // 1054 words, Shift-JIS, sorted by bytes
extern const WordList romaji_kana;           // 71 kana: kana code k at index k - 1
extern const WordList romaji_spelling;       // their 71 primary spellings
extern const WordList romaji_alternative;    // their 71 alternative spellings, or null

inline constexpr int KANA_COUNT = 71;  // kana codes 1..71; 0 stands for a space

// The kana code (1..71) of the kana whose two Shift-JIS bytes start at `kana`, 0 if none.
std::int16_t find_kana(const char* kana);

}  // namespace catalogue
