// Kana files: the checks that keep a wrong file from reaching the terminal,
// the split into practice lines, and the lines left out.
#include "personal/kana_file.h"

#include "catalogue/romaji_units.h"
#include "console/sjis_text.h"
#include "personal/file_refusal.h"
#include "platform/files.h"
#include "platform/message_language.h"
#include "personal/reading_notice.h"
#include "reading/mecab_reader.h"

namespace personal {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view FULL_WIDTH_SPACE_UTF8 = "\xE3\x80\x80";
constexpr std::uint16_t FULL_WIDTH_SPACE_SJIS = 0x8140;

bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// `text` without the blanks (space, tab, full-width space) at either end.
std::string_view trimmed(std::string_view text) {
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        else if (text.substr(0, 3) == FULL_WIDTH_SPACE_UTF8) text.remove_prefix(3);
        else break;
    }
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        else if (text.size() >= 3 && text.substr(text.size() - 3) == FULL_WIDTH_SPACE_UTF8) text.remove_suffix(3);
        else break;
    }
    return text;
}

// A control character other than `allowed`. A trail byte is never below 0x40
// nor 0x7F, so any such byte is one.
bool has_control_byte(std::string_view sjis, char allowed = ' ') {
    for (char ch : sjis) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 || c == 0x7F) && ch != allowed) return true;
    }
    return false;
}

enum class ReadingCheck { KANA, NOT_KANA, TOO_LONG };

// Makes `sjis` a reading: each run of spaces one space (there are none at the
// ends), every other character a reading character (a second TAB is not one:
// a column more is not read as kana to type), at most `longest` in all.
ReadingCheck make_reading(std::string& sjis, std::size_t longest) {
    std::string reading;
    reading.reserve(sjis.size());
    std::size_t characters = 0;
    bool blank_before = false;
    for (std::size_t i = 0; i < sjis.size();) {
        const auto lead = static_cast<unsigned char>(sjis[i]);
        std::uint16_t code = lead;
        std::size_t width = 1;
        if (is_lead_byte(lead) && i + 1 < sjis.size()) {
            code = static_cast<std::uint16_t>(lead << 8 | static_cast<unsigned char>(sjis[i + 1]));
            width = 2;
        }
        i += width;
        if (code == ' ' || code == FULL_WIDTH_SPACE_SJIS) {
            blank_before = true;
            continue;
        }
        if (!is_reading_character(code)) return ReadingCheck::NOT_KANA;
        if (blank_before) {
            reading += ' ';
            ++characters;
            blank_before = false;
        }
        reading.append(sjis, i - width, width);
        ++characters;
    }
    if (characters == 0) return ReadingCheck::NOT_KANA;
    if (characters > longest) return ReadingCheck::TOO_LONG;
    sjis = std::move(reading);
    return ReadingCheck::KANA;
}

// A line of text without a reading (`text`, `shown` its Shift-JIS): a
// practice line with the reading `reader` finds, or a line left out counted.
void take_found_reading(std::string_view text, std::string shown, platform::ShiftJisEncoder& encoder,
                        reading::Reader* reader, KanaFile& file) {
    std::string found;
    switch (reader == nullptr ? reading::Lookup::UNAVAILABLE : reader->read(text, found)) {
    case reading::Lookup::UNAVAILABLE: ++file.left_out.no_reading; return;
    case reading::Lookup::NOT_FOUND: ++file.left_out.no_reading_found; return;
    case reading::Lookup::FOUND: break;
    }
    KanaLine kana{std::move(shown), std::string()};
    if (!encoder.encode(found, kana.reading) || has_control_byte(kana.reading)) {
        ++file.left_out.found_not_kana;
        return;
    }
    switch (make_reading(kana.reading, LONGEST_READING)) {
    case ReadingCheck::NOT_KANA: ++file.left_out.found_not_kana; return;
    case ReadingCheck::TOO_LONG: ++file.left_out.too_long; return;
    case ReadingCheck::KANA: break;
    }
    if (!drills::fits_kana_page(drills::KanaPage{kana.reading, kana.shown})) {  // more rows than the text has
        ++file.left_out.too_long;
        return;
    }
    file.lines.push_back(std::move(kana));
}

// One line of the file, without its line end: a practice line added to
// `file`, a line left out counted, or nothing for a blank line or a comment.
void take_line(std::string_view line, platform::ShiftJisEncoder& encoder, KanaFile& file, reading::Reader* reader) {
    if (!line.empty() && line.front() == '#') return;
    line = trimmed(line);
    if (line.empty()) return;
    const std::size_t tab = line.find('\t');
    const bool has_reading = tab != std::string_view::npos;
    const std::string_view shown_utf8 = has_reading ? trimmed(line.substr(0, tab)) : std::string_view();
    const std::string_view reading_utf8 = has_reading ? trimmed(line.substr(tab + 1)) : line;
    KanaLine kana;
    if (!encoder.encode(shown_utf8, kana.shown) || !encoder.encode(reading_utf8, kana.reading) ||
        has_control_byte(kana.shown) || has_control_byte(kana.reading, '\t')) {
        ++file.left_out.unshowable;
        return;
    }
    switch (make_reading(kana.reading, has_reading ? LONGEST_READING : LONGEST_KANA_LINE)) {
    case ReadingCheck::NOT_KANA:
        if (has_reading) ++file.left_out.bad_reading;
        else take_found_reading(line, std::move(kana.reading), encoder, reader, file);
        return;
    case ReadingCheck::TOO_LONG: ++file.left_out.too_long; return;
    case ReadingCheck::KANA: break;
    }
    if (!drills::fits_kana_page(drills::KanaPage{kana.reading, kana.shown})) {  // more rows than the text has
        ++file.left_out.too_long;
        return;
    }
    file.lines.push_back(std::move(kana));
}

// The line numbers noted for one reason of `count` lines: "line 3",
// "lines 3, 7" or, past those noted, "lines 3, 7, 9, 12, 20, ..." (in Japanese
// "3, 7 行目" and "3, 7, 9, 12, 20, … 行目"); "" when none was noted.
std::string line_numbers(const std::array<std::size_t, KanaLeftOut::NAMED_LINES>& first, std::size_t count) {
    std::string numbers;
    std::size_t named = 0;
    for (; named < first.size() && first[named] != 0; ++named)
        numbers += (named == 0 ? "" : ", ") + std::to_string(first[named]);
    if (named == 0) return numbers;
    if (named < count) return platform::localized("lines {}, ...", "{}, … 行目"_sjv, {numbers});
    return platform::localized(named == 1 ? "line {}" : "lines {}", "{} 行目"_sjv, {numbers});
}

// The lines left out by why, "2 no reading, 1 too long" or
// "読みのない行 2、長すぎる行 1"; with `numbered`, each with its first line
// numbers: "2 no reading (lines 3, 7), 1 too long (line 9)" or
// "読みのない行 2 行（3, 7 行目）、長すぎる行 1 行（9 行目）".
std::string left_out_reasons(const KanaLeftOut& left_out, bool numbered = false) {
    const struct {
        std::string_view english, japanese;
    } reasons[KanaLeftOut::REASONS] = {
        {"{} no reading", "読みのない行 {}"_sjv},
        {"{} no reading found", "読みが分からない行 {}"_sjv},
        {"{} reading found not typable", "MeCab の読みが打てない行 {}"_sjv},
        {"{} reading not typable", "打てない読みの行 {}"_sjv},
        {"{} not Shift-JIS", "シフトJISにない字の行 {}"_sjv},
        {"{} too long", "長すぎる行 {}"_sjv},
    };
    const std::array<std::size_t, KanaLeftOut::REASONS> counts = left_out.counts();
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0) continue;
        if (!text.empty()) text += platform::localized(", ", "、"_sj);
        const std::string count = std::to_string(counts[i]);
        text += platform::localized(reasons[i].english, reasons[i].japanese, {count});
        const std::string numbers = numbered ? line_numbers(left_out.first_lines[i], counts[i]) : std::string();
        if (!numbers.empty()) text += platform::localized(" ({})", " 行（{}）"_sjv, {numbers});
    }
    return text;
}

// The first of the message's rests (the most detailed first) that leaves room
// for the frame and a short name within the message columns; the last, which
// is short, whatever it takes.
std::string fitting(const std::vector<std::string>& rests) {
    constexpr std::size_t FRAME_AND_NAME = 12 + 6;  // "norpelix: ", ": " and "...txt"
    for (const std::string& rest : rests)
        if (platform::message_columns(rest) + FRAME_AND_NAME <= platform::MESSAGE_COLUMNS) return rest;
    return rests.back();
}

// After take_line: line `number` noted under the reason whose count it raised.
void note_left_out(const KanaLeftOut& before, std::size_t number, KanaLeftOut& after) {
    const std::array<std::size_t, KanaLeftOut::REASONS> was = before.counts(), now = after.counts();
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] > was[i] && was[i] < KanaLeftOut::NAMED_LINES) after.first_lines[i][was[i]] = number;
}

}  // namespace

bool is_reading_character(std::uint16_t code) {
    if (code < 0x100) return catalogue::is_typable(code);  // the space, printable ASCII
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const catalogue::KanaCharAt c = catalogue::kana_char_at(std::string_view(bytes, 2), 0);
    return c.bytes == 2 && c.code != catalogue::BLANK && catalogue::is_typable(c.code);
}

KanaFileProblem parse_kana_file(std::string_view bytes, platform::ShiftJisEncoder& encoder, KanaFile& file,
                                reading::Reader* reader) {
    file = KanaFile();
    if (bytes.find('\0') != std::string_view::npos) return KanaFileProblem::NUL_BYTE;
    if (!encoder.usable()) return KanaFileProblem::NO_CONVERTER;
    if (bytes.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) bytes.remove_prefix(BYTE_ORDER_MARK.size());
    for (std::size_t number = 1; !bytes.empty(); ++number) {
        const std::size_t end = bytes.find_first_of("\r\n");
        const KanaLeftOut before = file.left_out;
        take_line(bytes.substr(0, end), encoder, file, reader);
        note_left_out(before, number, file.left_out);
        if (end == std::string_view::npos) break;
        const std::size_t next = bytes.substr(end, 2) == "\r\n" ? end + 2 : end + 1;
        bytes.remove_prefix(next);
    }
    return file.lines.empty() ? KanaFileProblem::NO_LINE : KanaFileProblem::NONE;
}

std::string read_kana_file_bytes(const char* name, std::string& bytes) {
    int error = 0;
    const platform::WholeFile outcome = platform::read_whole_file(name, bytes, KANA_FILE_LIMIT, error);
    if (outcome == platform::WholeFile::READ) return std::string();
    return refusal_reason(outcome, error, platform::localized("a kana file", "かなファイル"_sj));
}

bool load_kana_file(const char* name, KanaFile& file, std::string& message, MissingReadings missing) {
    file = KanaFile();
    const std::string_view shown_name = name == nullptr ? "" : name;
    std::string bytes;
    std::string reason = read_kana_file_bytes(name, bytes);
    if (reason.empty()) {
        platform::ShiftJisEncoder encoder;
        reading::MecabReader reader;
        const KanaFileProblem problem =
            parse_kana_file(bytes, encoder, file, missing == MissingReadings::FROM_MECAB ? &reader : nullptr);
        file.reading_notice = reading_notice(reader);
        switch (problem) {
        case KanaFileProblem::NONE: return true;
        case KanaFileProblem::NUL_BYTE:
            reason = platform::localized("holds a NUL byte: not a text file",
                                         "NUL バイトがあります（テキストではありません）"_sj);
            break;
        case KanaFileProblem::NO_CONVERTER:
            reason = platform::localized("cannot be read: iconv converts no UTF-8 to Shift-JIS",
                                         "読めません: iconv が UTF-8 をシフトJISにかえられません"_sj);
            break;
        case KanaFileProblem::NO_LINE:
            if (bytes.empty())
                reason = platform::localized("empty: no usable line", "空です（使える行がありません）"_sj);
            else if (file.left_out.total() == 0)
                reason = platform::localized("no usable line", "使える行がありません"_sj);
            else
                reason = fitting({platform::localized("no usable line ({} left out: {})",
                                                      "使える行がありません（{} 行を除きました: {}）"_sj,
                                                      {std::to_string(file.left_out.total()),
                                                       left_out_reasons(file.left_out)}),
                                  platform::localized("no usable line ({} left out)",
                                                      "使える行がありません（{} 行を除きました）"_sj,
                                                      {std::to_string(file.left_out.total())})});
            break;
        }
    }
    message = message_start(shown_name, reason) + reason;
    if (!file.reading_notice.empty()) message += "\n" + file.reading_notice;
    file = KanaFile();
    return false;
}

std::string kana_left_out_line(std::string_view name, const KanaLeftOut& left_out) {
    const std::size_t total = left_out.total();
    if (total == 0) return std::string();
    const std::string count = std::to_string(total);
    std::vector<std::string> rests;
    if (left_out.first_lines != KanaLeftOut().first_lines)  // the parser noted where they were
        rests.push_back(platform::localized(total == 1 ? "{} line left out: {}" : "{} lines left out: {}",
                                            "{} 行を除きました: {}"_sj, {count, left_out_reasons(left_out, true)}));
    rests.push_back(platform::localized(total == 1 ? "{} line left out ({})" : "{} lines left out ({})",
                                        "{} 行を除きました（{}）"_sj, {count, left_out_reasons(left_out)}));
    rests.push_back(
        platform::localized(total == 1 ? "{} line left out" : "{} lines left out", "{} 行を除きました"_sj, {count}));
    const std::string rest = fitting(rests);
    return message_start(name, rest) + rest;
}

}  // namespace personal
