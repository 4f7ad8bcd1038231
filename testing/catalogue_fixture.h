// The catalogue as the tests read it: for every item with a best speed (in
// slot order) its label in UTF-8, its results-screen row and its results-file
// line; the results file's line count and size; and a builder of a whole
// results file. Tests of the catalogue's layer and above include it (it reads
// catalogue/practice_items.h), so a new item changes what they expect with it,
// and only the golden files written out byte by byte name the design's items.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/practice_items.h"
#include "testing/test_io.h"

namespace testing_support {

// Items with a best speed: the store's slots, the file's item lines, the
// results screen's item rows.
inline constexpr std::size_t SLOT_COUNT = catalogue::SLOT_COUNT;
// The results file: the total, the position practice, one line per slot; the
// first line takes 29 bytes, every other 70.
inline constexpr std::size_t RESULTS_LINES = 2 + SLOT_COUNT;
inline constexpr std::size_t RESULTS_FILE_SIZE = 29 + 70 * (RESULTS_LINES - 1);

// The item in slot `slot` (0 .. SLOT_COUNT - 1).
inline const catalogue::PracticeItem& item_in_slot(std::size_t slot) {
    for (const catalogue::PracticeItem& item : catalogue::practice_items)
        if (item.slot == static_cast<std::int16_t>(slot)) return item;
    ADD_FAILURE() << "no item in slot " << slot;
    return catalogue::practice_items[0];
}

// Its label as the screen shows it (UTF-8), its row on the results screen
// and its line in the results file (from 1).
inline std::string slot_label(std::size_t slot) { return sjis_to_utf8(item_in_slot(slot).label); }
inline int slot_row(std::size_t slot) { return item_in_slot(slot).results_row; }
inline int slot_file_line(std::size_t slot) { return item_in_slot(slot).file_line; }

// Every slot's label, in slot order.
inline std::vector<std::string> slot_labels() {
    std::vector<std::string> labels;
    for (std::size_t n = 0; n < SLOT_COUNT; ++n) labels.push_back(slot_label(n));
    return labels;
}

// What one item leaves in the results file.
struct SlotResult {
    double speed = 0.0;
    std::string date = "        ";  // YY/MM/DD or 8 blanks
    int seconds = 0;
};

// A duration as the results file writes it: "%5d時間%2d分%2d秒" in Shift-JIS.
inline std::string results_duration(int seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%5d%s%2d%s%2d%s", seconds / 3600, utf8_to_sjis("時間").c_str(), seconds / 60 % 60,
                  utf8_to_sjis("分").c_str(), seconds % 60, utf8_to_sjis("秒").c_str());
    return buf;
}

// A label in its 34-byte field, Shift-JIS.
inline std::string results_label(std::string_view utf8) {
    std::string s = utf8_to_sjis(utf8);
    s.resize(34, ' ');
    return s;
}

// A whole results file, CR LF: the total, the position practice's time, then
// the items' lines in file-line order, each from `by_slot` (a slot past its
// end: never practised).
inline std::string results_file(int total_seconds, int position_seconds, const std::vector<SlotResult>& by_slot) {
    std::string f = utf8_to_sjis("練習時間　") + results_duration(total_seconds) + "\r\n";
    f += results_label("ポジション練習") + std::string(16, ' ') + " " + results_duration(position_seconds) + "\r\n";
    for (int line = 3; line < 3 + static_cast<int>(SLOT_COUNT); ++line) {
        for (std::size_t n = 0; n < SLOT_COUNT; ++n) {
            if (slot_file_line(n) != line) continue;
            const SlotResult s = n < by_slot.size() ? by_slot[n] : SlotResult{};
            char speed[32];
            std::snprintf(speed, sizeof speed, "%7.1lf", s.speed);
            f += results_label(slot_label(n)) + speed + " " + s.date + " " + results_duration(s.seconds) + "\r\n";
        }
    }
    return f;
}

}  // namespace testing_support
