// The streaming reader: lines found with memchr in each piece and parsed where
// they lie; only a line split across two pieces is copied.
#include "history/history_reader.h"

#include <cstdint>
#include <cstring>

#include "history/history_line.h"
#include "platform/files.h"

namespace history {
namespace {

// The version a header line names, -1 for a header that does not parse, -2 for
// a line that is no header.
int header_version(std::string_view line) {
    if (line.size() < FORMAT_NAME.size() + 1 || line.substr(0, FORMAT_NAME.size()) != FORMAT_NAME ||
        line[FORMAT_NAME.size()] != ' ') {
        return -2;
    }
    line.remove_prefix(FORMAT_NAME.size() + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.size() > 6) return -1;
    int version = 0;
    for (const char c : line) {
        if (c < '0' || c > '9') return -1;
        version = version * 10 + (c - '0');
    }
    return version;
}

// The version whose lines have as many fields as `line`: 11, 12 and 14 for
// versions 1 to 3 (no field holds a blank); 0 for none.
int version_of_fields(std::string_view line) {
    std::size_t blanks = 0;
    for (const char* p = line.data(), *end = p + line.size();
         (p = static_cast<const char*>(std::memchr(p, ' ', static_cast<std::size_t>(end - p)))) != nullptr; ++p)
        ++blanks;
    switch (blanks) {
        case 10: return 1;
        case 11: return 2;
        case 13: return 3;
        default: return 0;
    }
}

}  // namespace

void HistoryParser::take_line(std::string_view line) {
    if (line.size() > MAX_LINE_LENGTH + 1) {  // +1: a CR before the line end
        ++counts_.skipped;
        return;
    }
    if (!line.empty() && line[0] == FORMAT_NAME[0]) {
        const int version = header_version(line);
        if (version != -2) {
            ++headers_;
            assume_version(version == 0 ? -1 : version);  // 0 is no version: its lines are skipped
            if (!known_version_) ++counts_.skipped;
            return;
        }
    }
    if (version_ == 0) {
        const int natural = version_of_fields(line);
        if (natural > 0 && parse_line(line, entry_, natural)) {
            ++untold_[natural];
            line_version_ = natural;
            visit_(entry_, context_);
        } else {
            ++counts_.skipped;  // no version reads it
        }
        return;
    }
    line_version_ = version_;
    if (known_version_ && parse_line(line, entry_, version_)) {
        ++counts_.entries;
        visit_(entry_, context_);
    } else {
        ++counts_.skipped;
    }
}

void HistoryParser::feed(std::string_view bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p != end) {
        const auto* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* stop = nl ? nl : end;
        const std::size_t n = static_cast<std::size_t>(stop - p);
        if (pending_size_ == 0 && !overlong_) line_start_ = fed_ + static_cast<std::uint64_t>(p - bytes.data());
        if (pending_size_ == 0 && !overlong_ && nl) {
            take_line(std::string_view(p, n));  // the whole line lies in this piece
        } else {
            if (!overlong_) {
                if (pending_size_ + n > sizeof pending_) {
                    overlong_ = true;
                } else {
                    std::memcpy(pending_ + pending_size_, p, n);
                    pending_size_ += n;
                }
            }
            if (nl) {
                if (overlong_) {
                    ++counts_.skipped;
                } else {
                    take_line(std::string_view(pending_, pending_size_));
                }
                pending_size_ = 0;
                overlong_ = false;
            }
        }
        p = nl ? nl + 1 : end;
    }
    fed_ += bytes.size();
}

void HistoryParser::finish() {
    pending_size_ = 0;
    overlong_ = false;
}

bool read_history(const char* name, HistoryParser& parser) {
    bool truncated = false;  // never: nothing is beyond the largest size
    const bool found = platform::stream_file(
        name, UINT64_MAX,
        [](std::string_view bytes, void* context) { static_cast<HistoryParser*>(context)->feed(bytes); }, &parser,
        truncated);
    parser.finish();
    parser.counts().found = found;
    return found;
}

}  // namespace history
