/*
 * Builds the request for a larger terminal and the note of its present size as separate strings,
 * in Shift-JIS or English; the locale test that can choose between them stands apart.
 */
#include "emulator/size_notice.h"

#include <cstdlib>
#include <cstring>

namespace emulator {

namespace {

constexpr int MIN_COLUMNS = 80;

// A negative size prints as 0: (-1, 24) gives "0 x 24".
std::string size_text(int cols, int rows) {
    return std::to_string(cols < 0 ? 0 : cols) + " x " + std::to_string(rows < 0 ? 0 : rows);
}

}  // namespace

std::string size_request_sjis(int min_rows) {
    // 端末を ... 以上に広げてください
    return "\x92\x5b\x96\x96\x82\xf0 " + size_text(MIN_COLUMNS, min_rows) +
           " \x88\xc8\x8f\xe3\x82\xc9\x8d\x4c\x82\xb0\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2";
}

std::string size_now_sjis(int cols, int rows) {
    // （いまは ...）
    return "\x81\x69\x82\xa2\x82\xdc\x82\xcd " + size_text(cols, rows) + "\x81\x6a";
}

std::string size_request_english(int min_rows) {
    return "Please make the terminal at least " + size_text(MIN_COLUMNS, min_rows);
}

std::string size_now_english(int cols, int rows) { return "(it is now " + size_text(cols, rows) + ")"; }

bool messages_in_japanese() {
    // The first variable set and not empty decides alone: LC_ALL=C gives false even with
    // LANG=ja_JP.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        // value[2] is read only once "ja" has matched, so it is at worst the terminator; "ja_JP"
        // passes, "jam" does not.
        return std::strncmp(value, "ja", 2) == 0 && (value[2] == '\0' || value[2] == '_' || value[2] == '.');
    }
    return false;
}

}  // namespace emulator
