// The renderer: the bytes a UTF-8 terminal receives for the program's screen
// stream, input cut anywhere, and the shadow screen behind repaint and resize.
#include "emulator/renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "emulator/glyphs.h"
#include "testing/screen.h"

namespace {

using emulator::Renderer;
using testing_support::Screen;

// Control bytes shown readably in failure messages.
std::string visible(std::string_view bytes) {
    std::string text;
    for (char ch : bytes) {
        // Where plain char is signed, a Shift-JIS or UTF-8 byte would be negative, pass the test
        // for control bytes below and come out as a cut-off, sign-extended number. As unsigned,
        // bytes from 0x80 up reach the last branch and stay readable UTF-8.
        const auto b = static_cast<unsigned char>(ch);
        if (b == 0x1B) {
            text += "ESC";
        } else if (b < 0x20 || b == 0x7F) {
            // Room for the backslash, the x, two digits and the closing zero, five bytes in all; a
            // BEL becomes \x07.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            text += hex;
        } else {
            text += ch;
        }
    }
    return text;
}

// The string is fresh at every call while the renderer keeps its state, so the result is what this
// piece alone made the terminal receive. Calls on one renderer therefore build on each other.
std::string render(Renderer& renderer, std::string_view bytes) {
    std::string out;
    renderer.render(bytes, out);
    return out;
}

// ------------------------------------------------------------ byte layouts

struct Layout {
    // Becomes part of the registered test name below, so it has to be unique within the table and
    // made of letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::string program;   // what the program writes
    std::string terminal;  // what the terminal receives
};

// Each row starts after a clear, so the terminal is at row 1, column 1 in
// white on black, both known to the renderer. What reaches the terminal is
// the difference the program's bytes make once they are all taken: the cells
// that changed, then the cursor where the screen model has it.
const Layout layouts[] = {
    {"MoveWrittenAsGiven", "\x1b[5;13H", "\x1b[5;13H"},
    {"MoveToWhereTheCursorIsWritesNothing", "\x1b[1;1H", ""},
    {"MoveHomeIsShort", "\x1b[5;5Hx\x1b[1;1H", "\x1b[5;5Hx\x1b[H"},
    {"MoveMissingParametersAreOne", "\x1b[5;5Hx\x1b[;7Hy\x1b[H", "\x1b[7Gy\x1b[5;5Hx\x1b[H"},
    {"MoveClampedToTheScreen", "\x1b[30;99H\x1b[s\x1b[0;0Hy\x1b[u", "y\x1b[25;80H"},
    {"MovesAwayAndBackWriteNothing", "\x1b[5;5H\x1b[1;1H", ""},
    {"MoveDownIsRelativeWhenShorter", "\x1b[3;1Hx", "\x1b[2Bx"},
    {"MoveAlongTheRowIsRelativeWhenShorter", "\x1b[1;4Hx\x1b[1;12Hz\x1b[1;13Hy\x1b[1;10H", "\x1b[4Gx\x1b[7Czy\x1b[4D"},
    {"MoveWithHugeNumbersClamped", "\x1b[99999999999;3H", "\x1b[25;3H"},
    {"AsciiText", "abc", "abc"},
    {"FullWidthLetter", "\x82\x60", "Ａ"},
    {"Kanji", "\x97\xfb\x8f\x4b", "練習"},
    {"HalfWidthKatakanaOneColumnEach", "\xb6\xde\x1b[1;5Hx", "ｶﾞ\x1b[5Gx"},
    {"UnmappedDoubleByteShowsGeta", "\x85\x40", "〓"},
    {"UserDefinedCharacterShowsGeta", "\xf0\x40", "〓"},
    {"SymbolOfUncertainWidthHeldInTwoColumns", "\x81\x9c", "  \x1b[H●\x1b[1;3H"},
    {"WrapAfterColumn80IsAMove", "\x1b[3;79Hab", "\x1b[3;79Hab\x1b[4;1H"},
    {"WideCharacterEndingAtColumn80", "\x1b[3;79H\x82\x60", "\x1b[3;79HＡ\x1b[4;1H"},
    {"WideCharacterAtColumn80WrapsFirst", "\x1b[3;80H\x82\x60", "\x1b[3BＡ"},
    {"SaveAndRestoreAreMoves", "\x1b[5;10H\x1b[s\x1b[1;1Hx\x1b[u", "x\x1b[5;10H"},
    {"RestoreWithoutSaveGoesHome", "\x1b[5;10Hx\x1b[u", "\x1b[5;10Hx\x1b[H"},
    {"ClearAlsoHomes", "\x1b[5;5H\x1b[2Jy", "\x1b[2Jy"},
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
    {"LeadByteWithoutTrailDropped", "\x82\x1b[5;5Hx", "\x1b[5;5Hx"},
    {"SpacesAreWrittenOverErasedCells", "  \x1b[0;37m ", "   "},
    {"EscapeInsideSequenceStartsAgain", "\x1b[5\x1b[2;2H", "\x1b[2;2H"},
    {"BellInsideSequenceRings", "\x1b[5\a;5H", "\a\x1b[5;5H"},
    {"OverlongSequenceDropped", "\x1b[" + std::string(40, '1') + "Hx", "x"},
};

// GoogleTest finds this overload through the argument's namespace when it prints a parameter.
// Without it a failure would show a dump of the struct's bytes.
void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class RendererLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(RendererLayout, TerminalBytes) {
    Renderer renderer(Renderer::Mode::Utf8);
    // The bytes of this clear are thrown away. It is here to leave cursor, colours and cells
    // known, so the expected strings below need no ESC [0;37;40m and no first ESC [H.
    render(renderer, "\x1b[2J");
    const std::string out = render(renderer, GetParam().program);
    EXPECT_EQ(visible(out), visible(GetParam().terminal)) << "program: " << visible(GetParam().program);
}

INSTANTIATE_TEST_SUITE_P(Utf8, RendererLayout, ::testing::ValuesIn(layouts),
                         [](const ::testing::TestParamInfo<Layout>& test_info) { return test_info.param.name; });

TEST(Renderer, FirstOutputSetsCursorAndAttributesExplicitly) {
    Renderer renderer(Renderer::Mode::Utf8);
    // Nothing is known of the terminal yet, so a 0 comes before both colours and the move is the
    // absolute one, even though the model's cursor is at home from the start.
    EXPECT_EQ(visible(render(renderer, "A")), visible("\x1b[H\x1b[0;37;40mA"));
    Renderer underlined(Renderer::Mode::Utf8);
    // The attributes must precede the clear, because the terminal fills with the background in
    // force. The move comes after it: ESC [2J empties the terminal but does not home its cursor,
    // while the model's clear does.
    EXPECT_EQ(visible(render(underlined, "\x1b[0;4;32m\x1b[2J")), visible("\x1b[0;32;40;4m\x1b[2J\x1b[H"));
}

TEST(Renderer, TypingAKeystrokeCostsOnlyTheCharacter) {
    // The timed drill marks a typed character: underline colour, then the character.
    Renderer renderer(Renderer::Mode::Utf8);
    // Leaves the terminal's cursor at row 8, column 3 in underlined green, which is where the next
    // character goes and how it is drawn.
    render(renderer, "\x1b[2J\x1b[8;1H\x1b[0;4;32m\x82\x60");
    // Position and attributes both match already, so three bytes of UTF-8 are the whole cost. A
    // repeated colour sequence or a move here would mean the painter lost track of the terminal.
    EXPECT_EQ(render(renderer, "\x1b[0;4;32m\x82\x61"), "Ｂ");
}

TEST(Renderer, OverwritingHalfOfAWideCharacterBlanksTheOtherHalf) {
    // The terminal would leave the other half in a state of its own.
    Renderer right(Renderer::Mode::Utf8);
    render(right, "\x1b[2J\x82\x60");
    // The x lands on the right half at column 2, so column 1 turns blank and has to be sent too.
    // Writing starts at home, and blank plus x end at column 3, where the model's cursor is, so no
    // move follows.
    EXPECT_EQ(visible(render(right, "\x1b[1;2Hx")), visible("\x1b[H x"));
    Renderer left(Renderer::Mode::Utf8);
    render(left, "\x1b[2J\x82\x60");
    // Here the right half at column 2 is the one blanked. After x and the blank the terminal
    // stands at column 3 while the model stands at column 2, hence the one step left.
    EXPECT_EQ(visible(render(left, "\x1b[1;1Hx")), visible("\x1b[Hx \x1b[D"));
}

TEST(Renderer, OnlyCellsThatChangeAreWritten) {
    Renderer renderer(Renderer::Mode::Utf8);
    // Hello takes columns 5 to 9 of row 3. Parking the cursor at row 8 here and after each later
    // piece makes an unchanged screen cost no bytes at all, the final move included.
    render(renderer, "\x1b[2J\x1b[3;5H\x1b[0;36mHello\x1b[8;1H");
    EXPECT_EQ(visible(render(renderer, "\x1b[3;5HHello\x1b[8;1H")), "") << "the same text again";
    // Columns 10 to 12 hold what the clear left. A written space counts as different from an
    // erased cell, so these three are sent once; the same piece repeated below finds spaces there
    // and sends nothing.
    EXPECT_EQ(visible(render(renderer, "\x1b[3;5HHello   \x1b[8;1H")), visible("\x1b[3;10H   \x1b[8;1H"))
        << "spaces over erased cells";
    EXPECT_EQ(visible(render(renderer, "\x1b[3;5HHello   \x1b[8;1H")), "") << "spaces over spaces";
    // The fourth letter is the one that differs: 5 + 3 = column 8. The o after it is the same as
    // before and is not sent again.
    EXPECT_EQ(visible(render(renderer, "\x1b[3;5HHelpo\x1b[8;1H")), visible("\x1b[3;8Hp\x1b[8;1H"));
    EXPECT_EQ(visible(render(renderer, "\x1b[3;5H\x1b[0;4;32mH\x1b[8;1H")), visible("\x1b[3;5H\x1b[4;32mH\x1b[8;1H"))
        << "a change of colour alone is a change";
    // The row shows an underlined green H and a p at column 8 at this point. The blanks are
    // overwritten before the paint and leave no trace; what remains is H, which loses its
    // underline and turns cyan, and the l at column 8.
    EXPECT_EQ(visible(render(renderer, "\x1b[3;5H\x1b[0;37m     \x1b[0;36m\x1b[3;5HHello\x1b[8;1H")),
              visible("\x1b[3;5H\x1b[24;36mH\x1b[8Gl\x1b[8;1H"))
        << "blanked and written again in one go: only the difference";
}

TEST(Renderer, PassthroughWritesTextBytesUnconvertedAndEverythingElseAsForUtf8) {
    Renderer renderer(Renderer::Mode::Passthrough);
    const std::string out = render(renderer, "\x1b[2J\x1b[5;13H\x1b[0;33;7m\x82\x60\x1b[s\x1b[>5h\r\n\x80\x1b[K\a\x97\xfb\xb6\x1b[u");
    // The bell leads because it goes out while the bytes are being taken, before any painting. The
    // text fills columns 13 to 17: two double-byte characters and one half-width kana. The cursor
    // was saved at column 15, so from column 18 the restore is three steps left.
    EXPECT_EQ(visible(out), visible("\a\x1b[?25l\x1b[0;37;40m\x1b[2J\x1b[5;13H\x1b[30;43m\x82\x60\x97\xfb\xb6\x1b[3D"));
    // The same character in the same colours, and a move to column 15 where the cursor already
    // stands.
    EXPECT_EQ(render(renderer, "\x1b[5;13H\x1b[0;33;7m\x82\x60\x1b[5;15H"), "") << "nothing changed";
}

// A screen's worth of the program's output: every kind of sequence, text of
// both widths, wraps, and some bytes the screen model drops.
std::string sample_stream() {
    // Starts with the cursor switched off by one variant's sequence; the other variant's switch
    // near the end turns it on again, so the finished screen has a visible cursor.
    std::string s = "\x1b[>1h\x1b[>5h\x1b[2J\x1b[0;35m\x1b[1;19H\x81\x9c\x81\x9c  \x83\x6d\x83\x8b";
    s += "\x1b[0;36m\x1b[3;5Hprompt: \x1b[0;4;32m\x82\x60\x82\x61 \xb6\xde";
    s += "\x1b[8;1H\x1b[0;37m";
    // Forty characters fill row 8 and five go to row 9, which leaves the cursor at row 9, column
    // 11 for the save that follows.
    for (int i = 0; i < 45; ++i) s += "\x82\x60";  // 90 columns: wraps to row 9
    s += "\x1b[s\x1b[2;70H\x1b[0;31m12\x07\x1b[u\x1b[0;33;7m  \x1b[0;7m\x1b[45m  \x1b[0;37m";
    // The double-byte character is sent to column 80, where one column is left, so it wraps to row
    // 6 before it is drawn. The erase sequence and the line ends after it are bytes the model
    // drops, so X follows directly at column 3.
    s += "\x1b[5;80H\x97\xfb\x1b[K\r\n\x1b[1vX\x1b[0v\x1b[1;1H";
    return s;
}

// ------------------------------------------------------- through a terminal

TEST(RendererOnScreen, BothHighlightFormsShowTheSameBlock) {
    Screen screen;
    // Both forms end as colour 0 on colour 3. In the first, 33 gives 3 on 0 and the 7 swaps them.
    // In the second, 0;7 turns the default 7 on 0 into 0 on 7, and 43 then replaces the background
    // without a further swap.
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
    // No character was written at this cell, so its colours can come from the clear alone.
    EXPECT_TRUE(screen.shows(10, 40, " ", 7, 0)) << "the clear paints black, not the terminal's background";
}

TEST(RendererOnScreen, WrapHoldsInAWiderTerminal) {
    // Wider than the screen by 20 columns, so 10 are spare on each side. Such a terminal would not
    // wrap by itself at the screen's column 80; the renderer has to move to the next row.
    Screen screen(30, 100);
    const int dr = screen.renderer().row_offset(), dc = screen.renderer().col_offset();
    std::string text = "\x1b[2J\x1b[8;1H";
    for (int i = 0; i < 41; ++i) text += "\x82\x60";  // one line of 40 and one character more
    screen.feed(text);
    EXPECT_EQ(screen.text_at(8 + dr, 79 + dc, 2), "Ａ");
    // The right margin, terminal columns 91 to 100 here. The 41st character would show up in it if
    // the wrap were left to the terminal.
    EXPECT_EQ(screen.text_at(8 + dr, 81 + dc, 100 - 80 - dc), std::string(static_cast<std::size_t>(100 - 80 - dc), ' '));
    EXPECT_EQ(screen.text_at(9 + dr, 1 + dc, 2), "Ａ");
    EXPECT_EQ(screen.cursor_row(), 9 + dr);
    EXPECT_EQ(screen.cursor_col(), 3 + dc);
}

TEST(RendererOnScreen, KanaTextLinesWrapAsTheConsoleDoes) {
    // 80-byte lines of double-byte kana written without moves, as the romaji drill does
    Screen screen;
    std::string text = "\x1b[2J\x1b[8;1H";
    for (int i = 0; i < 40; ++i) text += "\x82\xa0";  // あ
    for (int i = 0; i < 2; ++i) text += "\x82\xa2";   // い
    screen.feed(text);
    // Columns 77 to 80 hold the last two of the forty characters, so the row is filled to its edge
    // before the text goes on at row 9.
    EXPECT_EQ(screen.text_at(8, 77, 4), "ああ");
    EXPECT_EQ(screen.row_text(9), "いい");
}

TEST(RendererOnScreen, SaveAndRestoreWorkWhereTheTerminalLacksThem) {
    Screen screen;
    // The colour is set again after the restore, so the x checks that the position came back and
    // asks nothing about whether attributes are saved with it.
    screen.feed("\x1b[2J\x1b[10;20H\x1b[s\x1b[2;70H\x1b[0;31m3\x1b[u\x1b[0;37mx");
    EXPECT_TRUE(screen.shows(2, 70, "3", 1, 0));
    EXPECT_TRUE(screen.shows(10, 20, "x", 7, 0));
}

TEST(RendererOnScreen, ClearHomesTheCursor) {
    Screen screen;
    // The old text leaves the cursor at row 10, column 23. If the clear did not home it, the new
    // text would appear there and not in row 1.
    screen.feed("\x1b[2J\x1b[10;20Hold\x1b[2Jnew");
    EXPECT_EQ(screen.row_text(10), "");
    EXPECT_EQ(screen.row_text(1), "new");
}

TEST(RendererOnScreen, CursorSequencesOfEveryVariant) {
    Screen screen;
    // The bar separates the off sequence from the on sequence; it occurs in neither. The on half
    // of the first pair leaves the cursor shown, which is what the second pair starts from.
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
    // The x and y take columns 79 and 80 of the last row, and the wrap after them has no row
    // below, so everything moves up one. The first row is lost, the pair ends on row 24 and z
    // starts the new row 25.
    screen.feed("\x1b[2J\x1b[1;1Htop\x1b[2;1Hsecond\x1b[25;79H\x1b[0;32mxyz");
    EXPECT_EQ(screen.row_text(1), "second");
    EXPECT_EQ(screen.text_at(24, 79, 2), "xy");
    EXPECT_TRUE(screen.shows(25, 1, "z", 2, 0));
    EXPECT_EQ(screen.cursor_row(), 25);
    EXPECT_EQ(screen.cursor_col(), 2);
}

TEST(RendererOnScreen, RowTwentyFiveStaysOffATerminalOf24Rows) {
    Screen screen(24, 80);
    screen.feed("\x1b[2J\x1b[24;1Hlast\x1b[25;1Hhidden\x1b[24;10Hx");
    EXPECT_EQ(screen.row_text(24), "last     x");
    // The raw bytes are searched as well as the screen, since a 24-row terminal would clamp a move
    // to row 25 onto row 24 and the stray text would land in the row just checked.
    EXPECT_EQ(screen.terminal_bytes().find("hidden"), std::string::npos);
    EXPECT_EQ(screen.terminal_bytes().find("\x1b[25;"), std::string::npos);
}

// ------------------------------------------------------------------- shadow

// Streams of the program's own sequences, at random.
class StreamGenerator {
public:
    // A seed gives the same stream again within one build, so the seed in a failure message is
    // enough to replay it. The standard does not fix how the distribution draws its numbers, so
    // another library may give other streams.
    explicit StreamGenerator(unsigned seed) : rng_(seed) {}

    // The count is of pieces, not bytes, and one kind of piece may add nothing. A second call goes
    // on from where the generator stopped, so two calls give different parts.
    std::string next(int pieces) {
        std::string s;
        for (int i = 0; i < pieces; ++i) piece(s);
        return s;
    }

private:
    // From 0 to n - 1, all equally likely. A count below 1 would break the distribution's
    // precondition.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    char digit() { return static_cast<char>('0' + pick(8)); }

    void piece(std::string& s) {
        switch (pick(16)) {
        case 0:
            // Rows run from 0 to 26 and columns from 0 to 82, so missing-like zeros and positions
            // past row 25 and column 80 come up and have to be clamped.
            s += "\x1b[" + std::to_string(pick(27)) + ";" + std::to_string(pick(83)) + "H";
            break;
        case 1: s += std::string("\x1b[0;3") + digit() + "m"; break;
        case 2: s += std::string("\x1b[0;4;3") + digit() + "m"; break;
        case 3: s += std::string("\x1b[0;3") + digit() + ";7m"; break;
        case 4: s += std::string("\x1b[0;7m\x1b[4") + digit() + "m"; break;
        case 5:
            // One piece in 64 on average is a clear. More of them would keep wiping the screen and
            // leave little to compare at the end of a stream.
            if (pick(4) == 0) s += "\x1b[2J";
            break;
        case 6: s += "\x1b[s"; break;
        case 7: s += "\x1b[u"; break;
        case 8:
            // Codes 0x21 to 0x7E, the printable ASCII characters without the space. The start
            // value is drawn once, so a run has 1 to 50 characters.
            for (int n = 1 + pick(50); n > 0; --n) s += static_cast<char>(0x21 + pick(94));
            break;
        case 9:
            // Full-width capitals, 0x8260 to 0x8279. A run of 45 is 90 columns, enough to wrap
            // from any starting column and, on the bottom row, to scroll.
            for (int n = 1 + pick(45); n > 0; --n) s += {'\x82', static_cast<char>(0x60 + pick(26))};
            break;
        case 10: s += "\x97\xfb\x8f\x4b\x83\x6d"; break;  // 練習ノ
        case 11: s += "\x81\x9c"; break;                   // ●
        // The 63 single-byte katakana, 0xA1 to 0xDF, each one column wide. They can shift the
        // double-byte text after them onto odd columns, so that it meets column 80 with half a
        // character's room.
        case 12: s += static_cast<char>(0xA1 + pick(63)); break;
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
    // A cursor on row 25 of a terminal that shows 24 rows is nowhere in particular.
    const bool cursor_on_screen = a.renderer().cursor_row() + a.renderer().row_offset() <= a.rows();
    // Both loops take their limits from the first screen, so the two have to be of the same size.
    // The first mismatch ends the search, with both screens dumped for the failure message.
    for (int r = 1; r <= a.rows(); ++r)
        for (int c = 1; c <= a.cols(); ++c)
            if (!(a.at(r, c) == b.at(r, c)))
                return "row " + std::to_string(r) + ", column " + std::to_string(c) + ": " + a.at(r, c).describe() +
                       " / " + b.at(r, c).describe() + "\n" + a.dump() + b.dump();
    if (cursor_on_screen && (a.cursor_row() != b.cursor_row() || a.cursor_col() != b.cursor_col()))
        return "cursor " + std::to_string(a.cursor_row()) + "," + std::to_string(a.cursor_col()) + " / " +
               std::to_string(b.cursor_row()) + "," + std::to_string(b.cursor_col());
    // Compared even when the position was skipped: on or off still means something for a cursor
    // that stands on a row the terminal lacks.
    if (a.cursor_visible() != b.cursor_visible()) return "cursor visibility";
    return "";
}

// The stream in pieces cut at random, as the program's flushes cut it, with
// the backend's cursor wish changing between them.
void feed_in_pieces(Screen& screen, const std::string& stream, unsigned seed) {
    // Cuts and wishes depend on the seed alone. The Shift-JIS comparison further down makes the
    // same draws in the same order to get the same pieces; a change to the draws here has to be
    // made there too.
    std::mt19937 rng(seed);
    std::size_t at = 0;
    while (at < stream.size()) {
        const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 40)(rng);
        // About one piece in four comes with a new wish, set before the piece is fed so that the
        // paint for that piece carries it. The last wish stays in force after the stream ends.
        if (rng() % 4 == 0) screen.renderer().want_cursor(rng() % 2 == 0);
        screen.feed(std::string_view(stream).substr(at, n));
        at += n;
    }
}

struct TerminalSize {
    int rows, cols, min_rows;
};
// One spare row, which halves to an offset of 0; the tightest fit, where row 25 has no place; two
// centred cases that differ in the rows needed; and 101 columns, whose 21 spare ones split
// unevenly into 10 and 11.
const TerminalSize sizes[] = {{25, 80, 24}, {24, 80, 24}, {43, 132, 24}, {43, 132, 25}, {30, 101, 24}};

TEST(RendererShadow, InputCutAnywhereGivesTheSameScreen) {
    const std::string stream = sample_stream();
    const Screen whole = Screen::from_program_output(stream);
    // Both ends are included, so one of the two pieces is empty at the first and last cut. An
    // empty piece must leave the screen as it is.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        Screen split;
        split.feed(std::string_view(stream).substr(0, cut));
        split.feed(std::string_view(stream).substr(cut));
        ASSERT_EQ(difference(whole, split), "") << "cut after byte " << cut;
    }
    Screen bytewise;
    // With one byte per piece every sequence and every double-byte character is split at all its
    // inner points in a single run.
    for (char ch : stream) bytewise.feed(std::string_view(&ch, 1));
    EXPECT_EQ(difference(whole, bytewise), "");
}

// What the painter sends piece by piece and what a repaint sends at once show
// the same screen, in every size (the centred screen included).
TEST(RendererShadow, RepaintIntoAFreshTerminalShowsTheSameScreen) {
    for (const TerminalSize& size : sizes) {
        for (unsigned seed = 1; seed <= 60; ++seed) {
            const std::string stream = StreamGenerator(seed).next(60);
            Screen original(size.rows, size.cols, size.min_rows);
            feed_in_pieces(original, stream, seed);
            std::string repaint;
            // The repaint goes into a string and not to the original's own terminal, which keeps
            // showing what the piecewise painting made of it.
            original.renderer().repaint(repaint);
            Screen fresh(size.rows, size.cols, size.min_rows);
            fresh.feed_terminal(repaint);
            // The original has to come first: difference() asks the first screen's renderer where
            // the cursor is, and the fresh one was given terminal bytes only, so its renderer
            // knows nothing of the stream.
            ASSERT_EQ(difference(original, fresh), "")
                << size.rows << "x" << size.cols << " seed " << seed << ": " << visible(stream);
            // and the same as the whole stream painted at once
            Screen whole(size.rows, size.cols, size.min_rows);
            // The last random wish cannot be read back, so it is worked out from the result: true
            // when the program has the cursor on and the terminal shows it. With the program's
            // cursor off either wish gives a hidden one. It must be set before the feed, whose
            // paint uses it.
            whole.renderer().want_cursor(original.renderer().cursor_visible() && original.cursor_visible());
            whole.feed(stream);
            ASSERT_EQ(difference(original, whole), "") << size.rows << "x" << size.cols << " seed " << seed;
        }
    }
}

// A Shift-JIS terminal's bytes as a UTF-8 terminal would need them: the text
// converted, every sequence as it is.
std::string sjis_terminal_to_utf8(std::string_view bytes) {
    emulator::GlyphTable glyphs;
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1B) {
            // The index moves on to the byte after ESC, while the start stays on ESC for the copy
            // below.
            const std::size_t start = i++;
            // Stepping before testing skips the bracket, which itself lies in the range of final
            // bytes and would end the search at once. For ESC [5;13H the loop stops on the H.
            if (i < bytes.size() && bytes[i] == '[')
                while (++i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) {
                }
            // The length includes the final byte: 7 bytes for ESC [5;13H. For a sequence cut off
            // at the end of the input the length is one too many, and substr shortens it.
            out.append(bytes.substr(start, i - start + 1));
        } else if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            std::uint16_t code = b;
            // Bytes 0xA1 to 0xDF are characters by themselves. Any other high byte leads a pair,
            // and its second byte is consumed here so that it is not read as text: 0x82 and 0x60
            // make 0x8260.
            if (!(b >= 0xA1 && b <= 0xDF) && i + 1 < bytes.size())
                code = static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(bytes[++i]));
            const emulator::GlyphTable::Glyph& g = glyphs.lookup(code);
            out.append(g.utf8, g.len);
        }
    }
    return out;
}

// A Shift-JIS terminal gets the same positions, colours, cursor and changed
// cells: its bytes, the text converted, show what the UTF-8 terminal shows.
TEST(RendererShadow, PassthroughShowsTheSameScreen) {
    for (const TerminalSize& size : sizes) {
        for (unsigned seed = 1; seed <= 30; ++seed) {
            std::string stream = StreamGenerator(seed).next(60);
            // without the symbols a UTF-8 terminal may draw in one column
            for (std::size_t at; (at = stream.find("\x81\x9c")) != std::string::npos;) stream.erase(at, 2);
            Screen utf8(size.rows, size.cols, size.min_rows);
            feed_in_pieces(utf8, stream, seed);
            Renderer sjis(Renderer::Mode::Passthrough, size.min_rows);
            std::string out;
            // As the first size and large enough, this appends nothing, but it fixes the offsets.
            // Without it the text would go to the top left corner and miss the centred screen it
            // is compared with.
            sjis.resize(size.rows, size.cols, out);
            // The same seed and the same order of draws as in feed_in_pieces(), so that both
            // renderers get equal pieces and equal cursor wishes.
            std::mt19937 rng(seed);
            for (std::size_t at = 0; at < stream.size();) {
                const std::size_t n = std::uniform_int_distribution<std::size_t>(1, 40)(rng);
                if (rng() % 4 == 0) sjis.want_cursor(rng() % 2 == 0);
                sjis.render(std::string_view(stream).substr(at, n), out);
                at += n;
            }
            Screen shown(size.rows, size.cols, size.min_rows);
            shown.feed_terminal(sjis_terminal_to_utf8(out));
            ASSERT_EQ(difference(utf8, shown), "") << size.rows << "x" << size.cols << " seed " << seed;
        }
    }
}

TEST(RendererShadow, OutputAfterARepaintContinuesCorrectly) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // One generator serves both halves, so the second goes on with new pieces and does not
        // repeat the first.
        StreamGenerator generator(seed);
        const std::string first = generator.next(40);
        const std::string second = generator.next(40);
        Screen straight;
        straight.feed(first + second);
        Screen repainted;
        repainted.feed(first);
        // The repaint has to leave the painter's picture of the terminal exact: cells, cursor and
        // attributes. An error in it would show in the second half, which sends differences
        // against that picture.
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
        for (int r = 1; r <= Renderer::ROWS; ++r)
            for (int c = 1; c <= Renderer::COLS; ++c) {
                // Cells are compared as UTF-8 text in both modes: the mode affects what goes to
                // the terminal, not what the screen holds.
                const Renderer::Cell a = utf8.cell(r, c);
                const Renderer::Cell b = sjis.cell(r, c);
                ASSERT_TRUE(a.text == b.text && a.width == b.width && a.attr == b.attr)
                    << "seed " << seed << " row " << r << " column " << c;
            }
        EXPECT_EQ(utf8.cursor_row(), sjis.cursor_row());
        EXPECT_EQ(utf8.cursor_col(), sjis.cursor_col());
    }
}

// A sequence the program gives parsed and the same sequence as bytes make the
// same screen and the same terminal bytes, wherever the paints fall between
// them: parameters out of range, missing or many included.
TEST(RendererParsed, ASequenceTakenParsedPaintsAsItsBytes) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The numbers for steps and parameters come from their own generator, so the amount of
        // randomness a text piece uses does not shift them.
        std::mt19937 rng(seed);
        StreamGenerator text(seed);
        const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        Renderer by_bytes(Renderer::Mode::Utf8);
        Renderer parsed(Renderer::Mode::Utf8);
        std::string out_bytes;
        std::string out_parsed;
        for (int step = 0; step < 300; ++step) {
            if (pick(3) == 0) {
                // Text and sequences the parsed form does not carry, cut nowhere.
                const std::string piece = text.next(1);
                // Both renderers take the text as bytes, in whole pieces. A half-read sequence or
                // character would make the parsed call below refuse.
                by_bytes.take(piece, out_bytes);
                parsed.take(piece, out_parsed);
            } else {
                const unsigned char finals[] = {'H', 'J', 'm', 's', 'u'};
                const unsigned char final_byte = finals[pick(5)];
                // Up to 16 values for attributes, which is all the array below holds, and up to 3
                // for the others. None at all is included and gives a bare sequence such as ESC
                // [H.
                const int count = final_byte == 'm' ? pick(17) : pick(4);
                int values[16];
                std::string bytes = "\x1b[";
                for (int k = 0; k < count; ++k) {
                    // A quarter of the values go up to 11999, far past any row, column or
                    // attribute; the rest stay below 50, where many of them mean something.
                    values[k] = pick(4) == 0 ? pick(12000) : pick(50);
                    if (k > 0) bytes += ';';
                    bytes += std::to_string(values[k]);
                }
                bytes += static_cast<char>(final_byte);
                by_bytes.take(bytes, out_bytes);
                ASSERT_TRUE(parsed.apply_parsed_sequence(final_byte, values, count))
                    << "seed " << seed << ": " << visible(bytes);
            }
            // Paints fall at about one step in five, so changes of both kinds pile up between
            // them. The strings are not emptied, and each comparison covers all output so far,
            // bells included.
            if (pick(5) == 0) {
                by_bytes.paint(out_bytes);
                parsed.paint(out_parsed);
                ASSERT_EQ(visible(out_parsed), visible(out_bytes)) << "seed " << seed << " step " << step;
            }
        }
        by_bytes.paint(out_bytes);
        parsed.paint(out_parsed);
        ASSERT_EQ(visible(out_parsed), visible(out_bytes)) << "seed " << seed;
        // The final paint above has to come first, since a repaint may not fall between take() and
        // paint(). The full redraw then compares whole screens, also cells the last paints had no
        // reason to send.
        std::string repaint_bytes;
        std::string repaint_parsed;
        by_bytes.repaint(repaint_bytes);
        parsed.repaint(repaint_parsed);
        EXPECT_EQ(visible(repaint_parsed), visible(repaint_bytes)) << "seed " << seed;
    }
}

// While a sequence or a double-byte character is half read, and for the
// sequences that tell an event, the parsed form is refused and changes
// nothing: the caller's bytes then come after what came before, as written.
TEST(RendererParsed, RefusedWhereItsBytesMustFollowOthers) {
    // Would put the cursor at row 3, column 4 if the sequence were applied.
    const int move[] = {3, 4};
    const int one[] = {1};
    struct Case {
        const char* before;
        unsigned char final_byte;
        const int* values;
        int count;
    } cases[] = {
        {"\x1b[1;", 'H', move, 2},  // inside a sequence
        {"\x1b", 'H', move, 2},     // after ESC
        {"\x82", 'H', move, 2},     // after a lead byte
        {"", 'v', one, 1},          // the cursor switch of VARIANT_F tells an event
        {"", 'h', one, 1},
        {"", 'K', one, 1},          // not the screen's
    };
    for (const Case& c : cases) {
        Renderer renderer(Renderer::Mode::Utf8);
        std::string out;
        // Leaves the cursor at row 1, column 3, the position expected again after the refusal. The
        // piece taken next changes no cell and no position; at most it leaves the model in the
        // middle of something.
        renderer.take("AB", out);
        renderer.take(c.before, out);
        EXPECT_FALSE(renderer.apply_parsed_sequence(c.final_byte, c.values, c.count))
            << visible(c.before) << c.final_byte;
        EXPECT_EQ(renderer.cursor_row(), 1);
        EXPECT_EQ(renderer.cursor_col(), 3);
    }
}

TEST(RendererShadow, CellsHoldCharacterWidthAndAttributes) {
    Renderer renderer(Renderer::Mode::Utf8);
    // The double-byte character takes columns 10 and 11 of row 14, the x column 12, and the cursor
    // ends at column 13.
    render(renderer, "\x1b[2J\x1b[14;10H\x1b[0;35m\x82\x60\x1b[0;4;32mx");
    const Renderer::Cell left = renderer.cell(14, 10);
    EXPECT_EQ(left.text, "Ａ");
    EXPECT_EQ(left.width, 2);
    // Foreground 5, background 0, no underline.
    EXPECT_EQ(left.attr, (Renderer::Attr{5, 0, false}));
    EXPECT_EQ(renderer.cell(14, 11).width, 0);
    EXPECT_EQ(renderer.cell(14, 12).text, "x");
    EXPECT_TRUE(renderer.cell(14, 12).attr.underline);
    EXPECT_EQ(renderer.cell(1, 1).text, " ");
    // A clear counts as writing: the cell is blank but has the screen's colours, not the
    // terminal's own.
    EXPECT_TRUE(renderer.cell(1, 1).painted);
    // Row 0 is outside the screen. The answer is a blank and not a read before the first cell.
    EXPECT_EQ(renderer.cell(0, 1).text, " ");
    EXPECT_EQ(renderer.cursor_row(), 14);
    EXPECT_EQ(renderer.cursor_col(), 13);
}

// ---------------------------------------------------------- centred screen

TEST(RendererCentred, ConsoleStandsInTheMiddleOfALargerTerminal) {
    struct Case {
        int rows, cols, min_rows, row_offset, col_offset;
    };
    // Half the spare room, rounded down: 43 - 24 = 19 rows give 9, 43 - 25 = 18 give 9 as well,
    // 132 - 80 = 52 columns give 26, and 101 - 80 = 21 give 10.
    for (const Case& c : {Case{43, 132, 24, 9, 26}, Case{43, 132, 25, 9, 26}, Case{25, 80, 24, 0, 0},
                          Case{24, 80, 24, 0, 0}, Case{25, 80, 25, 0, 0}, Case{30, 101, 24, 3, 10}}) {
        Screen screen(c.rows, c.cols, c.min_rows);
        EXPECT_EQ(screen.renderer().row_offset(), c.row_offset) << c.rows << "x" << c.cols;
        EXPECT_EQ(screen.renderer().col_offset(), c.col_offset) << c.rows << "x" << c.cols;
        // Row 24 is the lowest row visible at all of these sizes, so Z marks the far corner there.
        // It is drawn in colour 5 because the colour set for A is still in force.
        screen.feed("\x1b[2J\x1b[1;1H\x1b[0;35mA\x1b[24;80HZ\x1b[5;13H");
        EXPECT_TRUE(screen.shows(1 + c.row_offset, 1 + c.col_offset, "A", 5, 0)) << screen.dump();
        EXPECT_TRUE(screen.shows(24 + c.row_offset, 80 + c.col_offset, "Z", 5, 0)) << screen.dump();
        EXPECT_EQ(screen.cursor_row(), 5 + c.row_offset);
        EXPECT_EQ(screen.cursor_col(), 13 + c.col_offset);
    }
}

TEST(RendererCentred, OutsideStaysBlackWhateverTheClearsColour) {
    Screen screen(43, 132);
    // The clear happens as black on blue, colour 0 on 4, and the x afterwards in white on black.
    screen.feed("\x1b[0;7m\x1b[44m\x1b[2J\x1b[0;37m\x1b[3;3Hx");
    // With offsets 9 and 26 the screen covers rows 10 to 34 and columns 27 to 106. These points
    // are the terminal's corners and the cells just outside that block.
    for (int r : {1, 9, 35, 43})
        for (int c : {1, 26, 107, 132}) EXPECT_TRUE(screen.shows(r, c, " ", 0, 0)) << r << "," << c;
    // The four corners just inside the block. Row 34 is the screen's row 25, which is shown here
    // because the terminal has room for it.
    for (int r : {10, 34})
        for (int c : {27, 106}) EXPECT_TRUE(screen.shows(r, c, " ", 0, 4)) << r << "," << c;
    EXPECT_TRUE(screen.shows(12, 29, "x", 7, 0));
}

TEST(RendererCentred, AResizeRepaintsAtTheNewOffset) {
    Screen screen(43, 132);
    const std::string drawn = "\x1b[2J\x1b[1;1H\x1b[0;36mtop\x1b[24;78Hend\x1b[8;3H";
    screen.feed(drawn);
    // Smaller, larger and then an exact width, so text has to leave its old place in both
    // directions; the last step has no side margins left.
    for (const auto& [rows, cols] : {std::pair{30, 100}, std::pair{43, 132}, std::pair{25, 80}}) {
        screen.resize(rows, cols);
        // Worked out here and not asked of the renderer, so a wrong offset cannot agree with
        // itself.
        const int dr = (rows - 24) / 2, dc = (cols - 80) / 2;
        EXPECT_TRUE(screen.shows(1 + dr, 1 + dc, "top", 6, 0)) << rows << "x" << cols << "\n" << screen.dump();
        EXPECT_TRUE(screen.shows(24 + dr, 78 + dc, "end", 6, 0)) << rows << "x" << cols;
        EXPECT_EQ(screen.cursor_row(), 8 + dr);
        EXPECT_EQ(screen.cursor_col(), 3 + dc);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                // Nothing was written on row 25, so the block is taken as 24 rows high and the row
                // under it has to be blank too.
                const bool inside = r > dr && r <= dr + 24 && c > dc && c <= dc + 80;
                if (!inside) {
                    ASSERT_EQ(screen.at(r, c).ch, " ") << r << "," << c;
                }
            }
        Screen fresh(rows, cols);
        fresh.feed(drawn);
        EXPECT_EQ(difference(screen, fresh), "") << rows << "x" << cols;
    }
}

// -------------------------------------------------------------- the cursor

TEST(RendererCursor, TheBackendHidesAndShowsItWhereTheProgramHasItOn) {
    Renderer renderer(Renderer::Mode::Utf8);
    render(renderer, "\x1b[2J");
    renderer.want_cursor(false);
    // The wish by itself sends nothing; it waits for the next paint, which an empty piece is
    // enough to bring about.
    EXPECT_EQ(visible(render(renderer, "")), visible("\x1b[?25l")) << "waiting for a key";
    EXPECT_EQ(render(renderer, ""), "") << "once";
    renderer.want_cursor(true);
    // The move from row 1 to row 8 comes before the cursor is switched on, so it does not flash at
    // its old place.
    EXPECT_EQ(visible(render(renderer, "\x1b[8;1H")), visible("\x1b[7B\x1b[?25h")) << "a drill polls";
    render(renderer, "\x1b[>5h");
    renderer.want_cursor(true);
    EXPECT_EQ(render(renderer, ""), "") << "the program's cursor off wins";
    renderer.want_cursor(false);
    EXPECT_EQ(render(renderer, ""), "");
    // The terminal's cursor is hidden already, yet a sequence is sent: a switch by the program is
    // answered with the resulting state even if that is no change.
    EXPECT_EQ(visible(render(renderer, "\x1b[>5l")), visible("\x1b[?25l"))
        << "on for the program, off for the backend: the switch is answered";
    renderer.want_cursor(true);
    EXPECT_EQ(visible(render(renderer, "")), visible("\x1b[?25h"));
}

// ------------------------------------------------------------- size notice

TEST(RendererSize, TooSmallShowsTheNoticeAndNothingElse) {
    Screen screen;
    screen.feed("\x1b[2J\x1b[5;5Hbefore");
    screen.resize(20, 60);
    EXPECT_TRUE(screen.renderer().showing_size_notice());
    // The line is 35 columns wide, counting two for each Japanese character: (60 - 35) / 2 = 12
    // blanks before it. The second line is 18 wide, which gives 21.
    EXPECT_EQ(screen.row_text(10), std::string(12, ' ') + "端末を 80 x 24 以上に広げてください");
    EXPECT_EQ(screen.row_text(11), std::string(21, ' ') + "（いまは 60 x 20）");
    EXPECT_TRUE(screen.shows(10, 13, "端末を", 6, 0)) << "in the screen's colours";
    EXPECT_EQ(screen.row_text(5), "");
    // A count of bytes catches what a look at the screen would miss, such as the bell in the next
    // piece or moves that change no cell.
    const std::size_t written = screen.terminal_bytes().size();
    screen.feed("\x1b[6;6Hafter\a");
    EXPECT_EQ(screen.terminal_bytes().size(), written) << "nothing reaches the terminal while it is too small";
    // A repaint while the terminal is too small brings the notice back, not the screen's text.
    screen.repaint();
    EXPECT_EQ(screen.row_text(10), std::string(12, ' ') + "端末を 80 x 24 以上に広げてください");
}

TEST(RendererSize, GrowingAgainRepaintsTheScreenAsWritten) {
    // The save is made at row 5, column 9, after two characters of two columns each, and the
    // cursor is switched off. Both have to survive the time under the notice.
    const std::string before = "\x1b[2J\x1b[0;35m\x1b[5;5H\x82\x60\x81\x9c\x1b[s\x1b[>5h";
    const std::string during = "\x1b[6;6H\x1b[0;33;7mafter\x1b[u\x1b[0;4;32m";
    Screen resized;
    resized.feed(before);
    resized.resize(20, 60);
    // Arrives while the notice is up, so it reaches the model and not the terminal. Its restore
    // uses the position saved before the shrink.
    resized.feed(during);
    resized.resize(25, 80);
    EXPECT_FALSE(resized.renderer().showing_size_notice());
    // Lands at the saved position in underlined green, both of which were settled while nothing
    // was being sent. The comparison is with a screen that was never too small.
    resized.feed("x");
    EXPECT_EQ(difference(resized, Screen::from_program_output(before + during + "x")), "");
}

TEST(RendererSize, RowsNeededDependOnTheVariant) {
    Screen plain(25, 80, 24);
    plain.resize(24, 80);
    EXPECT_FALSE(plain.renderer().showing_size_notice());
    Screen variant_m(25, 80, 25);
    variant_m.resize(24, 80);
    // The same 24 rows that suffice above are one short here, and the notice names 25.
    EXPECT_TRUE(variant_m.renderer().showing_size_notice());
    EXPECT_EQ(variant_m.row_text(12), std::string(22, ' ') + "端末を 80 x 25 以上に広げてください");
    // Still too small, but the size has changed, so the notice is drawn again with the new
    // numbers: (79 - 18) / 2 = 30 blanks.
    variant_m.resize(24, 79);
    EXPECT_EQ(variant_m.row_text(13), std::string(30, ' ') + "（いまは 79 x 24）");
}

TEST(RendererSize, TinyTerminalsGetWhatFits) {
    Renderer renderer(Renderer::Mode::Utf8);
    std::string out;
    // Ten columns hold three double-width characters, a space, the 80 and one more space: 6 + 1 +
    // 2 + 1. The x would be the eleventh and is cut.
    renderer.resize(1, 10, out);
    EXPECT_NE(out.find("端末を 80 "), std::string::npos);
    EXPECT_EQ(out.find("端末を 80 x"), std::string::npos);
    out.clear();
    // No room at all is still a valid size: it counts as too small, and the text written next must
    // stay off the terminal.
    renderer.resize(0, 0, out);
    renderer.render("\x1b[2Jtext", out);
    EXPECT_EQ(out.find("text"), std::string::npos);
}

TEST(RendererSize, NoticeOnAShiftJisTerminalIsShiftJis) {
    Renderer renderer(Renderer::Mode::Passthrough);
    std::string out;
    renderer.resize(20, 60, out);
    // The first three characters as Shift-JIS pairs; the digits and spaces are ASCII and are the
    // same in both encodings.
    EXPECT_NE(out.find("\x92\x5b\x96\x96\x82\xf0 80 x 24 "), std::string::npos) << visible(out);
}

TEST(RendererSize, FirstSizeLargeEnoughWritesNothing) {
    Renderer renderer(Renderer::Mode::Utf8);
    std::string out;
    renderer.resize(40, 120, out);
    EXPECT_EQ(out, "");
    renderer.resize(40, 120, out);
    EXPECT_EQ(out, "") << "the same size again";
    renderer.resize(30, 100, out);
    // The clear that opens a repaint is enough to tell that one was sent, even though the program
    // has written nothing yet.
    EXPECT_NE(out.find("\x1b[2J"), std::string::npos) << "a new size repaints";
}

}  // namespace
