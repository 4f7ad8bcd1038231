// Test helpers of the drill engines: the bytes of console calls, the item's
// record in the results store, a scratch directory for the files a best writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen_control.h"
#include "records/results_store.h"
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

// A drill run against one slot of the results store, in a scratch directory,
// with a fresh store before and after.
class DrillFixture : public ::testing::Test {
protected:
    void SetUp() override {
        records::reset_results_store();
        records::run_start = testing_support::TestIo::START;
    }
    void TearDown() override { records::reset_results_store(); }

    testing_support::TempDir dir;
    testing_support::TestIo io;
};

}  // namespace drills_test
