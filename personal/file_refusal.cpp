// The reasons a file of the typist's own was not read, and the frame of the
// line that gives them.
#include "personal/file_refusal.h"

#include <cstring>

#include "console/sjis_text.h"
#include "personal/names.h"
#include "platform/message_language.h"

namespace personal {

// Turns the outcome of reading a file into a localized reason, and builds the start of the line
// that carries it. The reason has to exist first, because message_start measures the text that
// follows to know how wide the name may be.
std::string refusal_reason(platform::WholeFile outcome, int error, std::string_view kind) {
    switch (outcome) {
    case platform::WholeFile::MISSING: return platform::localized("no such file", "ファイルがありません"_sj);
    case platform::WholeFile::DIRECTORY:
        return platform::localized("a directory, not {}", "ディレクトリです（{}ではありません）"_sj, {kind});
    case platform::WholeFile::NOT_REGULAR:
        return platform::localized("not a regular file (a device, FIFO or socket)",
                                   "ふつうのファイルではありません（デバイス、FIFO、ソケット）"_sj);
    case platform::WholeFile::TOO_LARGE: return platform::localized("larger than 4 MiB", "4 MiB より大きいです"_sj);
    case platform::WholeFile::UNREADABLE:
        // The one outcome that uses `error`, as an errno value.
        return platform::localized("cannot be read: {}", "読めません: {}"_sj, {std::strerror(error)});
    case platform::WholeFile::READ: break;
    }
    // Reached for READ, which is no refusal; the function still returns a general reason.
    return platform::localized("cannot be read", "読めません"_sj);
}

std::string message_start(std::string_view name, std::string_view rest_text) {
    constexpr std::size_t FRAME = 12;  // "norpelix: " and ": "
    constexpr std::size_t SHORTEST = 6;  // "...txt"
    const std::size_t rest = platform::message_columns(rest_text);
    // Compared as a sum because the sizes are unsigned and a long rest would wrap the subtraction.
    // With 80 columns, a rest of 30 leaves 38 for the name.
    const std::size_t room = platform::MESSAGE_COLUMNS > FRAME + rest + SHORTEST
                                 ? platform::MESSAGE_COLUMNS - FRAME - rest
                                 : SHORTEST;
    return "norpelix: " + message_text(name, room) + ": ";
}

}  // namespace personal
