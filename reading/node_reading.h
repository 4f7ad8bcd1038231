// A text's reading from the words the morphological analyser cut it into:
// each word's reading field (with the IPA dictionary, the written kana in
// katakana: the particle は as ハ, を as ヲ, 東京 as トウキョウ) in hiragana.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// One word of the analysis, as the analyser gives it.
struct Word {
    std::string_view surface;  // the word as it stands in the text, UTF-8
    std::string_view feature;  // the dictionary's CSV: part of speech ..., base form, reading, pronunciation
    bool blank_before = false;  // blanks stood between this word and the one before
};

// The field of `feature` at `index` (0 first), a field in double quotes
// without them; none when the CSV has fewer fields.
std::optional<std::string> feature_field(std::string_view feature, std::size_t index);

// The reading field's place in the IPA dictionary's features.
inline constexpr std::size_t READING_FIELD = 7;

// The reading of `words` in order, UTF-8: a word without kanji or kana
// (digits, Latin letters, signs) as it is written; a word with its reading
// field in kana, that field in hiragana; a word of kana without one (an
// unknown word), its surface in hiragana; a blank where blanks stood between
// words. None when a word with a kanji has no reading in kana.
std::optional<std::string> reading_of_words(const std::vector<Word>& words);

}  // namespace reading
