// Drawing the history as SVG. The first pass finds the span of days, the
// second adds every drill into a fixed number of time buckets per item and
// into weekly totals; nothing grows with the number of drills.
#include "report/svg_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "console/sjis_text.h"
#include "report/aggregate.h"
#include "report/output.h"
#include "catalogue/practice_items.h"
#include "report/item_names.h"
#include "platform/text_conversion.h"
#include "report/text_report.h"

namespace report {
namespace {

constexpr int WIDTH = 800, HEIGHT = 660;
constexpr int BUCKETS = 120;      // points per speed line
constexpr int WEEKS_SHOWN = 52;   // the latest weeks of the bars
constexpr int LEGEND_ROWS = 20;
// The speed chart and the bar chart: left, top, right, bottom.
constexpr int SX0 = 70, SY0 = 50, SX1 = 610, SY1 = 310;
constexpr int BX0 = 70, BY0 = 400, BX1 = 770, BY1 = 610;

const char* const PALETTE[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b",
                               "#e377c2", "#7f7f7f", "#bcbd22", "#17becf", "#393b79", "#637939"};

// A line of the speed chart: an item's average speed per bucket.
struct Line {
    std::int16_t id = 0;
    std::string name;
    std::array<double, BUCKETS> sum{};
    std::array<std::uint32_t, BUCKETS> count{};
    bool any = false;
};

std::string xml_text(std::string_view utf8) {
    std::string out;
    for (const char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out.push_back(c);
        }
    }
    return out;
}

std::string sj_text(const char* sjis) { return xml_text(platform::sjis_to_utf8(sjis)); }

std::string label_of(const Line& line) {
    ItemStats item;
    item.id = line.id;
    item.name = line.name;
    Output text = Output::shift_jis();
    if (line.id != 0) {
        const int index = item_index(line.id);
        if (index >= 0) text.sj(heading_of(catalogue::practice_items[index])).sj(" "_sj);
    }
    write_item_label(text, item, 60);
    return xml_text(platform::sjis_to_utf8(text.text()));
}

std::string date_label(std::int32_t day, bool with_year) {
    int y, m, d;
    civil_from_days(day, y, m, d);
    char buf[16];
    if (with_year) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    } else {
        std::snprintf(buf, sizeof buf, "%02d-%02d", m, d);
    }
    return buf;
}

// The Monday on or before a day (1970-01-01 was a Thursday).
std::int32_t week_start(std::int32_t day) { return day - ((day + 3) % 7 + 7) % 7; }

// A round step for about `ticks` divisions of 0..top.
// Found by multiplying rather than with pow and log10: the chart is the only
// user of the maths library, and the trainer would map it at every start.
double nice_step(double top, int ticks) {
    const double raw = top / ticks;
    double magnitude = raw;  // the power of ten at or below raw (raw itself if not finite)
    if (std::isfinite(raw) && raw > 0) {
        double power = 1.0;  // 10^k, exact while k <= 22
        if (raw >= 1.0) {
            while (power * 10.0 <= raw) power *= 10.0;
            magnitude = power;
        } else {
            while (raw * power < 1.0 && power < 1e300) power *= 10.0;
            magnitude = 1.0 / power;
        }
    }
    for (const double f : {1.0, 2.0, 5.0, 10.0})
        if (raw <= f * magnitude) return f * magnitude;
    return 10.0 * magnitude;
}

void printf_to(std::string& svg, const char* format, ...) __attribute__((format(printf, 2, 3)));
void printf_to(std::string& svg, const char* format, ...) {
    char buf[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n > 0) svg.append(buf, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1));
}

// The axes of a chart in the box (x0, y0)-(x1, y1) and its value lines from 0
// up to a round top above `largest` in about `ticks` steps (`fallback` when
// `largest` is 0); returns the top.
double value_axis(std::string& svg, int x0, int y0, int x1, int y1, double largest, int ticks, double fallback) {
    const double top = largest > 0 ? std::ceil(largest / nice_step(largest, ticks)) * nice_step(largest, ticks) : fallback;
    const double step = nice_step(top, ticks);
    printf_to(svg, "<g stroke=\"#444\" fill=\"none\"><line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>"
                   "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/></g>\n",
              x0, y1, x1, y1, x0, y0, x0, y1);
    for (double v = 0; v <= top + 1e-9; v += step) {
        const double y = y1 - (y1 - y0) * v / top;
        printf_to(svg, "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#ddd\"/>"
                       "<text x=\"%d\" y=\"%.1f\" text-anchor=\"end\">%g</text>\n",
                  x0, y, x1, y, x0 - 6, y + 4, v);
    }
    return top;
}


}  // namespace

std::string make_svg(const char* name, history::ReadCounts& counts) {
    // First pass: the span of days.
    std::int32_t first = 0, last = 0;
    std::uint64_t drills = 0;
    history::read_history(name, counts, [&](const history::Entry& e) {
        const std::int32_t day = day_number(e.end.year, e.end.month, e.end.day);
        if (drills == 0 || day < first) first = day;
        if (drills == 0 || day > last) last = day;
        ++drills;
    });

    // Second pass: speeds per bucket and item, minutes per week.
    const std::int32_t span = std::max<std::int32_t>(last - first, 1);
    const std::int32_t weeks_from = week_start(std::max<std::int32_t>(first, last - 7 * (WEEKS_SHOWN - 1)));
    const int weeks = (week_start(last) - weeks_from) / 7 + 1;
    std::vector<double> week_seconds(static_cast<std::size_t>(std::max(weeks, 1)), 0.0);
    std::vector<Line> lines;
    lines.reserve(static_cast<int>(catalogue::ITEM_COUNT) + MAX_NAMED_ITEMS + 1);
    for (const catalogue::PracticeItem& info : catalogue::practice_items) {
        lines.emplace_back();
        lines.back().id = info.id;
    }
    double top_speed = 0.0;
    if (drills > 0) {
        history::ReadCounts again;
        history::read_history(name, again, [&](const history::Entry& e) {
            const std::int32_t day = day_number(e.end.year, e.end.month, e.end.day);
            if (day >= weeks_from) {
                const auto w = static_cast<std::size_t>((day - weeks_from) / 7);
                if (w < week_seconds.size()) week_seconds[w] += e.seconds;
            }
            if (e.outcome != history::Outcome::DONE) return;
            Line* line = nullptr;
            if (e.item_id != 0) {
                const int index = item_index(e.item_id);
                if (index >= 0) line = &lines[static_cast<std::size_t>(index)];
            } else {
                for (std::size_t i = static_cast<int>(catalogue::ITEM_COUNT); i < lines.size(); ++i)
                    if (lines[i].name == e.item) line = &lines[i];
                if (line == nullptr && lines.size() < static_cast<std::size_t>(static_cast<int>(catalogue::ITEM_COUNT) + MAX_NAMED_ITEMS)) {
                    lines.emplace_back();
                    lines.back().name = std::string(e.item);
                    line = &lines.back();
                }
            }
            if (line == nullptr || day < first || day > last) return;
            const auto b = static_cast<std::size_t>(std::min<std::int64_t>(
                BUCKETS - 1, static_cast<std::int64_t>(day - first) * BUCKETS / (span + 1)));
            line->sum[b] += e.speed();
            ++line->count[b];
            line->any = true;
            top_speed = std::max(top_speed, e.speed());
        });
    }

    std::string svg;
    printf_to(svg,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
              "font-family=\"sans-serif\" font-size=\"11\">\n"
              "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
              WIDTH, HEIGHT, WIDTH, HEIGHT);
    svg += "<text x=\"" + std::to_string(SX0) + "\" y=\"24\" font-size=\"15\">" +
           sj_text("norpelix 練習の記録　タイプ速度［文字／分］"_sj) + "</text>\n";

    // Speed axes.
    const double speed_top = value_axis(svg, SX0, SY0, SX1, SY1, top_speed, 5, 100.0);
    for (int t = 0; t <= 4; ++t) {
        const double x = SX0 + (SX1 - SX0) * t / 4.0;
        const std::int32_t day = first + static_cast<std::int32_t>((static_cast<std::int64_t>(span) * t + 2) / 4);
        printf_to(svg, "<line x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\" stroke=\"#444\"/>"
                       "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%s</text>\n",
                  x, SY1, x, SY1 + 5, x, SY1 + 18, drills > 0 ? date_label(day, true).c_str() : "");
    }
    if (drills == 0) {
        svg += "<text x=\"" + std::to_string((SX0 + SX1) / 2) + "\" y=\"" + std::to_string((SY0 + SY1) / 2) +
               "\" text-anchor=\"middle\">" + sj_text("練習ごとの記録はまだありません"_sj) + "</text>\n";
    }

    // One line per item, in the legend's colour.
    int legend = 0;  // counts up from 0
    for (const Line& line : lines) {
        if (!line.any) continue;
        const char* colour = PALETTE[static_cast<std::size_t>(legend) % (sizeof PALETTE / sizeof PALETTE[0])];
        std::string points;
        for (int b = 0; b < BUCKETS; ++b) {
            if (line.count[static_cast<std::size_t>(b)] == 0) continue;
            const double v = line.sum[static_cast<std::size_t>(b)] / line.count[static_cast<std::size_t>(b)];
            const double x = SX0 + (SX1 - SX0) * (b + 0.5) / BUCKETS;
            const double y = SY1 - (SY1 - SY0) * v / speed_top;
            char buf[48];
            std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x, y);
            points += buf;
            printf_to(svg, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2\" fill=\"%s\"/>\n", x, y, colour);
        }
        if (!points.empty()) points.pop_back();
        printf_to(svg, "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\"%s\" points=\"", colour);
        svg += points + "\"/>\n";
        if (legend < LEGEND_ROWS) {
            const int y = SY0 + 13 * legend;
            printf_to(svg, "<rect x=\"%d\" y=\"%d\" width=\"10\" height=\"3\" fill=\"%s\"/>", SX1 + 12, y + 4, colour);
            svg += "<text x=\"" + std::to_string(SX1 + 26) + "\" y=\"" + std::to_string(y + 9) + "\">" +
                   label_of(line) + "</text>\n";
        }
        ++legend;
    }

    // Minutes per week.
    svg += "<text x=\"" + std::to_string(BX0) + "\" y=\"" + std::to_string(BY0 - 18) + "\" font-size=\"15\">" +
           sj_text("週ごとの練習時間［分］"_sj) + "</text>\n";
    double top_minutes = 0;
    for (const double s : week_seconds) top_minutes = std::max(top_minutes, s / 60.0);
    const double minutes_top = value_axis(svg, BX0, BY0, BX1, BY1, top_minutes, 4, 10.0);
    const double slot = static_cast<double>(BX1 - BX0) / static_cast<double>(week_seconds.size());
    const int label_every = std::max(1, static_cast<int>(week_seconds.size()) / 8);
    for (std::size_t w = 0; w < week_seconds.size(); ++w) {
        const double x = BX0 + slot * static_cast<double>(w);
        const double h = (BY1 - BY0) * (week_seconds[w] / 60.0) / minutes_top;
        if (h > 0)
            printf_to(svg, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#2ca02c\"/>\n",
                      x + slot * 0.1, BY1 - h, slot * 0.8, h);
        if (drills > 0 && static_cast<int>(w) % label_every == 0)
            printf_to(svg, "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%s</text>\n", x + slot / 2, BY1 + 16,
                      date_label(weeks_from + static_cast<std::int32_t>(7 * w), false).c_str());
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace report
