// Names made safe to show: escaped for messages, reduced to printable ASCII
// for the screen.
#include "personal/names.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "encoding/format.h"
#include "encoding/utf8.h"

namespace personal {
namespace {

bool is_printable_ascii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// Bytes of the well-formed UTF-8 character that starts at `at`, 0 when the
// bytes there are not one (see encoding::decode_utf8).
std::size_t utf8_length(std::string_view s, std::size_t at) { return encoding::decode_utf8(s.substr(at)).length; }


// The pieces message_text shows `raw` as, one a character: as it is, or \xNN.
std::vector<std::string> message_pieces(std::string_view raw) {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < raw.size();) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (is_printable_ascii(c)) {
            pieces.emplace_back(1, static_cast<char>(c));
            ++i;
            continue;
        }
        const std::size_t length = c >= 0x80 ? utf8_length(raw, i) : 0;
        // U+0080..U+009F (C2 80..C2 9F) are the C1 controls: a terminal may act on them.
        const bool c1_control = length == 2 && c == 0xC2 && static_cast<unsigned char>(raw[i + 1]) < 0xA0;
        if (length > 0 && !c1_control) {
            pieces.emplace_back(raw.substr(i, length));
            i += length;
            continue;
        }
        std::string escaped;
        encoding::append_format(escaped, "\\x%02X", c);
        pieces.push_back(std::move(escaped));
        ++i;
    }
    return pieces;
}

}  // namespace

std::string message_text(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (const std::string& piece : message_pieces(raw)) out += piece;
    return out;
}

// A UTF-8 character takes at least as many bytes as columns, so bytes bound
// the width.
std::string message_text(std::string_view raw, std::size_t width) {
    std::string whole = message_text(raw);
    if (whole.size() <= width) return whole;
    static constexpr std::string_view ELLIPSIS = "...";
    const std::vector<std::string> pieces = message_pieces(raw);
    std::string tail;
    std::size_t n = pieces.size();
    while (n > 0 && tail.size() + pieces[n - 1].size() + ELLIPSIS.size() <= width) tail.insert(0, pieces[--n]);
    return std::string(ELLIPSIS.substr(0, std::min(width, ELLIPSIS.size()))) + tail;
}

std::string_view base_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == path.size()) return path;
    return path.substr(slash + 1);
}

std::string screen_text(std::string_view raw, std::size_t width) {
    std::string shown;
    shown.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (is_printable_ascii(c)) {
            shown += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = c >= 0x80 ? utf8_length(raw, i) : 0;
        shown += '?';
        i += length > 0 ? length : 1;
    }
    if (shown.size() <= width) return shown;
    static constexpr std::string_view ELLIPSIS = "...";
    if (width <= ELLIPSIS.size()) return shown.substr(shown.size() - width);
    return std::string(ELLIPSIS) + shown.substr(shown.size() - (width - ELLIPSIS.size()));
}

}  // namespace personal
