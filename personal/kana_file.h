// A file of the typist's own Japanese: UTF-8 text, one practice line a line,
// either kana text or a shown text and its reading separated by a TAB
//   きょうはあめです
//   今日は雨です<TAB>きょうはあめです
//   今日は雨です              (its reading found by MeCab, when it is there)
// read whole within a size limit and turned into Shift-JIS; the lines that
// cannot be typed are left out, counted by why, and the first of each why
// noted by their line numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drills/romaji_drill.h"
#include "platform/sjis_encoder.h"
#include "reading/reader.h"

namespace personal {

inline constexpr std::size_t KANA_FILE_LIMIT = 4 * 1024 * 1024;  // bytes; larger files are refused
// What a page of the romaji drill holds at most: a line of kana alone, and a
// reading under a shown text of one row (in characters); a longer shown text
// takes more of the text's ten rows and leaves the reading fewer
// (drills::fits_kana_page).
inline constexpr std::size_t LONGEST_KANA_LINE = drills::KANA_TEXT_CHARACTERS;
inline constexpr std::size_t LONGEST_READING = drills::KANA_PAGE_CHARACTERS;

// One practice line, in Shift-JIS, a page of the romaji drill as it stands
// (drills::fits_kana_page). The reading is what is typed: kana, ー, the signs
// 、。「」・！？ and the others the input methods type (〜…‥『』 and the
// arrows), ASCII and full-width digits, letters and signs (typed as their
// keys), and single ASCII spaces between them, none at either end. The shown
// text is what it is read from; "" when the line was its own reading.
struct KanaLine {
    std::string shown;
    std::string reading;
    friend bool operator==(const KanaLine&, const KanaLine&) = default;
};

// The lines left out, by why.
struct KanaLeftOut {
    static constexpr std::size_t REASONS = 6;
    static constexpr std::size_t NAMED_LINES = 5;  // line numbers kept for each reason
    std::size_t no_reading = 0;   // a character the romaji does not type (a kanji) and no TAB and reading, and none to look it up
    std::size_t no_reading_found = 0;  // no TAB and reading, and none found (a word of kanji the dictionary lacks)
    std::size_t found_not_kana = 0;    // no TAB and reading, and the one found has what the romaji does not type
    std::size_t bad_reading = 0;  // after the TAB, a character the romaji does not type, or nothing
    std::size_t unshowable = 0;   // a character outside Shift-JIS, a control byte, or bytes that are not UTF-8
    std::size_t too_long = 0;     // more than a page's ten rows hold (drills::fits_kana_page)
    // The numbers (from 1) of the first NAMED_LINES lines of the file left out
    // for each reason, in the order of the counts above; 0 past those noted.
    std::array<std::array<std::size_t, NAMED_LINES>, REASONS> first_lines{};
    std::size_t total() const {
        return no_reading + no_reading_found + found_not_kana + bad_reading + unshowable + too_long;
    }
    std::array<std::size_t, REASONS> counts() const {
        return {no_reading, no_reading_found, found_not_kana, bad_reading, unshowable, too_long};
    }
    friend bool operator==(const KanaLeftOut&, const KanaLeftOut&) = default;
};

struct KanaFile {
    std::vector<KanaLine> lines;  // in the file's order
    KanaLeftOut left_out;
    std::string reading_notice;   // load_kana_file: why lines without a reading got none (one line), or ""
};

// Why the bytes of a kana file give no lines.
enum class KanaFileProblem {
    NONE,
    NUL_BYTE,      // a binary file
    NO_LINE,       // nothing but blank lines, comments and left-out lines
    NO_CONVERTER,  // iconv knows no Shift-JIS
};

// Whether the Shift-JIS character `code` (a byte, or two bytes as lead * 256 +
// trail) may stand in a reading: a character the input methods' romaji table
// types alone (the kana, ー, the signs, printable ASCII and its full-width
// forms) or a space. A reading that MeCab found is held to it as a reading
// after a TAB is: the one place that says what can be typed.
bool is_reading_character(std::uint16_t code);

// Splits a file's bytes into practice lines. Lines end at LF, CR LF or CR. A
// line whose first byte is '#' is a comment; a line of blanks is skipped; a
// UTF-8 byte order mark at the start is skipped. Blanks (spaces, tabs and
// full-width spaces) around the shown text and the reading are dropped; in a
// reading a run of spaces is one space. A line of text with no TAB and
// reading gets its reading from `reader` (none: it is left out as no
// reading); the reading after a TAB is always the one typed. Everything else
// is as KanaLine and KanaLeftOut say.
KanaFileProblem parse_kana_file(std::string_view bytes, platform::ShiftJisEncoder& encoder, KanaFile& file,
                                reading::Reader* reader = nullptr);

// Where a line of text with no TAB and reading gets one.
enum class MissingReadings {
    LEFT_OUT,    // nowhere: it is left out as no reading
    FROM_MECAB,  // from MeCab, started when the first such line is met
};

// Reads the kana file `name` whole into `bytes`: "" when it was read, else
// why it is refused (missing, not a regular file, larger than
// KANA_FILE_LIMIT, unreadable), in the user's language.
std::string read_kana_file_bytes(const char* name, std::string& bytes);

// Reads the file `name` (a regular file of at most KANA_FILE_LIMIT bytes, never
// opened for a blocking read) and parses it, the lines without a reading as
// `missing` says. False, with one line
// (no line end, in the locale's language and codeset) naming the file and the
// reason in `message`, when it gives no line; when MeCab could not give the
// readings, its notice follows on a second line.
bool load_kana_file(const char* name, KanaFile& file, std::string& message,
                    MissingReadings missing = MissingReadings::LEFT_OUT);

// The line for standard error, once the terminal is given back, counting the
// lines the file's drills left out and why, with the first line numbers of
// each reason where the line has room for them; "" when none was.
std::string kana_left_out_line(std::string_view name, const KanaLeftOut& left_out);

}  // namespace personal
