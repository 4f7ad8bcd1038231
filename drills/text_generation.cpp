// The four practice text generators and the kana lookup. Letter and word texts
// fill the drill_text grid in line order; kana texts fill drill_text as a flat
// sequence of kana codes and kana_text with the matching display bytes.
#include "drills/text_generation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "catalogue/content.h"
#include "platform/random.h"

namespace drills {

unsigned char drill_text[400];
char kana_text[800];
std::int16_t drill_lines = 3;
std::int16_t drill_length = 0;

namespace {

constexpr int MAX_ENTRIES = 1000;     // entries of a list beyond these are never drawn
constexpr int MAX_ENTRY_BYTES = 100;  // bytes of an entry considered
constexpr int MAX_KANA_CODE = 255;    // a kana code must fit its one-byte cell
constexpr int GROUP_SIZE = 5;         // random texts: five characters, then a space
constexpr int KANA_BYTE_COLUMNS = 2 * TEXT_COLUMNS;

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

// Writes one byte of a kana text at byte position p of the line-order stream;
// bytes past the 800th (only from entries longer than a kana) are dropped.
void put_kana_byte(int position, char byte) {
    if (position < 0 || position >= KANA_BYTE_COLUMNS * TEXT_MAX_LINES) return;
    kana_text[grid_cell(position % KANA_BYTE_COLUMNS, position / KANA_BYTE_COLUMNS)] = byte;
}

// Writes the two display bytes of entry p of a kana text.
void put_kana_entry(int position, char first, char second) {
    put_kana_byte(2 * position, first);
    put_kana_byte(2 * position + 1, second);
}

// The text length when unit k (0-based; k = units is the word's space) of a
// word that starts at `start` lands in the last cell: a space there ends the
// text just before it, the word's last unit ends it with the word, and any
// other unit drops the word together with the space in front of it.
int closing_length(int start, int k, int units) {
    if (k >= units - 1) return start + units;
    return std::max(0, start - 1);
}

}  // namespace

std::int16_t line_count_for(double best_speed) {
    const double lines = std::ceil((best_speed + 40.0) / 40.0);
    if (std::isnan(lines)) return 3;  // no usable speed: the shortest text
    if (lines > 10.0) return 10;
    if (lines < 3.0) return 3;
    return static_cast<std::int16_t>(lines);
}

int draw_index(int n) {
    if (n < 1) return 0;
    const std::int64_t r = platform::next_random();
    return static_cast<int>(n * r / (platform::RANDOM_MAX + 1));
}

void make_random_text(const char* key_set, double best_speed) {
    drill_lines = line_count_for(best_speed);
    const int keys =
        key_set == nullptr ? 0 : static_cast<int>(std::min<std::size_t>(std::strlen(key_set), MAX_ENTRIES));
    if (keys == 0) {
        drill_length = 0;
        return;
    }
    int group = 0;  // characters since the last space; runs on across line ends
    for (int line = 0; line < drill_lines; ++line) {
        for (int column = 0; column < TEXT_COLUMNS; ++column) {
            unsigned char& cell = drill_text[grid_cell(column, line)];
            if (group == GROUP_SIZE) {
                cell = ' ';
                group = 0;
            } else {
                cell = static_cast<unsigned char>(key_set[draw_index(keys)]);
                ++group;
            }
        }
    }
    // The text ends on a key: a group's space in the very last cell is left out.
    const int cells = TEXT_COLUMNS * drill_lines;
    drill_length = static_cast<std::int16_t>(group == 0 ? cells - 1 : cells);
}

void make_word_text(const char* const* words, double best_speed) {
    drill_lines = line_count_for(best_speed);
    drill_length = 0;
    const int n = count_entries(words, MAX_ENTRIES);
    if (n == 0) return;
    const int cells = TEXT_COLUMNS * drill_lines;
    int start = 0;  // position of the word being written
    for (;;) {
        const char* word = words[draw_index(n)];
        const int letters = entry_bytes(word);
        for (int k = 0; k <= letters; ++k) {
            const int position = start + k;
            drill_text[text_cell(position)] = k < letters ? static_cast<unsigned char>(word[k]) : ' ';
            if (position == cells - 1) {
                drill_length = static_cast<std::int16_t>(closing_length(start, k, letters));
                return;
            }
        }
        start += letters + 1;
    }
}

void make_kana_text(const char* const* kana, double best_speed) {
    drill_lines = line_count_for(best_speed);
    const int n = count_entries(kana, MAX_KANA_CODE);
    if (n == 0) {
        drill_length = 0;
        return;
    }
    int length = TEXT_COLUMNS * drill_lines;
    int entry = 0;
    int byte = 0;   // write position in kana_text, in line order
    int group = 0;  // kana since the last space; runs on across line ends
    while (entry < length) {
        const int i = draw_index(n);
        drill_text[entry++] = static_cast<unsigned char>(i + 1);
        const int bytes = entry_bytes(kana[i]);
        for (int b = 0; b < bytes; ++b) put_kana_byte(byte++, kana[i][b]);
        if (++group == GROUP_SIZE) {
            if (entry >= length - 1) {
                --length;
                break;
            }
            drill_text[entry++] = 0;
            put_kana_byte(byte++, ' ');
            put_kana_byte(byte++, ' ');
            group = 0;
        }
    }
    drill_length = static_cast<std::int16_t>(length);
}

void make_kana_word_text(const char* const* words, double best_speed) {
    drill_lines = line_count_for(best_speed);
    drill_length = 0;
    const int n = count_entries(words, MAX_ENTRIES);
    if (n == 0) return;
    const int entries = TEXT_COLUMNS * drill_lines;
    int start = 0;  // entry of the word being written
    for (;;) {
        const char* word = words[draw_index(n)];
        // Whole two-byte kana only; a stray last byte is left out.
        const int kana = entry_bytes(word) / 2;
        for (int k = 0; k <= kana; ++k) {
            const int position = start + k;
            if (k < kana) {
                const char* bytes = word + 2 * k;
                put_kana_entry(position, bytes[0], bytes[1]);
                drill_text[position] = static_cast<unsigned char>(catalogue::find_kana(bytes));
            } else {
                put_kana_entry(position, ' ', ' ');
                drill_text[position] = 0;
            }
            if (position == entries - 1) {
                drill_length = static_cast<std::int16_t>(closing_length(start, k, kana));
                return;
            }
        }
        start += kana + 1;
    }
}

}  // namespace drills
