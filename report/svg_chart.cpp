// Drawing the history as SVG. The first pass finds the span of days, the
// second adds every finished drill into a fixed number of points per item
// (each the mean speed of a whole number of days) and into weekly totals;
// nothing grows with the number of drills. Both charts stand on one width:
// the speed chart with its legend under it, then the minutes of each week.
#include "report/svg_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/practice_items.h"
#include "console/sjis_text.h"
#include "platform/text_conversion.h"
#include "report/aggregate.h"
#include "report/item_names.h"
#include "report/output.h"
#include "report/text_report.h"

namespace report {
namespace {

constexpr int WIDTH = 800;
constexpr int X0 = 70, X1 = 770;       // both charts, left and right
constexpr int SPEED_TOP = 60;          // the speed chart's top and bottom
constexpr int SPEED_BOTTOM = 300;
constexpr int CHART_HEIGHT = 200;      // the week chart's
constexpr int BUCKETS = 120;           // points per speed line at most
constexpr int WEEKS_SHOWN = 52;        // the latest weeks of the bars
constexpr int MOST_DAY_LABELS = 10;    // labels under the speed chart
constexpr int MOST_WEEK_LABELS = 7;    // labels under the week chart
constexpr int LEGEND_COLUMNS = 3;
constexpr int LEGEND_ROW = 15;         // pixels between legend rows
constexpr int LABEL_COLUMNS = 34;      // columns of a legend label

const char* const PALETTE[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b",
                               "#e377c2", "#7f7f7f", "#bcbd22", "#17becf", "#393b79", "#637939"};

// The days the history spans (day numbers), and how many points a line has.
struct Span {
    std::int32_t first = 0, last = 0;
    std::uint64_t drills = 0;
    std::int32_t days_per_point = 1;  // each point is the mean of this many days

    std::int32_t days() const { return last - first + 1; }
    // The x of the start of `day` (a day is the stretch to the next one's start).
    double x_of(double day) const { return X0 + (X1 - X0) * (day - first) / days(); }
};

// A line of the speed chart: an item's mean speed per point.
struct Line {
    std::int16_t id = 0;
    std::string name;
    std::array<double, BUCKETS> sum{};
    std::array<std::uint32_t, BUCKETS> count{};
    bool any = false;
};

// What the second pass gathers.
struct Gathered {
    std::vector<Line> lines;           // the catalogue's items, then the named ones
    std::int32_t weeks_from = 0;       // the Monday of the first week shown
    std::vector<double> week_seconds;  // practice of each week shown
    double top_speed = 0.0;
    bool position_practised = false;   // drills without a speed, left out of the lines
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

void printf_to(std::string& svg, const char* format, ...) __attribute__((format(printf, 2, 3)));
void printf_to(std::string& svg, const char* format, ...) {
    char buf[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n > 0) svg.append(buf, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1));
}

// A text at (x, y): anchor "start", "middle" or "end"; `role` (a class: day,
// week, legend) names what it labels, for whoever reads the picture back.
void text_at(std::string& svg, double x, double y, const char* anchor, const std::string& text, int size = 11,
             const char* role = nullptr) {
    printf_to(svg, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"%s\" font-size=\"%d\"", x, y, anchor, size);
    if (role != nullptr) printf_to(svg, " class=\"%s\"", role);
    svg += ">" + text + "</text>\n";
}

std::string label_of(const Line& line) {
    ItemStats item;
    item.id = line.id;
    item.name = line.name;
    Output text = Output::shift_jis();
    if (line.id != 0) {
        const int index = item_index(line.id);
        if (index >= 0) text.sj(heading_of(catalogue::practice_items[index])).sj(" "_sj);
    }
    write_item_label(text, item, LABEL_COLUMNS - text.column());
    return xml_text(platform::sjis_to_utf8(text.text()));
}

// A day as "MM-DD", or "YYYY-MM-DD" where the year is to be read.
std::string date_label(std::int32_t day, bool with_year) {
    int y, m, d;
    civil_from_days(day, y, m, d);
    char buf[16];
    if (with_year) std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    else std::snprintf(buf, sizeof buf, "%02d-%02d", m, d);
    return buf;
}

int year_of(std::int32_t day) {
    int y, m, d;
    civil_from_days(day, y, m, d);
    return y;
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

// The axes of a chart in the box (X0, y0)-(X1, y1), its value lines from 0 up
// to a round top above `largest` in about `ticks` steps (`fallback` when
// `largest` is 0) and the unit over the value axis; returns the top.
double value_axis(std::string& svg, int y0, int y1, double largest, int ticks, double fallback,
                  const std::string& unit) {
    const double top = largest > 0 ? std::ceil(largest / nice_step(largest, ticks)) * nice_step(largest, ticks) : fallback;
    const double step = nice_step(top, ticks);
    printf_to(svg, "<g stroke=\"#444\" fill=\"none\"><line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>"
                   "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/></g>\n",
              X0, y1, X1, y1, X0, y0, X0, y1);
    for (double v = 0; v <= top + 1e-9; v += step) {
        const double y = y1 - (y1 - y0) * v / top;
        printf_to(svg, "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#ddd\"/>"
                       "<text x=\"%d\" y=\"%.1f\" text-anchor=\"end\">%g</text>\n",
                  X0, y, X1, y, X0 - 6, y + 4, v);
    }
    text_at(svg, X0 - 6, y0 - 10, "end", unit);
    return top;
}

// First pass: the span of days, and the days each point stands for.
Span scan_span(const char* name, history::ReadCounts& counts) {
    Span span;
    history::read_history(name, counts, [&](const history::Entry& e) {
        const std::int32_t day = day_number(e.end.year, e.end.month, e.end.day);
        if (span.drills == 0 || day < span.first) span.first = day;
        if (span.drills == 0 || day > span.last) span.last = day;
        ++span.drills;
    });
    span.days_per_point = (span.days() + BUCKETS - 1) / BUCKETS;
    return span;
}

// The line an entry's speed goes to; null for position practice (no speed)
// and for a named item beyond the ones kept.
Line* line_of(Gathered& g, const history::Entry& e) {
    if (e.item_id != 0) {
        const int index = item_index(e.item_id);
        if (index < 0) return nullptr;
        if (catalogue::practice_items[index].kind == catalogue::DrillKind::POSITION) {
            g.position_practised = true;
            return nullptr;
        }
        return &g.lines[static_cast<std::size_t>(index)];
    }
    for (std::size_t i = catalogue::ITEM_COUNT; i < g.lines.size(); ++i)
        if (g.lines[i].name == e.item) return &g.lines[i];
    if (g.lines.size() >= catalogue::ITEM_COUNT + MAX_NAMED_ITEMS) return nullptr;
    g.lines.emplace_back();
    g.lines.back().name = std::string(e.item);
    return &g.lines.back();
}

// Second pass: the mean speed of each point of each item, minutes per week.
Gathered gather(const char* name, const Span& span) {
    Gathered g;
    g.weeks_from = week_start(std::max<std::int32_t>(span.first, span.last - 7 * (WEEKS_SHOWN - 1)));
    const int weeks = (week_start(span.last) - g.weeks_from) / 7 + 1;
    g.week_seconds.assign(static_cast<std::size_t>(std::max(weeks, 1)), 0.0);
    g.lines.reserve(catalogue::ITEM_COUNT + MAX_NAMED_ITEMS);
    for (const catalogue::PracticeItem& info : catalogue::practice_items) {
        g.lines.emplace_back();
        g.lines.back().id = info.id;
    }
    if (span.drills == 0) return g;
    history::ReadCounts again;
    history::read_history(name, again, [&](const history::Entry& e) {
        const std::int32_t day = day_number(e.end.year, e.end.month, e.end.day);
        if (day >= g.weeks_from) {
            const auto w = static_cast<std::size_t>((day - g.weeks_from) / 7);
            if (w < g.week_seconds.size()) g.week_seconds[w] += e.seconds;
        }
        if (e.outcome != history::Outcome::DONE) return;
        Line* line = line_of(g, e);
        if (line == nullptr || day < span.first || day > span.last) return;
        const auto b = static_cast<std::size_t>(std::min<std::int32_t>(BUCKETS - 1, (day - span.first) / span.days_per_point));
        line->sum[b] += e.speed();
        ++line->count[b];
        line->any = true;
        g.top_speed = std::max(g.top_speed, e.speed());
    });
    return g;
}

// The labels under the speed chart, at the middle of the days they name, no
// day after the last: every day for a short span, Mondays for a longer one,
// the first of the months for a long one, the year at the first label and
// wherever it changes.
void day_axis(std::string& svg, const Span& span) {
    const std::int32_t days = span.days();
    for (std::int32_t d = 0; days <= 31 && d <= days; ++d)  // each day's start
        printf_to(svg, "<line x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\" stroke=\"#444\"/>\n", span.x_of(span.first + d),
                  SPEED_BOTTOM, span.x_of(span.first + d), SPEED_BOTTOM + 4);
    std::vector<std::int32_t> marks;  // the days labelled
    if (days <= MOST_DAY_LABELS) {
        for (std::int32_t d = span.first; d <= span.last; ++d) marks.push_back(d);
    } else if (days <= 7 * MOST_DAY_LABELS * 3) {
        const std::int32_t every = 7 * ((days / 7 + MOST_DAY_LABELS - 1) / MOST_DAY_LABELS);
        for (std::int32_t d = week_start(span.first) + 7; d <= span.last; d += every) marks.push_back(d);
    } else {
        int y, m, day;
        civil_from_days(span.first, y, m, day);
        const int months = (days + 29) / 30;
        const int every = (months + MOST_DAY_LABELS - 1) / MOST_DAY_LABELS;
        for (int k = 1;; k += every) {
            const int month = m - 1 + k;
            const std::int32_t d = day_number(y + month / 12, month % 12 + 1, 1);
            if (d > span.last) break;
            marks.push_back(d);
        }
    }
    int shown_year = 0;
    for (const std::int32_t d : marks) {
        const bool with_year = year_of(d) != shown_year;
        shown_year = year_of(d);
        const double x = days <= MOST_DAY_LABELS ? span.x_of(d + 0.5) : span.x_of(d);
        if (days > MOST_DAY_LABELS)
            printf_to(svg, "<line x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\" stroke=\"#444\"/>\n", x, SPEED_BOTTOM, x,
                      SPEED_BOTTOM + 5);
        text_at(svg, x, SPEED_BOTTOM + 17, "middle", date_label(d, with_year), 11, "day");
    }
    const std::string what = span.days_per_point == 1
                                 ? sj_text("日付（点はその日に終えた練習の平均速度）"_sj)
                                 : sj_text("日付（点は "_sj) + std::to_string(span.days_per_point) +
                                       sj_text(" 日ごとに終えた練習の平均速度）"_sj);
    text_at(svg, X1, SPEED_BOTTOM + 33, "end", what);
}

// One line per item with a speed, each point a circle, in its legend colour.
void speed_lines(std::string& svg, const Gathered& g, const Span& span, double top) {
    int n = 0;
    for (const Line& line : g.lines) {
        if (!line.any) continue;
        const char* colour = PALETTE[static_cast<std::size_t>(n++) % (sizeof PALETTE / sizeof PALETTE[0])];
        std::string points;
        for (int b = 0; b < BUCKETS; ++b) {
            const auto i = static_cast<std::size_t>(b);
            if (line.count[i] == 0) continue;
            const std::int32_t from = span.first + b * span.days_per_point;
            const std::int32_t to = std::min(span.last + 1, from + span.days_per_point);
            const double x = span.x_of((from + to) / 2.0);
            const double y = SPEED_BOTTOM - (SPEED_BOTTOM - SPEED_TOP) * (line.sum[i] / line.count[i]) / top;
            char buf[48];
            std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x, y);
            points += buf;
            printf_to(svg, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"2.5\" fill=\"%s\"/>\n", x, y, colour);
        }
        if (!points.empty()) points.pop_back();
        printf_to(svg, "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\"%s\" points=\"", colour);
        svg += points + "\"/>\n";
    }
}

// The legend in rows of LEGEND_COLUMNS under the speed chart from `top`, with
// a note on position practice when it was left out; returns its bottom.
int legend(std::string& svg, const Gathered& g, int top) {
    int n = 0;
    const int column_width = (X1 - X0) / LEGEND_COLUMNS;
    for (const Line& line : g.lines) {
        if (!line.any) continue;
        const char* colour = PALETTE[static_cast<std::size_t>(n) % (sizeof PALETTE / sizeof PALETTE[0])];
        const int x = X0 + column_width * (n % LEGEND_COLUMNS);
        const int y = top + LEGEND_ROW * (n / LEGEND_COLUMNS);
        printf_to(svg, "<rect x=\"%d\" y=\"%d\" width=\"12\" height=\"4\" fill=\"%s\"/>", x, y + 4, colour);
        text_at(svg, x + 16, y + 9, "start", label_of(line), 11, "legend");
        ++n;
    }
    int bottom = top + LEGEND_ROW * ((n + LEGEND_COLUMNS - 1) / LEGEND_COLUMNS);
    if (g.position_practised) {
        text_at(svg, X0, bottom + 9, "start",
                sj_text("ポジション練習は速度を測らないのでここにはありません（norpelix report に正しく打った割合）"_sj));
        bottom += LEGEND_ROW;
    }
    return bottom;
}

// The minutes of each week shown as bars from `top`, each labelled by its
// Monday (the year at the first label and where it changes); returns the
// chart's bottom with its labels.
int week_bars(std::string& svg, const Gathered& g, bool any, int top) {
    text_at(svg, X0, top, "start", sj_text("週ごとの練習時間"_sj), 15);
    const int y0 = top + 30, y1 = top + 30 + CHART_HEIGHT;
    double top_minutes = 0;
    for (const double s : g.week_seconds) top_minutes = std::max(top_minutes, s / 60.0);
    const double minutes_top = value_axis(svg, y0, y1, top_minutes, 4, 10.0, sj_text("分"_sj));
    const double slot = static_cast<double>(X1 - X0) / static_cast<double>(g.week_seconds.size());
    const int every = static_cast<int>((g.week_seconds.size() + MOST_WEEK_LABELS - 1) / MOST_WEEK_LABELS);
    int shown_year = 0;
    for (std::size_t w = 0; w < g.week_seconds.size(); ++w) {
        const double x = X0 + slot * static_cast<double>(w);
        const double h = (y1 - y0) * (g.week_seconds[w] / 60.0) / minutes_top;
        if (h > 0)
            printf_to(svg, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#2ca02c\"/>\n",
                      x + slot * 0.1, y1 - h, slot * 0.8, h);
        if (!any || static_cast<int>(w) % every != 0) continue;
        const std::int32_t monday = g.weeks_from + static_cast<std::int32_t>(7 * w);
        const bool with_year = year_of(monday) != shown_year;
        shown_year = year_of(monday);
        text_at(svg, x + slot / 2, y1 + 16, "middle", date_label(monday, with_year) + sj_text("の週"_sj), 11, "week");
    }
    text_at(svg, X1, y1 + 32, "end", sj_text("週（月曜から日曜まで、月曜の日付）"_sj));
    return y1 + 40;
}

}  // namespace

std::string make_svg(const char* name, history::ReadCounts& counts) {
    const Span span = scan_span(name, counts);
    const Gathered g = gather(name, span);

    std::string body;
    text_at(body, X0, 26, "start", sj_text("norpelix 練習の記録　タイプ速度"_sj), 15);
    const double speed_top = value_axis(body, SPEED_TOP, SPEED_BOTTOM, g.top_speed, 5, 100.0, sj_text("文字／分"_sj));
    if (span.drills > 0) {
        day_axis(body, span);
        speed_lines(body, g, span, speed_top);
    } else {
        text_at(body, (X0 + X1) / 2.0, (SPEED_TOP + SPEED_BOTTOM) / 2.0, "middle",
                sj_text("練習ごとの記録はまだありません"_sj));
    }
    const int legend_bottom = legend(body, g, SPEED_BOTTOM + 48);
    const int height = week_bars(body, g, span.drills > 0, legend_bottom + 30) + 10;

    std::string svg;
    printf_to(svg,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
              "font-family=\"sans-serif\" font-size=\"11\">\n"
              "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
              WIDTH, height, WIDTH, height);
    return svg + body + "</svg>\n";
}

}  // namespace report
