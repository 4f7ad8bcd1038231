// The history's appends go through the same whole-line append as the logs.
#include "history/history_writer.h"

#include "history/history_line.h"
#include "platform/files.h"

namespace history {

bool append_entry(const Entry& entry, const char* name) {
    return platform::append_record_line(name, HEADER_LINE, format_line(entry));
}

}  // namespace history
