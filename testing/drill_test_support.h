// Test helpers of the drill engines: the bytes of console calls, the standing a
// drill is shown, the result it hands back, and a host for the drivers.
// For the tests of drills/ and above: the drills' headers come from their layer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "console/screen_control.h"
#include "console/wide_char.h"
#include "drills/drill_text.h"
#include "drills/drill_result.h"
#include "drills/item_standing.h"
#include "testing/screen.h"
#include "testing/test_io.h"

namespace drills_test {

// The bytes that `draw` writes, captured by a backend of its own.
template <class Draw>
std::string bytes_of(Draw draw) {
    testing_support::TestIo capture;
    draw();
    return capture.output();
}

inline std::string at(std::int16_t row, std::int16_t col) {
    return bytes_of([&] { console::move_cursor(row, col); });
}
inline std::string color(std::int16_t c) {
    return bytes_of([&] { console::set_color(c); });
}
// A letter text of at most 400 characters, as the generators make one.
inline drills::DrillText letter_text(std::string_view letters) {
    drills::DrillText text;
    for (std::size_t p = 0; p < letters.size() && p < 400; ++p) {
        drills::TextEntry& e = text.entries[p];
        e.code = static_cast<unsigned char>(letters[p]);
        const std::uint16_t wide = console::wide_char_of(e.code);
        e.display[0] = static_cast<char>(wide >> 8);
        e.display[1] = static_cast<char>(wide & 0xFF);
    }
    text.length = static_cast<std::int16_t>(letters.size() < 400 ? letters.size() : 400);
    const auto lines = static_cast<std::int16_t>((text.length + 39) / 40);
    text.lines = lines < 3 ? 3 : lines;
    return text;
}

// UTF-8 for readable expectations; control sequences pass through unchanged.
inline std::string sj(std::string_view utf8) { return testing_support::utf8_to_sjis(utf8); }

inline bool contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}
inline std::size_t occurrences(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + 1)) ++n;
    return n;
}

// What the user sees after the program wrote `bytes`.
inline testing_support::Screen seen(std::string_view bytes) {
    return testing_support::Screen::from_program_output(bytes);
}

// The output up to the blanking of the ESC hint at the end of a drill: the
// screen as it stood while the user typed, with the cursor on the next place.
inline std::string during_drill(const std::string& out) {
    return out.substr(0, out.rfind(color(console::COLOR_WHITE) + at(24, 21)));
}

// A driver's host that keeps the standing as the records would: a finished
// drill is counted, a speed above the best becomes the best. Every result is kept.
class TestHost : public drills::DrillHost {
public:
    drills::ItemStanding now;
    std::vector<drills::DrillResult> results;

    drills::ItemStanding standing() override { return now; }
    void record(const drills::DrillResult& result) override {
        results.push_back(result);
        if (result.end != drills::DrillEnd::DONE) return;
        ++now.practice_count;
        if (drills::beats_best(now.best_speed, result.speed)) now.best_speed = result.speed;
    }
};

// One drill on a standing, in a scratch directory (a drill writes no file).
class DrillFixture : public ::testing::Test {
protected:
    bool done() const { return result.end == drills::DrillEnd::DONE; }
    bool nothing_written_to_files() const { return dir.empty(); }

    testing_support::TempDir dir;
    testing_support::TestIo io;
    drills::ItemStanding standing;
    drills::DrillResult result;
};

}  // namespace drills_test
