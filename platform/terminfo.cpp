// A reader of compiled terminfo entries, as much of one as finding an
// extended string capability needs. The layout of an entry file:
//   header      6 little-endian 16-bit numbers: magic (0432: numbers of 16
//               bits, 01036: of 32), bytes of names, booleans, numbers,
//               string offsets, bytes of the string table
//   names, booleans, a pad byte to an even place, numbers, string offsets,
//   the string table;
//   then, from an even place, the extended part: 5 16-bit numbers (booleans,
//   numbers, strings, offsets in all, bytes of its string table), booleans,
//   a pad byte to an even place, numbers, the offsets of the string values
//   and then of the capability names (booleans', numbers', strings'), the
//   table: the values, then the names, whose offsets count from the end of
//   the values.
// Every count and offset is checked against the bytes there are.
#include "platform/terminfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

constexpr int MAGIC_16 = 0432;          // numbers of 16 bits
constexpr int MAGIC_32 = 01036;         // numbers of 32 bits
constexpr std::size_t ENTRY_LIMIT = 65536;  // no entry file is larger
constexpr std::size_t TERM_NAME_LIMIT = 128;

// A cursor over the entry's bytes; every read past the end fails.
class EntryReader {
public:
    explicit EntryReader(std::string_view bytes) : bytes_(bytes) {}

    bool number16(int& out) {
        if (bytes_.size() - at_ < 2) return false;
        const auto lo = static_cast<unsigned char>(bytes_[at_]);
        const auto hi = static_cast<unsigned char>(bytes_[at_ + 1]);
        at_ += 2;
        const int value = lo | (hi << 8);
        out = value >= 0x8000 ? value - 0x10000 : value;  // -1 absent, -2 cancelled
        return true;
    }
    // A count: never negative.
    bool count(int& out) { return number16(out) && out >= 0; }
    bool skip(std::size_t n) {
        if (bytes_.size() - at_ < n) return false;
        at_ += n;
        return true;
    }
    bool align() { return at_ % 2 == 0 || skip(1); }
    bool offsets(int n, std::vector<int>& out) {
        out.resize(static_cast<std::size_t>(n));
        for (int& o : out)
            if (!number16(o)) return false;
        return true;
    }
    bool table(std::size_t n, std::string_view& out) {
        if (bytes_.size() - at_ < n) return false;
        out = bytes_.substr(at_, n);
        at_ += n;
        return true;
    }
    bool at_end() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The zero-terminated text at `offset` of `table`; none when it does not end in it.
std::optional<std::string_view> text_at(std::string_view table, int offset) {
    if (offset < 0 || static_cast<std::size_t>(offset) >= table.size()) return std::nullopt;
    const std::size_t end = table.find('\0', static_cast<std::size_t>(offset));
    if (end == std::string_view::npos) return std::nullopt;
    return table.substr(static_cast<std::size_t>(offset), end - static_cast<std::size_t>(offset));
}

// True for a name that can only be one entry file: no path, nothing hidden.
bool plain_term_name(const char* term) {
    if (term == nullptr || term[0] == '\0' || term[0] == '.') return false;
    std::size_t n = 0;
    for (; term[n] != '\0'; ++n)
        if (term[n] == '/' || n >= TERM_NAME_LIMIT) return false;
    return true;
}

// The folders where entries are looked for, in order.
std::vector<std::string> entry_folders() {
    std::vector<std::string> folders;
    if (const char* own = std::getenv("TERMINFO"); own != nullptr && own[0] != '\0') folders.emplace_back(own);
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        folders.push_back(std::string(home) + "/.terminfo");
    if (const char* dirs = std::getenv("TERMINFO_DIRS"); dirs != nullptr) {
        std::string_view rest(dirs);
        for (;;) {
            const std::size_t colon = rest.find(':');
            const std::string_view one = rest.substr(0, colon);
            if (!one.empty()) folders.emplace_back(one);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* system : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo", "/usr/lib/terminfo",
                               "/usr/local/share/terminfo"})
        folders.emplace_back(system);
    return folders;
}

}  // namespace

std::optional<std::string> terminfo_extended_string(std::string_view entry, std::string_view name) {
    EntryReader in(entry);
    int magic = 0, name_bytes = 0, booleans = 0, numbers = 0, strings = 0, table_bytes = 0;
    if (!in.number16(magic) || (magic != MAGIC_16 && magic != MAGIC_32)) return std::nullopt;
    if (!in.count(name_bytes) || !in.count(booleans) || !in.count(numbers) || !in.count(strings) ||
        !in.count(table_bytes))
        return std::nullopt;
    const std::size_t number_size = magic == MAGIC_32 ? 4 : 2;
    if (!in.skip(static_cast<std::size_t>(name_bytes) + static_cast<std::size_t>(booleans)) || !in.align() ||
        !in.skip(static_cast<std::size_t>(numbers) * number_size) ||
        !in.skip(static_cast<std::size_t>(strings) * 2 + static_cast<std::size_t>(table_bytes)))
        return std::nullopt;
    if (in.at_end() || !in.align()) return std::nullopt;  // no extended part

    int ext_booleans = 0, ext_numbers = 0, ext_strings = 0, ext_offsets = 0, ext_table_bytes = 0;
    if (!in.count(ext_booleans) || !in.count(ext_numbers) || !in.count(ext_strings) || !in.count(ext_offsets) ||
        !in.count(ext_table_bytes))
        return std::nullopt;
    const int names = ext_booleans + ext_numbers + ext_strings;
    if (ext_offsets != ext_strings + names) return std::nullopt;
    std::vector<int> value_offsets, name_offsets;
    std::string_view table;
    if (!in.skip(static_cast<std::size_t>(ext_booleans)) || !in.align() ||
        !in.skip(static_cast<std::size_t>(ext_numbers) * number_size) || !in.offsets(ext_strings, value_offsets) ||
        !in.offsets(names, name_offsets) || !in.table(static_cast<std::size_t>(ext_table_bytes), table))
        return std::nullopt;

    // The names follow the last value present.
    std::size_t names_start = 0;
    for (int offset : value_offsets) {
        if (offset < 0) continue;
        const std::optional<std::string_view> value = text_at(table, offset);
        if (!value) return std::nullopt;
        names_start = std::max(names_start, static_cast<std::size_t>(offset) + value->size() + 1);
    }
    const std::string_view name_table = table.substr(std::min(names_start, table.size()));
    for (int i = 0; i < ext_strings; ++i) {
        const std::size_t at = static_cast<std::size_t>(ext_booleans + ext_numbers + i);
        const std::optional<std::string_view> capability = text_at(name_table, name_offsets[at]);
        if (!capability || *capability != name) continue;
        const std::optional<std::string_view> value = text_at(table, value_offsets[static_cast<std::size_t>(i)]);
        if (!value) return std::nullopt;  // absent or cancelled
        return std::string(*value);
    }
    return std::nullopt;
}

std::optional<std::string> terminal_extended_string(const char* term, std::string_view name) {
    if (!plain_term_name(term)) return std::nullopt;
    static constexpr char HEX[] = "0123456789abcdef";
    const auto first = static_cast<unsigned char>(term[0]);
    // Entries stand in a folder named by their first letter, or by its code in
    // hexadecimal where the file system ignores case.
    const std::string letter(1, term[0]);
    const std::string hex{HEX[first >> 4], HEX[first & 0xF]};
    for (const std::string& folder : entry_folders()) {
        for (const std::string* sub : {&letter, &hex}) {
            const std::string path = folder + "/" + *sub + "/" + term;
            std::string entry;
            if (!read_file(path.c_str(), entry, ENTRY_LIMIT)) continue;
            return terminfo_extended_string(entry, name);
        }
    }
    return std::nullopt;
}

}  // namespace platform
