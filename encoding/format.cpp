// The formatter's run time: the conversions of a checked format, written to a
// growing string or a buffer of fixed size.
#include "encoding/format.h"

#include <algorithm>
#include <cstring>

namespace encoding::format_detail {
namespace {

// Where the text goes: a string it grows, or a buffer it fills as far as it
// holds. Counts the whole text either way.
class Sink {
public:
    explicit Sink(std::string& text) : text_(&text) {}
    Sink(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    void put(const char* bytes, std::size_t n) {
        if (text_ != nullptr) text_->append(bytes, n);
        else if (length_ < capacity_) std::memcpy(buffer_ + length_, bytes, std::min(n, capacity_ - length_));
        length_ += n;
    }
    void fill(char c, std::size_t n) {
        if (text_ != nullptr) text_->append(n, c);
        else if (length_ < capacity_) std::memset(buffer_ + length_, c, std::min(n, capacity_ - length_));
        length_ += n;
    }
    std::size_t length() const { return length_; }

private:
    std::string* text_ = nullptr;
    char* buffer_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t length_ = 0;
};

// A field: its sign (or none), its body, and whether zeros may pad it.
struct Field {
    const char* body;
    std::size_t size;
    bool negative = false;
    bool numeric = false;  // finite number: '0' pads it with zeros
};

void put_field(Sink& out, const Field& f, std::size_t width, bool left, bool zeros) {
    const std::size_t size = f.size + (f.negative ? 1 : 0);
    const std::size_t pad = width > size ? width - size : 0;
    if (!left && !(zeros && f.numeric)) out.fill(' ', pad);
    if (f.negative) out.put("-", 1);
    if (!left && zeros && f.numeric) out.fill('0', pad);
    out.put(f.body, f.size);
    if (left) out.fill(' ', pad);
}

bool is_integer(const FormatArg& a) { return a.kind == FormatArg::Kind::SIGNED || a.kind == FormatArg::Kind::UNSIGNED; }

// Whether `a` is of the kind a conversion of `type` takes.
bool is_kind_for(const FormatArg& a, char type) {
    if (type == 'f') return a.kind == FormatArg::Kind::REAL;
    if (type == 's') return a.kind == FormatArg::Kind::TEXT;
    return is_integer(a);
}

// The argument's bits as the C library reads a value of the conversion's
// type: an int or a long, signed or not.
long long signed_value(const FormatArg& a, bool wide) {
    const long long v = a.kind == FormatArg::Kind::SIGNED ? a.whole : static_cast<long long>(a.natural);
    return wide ? static_cast<long>(v) : static_cast<int>(v);
}
unsigned long long unsigned_value(const FormatArg& a, bool wide) {
    const unsigned long long v =
        a.kind == FormatArg::Kind::UNSIGNED ? a.natural : static_cast<unsigned long long>(a.whole);
    return wide ? static_cast<unsigned long>(v) : static_cast<unsigned>(v);
}

std::size_t write_hex(unsigned long long value, bool upper, char* out) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[16];
    std::size_t count = 0;
    do {
        reversed[count++] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (std::size_t i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}

// Bytes of `text` up to its terminating zero, at most `limit` (-1: no limit).
std::size_t text_size(const char* text, int limit) {
    std::size_t n = 0;
    while ((limit < 0 || n < static_cast<std::size_t>(limit)) && text[n] != '\0') ++n;
    return n;
}

void format(Sink& out, const char* format, std::span<const FormatArg> args) {
    std::size_t next = 0;
    const char* p = format;
    for (;;) {
        const char* percent = std::strchr(p, '%');
        if (percent == nullptr) {
            out.put(p, std::strlen(p));
            return;
        }
        out.put(p, static_cast<std::size_t>(percent - p));
        const Conversion c = read_conversion(percent);
        if (c.type == 0) return;
        p = percent + c.length;
        if (c.type == '%') {
            out.put("%", 1);
            continue;
        }
        bool left = c.left;
        std::size_t width = static_cast<std::size_t>(c.width);
        if (c.star) {
            if (next == args.size() || !is_integer(args[next])) return;
            const long long w = signed_value(args[next++], false);
            left = left || w < 0;
            width = static_cast<std::size_t>(w < 0 ? -w : w);
        }
        if (next == args.size()) return;
        const FormatArg& a = args[next++];
        if (!is_kind_for(a, c.type)) return;

        char digits[MAX_FIXED_CHARS];
        Field f{digits, 0};
        switch (c.type) {
        case 'd':
        case 'i': {
            const long long v = signed_value(a, c.wide);
            f.negative = v < 0;
            f.numeric = true;
            const unsigned long long magnitude =
                f.negative ? 0 - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
            f.size = write_decimal(magnitude, digits);
            break;
        }
        case 'u':
            f.numeric = true;
            f.size = write_decimal(unsigned_value(a, c.wide), digits);
            break;
        case 'x':
        case 'X':
            f.numeric = true;
            f.size = write_hex(unsigned_value(a, c.wide), c.type == 'X', digits);
            break;
        case 'c':
            digits[0] = static_cast<char>(static_cast<unsigned char>(signed_value(a, false)));
            f.size = 1;
            break;
        case 's':
            if (a.text != nullptr) {
                f.body = a.text;
                f.size = text_size(a.text, c.precision);
            } else {
                // As the C library shows a null text: whole or not at all.
                f.body = "(null)";
                f.size = c.precision < 0 || c.precision >= 6 ? 6 : 0;
            }
            break;
        case 'f': {
            const std::size_t n = write_fixed(a.real, c.precision < 0 ? 6 : c.precision, digits);
            f.negative = digits[0] == '-';
            f.body = digits + (f.negative ? 1 : 0);
            f.size = n - (f.negative ? 1 : 0);
            f.numeric = is_digit(f.body[0]);
            break;
        }
        default: return;
        }
        put_field(out, f, width, left, c.zeros);
    }
}

}  // namespace

void append_formatted(std::string& out, const char* format_text, std::span<const FormatArg> args) {
    Sink sink(out);
    format(sink, format_text, args);
}

std::size_t format_formatted(char* out, std::size_t capacity, const char* format_text, std::span<const FormatArg> args) {
    Sink sink(out, capacity);
    format(sink, format_text, args);
    return sink.length();
}

}  // namespace encoding::format_detail
