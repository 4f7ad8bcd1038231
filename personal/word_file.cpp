// Word files: the checks that keep a wrong file from reaching the terminal,
// and the split into words.
#include "personal/word_file.h"

#include <cstring>

#include "personal/names.h"
#include "platform/files.h"

namespace personal {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool is_line_end(char c) { return c == '\n' || c == '\r'; }
bool is_word_byte(char c) { return c > ' ' && c < '\x7F'; }

std::string reason_for(platform::WholeFile outcome, int error) {
    switch (outcome) {
    case platform::WholeFile::MISSING: return "no such file";
    case platform::WholeFile::DIRECTORY: return "a directory, not a word file";
    case platform::WholeFile::NOT_REGULAR: return "not a regular file (a device, FIFO or socket)";
    case platform::WholeFile::TOO_LARGE: return "larger than 4 MiB";
    case platform::WholeFile::UNREADABLE: return std::string("cannot be read: ") + std::strerror(error);
    case platform::WholeFile::READ: break;
    }
    return "cannot be read";
}

}  // namespace

WordFileProblem parse_word_list(std::string_view bytes, WordList& list) {
    list = WordList();
    if (bytes.find('\0') != std::string_view::npos) return WordFileProblem::NUL_BYTE;
    if (bytes.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) bytes.remove_prefix(BYTE_ORDER_MARK.size());

    list.text.assign(bytes.begin(), bytes.end());
    list.text.push_back('\0');  // the last word's end
    char* const text = list.text.data();
    const std::size_t size = bytes.size();
    std::vector<std::size_t> starts;
    bool line_start = true;
    for (std::size_t i = 0; i < size;) {
        if (line_start && text[i] == '#') {
            while (i < size && !is_line_end(text[i])) ++i;
            continue;
        }
        if (is_blank(text[i])) {
            line_start = is_line_end(text[i]);
            ++i;
            continue;
        }
        line_start = false;
        const std::size_t start = i;
        bool usable = true;
        while (i < size && !is_blank(text[i])) usable = is_word_byte(text[i++]) && usable;
        if (usable && i - start <= LONGEST_WORD) {
            starts.push_back(start);
        } else {
            ++list.left_out;
        }
        if (i < size) {
            line_start = is_line_end(text[i]);
            text[i++] = '\0';  // the word's end; a blank either way
        }
    }
    list.words.reserve(starts.size() + 1);
    for (std::size_t start : starts) list.words.push_back(text + start);
    list.words.push_back(nullptr);
    return starts.empty() ? WordFileProblem::NO_WORD : WordFileProblem::NONE;
}

bool load_word_file(const char* name, WordList& list, std::string& message) {
    list = WordList();
    const std::string shown = "norpelix: " + message_text(name == nullptr ? "" : name) + ": ";
    std::string bytes;
    int error = 0;
    const platform::WholeFile outcome = platform::read_whole_file(name, bytes, WORD_FILE_LIMIT, error);
    if (outcome != platform::WholeFile::READ) {
        message = shown + reason_for(outcome, error);
        return false;
    }
    switch (parse_word_list(bytes, list)) {
    case WordFileProblem::NONE: return true;
    case WordFileProblem::NUL_BYTE: message = shown + "holds a NUL byte: not a text file"; break;
    case WordFileProblem::NO_WORD:
        message = shown + (bytes.empty() ? "empty: no usable word" : "no usable word");
        if (list.left_out > 0)
            message += " (" + std::to_string(list.left_out) + " left out: longer than " +
                       std::to_string(LONGEST_WORD) + " characters or not printable ASCII)";
        break;
    }
    list = WordList();
    return false;
}

}  // namespace personal
