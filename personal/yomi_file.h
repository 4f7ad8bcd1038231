// `norpelix yomi FILE`: a kana file with MeCab's reading after a TAB on each
// line that has none, printed for the typist to check and correct once and
// practise with `kana FILE`.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sjis_encoder.h"
#include "reading/reader.h"

namespace personal {

// What the file's lines give.
struct YomiText {
    std::string text;                  // UTF-8, a line end after every line
    std::vector<std::size_t> not_found;  // the numbers (1 first) of the lines no reading was found for
};

enum class YomiProblem {
    NONE,
    NUL_BYTE,      // a binary file
    NO_CONVERTER,  // iconv knows no Shift-JIS (what tells a typeable line)
    NO_READER,     // a line needs a reading and `reader` gives none
};

// The file's bytes as `yomi` prints them, line by line: a comment, a blank
// line, a line with a TAB (its reading the typist's), a line `kana FILE`
// takes as kana alone and a line it leaves out for what a reading does not
// mend (not Shift-JIS, too long) as they are; every other line as itself, a
// TAB and the reading `reader` finds, or as itself when none is found. Line
// ends become LF; a byte order mark at the start is dropped.
YomiProblem yomi_text(std::string_view bytes, platform::ShiftJisEncoder& encoder, reading::Reader& reader,
                      YomiText& out);

// The command: the file `name` read as `kana FILE` reads it, the lines with
// their readings in `out` (for standard output), what the typist is told in
// `err` (lines, each with its line end). The exit status: 0; 1 when MeCab
// gives no readings (nothing in `out`); 2 when the file is refused.
int run_yomi(const char* name, std::string& out, std::string& err);

}  // namespace personal
