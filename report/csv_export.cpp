// The CSV rows of the history, written through a buffer as they are read.
#include "report/csv_export.h"

#include <algorithm>

#include <cstdio>
#include <string>

#include "report/aggregate.h"
#include "report/output.h"
#include "catalogue/practice_items.h"
#include "report/item_names.h"
#include "platform/text_conversion.h"
#include "report/text_report.h"
#include "standing/drill_score.h"

namespace report {

// RFC 4180: a field with a comma, a quote or a line end goes in quotes, its
// quotes doubled.
void put_csv_field(std::string& row, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        row.append(field);
        return;
    }
    row.push_back('"');
    for (const char c : field) {
        // An inner quote is written twice: 5"x becomes "5""x".
        if (c == '"') row.push_back('"');
        row.push_back(c);
    }
    row.push_back('"');
}

namespace {

// Builds rows in buffer and hands them to out, which it does not own, about 60 KiB at a time.
// write_csv fills labels and menus before the first row and must call flush after the last, or the
// rows still held would be lost.
struct CsvWriter {
    Sink* out;
    std::string buffer;
    std::string labels[static_cast<int>(catalogue::ITEM_COUNT)];  // the catalogue's labels in UTF-8, made once
    std::string menus[static_cast<int>(catalogue::ITEM_COUNT)];   // and their menus' headings
    std::string named_item, named_label;  // the label of the named item last seen
    bool score = false;                   // the score column after the accuracy

    const std::string& label_of(const history::Entry& e) {
        if (e.item_id != 0) return labels[item_index(e.item_id)];
        // Only the last name is remembered: a run of drills of one named item makes its label
        // once, and a change of name makes it anew. The string returned by reference changes with
        // the next such name.
        if (e.item != named_item) {
            named_item = std::string(e.item);
            ItemStats item;
            item.name = named_item;
            Output text = Output::shift_jis();
            write_item_label(text, item, 1000);
            named_label = platform::sjis_to_utf8(text.text());
        }
        return named_label;
    }

    void row(const history::Entry& e) {
        char head[64];
        std::snprintf(head, sizeof head, "%04d-%02d-%02d,%02d:%02d:%02d,", e.end.year, e.end.month, e.end.day,
                      e.end.hour, e.end.minute, e.end.second);
        buffer += head;
        put_csv_field(buffer, e.item);
        buffer.push_back(',');
        put_csv_field(buffer, label_of(e));
        // -1 stands for a named item, which has no menu heading and is not taken for position
        // practice.
        const int index = e.item_id != 0 ? item_index(e.item_id) : -1;
        const bool position = index >= 0 && catalogue::practice_items[index].kind == catalogue::DrillKind::POSITION;
        char tail[128];
        std::snprintf(tail, sizeof tail, ",%s,%d,%d,%d,%d,", e.outcome == history::Outcome::DONE ? "done" : "broken",
                      e.seconds, e.chars, e.keystrokes, e.misses);
        buffer += tail;
        // Position practice leaves the field empty, but the comma after it is still written so
        // that later columns keep their places.
        if (!position) {
            std::snprintf(tail, sizeof tail, "%d.%d", e.speed_tenths / 10, e.speed_tenths % 10);
            buffer += tail;
        }
        buffer.push_back(',');
        if (index >= 0) put_csv_field(buffer, menus[index]);
        std::snprintf(tail, sizeof tail, ",%d,", e.limit_seconds);
        buffer += tail;
        // Right keys per keystroke in per cent, one decimal; empty without a keystroke.
        if (e.keystrokes > 0) {
            const long long right = std::max(e.keystrokes - e.misses, 0);
            // Cut off, not rounded, so a single miss keeps the figure below 100.0: 2 right of 3
            // gives 666, written 66.6. The long long right keeps the product from overflowing int.
            const long long tenths = right * 1000 / e.keystrokes;
            std::snprintf(tail, sizeof tail, "%lld.%lld", tenths / 10, tenths % 10);
            buffer += tail;
        }
        if (score) {
            buffer.push_back(',');
            if (e.keystrokes > 0) buffer += std::to_string(standing::score_of(e.keystrokes, e.misses, e.seconds).score);
        }
        buffer += "\r\n";
        // Tested after a whole row, so a row is not split between two writes.
        if (buffer.size() >= 60 * 1024) flush();
    }

    void flush() {
        out->write(buffer);
        buffer.clear();
    }
};

}  // namespace

history::ReadCounts write_csv(const char* name, Sink& out, bool bom, bool score) {
    CsvWriter writer;
    writer.out = &out;
    writer.score = score;
    for (int i = 0; i < static_cast<int>(catalogue::ITEM_COUNT); ++i) {
        writer.labels[i] = platform::sjis_to_utf8(catalogue::practice_items[i].label);
        writer.menus[i] = platform::sjis_to_utf8(heading_of(catalogue::practice_items[i]));
    }
    // The mark has to be the first bytes of the output, ahead of the header.
    writer.buffer = bom ? BYTE_ORDER_MARK : "";
    if (score) {
        const std::string_view header = CSV_HEADER;
        // Left in place, the line end would put the score column on a line of its own, so it is
        // taken off and added again after that column.
        writer.buffer += header.substr(0, header.size() - 2);  // before its CR LF
        writer.buffer += CSV_SCORE_COLUMN;
        writer.buffer += "\r\n";
    } else {
        writer.buffer += CSV_HEADER;
    }
    history::ReadCounts counts;
    history::read_history(name, counts, [&](const history::Entry& e) { writer.row(e); });
    // Writes what is left below the 60 KiB mark, which is the header alone when no drill was read.
    writer.flush();
    return counts;
}

}  // namespace report
