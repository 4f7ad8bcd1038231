// A practice text as a value, in reading order: entry p stands on line p / 40
// at column p % 40, on screen at row text_top_row + p / 40, column 2 (p % 40) + 1.
#pragma once

#include <array>
#include <cstdint>

namespace drills {

inline constexpr std::int16_t text_top_row = 8;  // screen row of a text's first line
inline constexpr int TEXT_COLUMNS = 40;          // entries to a line
inline constexpr int TEXT_MIN_LINES = 3;
inline constexpr int TEXT_MAX_LINES = 10;
inline constexpr int TEXT_CAPACITY = TEXT_COLUMNS * TEXT_MAX_LINES;

// One place of a text.
struct TextEntry {
    unsigned char code = 0;           // letter texts: the character; kana texts: the kana code (1..71), 0 = space
    char display[2] = {' ', ' '};     // the two Shift-JIS bytes shown there (a letter's full-width form)
    const char* spelling = " ";       // kana texts: the romaji asked for first (a space: " ")
    const char* alternative = nullptr;  // kana texts: a second accepted romaji, or null
    bool skipped = false;             // a line's padding after its last blank: shown, never asked for
};

struct DrillText {
    std::int16_t lines = TEXT_MIN_LINES;  // 3..10
    std::int16_t length = 0;              // entries that make up the text; 0 for empty content
    std::array<TextEntry, TEXT_CAPACITY> entries{};

    // Entries of the text that are asked for (a line's padding left out).
    std::int16_t typed_length() const {
        std::int16_t n = 0;
        for (std::int16_t p = 0; p < size(); ++p)
            if (!entries[static_cast<std::size_t>(p)].skipped) ++n;
        return n;
    }

    // The length held within the text's lines (and so within the entries).
    std::int16_t size() const {
        const int limit = TEXT_COLUMNS * (lines >= 0 && lines < TEXT_MAX_LINES ? lines : TEXT_MAX_LINES);
        if (length < 0) return 0;
        return static_cast<std::int16_t>(length < limit ? length : limit);
    }
};

}  // namespace drills
