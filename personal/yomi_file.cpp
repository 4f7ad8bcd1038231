// Readings for a kana file: each line without one looked up, the others kept.
#include "personal/yomi_file.h"

#include "console/sjis_text.h"
#include "personal/file_refusal.h"
#include "personal/kana_file.h"
#include "personal/reading_notice.h"
#include "platform/files.h"
#include "platform/message_language.h"
#include "reading/mecab_reader.h"

namespace personal {
namespace {

// Adds readings to the lines of a kana file that lack one. run_yomi loads the bytes, creates the
// encoder and the reader, and hands them to yomi_text, which builds the new text line by line and
// notes the numbers of lines without a reading. needs_reading picks the lines to look up, and
// trimmed prepares them for the reader. run_yomi then turns the outcome into output, messages and
// an exit status.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view FULL_WIDTH_SPACE = "\xE3\x80\x80";

// `text` without the blanks (spaces, full-width spaces) at either end.
std::string_view trimmed(std::string_view text) {
    // One blank goes per pass and all four tests start again, so mixed runs of both kinds are
    // removed; a text of blanks alone ends empty.
    for (;;) {
        if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        else if (text.substr(0, 3) == FULL_WIDTH_SPACE) text.remove_prefix(3);
        else if (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        else if (text.size() >= 3 && text.substr(text.size() - 3) == FULL_WIDTH_SPACE) text.remove_suffix(3);
        else return text;
    }
}

// True when the line has no reading of its own and `kana FILE` leaves it
// out for that alone.
bool needs_reading(std::string_view line, platform::ShiftJisEncoder& encoder) {
    if (line.find('\t') != std::string_view::npos) return false;
    // The line is parsed as a file of its own, so the count can only concern this line and the
    // answer agrees with the kana file parser's own rules.
    KanaFile alone;
    parse_kana_file(line, encoder, alone);
    return alone.left_out.no_reading == 1;
}

}  // namespace

YomiProblem yomi_text(std::string_view bytes, platform::ShiftJisEncoder& encoder, reading::Reader& reader,
                      YomiText& out) {
    out = YomiText();
    if (bytes.find('\0') != std::string_view::npos) return YomiProblem::NUL_BYTE;
    if (!encoder.usable()) return YomiProblem::NO_CONVERTER;
    if (bytes.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) bytes.remove_prefix(BYTE_ORDER_MARK.size());
    // Numbers count every line, comments and blank ones too, so they match the typist's file. A
    // final line end starts no further line: "a\n" gives one line, "a\n\nb" gives three.
    for (std::size_t number = 1; !bytes.empty(); ++number) {
        const std::size_t end = bytes.find_first_of("\r\n");
        const std::string_view line = bytes.substr(0, end);
        out.text += line;
        if (!line.empty() && line.front() != '#' && needs_reading(line, encoder)) {
            std::string found;
            switch (reader.read(trimmed(line), found)) {
            case reading::Lookup::FOUND: out.text += '\t' + found; break;
            case reading::Lookup::NOT_FOUND: out.not_found.push_back(number); break;
            // Readings already added are dropped, so the caller never gets a half-filled text.
            case reading::Lookup::UNAVAILABLE: out = YomiText(); return YomiProblem::NO_READER;
            }
        }
        out.text += '\n';
        if (end == std::string_view::npos) break;
        // CR LF counts as one line end; taken as two, it would add an empty line and shift the
        // later numbers.
        bytes.remove_prefix(bytes.substr(end, 2) == "\r\n" ? end + 2 : end + 1);
    }
    return YomiProblem::NONE;
}

int run_yomi(const char* name, std::string& out, std::string& err) {
    out.clear();
    err.clear();
    const std::string_view shown_name = name == nullptr ? "" : name;
    std::string bytes;
    std::string reason = read_kana_file_bytes(name, bytes);
    if (!reason.empty()) {
        err = message_start(shown_name, reason) + reason + "\n";
        return 2;
    }
    platform::ShiftJisEncoder encoder;
    reading::MecabReader reader;
    YomiText text;
    switch (yomi_text(bytes, encoder, reader, text)) {
    case YomiProblem::NONE: break;
    case YomiProblem::NUL_BYTE:
        reason = platform::localized("holds a NUL byte: not a text file",
                                     "NUL バイトがあります（テキストではありません）"_sj);
        err = message_start(shown_name, reason) + reason + "\n";
        return 2;
    case YomiProblem::NO_CONVERTER:
        reason = platform::localized("cannot be read: iconv converts no UTF-8 to Shift-JIS",
                                     "読めません: iconv が UTF-8 をシフトJISにかえられません"_sj);
        err = message_start(shown_name, reason) + reason + "\n";
        return 2;
    case YomiProblem::NO_READER: err = reading_notice(reader) + "\n"; return 1;
    }
    // Reached only when yomi_text succeeds; the earlier returns leave `out` empty. Lines without a
    // reading still give status 0, with a notice in `err`.
    out = std::move(text.text);
    if (!text.not_found.empty()) {
        const std::string count = std::to_string(text.not_found.size());
        const std::string first = std::to_string(text.not_found.front());
        reason = text.not_found.size() == 1
                     ? platform::localized("no reading found for line {}: kept as it is",
                                           "{} 行目の読みが分かりません: そのままにしました"_sj, {first})
                     : platform::localized("no reading found for {} lines (line {} first): kept as they are",
                                           "読みが分からない行 {}（{} 行目から）: そのままにしました"_sj,
                                           {count, first});
        err = message_start(shown_name, reason) + reason + "\n";
    }
    return 0;
}

}  // namespace personal
