// The backwards search for a record file's last header line.
#include "platform/record_header.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace platform {
namespace {

constexpr off_t PIECE = 64 * 1024;

// What the last search found, so that the appends of one run read only what
// was added since.
struct Known {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;  // bytes searched; -1: nothing known
    std::string header;
    bool under = false;
    std::string tail;  // the last bytes searched, to tell the same file from another that took its inode
};
Known known;

constexpr std::size_t TAIL = 64;

long read_at(int fd, char* buf, std::size_t n, off_t offset) {
    ssize_t r;
    do {
        r = ::pread(fd, buf, n, offset);
    } while (r < 0 && errno == EINTR);
    return static_cast<long>(r);
}

enum class Found { NONE, SAME, OTHER };

// The last header-named line starting at or after `from` (a line start) and
// before `size`.
Found search(int fd, off_t from, off_t size, std::string_view name, std::string_view header) {
    // Each piece is read with the bytes of a header after it, so that a line
    // that begins at its end is compared whole.
    const std::size_t tail = header.size() + 1;
    if (size <= from) return Found::NONE;
    // As large as the pieces need (an append's search reads only what was
    // added since the last) and never cleared: only the bytes read are read.
    const auto piece = static_cast<std::size_t>(std::min<off_t>(PIECE, size - from));
    const std::unique_ptr<char[]> buf(new char[piece + tail]);
    for (off_t end = size; end > from;) {
        const off_t begin = end - from > PIECE ? end - PIECE : from;
        const std::size_t want = static_cast<std::size_t>(
            std::min<off_t>(size - begin, static_cast<off_t>(end - begin) + static_cast<off_t>(tail)));
        const long n = read_at(fd, buf.get(), want, begin);
        if (n <= 0) return Found::NONE;
        const std::string_view bytes(buf.get(), static_cast<std::size_t>(n));
        // Line starts in [begin, end), last first: after a line end, or `from` itself.
        for (off_t at = end - 1; at >= begin; --at) {
            const auto i = static_cast<std::size_t>(at - begin);
            const bool line_start = at == from || (i > 0 && bytes[i - 1] == '\n');
            if (!line_start || bytes.size() - i < name.size() || bytes.compare(i, name.size(), name) != 0) continue;
            const bool whole = bytes.size() - i > header.size() && bytes.compare(i, header.size(), header) == 0 &&
                               bytes[i + header.size()] == '\n';
            const bool at_end = bytes.size() - i == header.size() && bytes.compare(i, header.size(), header) == 0 &&
                                begin + static_cast<off_t>(bytes.size()) == size;
            return whole || at_end ? Found::SAME : Found::OTHER;
        }
        end = begin;
    }
    return Found::NONE;
}

}  // namespace

bool ends_under_header(int fd, off_t size, std::string_view header) {
    if (!header.empty() && header.back() == '\n') header.remove_suffix(1);
    const std::size_t blank = header.rfind(' ');
    const std::string_view name = header.substr(0, blank == std::string_view::npos ? header.size() : blank + 1);
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    off_t from = 0;
    if (known.size >= 0 && known.device == st.st_dev && known.inode == st.st_ino && known.size <= size &&
        known.header == header) {
        char tail[TAIL];
        const auto want = static_cast<std::size_t>(std::min<off_t>(known.size, static_cast<off_t>(TAIL)));
        const long n = read_at(fd, tail, want, known.size - static_cast<off_t>(want));
        if (n == static_cast<long>(want) && known.tail == std::string_view(tail, want)) {
            from = known.size;  // a line start: the appends leave whole lines
        }
    }
    const Found found = search(fd, from, size, name, header);
    const bool under = found == Found::SAME || (found == Found::NONE && from > 0 && known.under);
    known.device = st.st_dev;
    known.inode = st.st_ino;
    known.size = size;
    known.header = std::string(header);
    known.under = under;
    known.tail.clear();
    const auto want = static_cast<std::size_t>(std::min<off_t>(size, static_cast<off_t>(TAIL)));
    known.tail.resize(want);
    if (read_at(fd, known.tail.data(), want, size - static_cast<off_t>(want)) != static_cast<long>(want)) known.size = -1;
    return under;
}

}  // namespace platform
