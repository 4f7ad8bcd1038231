// The practice material: key sets, English word lists, hiragana and kana words
// and the romaji table. Lists end with a null entry (romaji_alternative excepted).
#pragma once

#include <cstdint>

namespace catalogue {

using WordList = const char* const*;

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

extern const WordList word_lists[8];           // 7 lists, then null
extern const char* const english_words[];      // 878 words, sorted by byte value
extern const char* const msdos_commands[];
extern const char* const c_keywords[];
extern const char* const pascal_keywords[];
extern const char* const fortran_keywords[];
extern const char* const basic_keywords[];
extern const char* const asm_keywords[];
extern const char* const hiragana_words[];     // 840 words, Shift-JIS, sorted by bytes
extern const char* const kana_words[];         // 1054 words, Shift-JIS, sorted by bytes
extern const char* const romaji_kana[72];      // kana code k at index k - 1, then null
extern const char* const romaji_spelling[72];  // primary spellings, then null
extern const char* const romaji_alternative[71];  // alternative spelling or null

inline constexpr int KANA_COUNT = 71;  // kana codes 1..71; 0 stands for a space

// The kana code (1..71) of the kana whose two Shift-JIS bytes start at `kana`, 0 if none.
std::int16_t find_kana(const char* kana);

}  // namespace catalogue
