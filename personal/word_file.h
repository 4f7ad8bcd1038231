// A word list of the typist's own: a text file of words separated by blanks,
// read whole within a size limit, its unusable words left out and counted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace personal {

inline constexpr std::size_t WORD_FILE_LIMIT = 4 * 1024 * 1024;  // bytes; larger files are refused
inline constexpr std::size_t LONGEST_WORD = 40;  // a line of the word drill: longer words are left out

// The words of a word file as the word drill takes a list: zero-terminated
// texts and a null entry after the last. Move-only: the entries point into
// `text`.
struct WordList {
    std::vector<char> text;          // the file, each word zero-terminated in place
    std::vector<const char*> words;  // into `text`, then a null entry (empty: no word)
    std::size_t left_out = 0;        // words too long, or with a byte that is not printable ASCII

    WordList() = default;
    WordList(WordList&&) = default;
    WordList& operator=(WordList&&) = default;
    WordList(const WordList&) = delete;
    WordList& operator=(const WordList&) = delete;

    std::size_t count() const { return words.empty() ? 0 : words.size() - 1; }
    std::string_view word(std::size_t i) const { return words[i]; }
};

// Why the bytes of a word file give no list.
enum class WordFileProblem {
    NONE,
    NUL_BYTE,  // a binary file
    NO_WORD,   // nothing but blanks, comments and left-out words
};

// Splits a file's bytes into words: runs of bytes between blanks (space, tab,
// line ends, vertical tab, form feed). A run of printable ASCII of at most
// LONGEST_WORD characters is a word; any other run is left out and counted. A
// line whose first byte is '#' is a comment. A UTF-8 byte order mark at the
// start is skipped.
WordFileProblem parse_word_list(std::string_view bytes, WordList& list);

// Reads the file `name` (a regular file of at most WORD_FILE_LIMIT bytes, never
// opened for a blocking read) and parses it. False, with one line (no line
// end, within 80 columns) naming the file and the reason in `message`, in the
// user's language, when it gives no list.
bool load_word_file(const char* name, WordList& list, std::string& message);

// One line (no line end) counting `left_out` words of the file `name` left
// out, in the user's language, within 80 columns (a long name is cut).
std::string left_out_notice(std::string_view name, std::size_t left_out);

}  // namespace personal
