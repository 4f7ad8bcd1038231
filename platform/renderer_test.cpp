// The renderer: the bytes a UTF-8 terminal receives for the program's console
// stream, input cut anywhere, and the shadow screen behind repaint and resize.
#include "platform/renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testing/screen.h"

namespace {

using platform::Renderer;
using testing_support::Screen;

// Control bytes shown readably in failure messages.
std::string visible(std::string_view bytes) {
    std::string text;
    for (char ch : bytes) {
        // A plain char may be signed, and a lead byte such as 0x82 would then be negative and pass
        // the test for being below 0x20. The cast keeps bytes of 0x80 and above out of the hex
        // branch.
        const auto b = static_cast<unsigned char>(ch);
        if (b == 0x1B) {
            text += "ESC";
        } else if (b < 0x20 || b == 0x7F) {
            // A backslash, an x, two hex digits and the terminator take five of the eight bytes.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            text += hex;
        } else {
            text += ch;
        }
    }
    return text;
}

// Returns what this one call appended. The renderer keeps its state between calls, so a test can
// set the scene with one call, drop the result, and check just the bytes of the next.
std::string render(Renderer& renderer, std::string_view bytes) {
    std::string out;
    renderer.render(bytes, out);
    return out;
}

// ------------------------------------------------------------ byte layouts

struct Layout {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    // A std::string, so that a row can be put together from pieces, as the overlong sequence is
    // with its 40 digits.
    std::string program;   // what the program writes
    std::string terminal;  // what the terminal receives
};

// Each row starts after a clear, so the terminal is at row 1, column 1 in
// white on black, both known to the renderer.
const Layout layouts[] = {
    {"MoveWrittenAsGiven", "\x1b[5;13H", "\x1b[5;13H"},
    {"MoveToWhereTheCursorIsWritesNothing", "\x1b[1;1H", ""},
    {"MoveHomeIsShort", "\x1b[5;5H\x1b[1;1H", "\x1b[5;5H\x1b[H"},
    {"MoveMissingParametersAreOne", "\x1b[5;5H\x1b[;7H\x1b[H", "\x1b[5;5H\x1b[1;7H\x1b[H"},
    {"MoveClampedToTheScreen", "\x1b[30;99H\x1b[0;0H", "\x1b[25;80H\x1b[H"},
    {"MoveWithHugeNumbersClamped", "\x1b[99999999999;3H", "\x1b[25;3H"},
    {"AsciiText", "abc", "abc"},
    {"FullWidthLetter", "\x82\x60", "Ａ"},
    {"Kanji", "\x97\xfb\x8f\x4b", "練習"},
    {"HalfWidthKatakanaOneColumnEach", "\xb6\xde\x1b[1;5Hx", "ｶﾞ\x1b[1;5Hx"},
    {"UnmappedDoubleByteShowsGeta", "\x85\x40", "〓"},
    {"UserDefinedCharacterShowsGeta", "\xf0\x40", "〓"},
    {"SymbolOfUncertainWidthHeldInTwoColumns", "\x81\x9c", "  \x1b[H●\x1b[1;3H"},
    {"WrapAfterColumn80IsAMove", "\x1b[3;79Hab", "\x1b[3;79Hab\x1b[4;1H"},
    {"WideCharacterEndingAtColumn80", "\x1b[3;79H\x82\x60", "\x1b[3;79HＡ\x1b[4;1H"},
    {"WideCharacterAtColumn80WrapsFirst", "\x1b[3;80H\x82\x60", "\x1b[3;80H\x1b[4;1HＡ"},
    {"SaveAndRestoreAreMoves", "\x1b[5;10H\x1b[s\x1b[1;1Hx\x1b[u", "\x1b[5;10H\x1b[Hx\x1b[5;10H"},
    {"RestoreWithoutSaveGoesHome", "\x1b[5;10H\x1b[u", "\x1b[5;10H\x1b[H"},
    {"ClearAlsoHomes", "\x1b[5;5H\x1b[2J", "\x1b[5;5H\x1b[2J\x1b[H"},
    {"ClearInTheCurrentColours", "\x1b[0;7m\x1b[44m\x1b[2J", "\x1b[30;44m\x1b[2J"},
    {"ColourAloneWritesNothing", "\x1b[0;32m", ""},
    {"ColourWrittenBeforeText", "\x1b[0;32mA", "\x1b[32mA"},
    {"SameColourAgainCostsNothing", "\x1b[0;37mA\x1b[0;37mB", "AB"},
    {"OnlyTheLastColourBeforeTextIsWritten", "\x1b[0;31m\x1b[0;32m\x1b[0;36mA", "\x1b[36mA"},
    {"UnderlineColour", "\x1b[0;4;32mA", "\x1b[4;32mA"},
    {"UnderlineOff", "\x1b[0;4;32mA\x1b[0;37mB", "\x1b[4;32mA\x1b[24;37mB"},
    {"HighlightOfVariantsMAndF", "\x1b[0;33;7m ", "\x1b[30;43m "},
    {"HighlightOfPlainVariant", "\x1b[0;7m\x1b[43m ", "\x1b[30;43m "},
    {"ReverseTwiceSwapsOnce", "\x1b[0;33;7;7m ", "\x1b[30;43m "},
    {"ForegroundAfterReverse", "\x1b[0;7;31m ", "\x1b[31;47m "},
    {"EmptyAttributeSequenceResets", "\x1b[0;31mA\x1b[mB", "\x1b[31mA\x1b[37mB"},
    {"UnknownAttributesIgnored", "\x1b[0;1;5;31mA", "\x1b[31mA"},
    {"CursorOffVariantM", "\x1b[>5h", "\x1b[?25l"},
    {"CursorOnVariantM", "\x1b[>5l", "\x1b[?25h"},
    {"CursorOffVariantF", "\x1b[1v", "\x1b[?25l"},
    {"CursorOnVariantF", "\x1b[0v", "\x1b[?25h"},
    {"FunctionKeyLineIsNothing", "\x1b[>1h\x1b[>1l", ""},
    {"BellPassesThrough", "\a", "\a"},
    {"ControlBytesDropped", "a\r\n\t\b\x0e\x7f", "a"},
    {"UnknownSequencesDropped", "\x1b[K\x1b[?1049h\x1b[3J\x1b[1;2;3H\x1b[5A\x1b[>2h\x1b[2v\x1b" "cx", "x"},
    {"InvalidSingleBytesDropped", std::string("\x80\xa0\xfd\xfe\xff", 5) + "x", "x"},
    {"LeadByteWithoutTrailDropped", "\x82 \x82\x1b[5;5H", " \x1b[5;5H"},
    {"EscapeInsideSequenceStartsAgain", "\x1b[5\x1b[2;2H", "\x1b[2;2H"},
    {"BellInsideSequenceRings", "\x1b[5\a;5H", "\a\x1b[5;5H"},
    {"OverlongSequenceDropped", "\x1b[" + std::string(40, '1') + "Hx", "x"},
    {"OverwritingRightHalfBlanksLeftHalf", "\x82\x60\x1b[1;2Hx", "Ａ\x1b[1;2H\x1b[H x"},
    {"OverwritingLeftHalfBlanksRightHalf", "\x82\x60\x1b[1;1Hx", "Ａ\x1b[H\x1b[1;2H \x1b[Hx"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Layout. Without it, a failure would print the parameter as raw object bytes.
void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class RendererLayout : public ::testing::TestWithParam<Layout> {};

// Runs one row of the table: a new renderer, a clear to bring it to the known state, then the
// row's program bytes.
TEST_P(RendererLayout, TerminalBytes) {
    Renderer renderer(Renderer::Mode::Utf8);
    // The result is dropped on purpose. Without this clear, the first text of a row would also
    // carry the explicit cursor move and attributes that a new renderer has to send.
    render(renderer, "\x1b[2J");
    const std::string out = render(renderer, GetParam().program);
    // Both sides go through visible(), so a mismatch prints escape sequences as text instead of
    // acting on the terminal that shows the test log.
    EXPECT_EQ(visible(out), visible(GetParam().terminal)) << "program: " << visible(GetParam().program);
}

// The lambda names each case after its row instead of its index, so inserting a row does not
// rename the tests after it.
INSTANTIATE_TEST_SUITE_P(Utf8, RendererLayout, ::testing::ValuesIn(layouts),
                         [](const ::testing::TestParamInfo<Layout>& test_info) { return test_info.param.name; });

TEST(Renderer, FirstOutputSetsCursorAndAttributesExplicitly) {
    Renderer renderer(Renderer::Mode::Utf8);
    // Nothing is known about the terminal yet, so even the home position and white on black are
    // spelled out before the letter.
    EXPECT_EQ(visible(render(renderer, "A")), visible("\x1b[H\x1b[0;37;40mA"));
    Renderer underlined(Renderer::Mode::Utf8);
    // The attributes have to come before the clear, because the clear fills the screen with the
    // current background. The home follows the clear because the cursor's place was still unknown.
    EXPECT_EQ(visible(render(underlined, "\x1b[0;4;32m\x1b[2J")), visible("\x1b[0;32;40;4m\x1b[2J\x1b[H"));
}

TEST(Renderer, TypingAKeystrokeCostsOnlyTheCharacter) {
    // The timed drill marks a typed character: underline colour, then the character.
    Renderer renderer(Renderer::Mode::Utf8);
    // Leaves the cursor at row 8, column 3 with underlined green in force, which is what the next
    // call starts from.
    render(renderer, "\x1b[2J\x1b[8;1H\x1b[0;4;32m\x82\x60");
    // The program sends the colour again, but it is already in force and the cursor is already in
    // place, so three UTF-8 bytes of one letter are the whole output.
    EXPECT_EQ(render(renderer, "\x1b[0;4;32m\x82\x61"), "Ｂ");
}

TEST(Renderer, PassthroughLeavesBytesUnchanged) {
    Renderer renderer(Renderer::Mode::Passthrough);
    // Includes bytes that the UTF-8 mode drops, such as 0x80 and the K sequence, and ends in a
    // lone lead byte, which must come out at once and not wait for its trail byte.
    const std::string bytes = "\x1b[2J\x1b[5;13H\x1b[0;33;7m\x82\x60\x1b[s\x1b[>5h\r\n\x80\x1b[K\a\x82";
    EXPECT_EQ(render(renderer, bytes), bytes);
}

// A screen's worth of the program's output: every kind of sequence, text of
// both widths, wraps, and some bytes the console drops.
std::string sample_stream() {
    std::string s = "\x1b[>1h\x1b[>5h\x1b[2J\x1b[0;35m\x1b[1;19H\x81\x9c\x81\x9c  \x83\x6d\x83\x8b";
    s += "\x1b[0;36m\x1b[3;5Hprompt: \x1b[0;4;32m\x82\x60\x82\x61 \xb6\xde";
    s += "\x1b[8;1H\x1b[0;37m";
    // Starting from column 1 of row 8, 40 letters fill the row and five go on to row 9, so the
    // cursor stands at row 9, column 11 when the next line saves it.
    for (int i = 0; i < 45; ++i) s += "\x82\x60";  // 90 columns: wraps to row 9
    s += "\x1b[s\x1b[2;70H\x1b[0;31m12\x07\x1b[u\x1b[0;33;7m  \x1b[0;7m\x1b[45m  \x1b[0;37m";
    // The double-byte character is sent at column 80, where just one column is left, so it has to
    // wrap to row 6 before it is written.
    s += "\x1b[5;80H\x97\xfb\x1b[K\r\n\x1b[1vX\x1b[0v\x1b[1;1H";
    return s;
}

TEST(Renderer, InputCutAnywhereGivesTheSameBytes) {
    const std::string stream = sample_stream();
    Renderer whole(Renderer::Mode::Utf8);
    const std::string expected = render(whole, stream);
    // Both ends are included, so an empty first or second part is tried too. The cuts between fall
    // inside escape sequences and between the two bytes of a character, where the renderer must
    // hold the unfinished part until the next call.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        Renderer split(Renderer::Mode::Utf8);
        std::string out;
        // Both calls append to the same string, so the order and the total of the bytes are
        // compared, not how they are divided between the calls.
        split.render(std::string_view(stream).substr(0, cut), out);
        split.render(std::string_view(stream).substr(cut), out);
        ASSERT_EQ(visible(out), visible(expected)) << "cut after byte " << cut;
    }
    // One byte per call makes every boundary a cut at once, so unfinished input has to survive
    // several calls in a row, not just one.
    Renderer bytewise(Renderer::Mode::Utf8);
    std::string out;
    for (char ch : stream) bytewise.render(std::string_view(&ch, 1), out);
    EXPECT_EQ(visible(out), visible(expected));
}

// ------------------------------------------------------- through a terminal

TEST(RendererOnScreen, BothHighlightFormsShowTheSameBlock) {
    Screen screen;
    // Row 3 takes the colour and the reverse in one sequence: yellow on black, swapped to black on
    // yellow. Row 4 reverses first, giving black on white, and then 43 replaces the background.
    // Both must end as foreground 0 on background 3.
    screen.feed("\x1b[2J\x1b[3;1H\x1b[0;33;7m    \x1b[0;37m\x1b[4;1H\x1b[0;7m\x1b[43m    \x1b[0;37m");
    EXPECT_TRUE(screen.shows(3, 1, "    ", 0, 3));
    EXPECT_TRUE(screen.shows(4, 1, "    ", 0, 3));
    // a key label in a highlighted cell: a dark letter on the block
    screen.feed("\x1b[5;1H\x1b[0;35;7m\x82\x60\x1b[6;1H\x1b[0;7m\x1b[45m\x82\x60");
    EXPECT_TRUE(screen.shows(5, 1, "Ａ", 0, 5));
    EXPECT_TRUE(screen.shows(6, 1, "Ａ", 0, 5));
}

TEST(RendererOnScreen, ColoursAreExplicitEvenBlack) {
    Screen screen;
    screen.feed("\x1b[0;37m\x1b[2J\x1b[2;2Hab");
    EXPECT_TRUE(screen.shows(2, 2, "ab", 7, 0));
    EXPECT_TRUE(screen.shows(10, 40, " ", 7, 0)) << "the clear paints black, not the terminal's background";
}

TEST(RendererOnScreen, WrapHoldsInAWiderTerminal) {
    // Wider and taller than the 25 by 80 console, so the terminal's own margin cannot bring about
    // the wrap at column 80.
    Screen screen(30, 100);
    std::string text = "\x1b[2J\x1b[8;1H";
    for (int i = 0; i < 41; ++i) text += "\x82\x60";  // one line of 40 and one character more
    screen.feed(text);
    EXPECT_EQ(screen.text_at(8, 79, 2), "Ａ");
    // Columns 81 to 100 must stay blank. If the renderer left wrapping to the terminal, the 41st
    // letter would appear here.
    EXPECT_EQ(screen.text_at(8, 81, 20), std::string(20, ' '));
    EXPECT_EQ(screen.text_at(9, 1, 2), "Ａ");
    EXPECT_EQ(screen.cursor_row(), 9);
    // The one wrapped letter fills columns 1 and 2 of row 9.
    EXPECT_EQ(screen.cursor_col(), 3);
}

TEST(RendererOnScreen, KanaTextLinesWrapAsTheConsoleDoes) {
    // 80-byte lines of double-byte kana written without moves, as the romaji drill does
    Screen screen;
    std::string text = "\x1b[2J\x1b[8;1H";
    for (int i = 0; i < 40; ++i) text += "\x82\xa0";  // あ
    for (int i = 0; i < 2; ++i) text += "\x82\xa2";   // い
    screen.feed(text);
    // The 39th and 40th characters end exactly at column 80, two columns each, and the two that
    // follow start row 9.
    EXPECT_EQ(screen.text_at(8, 77, 4), "ああ");
    EXPECT_EQ(screen.row_text(9), "いい");
}

TEST(RendererOnScreen, SaveAndRestoreWorkWhereTheTerminalLacksThem) {
    Screen screen;
    // The position saved is row 10, column 20. The 3 is written elsewhere in red, and the x after
    // the restore must land on the saved place, in the white that is set after it.
    screen.feed("\x1b[2J\x1b[10;20H\x1b[s\x1b[2;70H\x1b[0;31m3\x1b[u\x1b[0;37mx");
    EXPECT_TRUE(screen.shows(2, 70, "3", 1, 0));
    EXPECT_TRUE(screen.shows(10, 20, "x", 7, 0));
}

TEST(RendererOnScreen, ClearHomesTheCursor) {
    Screen screen;
    // No move stands between the second clear and the word, so the word reaches row 1 only if the
    // clear also homes the cursor.
    screen.feed("\x1b[2J\x1b[10;20Hold\x1b[2Jnew");
    EXPECT_EQ(screen.row_text(10), "");
    EXPECT_EQ(screen.row_text(1), "new");
}

TEST(RendererOnScreen, CursorSequencesOfEveryVariant) {
    Screen screen;
    // Each string holds a cursor-off and a cursor-on sequence parted by a bar, a character that
    // occurs in neither. Off is fed first, so that the check of on starts from a hidden cursor and
    // cannot pass by default.
    for (const char* off_on : {"\x1b[>5h|\x1b[>5l", "\x1b[1v|\x1b[0v"}) {
        const std::string both = off_on;
        screen.feed(both.substr(0, both.find('|')));
        EXPECT_FALSE(screen.cursor_visible()) << visible(both);
        screen.feed(both.substr(both.find('|') + 1));
        EXPECT_TRUE(screen.cursor_visible()) << visible(both);
    }
}

TEST(RendererOnScreen, WrapAtTheBottomRightScrollsTheScreen) {
    Screen screen;
    // The x and y fill columns 79 and 80 of row 25. The wrap then has no row below to go to, so
    // everything moves up one: "top" is lost, "second" becomes row 1, "xy" row 24, and z starts
    // the new row 25.
    screen.feed("\x1b[2J\x1b[1;1Htop\x1b[2;1Hsecond\x1b[25;79H\x1b[0;32mxyz");
    EXPECT_EQ(screen.row_text(1), "second");
    EXPECT_EQ(screen.text_at(24, 79, 2), "xy");
    EXPECT_TRUE(screen.shows(25, 1, "z", 2, 0));
    EXPECT_EQ(screen.cursor_row(), 25);
    EXPECT_EQ(screen.cursor_col(), 2);
}

TEST(RendererOnScreen, RowTwentyFiveStaysOffATerminalOf24Rows) {
    Screen screen(24, 80);
    // The program writes to a row this terminal lacks and then returns to row 24, where the x must
    // still land at column 10.
    screen.feed("\x1b[2J\x1b[24;1Hlast\x1b[25;1Hhidden\x1b[24;10Hx");
    EXPECT_EQ(screen.row_text(24), "last     x");
    // The bytes are checked as well as the screen: a terminal holds a move to row 25 at its last
    // row, so the hidden text would overwrite row 24.
    EXPECT_EQ(screen.terminal_bytes().find("hidden"), std::string::npos);
    EXPECT_EQ(screen.terminal_bytes().find("\x1b[25;"), std::string::npos);
}

// ------------------------------------------------------------------- shadow

// Streams of the program's own sequences, at random.
class StreamGenerator {
public:
    // The seed alone decides the stream within one build, so the seed printed by a failing test is
    // enough to get its input again.
    explicit StreamGenerator(unsigned seed) : rng_(seed) {}

    std::string next(int pieces) {
        std::string s;
        for (int i = 0; i < pieces; ++i) piece(s);
        return s;
    }

private:
    // A number from 0 to n - 1. The distribution includes both its bounds, hence the subtraction,
    // and n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    char digit() { return static_cast<char>('0' + pick(8)); }

    void piece(std::string& s) {
        // The bound must equal the number of cases below: a case added without raising it would
        // not be picked.
        switch (pick(16)) {
        case 0:
            // Rows run from 0 to 26 and columns from 0 to 82, a little past both edges of the 25
            // by 80 screen, so that clamping is exercised too.
            s += "\x1b[" + std::to_string(pick(27)) + ";" + std::to_string(pick(83)) + "H";
            break;
        case 1: s += std::string("\x1b[0;3") + digit() + "m"; break;
        case 2: s += std::string("\x1b[0;4;3") + digit() + "m"; break;
        case 3: s += std::string("\x1b[0;3") + digit() + ";7m"; break;
        case 4: s += std::string("\x1b[0;7m\x1b[4") + digit() + "m"; break;
        case 5:
            // Three times out of four this piece adds nothing. More frequent clears would wipe out
            // most of what the other pieces had built up.
            if (pick(4) == 0) s += "\x1b[2J";
            break;
        case 6: s += "\x1b[s"; break;
        case 7: s += "\x1b[u"; break;
        case 8:
            // One to 50 characters from 0x21 to 0x7E, the printable ASCII range without the space.
            for (int n = 1 + pick(50); n > 0; --n) s += static_cast<char>(0x21 + pick(94));
            break;
        case 9:
            // One to 45 full-width letters, trail bytes 0x60 to 0x79. The longest run is 90
            // columns, which wraps wherever it starts.
            for (int n = 1 + pick(45); n > 0; --n) s += {'\x82', static_cast<char>(0x60 + pick(26))};
            break;
        case 10: s += "\x97\xfb\x8f\x4b\x83\x6d"; break;  // 練習ノ
        case 11: s += "\x81\x9c"; break;                   // ●
        case 12: s += static_cast<char>(0xA1 + pick(63)); break;
        // Single bytes from 0xA1 to 0xDF, the half-width katakana, one column each.
        case 13: s += "  "; break;
        case 14: s += pick(2) ? (pick(2) ? "\x1b[>5h" : "\x1b[>5l") : (pick(2) ? "\x1b[1v" : "\x1b[0v"); break;
        case 15: s += pick(2) ? "\a" : "\x1b[>1h"; break;
        }
    }

    std::mt19937 rng_;
};

// The first cell where two screens differ, or "" when they agree everywhere
// (cursor position and visibility included).
std::string difference(const Screen& a, const Screen& b) {
    // The loops take their bounds from the first screen, so both screens must have the same size.
    for (int r = 1; r <= a.rows(); ++r)
        for (int c = 1; c <= a.cols(); ++c)
            if (!(a.at(r, c) == b.at(r, c)))
                return "row " + std::to_string(r) + ", column " + std::to_string(c) + ": " + a.at(r, c).describe() +
                       " / " + b.at(r, c).describe() + "\n" + a.dump() + b.dump();
    // Looked at after the cells, so a difference in content is reported first, with both screens
    // dumped.
    if (a.cursor_row() != b.cursor_row() || a.cursor_col() != b.cursor_col())
        return "cursor " + std::to_string(a.cursor_row()) + "," + std::to_string(a.cursor_col()) + " / " +
               std::to_string(b.cursor_row()) + "," + std::to_string(b.cursor_col());
    if (a.cursor_visible() != b.cursor_visible()) return "cursor visibility";
    return "";
}

TEST(RendererShadow, RepaintIntoAFreshTerminalShowsTheSameScreen) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        StreamGenerator generator(seed);
        const std::string stream = generator.next(60);
        Screen original;
        original.feed(stream);
        std::string repaint;
        // The repaint is built from the renderer's shadow alone, so whatever the shadow failed to
        // record is missing from the fresh terminal.
        original.renderer().repaint(repaint);
        Screen fresh;
        // The repaint is already terminal output, so it goes in as terminal bytes and not as
        // program bytes to be rendered again.
        fresh.feed_terminal(repaint);
        ASSERT_EQ(difference(original, fresh), "") << "seed " << seed << ": " << visible(stream);
    }
}

TEST(RendererShadow, OutputAfterARepaintContinuesCorrectly) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        StreamGenerator generator(seed);
        const std::string first = generator.next(40);
        // The same generator goes on from where it stopped, so the second half differs from the
        // first.
        const std::string second = generator.next(40);
        Screen straight;
        straight.feed(first + second);
        Screen repainted;
        repainted.feed(first);
        // The second half may begin with plain text or a restore, so a repaint must leave the
        // cursor, the colours and the saved position as the program last set them.
        repainted.repaint();
        repainted.feed(second);
        ASSERT_EQ(difference(straight, repainted), "") << "seed " << seed;
    }
}

TEST(RendererShadow, PassthroughKeepsTheSameShadow) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::string stream = StreamGenerator(seed).next(60);
        Renderer utf8(Renderer::Mode::Utf8);
        Renderer sjis(Renderer::Mode::Passthrough);
        render(utf8, stream);
        render(sjis, stream);
        // Cells are addressed from 1, like the positions in the escape sequences.
        for (int r = 1; r <= Renderer::ROWS; ++r)
            for (int c = 1; c <= Renderer::COLS; ++c) {
                const Renderer::Cell a = utf8.cell(r, c);
                const Renderer::Cell b = sjis.cell(r, c);
                ASSERT_TRUE(a.text == b.text && a.width == b.width && a.attr == b.attr)
                    << "seed " << seed << " row " << r << " column " << c;
            }
        EXPECT_EQ(utf8.cursor_row(), sjis.cursor_row());
        EXPECT_EQ(utf8.cursor_col(), sjis.cursor_col());
    }
}

TEST(RendererShadow, CellsHoldCharacterWidthAndAttributes) {
    Renderer renderer(Renderer::Mode::Utf8);
    render(renderer, "\x1b[2J\x1b[14;10H\x1b[0;35m\x82\x60\x1b[0;4;32mx");
    const Renderer::Cell left = renderer.cell(14, 10);
    EXPECT_EQ(left.text, "Ａ");
    EXPECT_EQ(left.width, 2);
    // Colour 35 is stored as foreground 5, the last digit of the code, on background 0 without
    // underline.
    EXPECT_EQ(left.attr, (Renderer::Attr{5, 0, false}));
    // A wide character keeps its text and a width of 2 in its left cell. The right cell is marked
    // by a width of 0.
    EXPECT_EQ(renderer.cell(14, 11).width, 0);
    EXPECT_EQ(renderer.cell(14, 12).text, "x");
    EXPECT_TRUE(renderer.cell(14, 12).attr.underline);
    EXPECT_EQ(renderer.cell(1, 1).text, " ");
    // A cell that was cleared counts as painted, although it holds just a space.
    EXPECT_TRUE(renderer.cell(1, 1).painted);
    // Row 0 is off the screen, and asking for it gives a blank cell.
    EXPECT_EQ(renderer.cell(0, 1).text, " ");
    EXPECT_EQ(renderer.cursor_row(), 14);
    EXPECT_EQ(renderer.cursor_col(), 13);
}

// ------------------------------------------------------------- size notice

TEST(RendererSize, TooSmallShowsTheNoticeAndNothingElse) {
    Screen screen;
    screen.feed("\x1b[2J\x1b[5;5Hbefore");
    screen.resize(20, 60);
    EXPECT_TRUE(screen.renderer().showing_size_notice());
    // The notice is centred: 41 characters in 60 columns leave 19, and half of that, rounded down,
    // is 9 spaces. The second line has 19 characters, hence its 20 spaces.
    EXPECT_EQ(screen.row_text(10), std::string(9, ' ') + "Please make the terminal at least 80 x 24");
    EXPECT_EQ(screen.row_text(11), std::string(20, ' ') + "(it is now 60 x 20)");
    EXPECT_EQ(screen.row_text(5), "");
    const std::size_t written = screen.terminal_bytes().size();
    // The bell is held back as well as the text, since the byte count below must not change at
    // all.
    screen.feed("\x1b[6;6Hafter\a");
    EXPECT_EQ(screen.terminal_bytes().size(), written) << "nothing reaches the terminal while it is too small";
    screen.repaint();
    EXPECT_EQ(screen.row_text(10), std::string(9, ' ') + "Please make the terminal at least 80 x 24");
}

TEST(RendererSize, GrowingAgainRepaintsTheScreenAsWritten) {
    const std::string before = "\x1b[2J\x1b[0;35m\x1b[5;5H\x82\x60\x81\x9c\x1b[s\x1b[>5h";
    // Sent while the notice is up, so none of it is displayed then. The restore returns to row 5,
    // column 9, saved before the shrink, so the later x must appear there in underlined green.
    const std::string during = "\x1b[6;6H\x1b[0;33;7mafter\x1b[u\x1b[0;4;32m";
    Screen resized;
    resized.feed(before);
    resized.resize(20, 60);
    resized.feed(during);
    resized.resize(25, 80);
    EXPECT_FALSE(resized.renderer().showing_size_notice());
    resized.feed("x");
    EXPECT_EQ(difference(resized, Screen::from_program_output(before + during + "x")), "");
}

TEST(RendererSize, RowsNeededDependOnTheVariant) {
    // The third argument is the number of rows the program needs: 24 here, 25 for the screen
    // below, which makes the same 24-row terminal enough for one and too small for the other.
    Screen plain(25, 80, 24);
    plain.resize(24, 80);
    EXPECT_FALSE(plain.renderer().showing_size_notice());
    Screen variant_m(25, 80, 25);
    variant_m.resize(24, 80);
    EXPECT_TRUE(variant_m.renderer().showing_size_notice());
    EXPECT_EQ(variant_m.row_text(12), std::string(19, ' ') + "Please make the terminal at least 80 x 25");
    // Still too small, but the size changed, so the notice is drawn again with the new numbers and
    // centred for 79 columns.
    variant_m.resize(24, 79);
    EXPECT_EQ(variant_m.row_text(13), std::string(30, ' ') + "(it is now 79 x 24)");
}

TEST(RendererSize, TinyTerminalsGetWhatFits) {
    Renderer renderer(Renderer::Mode::Utf8);
    std::string out;
    renderer.resize(1, 10, out);
    // Ten columns hold exactly "Please mak". Together with the next check, this shows that the
    // line is cut at the width and not left to wrap.
    EXPECT_NE(out.find("Please mak"), std::string::npos);
    EXPECT_EQ(out.find("Please make"), std::string::npos);
    out.clear();
    // A size of zero leaves no room even for the notice, and the program's output must still be
    // held back.
    renderer.resize(0, 0, out);
    renderer.render("\x1b[2Jtext", out);
    EXPECT_EQ(out.find("text"), std::string::npos);
}

TEST(RendererSize, FirstSizeLargeEnoughWritesNothing) {
    Renderer renderer(Renderer::Mode::Utf8);
    std::string out;
    renderer.resize(40, 120, out);
    EXPECT_EQ(out, "");
    renderer.resize(40, 120, out);
    EXPECT_EQ(out, "") << "the same size again";
    // The string was not emptied since the first resize, so the clear found in it comes from this
    // call. The size is still large enough, yet a change of size repaints.
    renderer.resize(30, 100, out);
    EXPECT_NE(out.find("\x1b[2J"), std::string::npos) << "a new size repaints";
}

}  // namespace
