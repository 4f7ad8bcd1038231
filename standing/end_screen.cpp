// The end lines of a drill: each part written at its own place with its own
// format, so that each stays within the row the screen leaves free.
#include "standing/end_screen.h"

#include <algorithm>

#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "standing/drill_score.h"

namespace standing {
namespace {

// "正解 97.8%  打鍵178回中174回": the line every drill of the command line has
// shown under its text since before the score, kept as it was.
void put_accuracy(const drills::DrillResult& result, const DrillScore& s) {
    const double percent = static_cast<double>(s.right) * 100.0 / static_cast<double>(result.keystrokes);
    console::move_cursor(ACCURACY_ROW, END_COL);
    console::put_format("正解%5.1lf%%  打鍵%d回中%d回"_sj, percent, static_cast<int>(result.keystrokes),
                        static_cast<int>(s.right));
}

// "打鍵 250回／分  スコア 229 ベテラン" at the cursor.
void put_score(const DrillScore& s) {
    const double kpm = std::min(s.keys_per_minute, 9999.0);
    console::put_format("打鍵%4d回／分  スコア%4d "_sj, static_cast<int>(kpm + 0.5), static_cast<int>(s.score));
    console::set_color(console::COLOR_YELLOW);
    console::put_text(level_of(s.score).name);
    console::set_color(console::COLOR_CYAN);
}

// "よくミスしたキー A 空白 S", or "ミスなし", at the cursor.
void put_missed(const drills::KeyTally& tally) {
    const MissedKeys missed = most_missed_keys(tally);
    if (missed.count == 0) {
        console::put_text("ミスなし"_sj);
        return;
    }
    console::put_text("よくミスしたキー"_sj);
    for (std::size_t i = 0; i < missed.count; ++i) {
        const std::uint8_t k = missed.keys[i];
        console::put_text(" ");
        if (k == ' ') console::put_text("空白"_sj);
        else if (k > 0x20 && k < 0x7F) console::put_bytes(std::string_view(reinterpret_cast<const char*>(&k), 1));
        else console::put_text("?");  // a key the tally names by a code no screen shows
    }
}

// The best before this drill and how this drill stands to it, at the cursor;
// at most 30 columns.
void put_best(const drills::DrillResult& result, const drills::ItemStanding& before) {
    const bool done = result.end == drills::DrillEnd::DONE;
    if (before.best_speed <= 0.0) {
        if (done && result.speed > 0.0) console::put_text("はじめての記録"_sj);
        else console::put_text("最高記録なし"_sj);
        return;
    }
    console::put_format("最高%5.1lf文字／分"_sj, before.best_speed);
    if (!done) console::put_text("（中断）"_sj);
    else if (drills::beats_best(before.best_speed, result.speed)) console::put_text("を更新"_sj);
    else if (result.speed == before.best_speed) console::put_text("と同じ"_sj);
    else console::put_format("まであと%5.1lf"_sj, before.best_speed - result.speed);
}

}  // namespace

MissedKeys most_missed_keys(const drills::KeyTally& tally) {
    MissedKeys out;
    for (std::size_t k = 0; k < tally.missed.size(); ++k) {
        const std::uint32_t n = tally.missed[k];
        if (n == 0) continue;
        // Insert in order: more misses first, the lower key first among equals.
        std::size_t at = out.count;
        while (at > 0 && tally.missed[out.keys[at - 1]] < n) --at;
        if (at >= out.keys.size()) continue;
        const std::size_t last = std::min(out.count, out.keys.size() - 1);
        for (std::size_t i = last; i > at; --i) out.keys[i] = out.keys[i - 1];
        out.keys[at] = static_cast<std::uint8_t>(k);
        out.count = std::min(out.count + 1, out.keys.size());
    }
    return out;
}

void show_drill_end(const drills::DrillResult& result, const drills::ItemStanding& before, DrillScreen screen) {
    if (result.keystrokes <= 0) return;
    const DrillScore s = score_of(result.keystrokes, result.misses, result.elapsed_seconds);
    console::set_color(console::COLOR_CYAN);
    if (screen == DrillScreen::TEXT) {
        console::move_cursor(SCORE_ROW, END_COL);
        console::put_format("速度%5.1lf文字／分  "_sj, result.speed);
        put_score(s);
        console::move_cursor(BEST_ROW, END_COL);
        put_best(result, before);
        console::put_text("  ");
        put_missed(result.keys);
    } else {
        console::move_cursor(KEYBOARD_SCORE_ROW, KEYBOARD_SCORE_COL);
        put_score(s);
        console::put_text("  ");
        put_missed(result.keys);
    }
    put_accuracy(result, s);
}

}  // namespace standing
