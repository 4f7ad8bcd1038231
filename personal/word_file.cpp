// Word files: the checks that keep a wrong file from reaching the terminal,
// and the split into words.
#include "personal/word_file.h"

#include "console/sjis_text.h"
#include "personal/file_refusal.h"
#include "personal/names.h"
#include "platform/files.h"
#include "platform/message_language.h"

namespace personal {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Compares bytes directly, so the locale has no say and a byte above 0x7F is never a blank.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool is_line_end(char c) { return c == '\n' || c == '\r'; }
// Refuses bytes from 0x80 up whether char is signed or not: as negative values they fail the first
// test, as large ones the second.
bool is_word_byte(char c) { return c > ' ' && c < '\x7F'; }

}  // namespace

WordFileProblem parse_word_list(std::string_view bytes, WordList& list) {
    list = WordList();
    // Checked before anything is stored: a zero ends each word in `text`, so one from the file
    // would cut a word short. The list stays empty, without even its null entry.
    if (bytes.find('\0') != std::string_view::npos) return WordFileProblem::NUL_BYTE;
    // Left in, the mark would spoil the first word or hide a '#' at the start of the first line.
    // With fewer than three bytes substr just gives a shorter view, which does not match.
    if (bytes.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) bytes.remove_prefix(BYTE_ORDER_MARK.size());

    list.text.assign(bytes.begin(), bytes.end());
    list.text.push_back('\0');  // the last word's end
    // Taken after the last push_back, which may move the buffer; from here on `text` is only
    // changed in place.
    char* const text = list.text.data();
    const std::size_t size = bytes.size();
    std::vector<std::size_t> starts;
    bool line_start = true;
    for (std::size_t i = 0; i < size;) {
        // The skip stops at the line end and leaves it to the blank branch, which sets line_start
        // again. In " #x" the space has cleared line_start, so "#x" is a word.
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
        // In the loop below is_word_byte must stand before `&& usable`: the other way round, the
        // first bad byte would stop i from advancing and the loop would never end.
        bool usable = true;
        while (i < size && !is_blank(text[i])) usable = is_word_byte(text[i++]) && usable;
        if (usable && i - start <= LONGEST_WORD) {
            starts.push_back(start);
        } else {
            ++list.left_out;
        }
        if (i < size) {
            // The blank has to be read before the zero replaces it, or a '#' right after "word\n"
            // would not start a comment.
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
    // A string_view must not be built from a null pointer, so a null name is shown as empty text.
    const std::string_view shown_name = name == nullptr ? "" : name;
    std::string bytes;
    int error = 0;
    const platform::WholeFile outcome = platform::read_whole_file(name, bytes, WORD_FILE_LIMIT, error);
    std::string reason;
    if (outcome != platform::WholeFile::READ) {
        reason = refusal_reason(outcome, error, platform::localized("a word file", "単語ファイル"_sj));
    } else {
        switch (parse_word_list(bytes, list)) {
        case WordFileProblem::NONE: return true;
        case WordFileProblem::NUL_BYTE:
            reason = platform::localized("holds a NUL byte: not a text file",
                                         "NUL バイトがあります（テキストではありません）"_sj);
            break;
        case WordFileProblem::NO_WORD:
            // From the plainest case to the most specific: no bytes at all, then only blanks and
            // comments, then runs that were all left out, with their count.
            if (bytes.empty())
                reason = platform::localized("empty: no usable word", "空です（使える単語がありません）"_sj);
            else if (list.left_out == 0)
                reason = platform::localized("no usable word", "使える単語がありません"_sj);
            else
                reason = platform::localized("no usable word ({} too long or not printable ASCII)",
                                             "使える単語がありません（{} 語は長すぎるか ASCII 以外）"_sj,
                                             {std::to_string(list.left_out)});
            break;
        }
    }
    message = message_start(shown_name, reason) + reason;
    // Comes last because the reason above still needs left_out. It also drops the lone null entry,
    // so a refused file leaves `words` empty.
    list = WordList();
    return false;
}

std::string left_out_notice(std::string_view name, std::size_t left_out) {
    const std::string count = std::to_string(left_out);
    const std::string longest = std::to_string(LONGEST_WORD);
    // The Japanese text says "this many or more" and the English "longer than", so the same limit
    // is given as 41 in one and 40 in the other.
    const std::string longer = std::to_string(LONGEST_WORD + 1);
    const std::string rest = platform::localized(
        left_out == 1 ? "{} word left out (longer than {} or not printable ASCII)"
                      : "{} words left out (longer than {} or not printable ASCII)",
        "{} 語を除きました（{} 文字以上か ASCII 以外を含む）"_sj,
        {count, platform::messages_in_japanese() ? std::string_view(longer) : std::string_view(longest)});
    return message_start(name, rest) + rest;
}

}  // namespace personal
