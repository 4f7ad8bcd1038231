// Fuzzes the kana-file parser with arbitrary files: it never crashes; every
// line it gives is a page the romaji drill takes, its reading of reading
// characters with single spaces only between them; no more lines are given or
// left out than the file has, and those noted as left out are lines of it in
// order; a file with a NUL byte gives none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "personal/kana_file.h"

namespace {

bool is_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

void check_reading(std::string_view reading) {
    if (reading.empty() || reading.front() == ' ' || reading.back() == ' ') std::abort();
    std::size_t characters = 0;
    bool space_before = false;
    for (std::size_t i = 0; i < reading.size();) {
        const auto lead = static_cast<unsigned char>(reading[i]);
        std::uint16_t code = lead;
        if (is_lead_byte(lead)) {
            if (i + 1 >= reading.size()) std::abort();  // a character cut off
            code = static_cast<std::uint16_t>(lead << 8 | static_cast<unsigned char>(reading[i + 1]));
            i += 2;
        } else {
            ++i;
        }
        if (!personal::is_reading_character(code)) std::abort();
        if (code == ' ' && space_before) std::abort();
        space_before = code == ' ';
        ++characters;
    }
    if (characters > personal::LONGEST_KANA_LINE) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::ShiftJisEncoder encoder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    personal::KanaFile file;
    const personal::KanaFileProblem problem = personal::parse_kana_file(bytes, encoder, file);
    const bool has_nul = bytes.find('\0') != std::string_view::npos;
    if (has_nul != (problem == personal::KanaFileProblem::NUL_BYTE)) std::abort();
    if (has_nul) return 0;
    if (file.lines.empty() != (problem == personal::KanaFileProblem::NO_LINE)) std::abort();
    for (const personal::KanaLine& line : file.lines) {
        check_reading(line.reading);
        if (!drills::fits_kana_page(drills::KanaPage{line.reading, line.shown})) std::abort();
    }
    // Each line given or left out is a line of the file: at most one more than its line ends.
    std::size_t line_ends = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] != '\n'))) ++line_ends;
    if (file.lines.size() + file.left_out.total() > line_ends + 1) std::abort();
    // The lines noted for each reason: the first of its count, each a line of
    // the file, in the file's order.
    const auto counts = file.left_out.counts();
    for (std::size_t r = 0; r < counts.size(); ++r) {
        std::size_t noted = 0, before = 0;
        for (const std::size_t number : file.left_out.first_lines[r]) {
            if (number == 0) break;
            if (number <= before || number > line_ends + 1) std::abort();
            before = number;
            ++noted;
        }
        if (noted != (counts[r] < personal::KanaLeftOut::NAMED_LINES ? counts[r] : personal::KanaLeftOut::NAMED_LINES))
            std::abort();
    }
    return 0;
}
