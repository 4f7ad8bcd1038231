// The cursor shape's question and answer, and the way back to the default.
#include "platform/cursor_shape.h"

#include "platform/terminfo.h"

namespace platform {
namespace {

constexpr std::string_view DEC_DEFAULT_SHAPE = "\x1b[0 q";  // DECSCUSR 0: the terminal's default
constexpr std::size_t RESTORE_LIMIT = 32;  // a restore longer than this is no shape sequence
constexpr int LAST_STYLE = 6;             // DECSCUSR 5 and 6: the bar

// A sequence from a terminfo entry that is safe to write as it is: ESC and
// printable ASCII only, no parameters (%) and no padding ($<).
bool plain_sequence(std::string_view s) {
    if (s.empty() || s.size() > RESTORE_LIMIT || s[0] != '\x1b') return false;
    for (char c : s)
        if (c != '\x1b' && (c < ' ' || c > '~' || c == '%')) return false;
    return s.find("$<") == std::string_view::npos;
}

}  // namespace

std::optional<int> cursor_style_of_answer(std::string_view answer) {
    if (answer.size() < 6 || (answer[0] != '0' && answer[0] != '1') || answer.substr(1, 2) != "$r") return std::nullopt;
    if (answer.substr(answer.size() - 2) != " q") return std::nullopt;
    const std::string_view digits = answer.substr(3, answer.size() - 5);
    if (digits.size() != 1 || digits[0] < '0' || digits[0] - '0' > LAST_STYLE) return std::nullopt;
    return digits[0] - '0';
}

std::string cursor_style_sequence(int style) {
    return "\x1b[" + std::to_string(style) + " q";
}

std::string default_cursor_restore(const char* term) {
    const std::optional<std::string> se = terminal_extended_string(term, "Se");
    if (se && plain_sequence(*se)) return *se;
    return std::string(DEC_DEFAULT_SHAPE);
}

}  // namespace platform
