// The results store and the results file "norpelix.sei": fixed-layout lines
// (two, then one per item with a best speed), written whole through an atomic
// replace and read back by a small hand-written reader that follows the old
// stream-reading rules field by field, with every number range-checked and
// every date checked.
#include "records/results_store.h"

#include <cmath>
#include <cstring>

#include "console/sjis_text.h"
#include "platform/files.h"
#include "platform/io.h"
#include "records/durations.h"
#include "records/line_format.h"
#include "records/results_texts.h"

namespace records {

namespace {

constexpr char NO_DATE[9] = "        ";

// Negative durations (a clock set back) and five hour digits cannot be read
// back from the layout, so they are kept within it.
std::int32_t clamp_seconds(std::int64_t seconds) {
    if (seconds < 0) return 0;
    if (seconds > MAX_STORED_SECONDS) return MAX_STORED_SECONDS;
    return static_cast<std::int32_t>(seconds);
}

double clamp_speed(double speed) {
    if (!std::isfinite(speed) || speed < 0.0) return 0.0;
    if (speed > MAX_STORED_SPEED) return MAX_STORED_SPEED;
    return speed;
}

// A blank, the duration field, and the line end.
void append_duration_field(std::string& line, std::int32_t seconds) {
    line += ' ';
    line += duration_field(clamp_seconds(seconds));
    line += "\r\n";
}

// ---------------------------------------------------------------------------
// Reading. Each read below stands for one of the file's read patterns and
// keeps its stream rules: blanks and line ends (the C locale's white space) are
// skipped before a label and a number, unit words are skipped by byte count,
// and a field that does not convert ends that read.

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

enum class Field {
    STORED,    // converted and stored
    REJECTED,  // a number, consumed, but outside what its field may hold: not stored
    NO_MATCH,  // not a number: the read ends here
    END,       // the bytes ended first
};

struct ReadResult {
    int stored = 0;      // fields stored by this read
    bool ended = false;  // the read met the end of the bytes
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    void skip_space() {
        while (pos_ < bytes_.size() && is_space(bytes_[pos_])) ++pos_;
    }

    // The label: white space, then one blank-free token. False at the end.
    bool skip_token() {
        skip_space();
        if (pos_ >= bytes_.size()) return false;
        while (pos_ < bytes_.size() && !is_space(bytes_[pos_])) ++pos_;
        return true;
    }

    // Exactly n bytes, whatever they are. False when fewer are left.
    bool skip_bytes(std::size_t n) {
        if (bytes_.size() - pos_ < n) {
            pos_ = bytes_.size();
            return false;
        }
        pos_ += n;
        return true;
    }

    // Exactly the bytes of `unit`; false (nothing taken) for anything else.
    bool take(std::string_view unit) {
        if (bytes_.substr(pos_, unit.size()) != unit) return false;
        pos_ += unit.size();
        return true;
    }

    bool at_end() const { return pos_ >= bytes_.size(); }

    // The next `n` bytes, or fewer at the end.
    std::string_view next(std::size_t n) {
        const std::string_view part = bytes_.substr(pos_, n);
        pos_ += part.size();
        return part;
    }

    // A sign at p, if there is one, is taken; true for a minus.
    bool take_sign(std::size_t& p) const {
        if (bytes_[p] != '+' && bytes_[p] != '-') return false;
        return bytes_[p++] == '-';
    }

    // A decimal integer of at most `width` characters (sign included) after
    // white space. A value beyond the 16-bit part is held at its limit, never
    // wrapped.
    Field read_int(std::size_t width, std::int16_t& out) {
        skip_space();
        if (pos_ >= bytes_.size()) return Field::END;
        std::size_t p = pos_;
        const std::size_t stop = pos_ + width < bytes_.size() ? pos_ + width : bytes_.size();
        const bool negative = take_sign(p);
        std::int64_t value = 0;  // at most 5 digits: cannot overflow
        const std::size_t digits_start = p;
        while (p < stop && is_digit(bytes_[p])) value = value * 10 + (bytes_[p++] - '0');
        if (p == digits_start) return Field::NO_MATCH;
        pos_ = p;
        if (negative) value = -value;
        if (value > INT16_MAX) value = INT16_MAX;
        if (value < INT16_MIN) value = INT16_MIN;
        out = static_cast<std::int16_t>(value);
        return Field::STORED;
    }

    // A speed of at most `width` characters after white space: digits with an
    // optional decimal point. A negative value or one beyond the field's
    // 99999.9 is consumed and rejected; nothing else (no exponent, no "inf" or
    // "nan") is a number here.
    Field read_speed(std::size_t width, double& out) {
        skip_space();
        if (pos_ >= bytes_.size()) return Field::END;
        std::size_t p = pos_;
        const std::size_t stop = pos_ + width < bytes_.size() ? pos_ + width : bytes_.size();
        const bool negative = take_sign(p);
        std::int64_t mantissa = 0;  // at most 7 digits: exact in a double
        int digits = 0;
        int decimals = 0;
        bool point = false;
        for (; p < stop; ++p) {
            const char c = bytes_[p];
            if (is_digit(c)) {
                mantissa = mantissa * 10 + (c - '0');
                ++digits;
                if (point) ++decimals;
            } else if (c == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        if (digits == 0) return Field::NO_MATCH;
        pos_ = p;
        // One division by an exact power of ten: correctly rounded, so "123.5"
        // reads as exactly what "%7.1lf" wrote.
        double scale = 1.0;
        for (int i = 0; i < decimals; ++i) scale *= 10.0;
        const double value = static_cast<double>(mantissa) / scale;
        if (negative && value != 0.0) return Field::REJECTED;
        if (value > MAX_STORED_SPEED) return Field::REJECTED;
        out = value;
        return Field::STORED;
    }

    // Exactly 8 bytes into the first 8 of `date`. Anything but YY/MM/DD in
    // digits or 8 blanks is stored as 8 blanks, so no other byte of the file
    // can reach the screen.
    Field read_date(char* date) {
        if (bytes_.size() - pos_ < 8) {
            pos_ = bytes_.size();
            return Field::END;
        }
        char field[9];
        std::memcpy(field, bytes_.data() + pos_, 8);
        field[8] = '\0';
        pos_ += 8;
        std::memcpy(date, is_stored_date(field) ? field : NO_DATE, 8);
        return Field::STORED;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Hours, the 4-byte unit, minutes, the 2-byte unit, seconds, the 2-byte unit,
// then white space; after the label token when `with_label`. Every read starts
// from zero parts, so a part that does not convert counts as 0. The joined
// duration is stored when at least one part was.
ReadResult read_duration(Reader& in, bool with_label, std::int32_t& target) {
    ReadResult r;
    if (with_label) {
        if (!in.skip_token()) return {0, true};
        in.skip_space();
    }
    DurationParts parts{};
    std::int16_t* const fields[3] = {&parts.hours, &parts.minutes, &parts.seconds};
    const std::size_t widths[3] = {5, 2, 2};
    const std::size_t units[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        const Field f = in.read_int(widths[i], *fields[i]);
        if (f == Field::END) r.ended = true;
        if (f != Field::STORED) break;
        ++r.stored;
        if (!in.skip_bytes(units[i])) {
            r.ended = true;
            break;
        }
    }
    if (!r.ended && r.stored == 3) in.skip_space();
    if (r.stored > 0) target = clamp_seconds(join_duration(parts));
    return r;
}

// The first half of an item line: the label token, the speed, one byte, and
// the 8 date bytes.
ReadResult read_speed_and_date(Reader& in, ItemRecord& record) {
    ReadResult r;
    if (!in.skip_token()) return {0, true};
    in.skip_space();
    const Field speed = in.read_speed(7, record.best_speed);
    if (speed == Field::END) return {0, true};
    if (speed == Field::NO_MATCH) return r;
    if (speed == Field::STORED) ++r.stored;
    if (!in.skip_bytes(1)) return {r.stored, true};
    if (in.read_date(record.best_date) == Field::END) return {r.stored, true};
    ++r.stored;
    return r;
}

// Loading ends at a read that met the end before it stored anything.
bool finished(const ReadResult& r) { return r.ended && r.stored == 0; }

// ---------------------------------------------------------------------------
// The layout check: the same reads, on one line at a time, with the unit words
// compared rather than skipped.

// Shift-JIS: single bytes (no control byte but the tab), half-width katakana,
// and lead bytes followed by a trail byte.
bool is_shift_jis_text(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t') return false;
            if (c == 0x7F) return false;
            continue;
        }
        if (c >= 0xA1 && c <= 0xDF) continue;
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (!lead || i + 1 == line.size()) return false;
        const auto t = static_cast<unsigned char>(line[++i]);
        if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
    }
    return true;
}

// Hours, "時間", minutes, "分", seconds, "秒", each number within its width.
bool matches_duration(Reader& in) {
    static constexpr std::string_view units[3] = {"時間"_sjv, "分"_sjv, "秒"_sjv};
    static constexpr std::size_t widths[3] = {5, 2, 2};
    for (int i = 0; i < 3; ++i) {
        std::int16_t part = 0;
        if (in.read_int(widths[i], part) != Field::STORED || !in.take(units[i])) return false;
    }
    return true;
}

// One line without its line end: the label token, then the fields of line
// `number` (1-based), then nothing but blanks.
bool matches_line(std::string_view line, int number) {
    if (!is_shift_jis_text(line)) return false;
    Reader in(line);
    if (!in.skip_token()) return false;
    if (number > 2) {
        ItemRecord record;
        if (in.read_speed(7, record.best_speed) != Field::STORED || !in.take(" ")) return false;
        char date[9] = {};
        const std::string_view field = in.next(8);
        if (field.size() != 8) return false;
        field.copy(date, 8);
        if (!is_stored_date(date)) return false;
    }
    if (!matches_duration(in)) return false;
    in.skip_space();
    return in.at_end();
}

}  // namespace

bool is_results_layout(std::string_view file_bytes) {
    int number = 0;
    std::size_t pos = 0;
    while (pos < file_bytes.size()) {
        std::size_t end = file_bytes.find('\n', pos);
        if (end == std::string_view::npos) end = file_bytes.size();
        std::string_view line = file_bytes.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (++number > static_cast<int>(RESULTS_LINE_COUNT) || !matches_line(line, number)) return false;
        pos = end + 1;
    }
    return number == static_cast<int>(RESULTS_LINE_COUNT);
}

bool is_stored_date(const char* date) {
    if (date == nullptr) return false;
    if (std::memcmp(date, NO_DATE, 8) == 0) return true;
    for (int i = 0; i < 8; ++i) {
        const bool ok = (i == 2 || i == 5) ? date[i] == '/' : is_digit(date[i]);
        if (!ok) return false;
    }
    return true;
}

std::string format_results_of(std::span<const catalogue::PracticeItem> items, std::span<const ItemRecord> records,
                              std::int32_t position_seconds, std::int32_t total) {
    std::string out;
    out.reserve(29 + 70 * (1 + catalogue::slot_count(items)));
    out += "練習時間　"_sj;
    out += duration_field(clamp_seconds(total));
    out += "\r\n";

    append_format(out, "%-34s                ", results_position_items[0].label);
    append_duration_field(out, position_seconds);

    // The items' lines in the order of their file lines.
    const std::size_t lines = catalogue::slot_count(items);
    for (std::size_t n = 0; n < lines; ++n) {
        const catalogue::PracticeItem* item =
            catalogue::item_on_file_line(items, static_cast<std::int16_t>(catalogue::FIRST_ITEM_FILE_LINE + n));
        if (item == nullptr || item->slot < 0 || static_cast<std::size_t>(item->slot) >= records.size()) continue;
        const ItemRecord& r = records[static_cast<std::size_t>(item->slot)];
        const char* date = is_stored_date(r.best_date) ? r.best_date : NO_DATE;
        append_format(out, "%-34s%7.1lf %.8s", item->label, clamp_speed(r.best_speed), date);
        append_duration_field(out, r.total_seconds);
    }
    return out;
}

std::string format_results(const ResultsStore& store, std::int32_t total) {
    return format_results_of(catalogue::practice_items, store.items, store.position_total_seconds, total);
}

void load_results_of(std::span<const catalogue::PracticeItem> items, std::span<ItemRecord> records,
                     std::int32_t& previous_total_seconds, std::int32_t& position_total_seconds,
                     std::string_view file_bytes) {
    Reader in(file_bytes);
    if (finished(read_duration(in, true, previous_total_seconds))) return;
    if (finished(read_duration(in, true, position_total_seconds))) return;
    const std::size_t lines = catalogue::slot_count(items);
    for (std::size_t n = 0; n < lines; ++n) {
        const catalogue::PracticeItem* item =
            catalogue::item_on_file_line(items, static_cast<std::int16_t>(catalogue::FIRST_ITEM_FILE_LINE + n));
        if (item == nullptr || item->slot < 0 || static_cast<std::size_t>(item->slot) >= records.size()) continue;
        ItemRecord& r = records[static_cast<std::size_t>(item->slot)];
        if (finished(read_speed_and_date(in, r))) return;
        if (finished(read_duration(in, false, r.total_seconds))) return;
    }
}

void load_results_from(ResultsStore& store, std::string_view file_bytes) {
    load_results_of(catalogue::practice_items, store.items, store.previous_total_seconds, store.position_total_seconds,
                    file_bytes);
}

void load_results(ResultsStore& store, std::FILE* stream) {
    if (stream == nullptr) return;
    std::string bytes;
    char buf[4096];
    while (bytes.size() < RESULTS_READ_LIMIT) {
        const std::size_t want = RESULTS_READ_LIMIT - bytes.size() < sizeof buf ? RESULTS_READ_LIMIT - bytes.size()
                                                                                : sizeof buf;
        const std::size_t n = std::fread(buf, 1, want, stream);
        bytes.append(buf, n);
        if (n < want) break;
    }
    load_results_from(store, bytes);
}

bool load_results_file(ResultsStore& store, const char* name) {
    std::string bytes;
    if (!platform::read_file(name, bytes, RESULTS_READ_LIMIT)) return false;
    load_results_from(store, bytes);
    return true;
}

}  // namespace records
