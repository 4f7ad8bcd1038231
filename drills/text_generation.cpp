// The four practice text generators. Every text is written in reading order;
// a kana entry carries its display bytes and its spellings from the romaji
// table, a letter entry its character and its full-width form.
#include "drills/text_generation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "catalogue/content.h"
#include "console/wide_char.h"
#include "platform/random.h"

namespace drills {

namespace {

constexpr int MAX_ENTRIES = 1000;     // entries of a list beyond these are never drawn
constexpr int MAX_ENTRY_BYTES = 100;  // bytes of an entry considered
constexpr int MAX_KANA_CODE = 255;    // a kana code must fit its one-byte cell
constexpr int GROUP_SIZE = 5;         // random texts: five characters, then a space

// Entries of a list before its null entry, at most `limit`; 0 for no list.
int count_entries(const char* const* list, int limit) {
    int n = 0;
    if (list == nullptr) return 0;
    while (n < limit && list[n] != nullptr) ++n;
    return n;
}

// Bytes of an entry considered: up to its zero, at most MAX_ENTRY_BYTES.
int entry_bytes(const char* entry) {
    int n = 0;
    while (n < MAX_ENTRY_BYTES && entry[n] != '\0') ++n;
    return n;
}

// A letter (or digit, sign, or space) of a letter or word text.
TextEntry letter_entry(unsigned char c) {
    TextEntry e;
    e.code = c;
    const std::uint16_t wide = console::text_char_of(c);
    e.display[0] = static_cast<char>(wide >> 8);
    e.display[1] = static_cast<char>(wide & 0xFF);
    return e;
}

// A kana of a kana text: its code in the romaji table (0 when it is not there:
// asked as a space), the bytes shown, and its spellings.
TextEntry kana_entry(int code, char first, char second) {
    TextEntry e;
    e.display[0] = first;
    e.display[1] = second;
    if (code >= 1 && code <= catalogue::KANA_COUNT) {
        e.code = static_cast<unsigned char>(code);
        e.spelling = catalogue::romaji_spelling[code - 1];
        e.alternative = catalogue::romaji_alternative[code - 1];
    } else if (code > 0 && code <= MAX_KANA_CODE) {
        e.code = static_cast<unsigned char>(code);  // beyond the romaji table: asked as a space
    }
    return e;
}

// The text length when unit k (0-based; k = units is the word's space) of a
// word that starts at `start` lands in the last cell: a space there ends the
// text just before it, the word's last unit ends it with the word, and any
// other unit drops the word together with the space in front of it.
int closing_length(int start, int k, int units) {
    if (k >= units - 1) return start + units;
    return std::max(0, start - 1);
}

// The entry at `position` of a text being written: positions count up from 0
// and stay below the text's cells, so the index is never negative.
TextEntry& entry_at(DrillText& text, int position) { return text.entries[static_cast<std::size_t>(position)]; }

}  // namespace

std::int16_t line_count_for(double best_speed) {
    const double lines = std::ceil((best_speed + 40.0) / 40.0);
    if (std::isnan(lines)) return TEXT_MIN_LINES;  // no usable speed: the shortest text
    if (lines > TEXT_MAX_LINES) return TEXT_MAX_LINES;
    if (lines < TEXT_MIN_LINES) return TEXT_MIN_LINES;
    return static_cast<std::int16_t>(lines);
}

int draw_index(int n) {
    if (n < 1) return 0;
    const std::int64_t r = platform::next_random();
    return static_cast<int>(n * r / (platform::RANDOM_MAX + 1));
}

DrillText make_random_text(const char* key_set, double best_speed) {
    DrillText text;
    text.lines = line_count_for(best_speed);
    const int keys =
        key_set == nullptr ? 0 : static_cast<int>(std::min<std::size_t>(std::strlen(key_set), MAX_ENTRIES));
    if (keys == 0) return text;
    const int cells = TEXT_COLUMNS * text.lines;
    int group = 0;  // characters since the last space; runs on across line ends
    for (int p = 0; p < cells; ++p) {
        if (group == GROUP_SIZE) {
            entry_at(text, p) = letter_entry(' ');
            group = 0;
        } else {
            entry_at(text, p) = letter_entry(static_cast<unsigned char>(key_set[draw_index(keys)]));
            ++group;
        }
    }
    // The text ends on a key: a group's space in the very last cell is left out.
    text.length = static_cast<std::int16_t>(group == 0 ? cells - 1 : cells);
    return text;
}

DrillText make_pair_text(const char* key_set, const std::vector<std::string>& pairs, double best_speed) {
    if (pairs.empty()) return make_random_text(key_set, best_speed);
    DrillText text;
    text.lines = line_count_for(best_speed);
    const int keys =
        key_set == nullptr ? 0 : static_cast<int>(std::min<std::size_t>(std::strlen(key_set), MAX_ENTRIES));
    if (keys == 0) return text;
    const int cells = TEXT_COLUMNS * text.lines;
    int groups = 0;
    for (int p = 0; p < cells;) {
        // One group of five (fewer where the text ends), then its space.
        const int size = std::min(GROUP_SIZE, cells - p);
        char group[GROUP_SIZE];
        for (int i = 0; i < size; ++i) group[i] = key_set[draw_index(keys)];
        if (groups++ % 2 == 0 && size >= 2) {
            const std::string& pair = pairs[static_cast<std::size_t>(draw_index(static_cast<int>(pairs.size())))];
            const int at = draw_index(size - 1);
            if (pair.size() == 2) {
                group[at] = pair[0];
                group[at + 1] = pair[1];
            }
        }
        for (int i = 0; i < size; ++i) entry_at(text, p++) = letter_entry(static_cast<unsigned char>(group[i]));
        if (p < cells) entry_at(text, p++) = letter_entry(' ');
    }
    // The text ends on a key: a group's space in the very last cell is left out.
    text.length = static_cast<std::int16_t>(entry_at(text, cells - 1).code == ' ' ? cells - 1 : cells);
    return text;
}

DrillText make_word_text(const char* const* words, double best_speed) {
    DrillText text;
    text.lines = line_count_for(best_speed);
    const int n = count_entries(words, MAX_ENTRIES);
    if (n == 0) return text;
    const int cells = TEXT_COLUMNS * text.lines;
    int start = 0;  // position of the word being written
    for (;;) {
        const char* word = words[draw_index(n)];
        const int letters = entry_bytes(word);
        for (int k = 0; k <= letters; ++k) {
            const int position = start + k;
            entry_at(text, position) = letter_entry(k < letters ? static_cast<unsigned char>(word[k]) : ' ');
            if (position == cells - 1) {
                text.length = static_cast<std::int16_t>(closing_length(start, k, letters));
                return text;
            }
        }
        start += letters + 1;
    }
}

DrillText make_kana_text(const char* const* kana, double best_speed) {
    DrillText text;
    text.lines = line_count_for(best_speed);
    const int n = count_entries(kana, MAX_KANA_CODE);
    if (n == 0) return text;
    int length = TEXT_COLUMNS * text.lines;
    int entry = 0;
    int group = 0;  // kana since the last space; runs on across line ends
    while (entry < length) {
        const int i = draw_index(n);
        // The code is the place in the list drawn from; the bytes are the first two of its entry.
        const char* bytes = kana[i];
        const int size = entry_bytes(bytes);
        entry_at(text, entry++) = kana_entry(i + 1, size > 0 ? bytes[0] : ' ', size > 1 ? bytes[1] : ' ');
        if (++group == GROUP_SIZE) {
            if (entry >= length - 1) {
                --length;
                break;
            }
            entry_at(text, entry++) = kana_entry(0, ' ', ' ');
            group = 0;
        }
    }
    text.length = static_cast<std::int16_t>(length);
    return text;
}

DrillText make_kana_word_text(const char* const* words, double best_speed) {
    DrillText text;
    text.lines = line_count_for(best_speed);
    const int n = count_entries(words, MAX_ENTRIES);
    if (n == 0) return text;
    const int entries = TEXT_COLUMNS * text.lines;
    int start = 0;  // entry of the word being written
    for (;;) {
        const char* word = words[draw_index(n)];
        // Whole two-byte kana only; a stray last byte is left out.
        const int kana = entry_bytes(word) / 2;
        for (int k = 0; k <= kana; ++k) {
            const int position = start + k;
            if (k < kana) {
                const char* bytes = word + 2 * k;
                entry_at(text, position) = kana_entry(catalogue::find_kana(bytes), bytes[0], bytes[1]);
            } else {
                entry_at(text, position) = kana_entry(0, ' ', ' ');
            }
            if (position == entries - 1) {
                text.length = static_cast<std::int16_t>(closing_length(start, k, kana));
                return text;
            }
        }
        start += kana + 1;
    }
}

}  // namespace drills
