// The scripts of a Japanese text in UTF-8, as a reading needs them told
// apart: kana (the reading's own letters), kanji (what needs a reading) and
// everything else (digits, Latin letters, signs: typed as they are written).
#pragma once

#include <string>
#include <string_view>

namespace reading {

// `text` with each katakana that has a hiragana in Shift-JIS as that hiragana
// (ア to あ, ヽ to ゝ); ヴ, ヵ, ヶ (whose hiragana Shift-JIS lacks), ー and
// everything else as it is, bytes that are not UTF-8 included.
std::string katakana_to_hiragana(std::string_view text);

// True when `text` is not empty and every character is a kana: hiragana,
// katakana (full-width), ー or an iteration mark (ゝゞヽヾ).
bool is_kana_text(std::string_view text);

// True when `text` holds a kanji (a CJK ideograph, 々, 〆 or 〇) or a kana:
// a character a reading is read from, not typed as it is written.
bool has_kanji_or_kana(std::string_view text);

}  // namespace reading
