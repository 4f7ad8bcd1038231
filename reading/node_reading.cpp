// Words to a reading: the dictionary's reading field, or the word itself.
#include "reading/node_reading.h"

#include "reading/kana_script.h"

namespace reading {

// Turns analysed words into one hiragana reading, taking each word's reading out of its CSV
// features. reading_of_words asks feature_field for the reading field of a word with kanji or
// kana, and falls back on the surface if that is kana. feature_field keeps no state and walks from
// the first field on every call. A single word that cannot be read voids the whole result, so a
// caller never gets a reading with a gap.
std::optional<std::string> feature_field(std::string_view feature, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t field = 0;; ++field) {
        std::string text;
        if (at < feature.size() && feature[at] == '"') {
            // A quoted field: "" inside it is one quote.
            ++at;
            while (at < feature.size()) {
                if (feature[at] == '"') {
                    if (at + 1 < feature.size() && feature[at + 1] == '"') {
                        text += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                text += feature[at++];
            }
            // Anything between the closing quote and the next comma is dropped.
            const std::size_t comma = feature.find(',', at);
            at = comma == std::string_view::npos ? feature.size() : comma;
        } else {
            const std::size_t comma = feature.find(',', at);
            const std::size_t end = comma == std::string_view::npos ? feature.size() : comma;
            text.assign(feature.substr(at, end - at));
            at = end;
        }
        if (field == index) return text;
        // Here `at` is on a comma or at the end. "a," therefore has two fields, the second empty,
        // and an empty feature has one.
        if (at >= feature.size()) return std::nullopt;
        ++at;  // the comma
    }
}

std::optional<std::string> reading_of_words(const std::vector<Word>& words) {
    std::string reading;
    for (const Word& word : words) {
        std::string piece;
        // Tested before the dictionary field, so １ stays １ even where the features offer イチ.
        if (!has_kanji_or_kana(word.surface)) {
            piece.assign(word.surface);
        } else if (const std::optional<std::string> field = feature_field(word.feature, READING_FIELD);
                   field && is_kana_text(*field)) {
            piece = katakana_to_hiragana(*field);
        } else if (is_kana_text(word.surface)) {
            piece = katakana_to_hiragana(word.surface);
        } else {
            return std::nullopt;
        }
        if (piece.empty()) continue;
        // The blank is added only once some reading precedes it, so the result never starts with
        // one.
        if (word.blank_before && !reading.empty()) reading += ' ';
        reading += piece;
    }
    if (reading.empty()) return std::nullopt;
    return reading;
}

}  // namespace reading
