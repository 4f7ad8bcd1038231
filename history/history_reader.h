// Reading the history file as a stream: each line is handed over parsed, or
// skipped and counted; memory stays the same however long the file is.
//
//   history::ReadCounts counts;
//   history::read_history(history::HISTORY_FILE_NAME, counts, [&](const history::Entry& e) { ... });
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "history/history_entry.h"

namespace history {

struct ReadCounts {
    bool found = false;           // the file was there as a regular file and could be read
    std::uint64_t entries = 0;    // lines handed over
    std::uint64_t skipped = 0;    // lines that did not parse (cut, garbage, too long, a later version)
};

// Takes bytes in pieces of any size, cuts them into lines and hands every line
// that parses to the visitor. A header line ("norpelix-history N") sets the
// version of the lines after it; lines before any header are read as version 1;
// every version from 1 to FORMAT_VERSION is read, each by its own fields; under
// a version this reader does not know every line is skipped.
class HistoryParser {
public:
    using Visit = void (*)(const Entry& entry, void* context);

    HistoryParser(Visit visit, void* context) : visit_(visit), context_(context) {}
    HistoryParser(const HistoryParser&) = delete;
    HistoryParser& operator=(const HistoryParser&) = delete;

    void feed(std::string_view bytes);
    // The end of the input. A last line without its line end is left, not
    // counted: it may be a line another run is writing at this moment (a line
    // cut for good has the next line run on from it, and is counted with it;
    // the writer then writes that line again on its own).
    void finish();
    const ReadCounts& counts() const { return counts_; }
    ReadCounts& counts() { return counts_; }
    // False while the lines read are under a header of a version this reader
    // does not know (they are being skipped).
    bool reading_known_version() const { return known_version_; }
    // The version of the lines being read (the last header's, 1 before any);
    // a reader of a part of a file starts at the version in effect there.
    int version() const { return version_; }
    void assume_version(int version) {
        version_ = version;
        known_version_ = version >= 1 && version <= FORMAT_VERSION;
    }
    // A reader of a part of a file whose version in effect is not known yet:
    // until a header, each line is read by the version its field count
    // names (a line parses under one version at most), handed over with that
    // version (line_version) and counted apart (pending_entries), for the
    // caller to keep the lines of the version that was in effect.
    void assume_unknown_version() {
        version_ = 0;
        known_version_ = false;
    }
    bool before_header() const { return version_ == 0; }
    int line_version() const { return line_version_; }
    std::uint64_t pending_entries(int version) const {
        return version >= 1 && version <= FORMAT_VERSION ? untold_[version] : 0;
    }
    // Header lines taken so far.
    std::uint64_t headers() const { return headers_; }
    // The offset in the file of the line being handed over, counted from
    // `start` (the offset of the first byte fed).
    void start_at(std::uint64_t start) { fed_ = start; }
    std::uint64_t line_offset() const { return line_start_; }

private:
    void take_line(std::string_view line);

    Visit visit_;
    void* context_;
    ReadCounts counts_;
    bool known_version_ = true;
    int version_ = 1;                 // of the lines being read, known or not; 0: not known yet
    int line_version_ = 1;            // of the line being handed over
    std::uint64_t untold_[FORMAT_VERSION + 1] = {};  // lines handed over before a header, by version
    std::uint64_t headers_ = 0;
    bool overlong_ = false;           // the pending line outgrew MAX_LINE_LENGTH
    std::uint64_t fed_ = 0;           // the offset of the next piece's first byte
    std::uint64_t line_start_ = 0;    // the offset of the line being taken
    std::size_t pending_size_ = 0;    // bytes of a line begun in an earlier piece
    char pending_[MAX_LINE_LENGTH + 2];
    Entry entry_;
};

// Reads the history file `name`, whole, however large; `counts.found` is false when it is absent or is
// not a regular file (a directory, a FIFO or a device is never opened for a
// blocking read). Returns counts.found.
bool read_history(const char* name, HistoryParser& parser);

template <class F>
bool read_history(const char* name, ReadCounts& counts, F&& visit) {
    HistoryParser parser(
        [](const Entry& e, void* context) { (*static_cast<std::remove_reference_t<F>*>(context))(e); }, &visit);
    const bool found = read_history(name, parser);
    counts = parser.counts();
    return found;
}

}  // namespace history
