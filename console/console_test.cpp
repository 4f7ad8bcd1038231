// The console's bytes: control sequences per variant, full-width characters,
// the kana-lock table.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/keyboard.h"
#include "console/screen_control.h"
#include "console/text_output.h"
#include "console/wide_char.h"
#include "emulator/renderer.h"
#include "testing/utf8.h"
#include "testing/test_io.h"

namespace {

using namespace console;

// The row comes first and both numbers are written without padding. The two moves stay in one
// buffer, so the expected text also shows that nothing is written between them.
TEST(ScreenControl, MoveCursorWritesDecimalRowAndColumn) {
    testing_support::TestIo io;
    move_cursor(5, 13);
    move_cursor(24, 40);
    EXPECT_EQ(io.output(), "\x1b[5;13H\x1b[24;40H");
}

// take_output empties the buffer, so each comparison sees only what was written since the previous
// one. That is why an empty string in a row means the call wrote nothing for that variant.
TEST(ScreenControl, VariantSequences) {
    struct Row { TerminalVariant v; const char* highlight; const char* park; const char* hide; const char* show; const char* fk; };
    const Row rows[] = {
        {VARIANT_M, "\x1b[0;33;7m", "", "\x1b[>5h", "\x1b[>5l", "\x1b[>1h\x1b[>1l"},
        {VARIANT_F, "\x1b[0;33;7m", "", "\x1b[1v", "\x1b[0v", ""},
        {VARIANT_PLAIN, "\x1b[0;7m\x1b[43m", "\x1b[1;1H", "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.v);
        testing_support::TestIo io(r.v);
        // Colour 3 becomes foreground 33 (30 + 3) for M and F, but background 43 (40 + 3) in a
        // second sequence for PLAIN.
        set_highlight(3);
        EXPECT_EQ(io.take_output(), r.highlight);
        park_cursor();
        EXPECT_EQ(io.take_output(), r.park);
        cursor_hide();
        EXPECT_EQ(io.take_output(), r.hide);
        cursor_show();
        EXPECT_EQ(io.take_output(), r.show);
        // Both calls are read together, so the fk column holds the hide sequence followed by the
        // show sequence.
        fkey_line_hide();
        fkey_line_show();
        EXPECT_EQ(io.take_output(), r.fk);
        set_color(7);
        set_underline_color(2);
        EXPECT_EQ(io.take_output(), "\x1b[0;37m\x1b[0;4;32m");
    }
}

TEST(ScreenControl, PutItemsStopsAtNullLabel) {
    testing_support::TestIo io;
    // The position is filled in here on purpose: the null label alone ends a list, whatever the
    // row and column say.
    const ScreenItem empty[] = {{3, 4, nullptr, 0}};
    put_items(empty);
    EXPECT_EQ(io.output(), "");
    // The %d must come out as it stands, since a label is text and not a format. The item id 1
    // leaves no trace in the output.
    const ScreenItem two[] = {{2, 3, "a%d", 0}, {10, 1, "b", 1}, {0, 0, nullptr, 0}};
    put_items(two);
    EXPECT_EQ(io.output(), "\x1b[2;3Ha%d\x1b[10;1Hb");
}

// A backend that takes the sequences parsed, into a renderer beside the
// bytes, as the real terminal's backend does.
class ParsedIo : public testing_support::TestIo {
public:
    using TestIo::TestIo;
    // Text written since the last sequence is still waiting as bytes, so it goes to the renderer
    // first. Otherwise it would be drawn after the cursor move or colour change that followed it.
    bool apply_parsed_sequence(const platform::ScreenSequence& sequence) override {
        renderer_.take(take_output(), out_);
        const int values[3] = {sequence.values[0], sequence.values[1], sequence.values[2]};
        const bool taken =
            renderer_.apply_parsed_sequence(static_cast<unsigned char>(sequence.final_byte), values, sequence.count);
        taken_ += taken ? 1 : 0;
        return taken;
    }
    // The terminal's bytes for everything so far.
    std::string painted() {
        // Text written after the last sequence has not reached the renderer yet and would be
        // missing from the painting without this.
        renderer_.take(take_output(), out_);
        renderer_.paint(out_);
        return out_;
    }
    int taken() const { return taken_; }

private:
    // The mode must match the renderer on the bytes side of the test, or the two outputs could not
    // be compared.
    emulator::Renderer renderer_{emulator::Renderer::Mode::Utf8};
    std::string out_;
    int taken_ = 0;
};

// Random drawing through every routine, in every variant: the terminal gets
// the same bytes whether the backend takes the sequences parsed or as bytes.
TEST(ScreenControl, SequencesTakenParsedPaintAsTheirBytes) {
    // The generator is made afresh from the seed, so two runs with one seed draw the same steps,
    // whichever backend is in place.
    const auto draw = [](unsigned seed) {
        std::mt19937 rng(seed);
        const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        // About one value in four comes from the whole 16-bit range, -32768 to 32767; the others
        // are 0 to 29.
        const auto any = [&pick] { return static_cast<std::int16_t>(pick(4) == 0 ? pick(65536) - 32768 : pick(30)); };
        for (int step = 0; step < 400; ++step) {
            switch (pick(12)) {
            case 0: move_cursor(any(), static_cast<std::int16_t>(pick(4) == 0 ? any() : pick(85))); break;
            case 1: set_color(any()); break;
            case 2: set_underline_color(any()); break;
            case 3: set_highlight(any()); break;
            case 4: save_cursor(); break;
            case 5: restore_cursor(); break;
            // Clears about once in 96 steps, some four times a run, so that drawing can build up
            // in between.
            case 6: if (pick(8) == 0) clear_screen(); break;
            case 7: pick(2) ? cursor_hide() : cursor_show(); break;
            case 8: pick(2) ? beep() : park_cursor(); break;
            case 9: put_text("\x82\xa0\x82\xa2 word "); break;  // あい
            case 10: put_text("\x97\xfb"); put_bytes("\x8f"); break;  // a double-byte character cut
            // On its own this is the letter K; straight after case 10 it is the second byte of the
            // character cut there.
            case 11: put_bytes("\x4b"); break;
            }
        }
    };
    for (const TerminalVariant variant : {VARIANT_M, VARIANT_F, VARIANT_PLAIN}) {
        for (unsigned seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << " seed " << seed);
            std::string by_bytes;
            {
                // This scope ends the first backend before the second is made.
                testing_support::TestIo io(variant);
                draw(seed);
                emulator::Renderer renderer(emulator::Renderer::Mode::Utf8);
                renderer.render(io.output(), by_bytes);
            }
            ParsedIo io(variant);
            draw(seed);
            // Without this the test could pass with both sides going through bytes.
            EXPECT_GT(io.taken(), 100);
            EXPECT_EQ(io.painted(), by_bytes);
        }
    }
}

TEST(WideChar, Table) {
    const struct { int code; std::uint16_t pair; } rows[] = {
        {'A', 0x8260}, {'z', 0x829A}, {'0', 0x824F}, {'9', 0x8258}, {' ', 0x2020},
        {0xB6, 0x834A}, {0xDE, 0x814A}, {0xDF, 0x814B}, {0xA6, 0x8392}, {0xC1, 0x8360},
        {0xDD, 0x8393}, {'.', 0x8144}, {',', 0x8143}, {';', 0x8147}, {0xA1, 0x8142}, {0xA5, 0x8145},
        {'-', 0}, {':', 0}, {0xB0, 0}, {0xA7, 0}, {0x80, 0}, {0xE0, 0}, {0x1B, 0}, {0x7F, 0},
    };
    for (const auto& r : rows) EXPECT_EQ(wide_char_of(static_cast<std::uint8_t>(r.code)), r.pair) << r.code;
    testing_support::TestIo io;
    put_wide_char(193);
    // -63 is 193 as a signed byte (256 - 63), so both calls write the same character; '-' has no
    // wide form and writes nothing.
    put_wide_char(-63);
    put_wide_char('-');
    EXPECT_EQ(io.output(), "\x83\x60\x83\x60");
}

// A practice text shows every printable ASCII character in two columns: the
// forms of wide_char_of, the full-width sign, or the sign and a space where
// Shift-JIS has no full-width form (the quotation mark, the apostrophe).
TEST(TextChar, EveryPrintableAsciiCharacterIsShownInTwoColumns) {
    for (int code = 0x20; code <= 0x7E; ++code) {
        SCOPED_TRACE(code);
        const auto c = static_cast<std::uint8_t>(code);
        const std::uint16_t pair = text_char_of(c);
        ASSERT_NE(pair, 0);
        if (wide_char_of(c) != 0) {
            EXPECT_EQ(pair, wide_char_of(c));
        }
        const std::string bytes{static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
        const std::string utf8 = testing_support::sjis_to_utf8(bytes);
        if (code == '"' || code == '\'') {
            EXPECT_EQ(bytes, std::string(1, static_cast<char>(code)) + " ");
        } else if (code != ' ') {
            // The full-width forms follow ASCII order from U+FF01: 'A' is 0x20 after '!', which
            // gives U+FF21.
            const char32_t full = static_cast<char32_t>(0xFF01 + (code - '!'));  // ！ .. ～
            std::string expected;
            testing_support::append_utf8(expected, full);
            EXPECT_EQ(utf8, expected);
        }
    }
    for (int code : {0x00, 0x1B, 0x7F, 0x80, 0xA7, 0xB0, 0xE0})
        EXPECT_EQ(text_char_of(static_cast<std::uint8_t>(code)), wide_char_of(static_cast<std::uint8_t>(code))) << code;
    EXPECT_EQ(text_char_of(0xB6), 0x834A) << "kana as before";
}

TEST(Keyboard, KanaLockAndCase) {
    // The table is indexed by code - 128: 0xC1 is entry 65, the A key.
    EXPECT_EQ(kana_key_to_ascii(0xC1), 'A');
    EXPECT_EQ(kana_key_to_ascii(0xC7), '1');
    EXPECT_EQ(kana_key_to_ascii(0xA7), '3');
    EXPECT_EQ(kana_key_to_ascii(0xDB), ' ');
    EXPECT_EQ(kana_key_to_ascii(0xA0), ' ');
    // 0x81 and 0xE5 lie inside the table, but their entries are 0, meaning no key.
    EXPECT_EQ(kana_key_to_ascii(0x81), 0);
    EXPECT_EQ(kana_key_to_ascii(0xE5), 0);
    EXPECT_EQ(kana_key_to_ascii('a'), 'a');
    EXPECT_EQ(to_upper('a'), 'A');
    // The backquote and the brace are the neighbours of a and z, so they catch a range one too
    // wide; 0xE1 is 'a' with the high bit set.
    EXPECT_EQ(to_upper('`'), '`');
    EXPECT_EQ(to_upper('{'), '{');
    EXPECT_EQ(to_upper(0xE1), 0xE1);
    // Every letter and digit is reachable with kana lock on.
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        bool found = false;
        for (int code = 128; code < 256; ++code) found |= kana_key_to_ascii(static_cast<std::int16_t>(code)) == c;
        EXPECT_TRUE(found) << c;
    }
}

}  // namespace
