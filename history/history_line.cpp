// Building and parsing history lines. The parser is hand-written over the
// line's bytes: every number range-checked as it is read, no locale, no
// allocation, so a million lines read in a fraction of a second.
#include "history/history_line.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "catalogue/command_drills.h"
#include "encoding/decimal.h"

namespace history {
namespace {

constexpr char HEX[] = "0123456789ABCDEF";

// Bytes a key stands as itself when it is read: printable ASCII other than the
// blank and the separators of the key and confusion fields. The minus is one
// of them: lines of earlier writers have it bare.
constexpr bool is_plain_key(unsigned char c) {
    return c > 0x20 && c < 0x7F && c != '%' && c != ',' && c != '=' && c != '>' && c != ':' && c != '/';
}

// Bytes a key is written as itself: the minus is escaped as well, so that no
// field of keys begins as the "-" of an empty one does, and a reader that
// takes a field beginning with "-" for an empty one reads the line.
constexpr bool is_written_plain(unsigned char c) { return is_plain_key(c) && c != '-'; }

// Bytes a name keeps as they are.
constexpr bool is_plain_name_byte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/' || c == '+';
}

void put_escaped(std::string& out, unsigned char c) {
    out.push_back('%');
    out.push_back(HEX[c >> 4]);
    out.push_back(HEX[c & 15]);
}

void put_key(std::string& out, std::uint8_t key) {
    if (is_written_plain(key)) {
        out.push_back(static_cast<char>(key));
    } else {
        put_escaped(out, key);
    }
}

void put_two(std::string& out, int n) {
    out.push_back(static_cast<char>('0' + (n / 10) % 10));
    out.push_back(static_cast<char>('0' + n % 10));
}

int hex_value(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A decimal number of 1 to 9 digits no greater than `max` at p. Numbers of one
// or two digits (nearly all counts of a line, in no order a branch predictor
// could learn) are taken without a branch on their length.
// Inlined into every field reader: a call per number costs a line about a
// tenth more instructions.
[[gnu::always_inline]] inline bool read_number(const unsigned char*& p, const unsigned char* end, std::uint32_t max,
                                               std::uint32_t& value) {
    if (end - p >= 3) {
        const unsigned d0 = static_cast<unsigned>(p[0]) - '0';
        const unsigned d1 = static_cast<unsigned>(p[1]) - '0';
        const unsigned d2 = static_cast<unsigned>(p[2]) - '0';
        if (d0 > 9) return false;
        const unsigned two = d1 <= 9;
        if ((two & (d2 <= 9)) == 0) {
            const std::uint32_t v = d0 + two * (d0 * 9 + d1);  // d0, or d0 d1 as two digits
            if (v > max) return false;
            p += 1 + two;
            value = v;
            return true;
        }
    }
    const unsigned char* q = p;
    const unsigned char* limit = end - q > 10 ? q + 10 : end;
    std::uint32_t v = 0;
    while (q != limit) {
        const unsigned d = static_cast<unsigned>(*q) - '0';
        if (d > 9) break;
        v = v * 10 + d;
        ++q;
    }
    const std::ptrdiff_t n = q - p;
    if (n == 0 || n > 9 || v > max) return false;
    p = q;
    value = v;
    return true;
}

// A cursor over the line's bytes; every reader returns false at the first
// byte that does not fit, and never reads past the end.
struct Cursor {
    const unsigned char* p;
    const unsigned char* end;

    bool at_end() const { return p == end; }
    bool take(char c) {
        if (p == end || *p != static_cast<unsigned char>(c)) return false;
        ++p;
        return true;
    }
    // `digits` decimal digits exactly.
    bool fixed(int digits, int& value) {
        if (end - p < digits) return false;
        int v = 0;
        for (int i = 0; i < digits; ++i) {
            const unsigned d = static_cast<unsigned>(p[i]) - '0';
            if (d > 9) return false;
            v = v * 10 + static_cast<int>(d);
        }
        p += digits;
        value = v;
        return true;
    }
    // A decimal number of 1 to 9 digits no greater than `max` (every bound is
    // below 10^9, so nine digits never overflow and a tenth is refused).
    bool number(std::uint32_t max, std::uint32_t& value) { return read_number(p, end, max, value); }
    bool number(std::int32_t max, std::int32_t& value) {
        std::uint32_t v;
        if (!number(static_cast<std::uint32_t>(max), v)) return false;
        value = static_cast<std::int32_t>(v);
        return true;
    }
    // The bytes up to the next blank (or the end).
    std::string_view field() {
        const unsigned char* start = p;
        while (p != end && *p != ' ') ++p;
        return std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start));
    }
};

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap(year) ? 29 : DAYS[month - 1];
}

bool parse_stamp(Cursor& c, Stamp& s) {
    int year, month, day, hour, minute, second;
    if (!c.fixed(4, year) || !c.take('-') || !c.fixed(2, month) || !c.take('-') || !c.fixed(2, day) || !c.take(' ') ||
        !c.fixed(2, hour) || !c.take(':') || !c.fixed(2, minute) || !c.take(':') || !c.fixed(2, second)) {
        return false;
    }
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return false;
    }
    s.year = static_cast<std::int16_t>(year);
    s.month = static_cast<std::int8_t>(month);
    s.day = static_cast<std::int8_t>(day);
    s.hour = static_cast<std::int8_t>(hour);
    s.minute = static_cast<std::int8_t>(minute);
    s.second = static_cast<std::int8_t>(second);
    return true;
}

// A menu item id, or a name: a lower-case word, optionally ':' and an escaped
// argument.
bool parse_plain_item(std::string_view item, const catalogue::ItemIds& ids, Entry& e) {
    if (item.empty() || item.size() > MAX_ITEM_LENGTH) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(item.data());
    const auto* end = p + item.size();
    if (*p >= '0' && *p <= '9') {
        if (item.size() != 2 || p[1] < '0' || p[1] > '9') return false;
        const int id = (p[0] - '0') * 10 + (p[1] - '0');
        if (!ids.contains(id)) return false;
        e.item_id = static_cast<std::int16_t>(id);
        return true;
    }
    if (*p < 'a' || *p > 'z') return false;
    while (p != end && ((*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '_' || *p == '-')) ++p;
    if (p != end) {
        if (*p++ != ':') return false;
        while (p != end) {
            if (*p == '%') {
                if (end - p < 3 || hex_value(p[1]) < 0 || hex_value(p[2]) < 0) return false;
                p += 3;
            } else if (is_plain_name_byte(*p)) {
                ++p;
            } else {
                return false;
            }
        }
    }
    e.item_id = 0;
    return true;
}

// An item, and after it the mark of kana input: a drill of kana input is an
// item of its own (item_id 0), named by the whole field.
bool parse_item(std::string_view item, const catalogue::ItemIds& ids, Entry& e) {
    e.kana_input = item.ends_with(KANA_INPUT_MARK);
    const std::string_view plain = e.kana_input ? item.substr(0, item.size() - KANA_INPUT_MARK.size()) : item;
    if (!parse_plain_item(plain, ids, e)) return false;
    if (e.kana_input) e.item_id = 0;
    e.item = item;
    return true;
}

bool parse_outcome(Cursor& c, Outcome& outcome) {
    const std::size_t rest = static_cast<std::size_t>(c.end - c.p);
    if (rest >= 4 && std::memcmp(c.p, "done", 4) == 0) {
        outcome = Outcome::DONE;
        c.p += 4;
        return true;
    }
    if (rest >= 6 && std::memcmp(c.p, "broken", 6) == 0) {
        outcome = Outcome::BROKEN_OFF;
        c.p += 6;
        return true;
    }
    return false;
}

// Seconds, chars, keystrokes and misses.
bool parse_counts(Cursor& c, Entry& e) {
    return c.number(MAX_SECONDS, e.seconds) && c.take(' ') && c.number(MAX_COUNT, e.chars) && c.take(' ') &&
           c.number(MAX_COUNT, e.keystrokes) && c.take(' ') && c.number(MAX_COUNT, e.misses);
}

// Whole units, a point and one decimal.
bool parse_speed(Cursor& c, std::int32_t& speed_tenths) {
    std::uint32_t whole;
    if (!c.number(static_cast<std::uint32_t>(MAX_SPEED_TENTHS / 10), whole) || !c.take('.')) return false;
    if (c.at_end() || *c.p < '0' || *c.p > '9') return false;
    const auto tenth = static_cast<std::uint32_t>(*c.p++ - '0');
    speed_tenths = static_cast<std::int32_t>(whole * 10 + tenth);
    return true;
}

// The hot loops of the reader keep the cursor and the counts in locals: the
// entry's one-byte key fields may alias anything, so values kept in memory
// would be read again after every store.

// One key at p: a plain byte or %XX of a code 0..127.
inline bool read_key(const unsigned char*& p, const unsigned char* end, std::uint8_t& value) {
    if (p == end) return false;
    const unsigned char c = *p;
    if (c != '%') {
        if (!is_plain_key(c)) return false;
        value = c;
        ++p;
        return true;
    }
    if (end - p < 3) return false;
    const int hi = hex_value(p[1]);
    const int lo = hex_value(p[2]);
    if (hi < 0 || lo < 0 || hi > 7) return false;
    value = static_cast<std::uint8_t>(hi * 16 + lo);
    p += 3;
    return true;
}

// A list field: "-" for none, else entries separated by commas, each read by
// `read_entry(p, end, n)` (false refuses the line). The count of entries read.
// Only a field that is "-" alone is empty: one that goes on ("-=3", "->A:1",
// "-A=...") begins with the key "-", as earlier writers wrote it.
template <typename ReadEntry>
bool parse_list(Cursor& c, std::uint16_t& count, ReadEntry read_entry) {
    count = 0;
    if (c.end - c.p >= 1 && *c.p == '-' && (c.end - c.p == 1 || c.p[1] == ' ')) {
        ++c.p;
        return true;
    }
    const unsigned char* p = c.p;
    const unsigned char* const end = c.end;
    std::size_t n = 0;
    for (;;) {
        if (!read_entry(p, end, n)) return false;
        ++n;
        if (p == end || *p != ',') break;
        ++p;
    }
    c.p = p;
    count = static_cast<std::uint16_t>(n);
    return true;
}

bool parse_keys(Cursor& c, Entry& e) {
    KeyCount* const keys = e.keys.data();
    int previous = -1;
    return parse_list(c, e.key_count, [&](const unsigned char*& p, const unsigned char* end, std::size_t n) {
        std::uint8_t key;
        std::uint32_t asked, missed;
        if (!read_key(p, end, key) || p == end || *p++ != '=' ||
            !read_number(p, end, static_cast<std::uint32_t>(MAX_COUNT), asked)) {
            return false;
        }
        missed = 0;  // "/0" is left out
        if (p != end && *p == '/' && !read_number(++p, end, static_cast<std::uint32_t>(MAX_COUNT), missed)) return false;
        // Ascending order keeps every key once (and 128 keys at most).
        if (key <= previous || missed > asked) return false;
        previous = key;
        keys[n] = KeyCount{key, asked, missed};
        return true;
    });
}

bool parse_confusions(Cursor& c, Entry& e) {
    Confusion* const confusions = e.confusions.data();
    return parse_list(c, e.confusion_count, [&](const unsigned char*& p, const unsigned char* end, std::size_t n) {
        if (n == MAX_CONFUSIONS) return false;
        std::uint8_t asked, typed;
        std::uint32_t count;
        if (!read_key(p, end, asked) || p == end || *p++ != '>' || !read_key(p, end, typed) || p == end ||
            *p++ != ':' || !read_number(p, end, static_cast<std::uint32_t>(MAX_COUNT), count) || count == 0) {
            return false;
        }
        confusions[n] = Confusion{asked, typed, count};
        return true;
    });
}

// Version 2 on: the time limit after a blank, 1 second at least; a line of
// version 1 was a drill of the default limit.
bool parse_limit(Cursor& c, int version, std::int32_t& limit) {
    limit = drills::DRILL_LIMIT_SECONDS;
    if (version < 2) return true;
    return c.take(' ') && c.number(MAX_SECONDS, limit) && limit >= 1;
}

// Every confusion names an asked key of the line, and the confusions of a key
// never add up to more than its misses.
bool confusions_fit_keys(const Entry& e) {
    if (e.confusion_count == 0) return true;
    std::uint32_t left[128];
    std::uint64_t low = 0, high = 0;  // a bit per key of the line, kept in registers
    for (std::size_t i = 0; i < e.key_count; ++i) {
        const std::uint8_t k = e.keys[i].key;
        left[k] = e.keys[i].missed;
        const std::uint64_t bit = std::uint64_t{1} << (k & 63);
        low |= k < 64 ? bit : 0;
        high |= k < 64 ? 0 : bit;
    }
    for (std::size_t i = 0; i < e.confusion_count; ++i) {
        const Confusion& x = e.confusions[i];
        const std::uint64_t word = x.asked < 64 ? low : high;
        if (((word >> (x.asked & 63)) & 1) == 0 || left[x.asked] < x.count) return false;
        left[x.asked] -= x.count;
    }
    return true;
}

// Per line, what the timing fields are checked against: each key's asked,
// missed and timed counts, and what the pairs have used of them so far.
struct KeyBudget {
    std::uint64_t low = 0, high = 0;  // a bit per key of the keys field
    std::uint32_t asked[128];
    std::uint32_t missed[128];
    std::uint32_t timed[128];        // the key's timed presses (0 where the key times field has none)
    std::uint64_t ms[128];

    bool has(std::uint8_t k) const { return (((k < 64 ? low : high) >> (k & 63)) & 1) != 0; }
};

void fill_budget(const KeyCount* keys, std::size_t count, KeyBudget& b) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t k = keys[i].key;
        b.asked[k] = keys[i].asked;
        b.missed[k] = keys[i].missed;
        b.timed[k] = 0;
        b.ms[k] = 0;
        const std::uint64_t bit = std::uint64_t{1} << (k & 63);
        b.low |= k < 64 ? bit : 0;
        b.high |= k < 64 ? 0 : bit;
    }
}

// Key times: "key=presses/ms" in ascending key order, each an asked key of the
// line timed at most as often as it was typed right, every gap within
// LONGEST_GAP_MS; "-" for none.
bool parse_key_times(Cursor& c, Entry& e, KeyBudget& b) {
    KeyTime* const times = e.key_times.data();
    const std::size_t times_capacity = e.key_times.size();
    int previous = -1;
    return parse_list(c, e.key_time_count, [&](const unsigned char*& p, const unsigned char* end, std::size_t n) {
        std::uint8_t key;
        std::uint32_t presses, ms;
        if (n == times_capacity || !read_key(p, end, key) || p == end || *p++ != '=' ||
            !read_number(p, end, static_cast<std::uint32_t>(MAX_COUNT), presses) || p == end || *p++ != '/' ||
            !read_number(p, end, MAX_TIMED_MS, ms)) {
            return false;
        }
        if (key <= previous || presses == 0 || !b.has(key) || presses > b.asked[key] - b.missed[key] ||
            ms > std::uint64_t{presses} * LONGEST_GAP_MS) {
            return false;
        }
        previous = key;
        b.timed[key] = presses;
        b.ms[key] = ms;
        times[n] = KeyTime{key, presses, ms};
        return true;
    });
}

// Pairs: "firstsecond=presses/misses/ms", most presses first (then in key
// order, so each pair comes once), at most MAX_PAIRS; both keys asked keys of
// the line, and the pairs of a second key together within its presses,
// misses, timed presses and time; "-" for none.
bool parse_pairs(Cursor& c, Entry& e, KeyBudget& b) {
    PairTime* const pairs = e.pairs.data();
    std::uint32_t last_presses = 0;
    int last_order = -1;  // first * 128 + second of the pair before
    return parse_list(c, e.pair_count, [&](const unsigned char*& p, const unsigned char* end, std::size_t n) {
        std::uint8_t first, second;
        std::uint32_t presses, misses, ms;
        if (n == MAX_PAIRS || !read_key(p, end, first) || !read_key(p, end, second) || p == end || *p++ != '=' ||
            !read_number(p, end, static_cast<std::uint32_t>(MAX_COUNT), presses) || p == end || *p++ != '/' ||
            !read_number(p, end, static_cast<std::uint32_t>(MAX_COUNT), misses) || p == end || *p++ != '/' ||
            !read_number(p, end, MAX_TIMED_MS, ms)) {
            return false;
        }
        const int order = first * 128 + second;
        if (n > 0 && (presses > last_presses || (presses == last_presses && order <= last_order))) return false;
        last_presses = presses;
        last_order = order;
        if (presses == 0 || misses > presses) return false;
        const std::uint32_t accepted = presses - misses;
        if (ms > std::uint64_t{accepted} * LONGEST_GAP_MS || !b.has(first) || !b.has(second) ||
            presses > b.asked[second] || misses > b.missed[second] || accepted > b.timed[second] || ms > b.ms[second]) {
            return false;
        }
        b.asked[second] -= presses;
        b.missed[second] -= misses;
        b.timed[second] -= accepted;
        b.ms[second] -= ms;
        pairs[n] = PairTime{first, second, presses, misses, ms};
        return true;
    });
}

// The timing fields of a line for `e`, each after a blank: the limit, the key
// times and as many pairs as `room` bytes hold, every count kept within what
// the reader checks against `keys` (the keys field as written).
std::string timing_fields(const Entry& e, const KeyCount* keys, std::size_t key_count, std::size_t room) {
    KeyBudget b;
    fill_budget(keys, key_count, b);
    std::string out = " ";
    encoding::append_decimal(out, static_cast<std::uint64_t>(std::clamp(e.limit_seconds, 1, MAX_SECONDS)));

    std::array<KeyTime, 128> times{};
    std::size_t time_count = 0;
    for (std::size_t i = 0; i < e.key_time_count && i < e.key_times.size(); ++i) times[time_count++] = e.key_times[i];
    std::sort(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(time_count),
              [](const KeyTime& x, const KeyTime& y) { return x.key < y.key; });
    out.push_back(' ');
    bool any = false;
    int previous = -1;
    for (std::size_t i = 0; i < time_count; ++i) {
        KeyTime t = times[i];
        if (t.key >= 128 || t.key == previous || !b.has(t.key)) continue;
        previous = t.key;
        t.presses = std::min(t.presses, b.asked[t.key] - b.missed[t.key]);
        t.ms = static_cast<std::uint32_t>(
            std::min<std::uint64_t>({t.ms, std::uint64_t{t.presses} * LONGEST_GAP_MS, MAX_TIMED_MS}));
        if (t.presses == 0) continue;
        b.timed[t.key] = t.presses;
        b.ms[t.key] = t.ms;
        if (any) out.push_back(',');
        any = true;
        put_key(out, t.key);
        out.push_back('=');
        encoding::append_decimal(out, t.presses);
        out.push_back('/');
        encoding::append_decimal(out, t.ms);
    }
    if (!any) out.push_back('-');

    // Pairs: kept within their keys' counts most presses first, then in that
    // order (ties in key order) as many as fit.
    std::array<PairTime, MAX_PAIRS> pairs{};
    std::size_t pair_count = std::min<std::size_t>(e.pair_count, MAX_PAIRS);
    std::copy_n(e.pairs.begin(), pair_count, pairs.begin());
    const auto more_first = [](const PairTime& x, const PairTime& y) {
        if (x.presses != y.presses) return x.presses > y.presses;
        return x.first * 128 + x.second < y.first * 128 + y.second;
    };
    std::sort(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(pair_count), more_first);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pair_count; ++i) {
        PairTime x = pairs[i];
        if (x.first >= 128 || x.second >= 128 || !b.has(x.first) || !b.has(x.second)) continue;
        if (kept > 0 && pairs[kept - 1].first == x.first && pairs[kept - 1].second == x.second) continue;
        x.misses = std::min({x.misses, x.presses, b.missed[x.second]});
        std::uint32_t accepted = std::min(x.presses - x.misses, b.timed[x.second]);
        accepted = std::min(accepted, b.asked[x.second] - x.misses);
        x.presses = x.misses + accepted;
        x.ms = static_cast<std::uint32_t>(
            std::min<std::uint64_t>({x.ms, std::uint64_t{accepted} * LONGEST_GAP_MS, b.ms[x.second]}));
        if (x.presses == 0) continue;
        b.asked[x.second] -= x.presses;
        b.missed[x.second] -= x.misses;
        b.timed[x.second] -= accepted;
        b.ms[x.second] -= x.ms;
        pairs[kept++] = x;
    }
    std::stable_sort(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(kept), more_first);
    out.push_back(' ');
    any = false;
    std::string item;
    for (std::size_t i = 0; i < kept; ++i) {
        const PairTime& x = pairs[i];
        if (i > 0 && x.first == pairs[i - 1].first && x.second == pairs[i - 1].second) continue;
        item.clear();
        if (any) item.push_back(',');
        put_key(item, x.first);
        put_key(item, x.second);
        item.push_back('=');
        encoding::append_decimal(item, x.presses);
        item.push_back('/');
        encoding::append_decimal(item, x.misses);
        item.push_back('/');
        encoding::append_decimal(item, x.ms);
        if (out.size() + item.size() + 1 > room) break;  // +1: the "-" of an empty field
        out.append(item);
        any = true;
    }
    if (!any) out.push_back('-');
    return out;
}

// The fields of a line, written one by one; each has its reader above, and
// format_line and parse_line take them in the same order.

void put_stamp(std::string& line, const Stamp& s) {
    const int year = std::clamp<int>(s.year, 0, 9999);
    put_two(line, year / 100);
    put_two(line, year % 100);
    line.push_back('-');
    put_two(line, s.month);
    line.push_back('-');
    put_two(line, s.day);
    line.push_back(' ');
    put_two(line, s.hour);
    line.push_back(':');
    put_two(line, s.minute);
    line.push_back(':');
    put_two(line, std::min<int>(s.second, 59));
}

void put_item(std::string& line, std::string_view item) {
    const bool marked = item.ends_with(KANA_INPUT_MARK);
    if (marked) item.remove_suffix(KANA_INPUT_MARK.size());
    line.append(item.substr(0, MAX_ITEM_LENGTH));
    if (marked) line.append(KANA_INPUT_MARK);
}

void put_outcome(std::string& line, Outcome outcome) { line.append(outcome == Outcome::DONE ? "done" : "broken"); }

std::uint64_t bounded(std::int32_t v, std::int32_t max) { return static_cast<std::uint64_t>(std::clamp(v, 0, max)); }

// Seconds, chars, keystrokes and misses.
void put_counts(std::string& line, const Entry& e) {
    encoding::append_decimal(line, bounded(e.seconds, MAX_SECONDS));
    line.push_back(' ');
    encoding::append_decimal(line, bounded(e.chars, MAX_COUNT));
    line.push_back(' ');
    encoding::append_decimal(line, bounded(e.keystrokes, MAX_COUNT));
    line.push_back(' ');
    encoding::append_decimal(line, bounded(e.misses, MAX_COUNT));
}

void put_speed(std::string& line, std::int32_t speed_tenths) {
    const std::uint64_t tenths = bounded(speed_tenths, MAX_SPEED_TENTHS);
    encoding::append_decimal(line, tenths / 10);
    line.push_back('.');
    line.push_back(static_cast<char>('0' + tenths % 10));
}

// Keys in ascending order, each once, only those asked at all; `missed_of`
// gets each key's misses as written, which bound its confusions, and
// `written` the keys as written, which bound the timing fields.
void put_keys(std::string& line, const Entry& e, std::uint32_t (&missed_of)[128], std::array<KeyCount, 128>& written,
              std::size_t& written_count) {
    written_count = 0;
    bool any_key = false;
    std::array<KeyCount, 128> keys{};
    std::size_t key_count = 0;
    for (std::size_t i = 0; i < e.key_count && i < e.keys.size(); ++i) {
        if (e.keys[i].key < 128 && e.keys[i].asked > 0) keys[key_count++] = e.keys[i];
    }
    std::sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(key_count),
              [](const KeyCount& a, const KeyCount& b) { return a.key < b.key; });
    int previous = -1;
    for (std::size_t i = 0; i < key_count; ++i) {
        KeyCount k = keys[i];
        if (k.key == previous) continue;
        previous = k.key;
        k.asked = std::min<std::uint32_t>(k.asked, MAX_COUNT);
        k.missed = std::min(k.missed, k.asked);
        missed_of[k.key] = k.missed;
        written[written_count++] = k;
        if (any_key) line.push_back(',');
        any_key = true;
        put_key(line, k.key);
        line.push_back('=');
        encoding::append_decimal(line, k.asked);
        if (k.missed > 0) {
            line.push_back('/');
            encoding::append_decimal(line, k.missed);
        }
    }
    if (!any_key) line.push_back('-');
}

// Confusions, most frequent first; each kept within its key's misses, and the
// rarest left off when the line would grow beyond `room` bytes.
void put_confusions(std::string& line, const Entry& e, std::uint32_t (&missed_of)[128], std::size_t room) {
    std::array<Confusion, MAX_CONFUSIONS> sorted{};
    std::size_t n = std::min<std::size_t>(e.confusion_count, MAX_CONFUSIONS);
    std::copy_n(e.confusions.begin(), n, sorted.begin());
    std::stable_sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n),
                     [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
    bool any_confusion = false;
    std::string item;
    for (std::size_t i = 0; i < n; ++i) {
        const Confusion& x = sorted[i];
        if (x.asked >= 128 || x.typed >= 128) continue;
        const std::uint32_t count = std::min(x.count, missed_of[x.asked]);
        if (count == 0) continue;
        item.clear();
        if (any_confusion) item.push_back(',');
        put_key(item, x.asked);
        item.push_back('>');
        put_key(item, x.typed);
        item.push_back(':');
        encoding::append_decimal(item, count);
        if (line.size() + item.size() > room) break;
        missed_of[x.asked] -= count;
        line.append(item);
        any_confusion = true;
    }
    if (!any_confusion) line.push_back('-');
}

}  // namespace

std::string format_line(const Entry& e) {
    std::string line;
    line.reserve(128);
    std::uint32_t missed_of[128] = {};
    put_stamp(line, e.end);
    line.push_back(' ');
    put_item(line, e.item);
    line.push_back(' ');
    put_outcome(line, e.outcome);
    line.push_back(' ');
    put_counts(line, e);
    line.push_back(' ');
    put_speed(line, e.speed_tenths);
    line.push_back(' ');
    std::array<KeyCount, 128> written{};
    std::size_t written_count = 0;
    put_keys(line, e, missed_of, written, written_count);
    line.push_back(' ');
    // The fields after the confusions (the limit, the key times and the
    // pairs) are made first, so the confusions know the room they leave
    // (their own room keeps space for " -").
    const std::string tail = timing_fields(e, written.data(), written_count, MAX_LINE_LENGTH - line.size() - 1);
    put_confusions(line, e, missed_of, MAX_LINE_LENGTH - tail.size());
    line.append(tail);
    line.push_back('\n');
    return line;
}

bool parse_line(std::string_view line, Entry& e, int version, const catalogue::ItemIds& ids) {
    if (version < 1 || version > FORMAT_VERSION) return false;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > MAX_LINE_LENGTH) return false;
    Cursor c{reinterpret_cast<const unsigned char*>(line.data()),
             reinterpret_cast<const unsigned char*>(line.data()) + line.size()};
    if (!(parse_stamp(c, e.end) && c.take(' ') && parse_item(c.field(), ids, e) && c.take(' ') &&
          parse_outcome(c, e.outcome) && c.take(' ') && parse_counts(c, e) && c.take(' ') &&
          parse_speed(c, e.speed_tenths) && c.take(' ') && parse_keys(c, e) && c.take(' ') && parse_confusions(c, e))) {
        return false;
    }
    e.timed = false;
    e.key_time_count = 0;
    e.pair_count = 0;
    if (!parse_limit(c, version, e.limit_seconds)) return false;
    if (version >= 3) {
        KeyBudget budget;
        fill_budget(e.keys.data(), e.key_count, budget);
        if (!c.take(' ') || !parse_key_times(c, e, budget) || !c.take(' ') || !parse_pairs(c, e, budget)) return false;
        e.timed = true;
    }
    return c.at_end() && confusions_fit_keys(e);
}

std::string escape_name(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (const char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        if (is_plain_name_byte(c)) {
            out.push_back(ch);
        } else {
            put_escaped(out, c);
        }
    }
    return out;
}

std::string unescape_name(std::string_view escaped) {
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const auto c = static_cast<unsigned char>(escaped[i]);
        if (c == '%' && i + 2 < escaped.size() && hex_value(static_cast<unsigned char>(escaped[i + 1])) >= 0 &&
            hex_value(static_cast<unsigned char>(escaped[i + 2])) >= 0) {
            out.push_back(static_cast<char>(hex_value(static_cast<unsigned char>(escaped[i + 1])) * 16 +
                                            hex_value(static_cast<unsigned char>(escaped[i + 2]))));
            i += 2;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

namespace {

// `prefix` and the escaped file name, cut at an escape's boundary to MAX_ITEM_LENGTH.
std::string file_item(std::string_view prefix, std::string_view file_name) {
    std::string item(prefix);
    for (const char ch : file_name) {
        const auto c = static_cast<unsigned char>(ch);
        const std::size_t width = is_plain_name_byte(c) ? 1 : 3;
        if (item.size() + width > MAX_ITEM_LENGTH) break;
        if (width == 1) {
            item.push_back(ch);
        } else {
            put_escaped(item, c);
        }
    }
    return item;
}

}  // namespace

std::string words_item(std::string_view file_name) {
    return file_item(catalogue::command_drill(catalogue::CommandDrillId::WORDS).item, file_name);
}

std::string kana_input_item(std::string_view item) { return std::string(item) + std::string(KANA_INPUT_MARK); }

std::string kana_file_item(std::string_view file_name) {
    return file_item(catalogue::command_drill(catalogue::CommandDrillId::KANA_FILE).item, file_name);
}

}  // namespace history
