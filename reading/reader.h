// What finds the reading of a text that has none: the seam between the
// files that need readings and the analyser that finds them (a test gives
// its own).
#pragma once

#include <string>
#include <string_view>

namespace reading {

// What a look-up gave.
enum class Lookup {
    FOUND,        // `reading` holds the text's reading
    NOT_FOUND,    // the analyser has no reading for a word of it
    UNAVAILABLE,  // no analyser: not built in, not installed, or it failed to start
};

class Reader {
public:
    virtual ~Reader() = default;
    // The reading of `text` (UTF-8, one line, no blanks at either end) in
    // `reading`, UTF-8: hiragana, with digits, Latin letters and signs as
    // they are written.
    virtual Lookup read(std::string_view text, std::string& reading) = 0;
};

}  // namespace reading
