// The results store and the results file "norpelix.sei": fixed-layout lines
// (two, then one per item with a best speed), written whole through an atomic
// replace and read back line by line, each line against the layout of its
// place, every number range-checked and every date checked.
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
// Reading. Each line is read against the layout of its own place: every field
// at its byte positions, numbers as blanks then digits within their ranges,
// the unit words in their Shift-JIS bytes, the label a token of Shift-JIS text
// filled with blanks. A line that matches gives its values; any other leaves
// the store's values as they are (a fresh store's initial values), so a file
// spoilt in one place (converted by an editor, cut short, edited by hand)
// never shifts a value into another field or another line.

constexpr std::size_t LABEL_WIDTH = 34;        // an item's label, filled with blanks
constexpr std::size_t TOTAL_LABEL_WIDTH = 10;  // "練習時間　"
constexpr std::size_t DURATION_WIDTH = 17;     // "%5d時間%2d分%2d秒"
constexpr std::size_t SPEED_WIDTH = 7;         // "%7.1lf"
constexpr std::size_t DATE_WIDTH = 8;          // YY/MM/DD or 8 blanks
constexpr std::size_t TOTAL_LINE_WIDTH = TOTAL_LABEL_WIDTH + DURATION_WIDTH;
constexpr std::size_t ITEM_LINE_WIDTH = LABEL_WIDTH + SPEED_WIDTH + 1 + DATE_WIDTH + 1 + DURATION_WIDTH;
static_assert(RESULTS_FILE_SIZE == TOTAL_LINE_WIDTH + 2 + (ITEM_LINE_WIDTH + 2) * (RESULTS_LINE_COUNT - 1));

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A number right-aligned in its field: blanks, then at least one digit up to
// the field's end; false for anything else and for a value beyond `max`.
bool read_number(std::string_view field, std::int32_t max, std::int32_t& out) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    if (i == field.size()) return false;
    std::int64_t value = 0;  // at most 7 digits: cannot overflow
    for (; i < field.size(); ++i) {
        if (!is_digit(field[i])) return false;
        value = value * 10 + (field[i] - '0');
    }
    if (value > max) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// "%7.1lf" of a speed: blanks, digits, a point and one digit. Its tenths
// over ten is the nearest double to the decimal written, so "123.5" reads
// as exactly what was written.
bool read_speed(std::string_view field, double& out) {
    const std::size_t point = field.size() - 2;
    if (field[point] != '.' || !is_digit(field[point + 1])) return false;
    std::int32_t whole = 0;
    if (!read_number(field.substr(0, point), 99999, whole)) return false;
    out = static_cast<double>(static_cast<std::int64_t>(whole) * 10 + (field[point + 1] - '0')) / 10.0;
    return true;
}

// Hours, "時間", minutes, "分", seconds, "秒": 0:00:00 to 9999:59:59.
bool read_duration(std::string_view field, std::int32_t& seconds) {
    static constexpr std::string_view hours_unit = "時間"_sjv;
    static constexpr std::string_view minutes_unit = "分"_sjv;
    static constexpr std::string_view seconds_unit = "秒"_sjv;
    static_assert(5 + hours_unit.size() + 2 + minutes_unit.size() + 2 + seconds_unit.size() == DURATION_WIDTH);
    std::int32_t h = 0, m = 0, s = 0;
    if (!read_number(field.substr(0, 5), 9999, h) || field.substr(5, 4) != hours_unit) return false;
    if (!read_number(field.substr(9, 2), 59, m) || field.substr(11, 2) != minutes_unit) return false;
    if (!read_number(field.substr(13, 2), 59, s) || field.substr(15, 2) != seconds_unit) return false;
    seconds = (h * 60 + m) * 60 + s;
    return true;
}

// A label as the writer leaves it: a token of Shift-JIS text from the
// field's first byte (no blank, no control byte), then blanks only. Single
// bytes, half-width katakana, and a lead byte with its trail byte.
bool is_label_field(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] != ' ') {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c < 0x80) {
            if (c < 0x21 || c == 0x7F) return false;
            ++i;
            continue;
        }
        if (c >= 0xA1 && c <= 0xDF) {
            ++i;
            continue;
        }
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (!lead || i + 1 == field.size()) return false;
        const auto t = static_cast<unsigned char>(field[i + 1]);
        if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
        i += 2;
    }
    if (i == 0) return false;
    for (; i < field.size(); ++i)
        if (field[i] != ' ') return false;
    return true;
}

// The values of one line.
struct LineValues {
    std::int32_t seconds = 0;     // the duration field
    double speed = 0.0;           // an item line's best speed
    char date[9] = "        ";    // an item line's date, 8 blanks for none
    bool date_refused = false;    // the date field held no date, and was taken as none
};

// Reads line `number` (1-based; without its line end) into `out`; false when
// it does not match the layout of its place. A date field that holds no date
// (letters, a 13th month, a 30th of February) is taken as none and the rest
// of the line still counts: the date is 8 bytes of its own, so it cannot
// shift another field, and the speed and the time are checked on their own.
bool read_line(std::string_view line, int number, LineValues& out) {
    if (number == 1) {
        return line.size() == TOTAL_LINE_WIDTH && is_label_field(line.substr(0, TOTAL_LABEL_WIDTH)) &&
               read_duration(line.substr(TOTAL_LABEL_WIDTH), out.seconds);
    }
    if (line.size() != ITEM_LINE_WIDTH || !is_label_field(line.substr(0, LABEL_WIDTH))) return false;
    const std::string_view middle = line.substr(LABEL_WIDTH, SPEED_WIDTH + 1 + DATE_WIDTH + 1);
    if (number == 2) {
        if (middle.find_first_not_of(' ') != std::string_view::npos) return false;
    } else {
        if (!read_speed(middle.substr(0, SPEED_WIDTH), out.speed)) return false;
        if (middle[SPEED_WIDTH] != ' ' || middle[SPEED_WIDTH + 1 + DATE_WIDTH] != ' ') return false;
        char date[9] = {};
        middle.substr(SPEED_WIDTH + 1, DATE_WIDTH).copy(date, DATE_WIDTH);
        out.date_refused = !is_stored_date(date);
        std::memcpy(out.date, out.date_refused ? NO_DATE : date, DATE_WIDTH);
    }
    return read_duration(line.substr(ITEM_LINE_WIDTH - DURATION_WIDTH), out.seconds);
}

// The line that starts at `pos`, without its line end (LF, or CR LF); `pos`
// moves past it.
std::string_view next_line(std::string_view bytes, std::size_t& pos) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end < bytes.size() ? end + 1 : end;
    return line;
}

}  // namespace

bool is_results_layout(std::string_view file_bytes) {
    int number = 0;
    std::size_t pos = 0;
    while (pos < file_bytes.size()) {
        const std::string_view line = next_line(file_bytes, pos);
        LineValues values;
        if (++number > static_cast<int>(RESULTS_LINE_COUNT) || !read_line(line, number, values) ||
            values.date_refused)
            return false;
    }
    return number == static_cast<int>(RESULTS_LINE_COUNT);
}

// Two-digit years: every fourth is a leap year (so was 2000), and a date
// the clock gives is never a day that does not exist.
bool is_stored_date(const char* date) {
    if (date == nullptr) return false;
    if (std::memcmp(date, NO_DATE, 8) == 0) return true;
    for (int i = 0; i < 8; ++i) {
        const bool ok = (i == 2 || i == 5) ? date[i] == '/' : is_digit(date[i]);
        if (!ok) return false;
    }
    const auto two = [date](int at) { return (date[at] - '0') * 10 + (date[at + 1] - '0'); };
    const int year = two(0), month = two(3), day = two(6);
    static constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    const int days = month == 2 && year % 4 == 0 ? 29 : month_days[month - 1];
    return day <= days;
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
    const int lines = 2 + static_cast<int>(catalogue::slot_count(items));
    std::size_t pos = 0;
    for (int number = 1; number <= lines && pos < file_bytes.size(); ++number) {
        LineValues values;
        if (!read_line(next_line(file_bytes, pos), number, values)) continue;
        if (number == 1) {
            previous_total_seconds = values.seconds;
        } else if (number == 2) {
            position_total_seconds = values.seconds;
        } else {
            const catalogue::PracticeItem* item =
                catalogue::item_on_file_line(items, static_cast<std::int16_t>(number));
            if (item == nullptr || item->slot < 0 || static_cast<std::size_t>(item->slot) >= records.size()) continue;
            ItemRecord& r = records[static_cast<std::size_t>(item->slot)];
            r.best_speed = values.speed;
            std::memcpy(r.best_date, values.date, 8);
            r.total_seconds = values.seconds;
        }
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
