// The practice material: key sets, English word lists, hiragana words and the
// romaji table. Lists end with a null entry (romaji_alternative excepted).
#pragma once

namespace drills {

using WordList = const char* const*;

extern const char* const key_sets[9];          // 8 key sets, then null
extern const WordList word_lists[8];           // 7 lists, then null
extern const char* const english_words[];      // 878 words, sorted by byte value
extern const char* const msdos_commands[];
extern const char* const c_keywords[];
extern const char* const pascal_keywords[];
extern const char* const fortran_keywords[];
extern const char* const basic_keywords[];
extern const char* const asm_keywords[];
extern const char* const hiragana_words[];     // 840 words, Shift-JIS, sorted by bytes
extern const char* const romaji_kana[72];      // kana code k at index k - 1, then null
extern const char* const romaji_spelling[72];  // primary spellings, then null
extern const char* const romaji_alternative[71];  // alternative spelling or null

}  // namespace drills
