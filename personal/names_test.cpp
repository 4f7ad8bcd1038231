// Names from the user's command line and file system, made safe to show.
#include <gtest/gtest.h>

#include "personal/names.h"

namespace {

// Runs message_text and screen_text over tables of raw and shown strings, and base_name over a few
// paths. The tables mix plain names, control bytes and broken UTF-8 with well-formed characters,
// and the screen table adds a width to each case.
TEST(MessageText, KeepsTextEscapesEverythingATerminalMightActOn) {
    struct Case {
        std::string raw, shown;
    };
    // The C1 literal is split before 2J because a hex escape takes in the hex digits that follow
    // it. The NUL case gives its length, as a string built from the bare literal would stop at the
    // NUL.
    for (const Case& c : {Case{"list.txt", "list.txt"},
                          Case{"\xE5\x8D\x98\xE8\xAA\x9E.txt", "\xE5\x8D\x98\xE8\xAA\x9E.txt"},  // 単語.txt
                          Case{"a\x1b]0;title\x07z", "a\\x1B]0;title\\x07z"},
                          Case{"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
                          Case{"del\x7F", "del\\x7F"},
                          Case{"c1\xC2\x9B" "2J", "c1\\xC2\\x9B2J"},   // U+009B, CSI
                          Case{"nbsp\xC2\xA0", "nbsp\xC2\xA0"},
                          Case{"sjis\x82\xA0", "sjis\\x82\\xA0"},
                          Case{"overlong\xC0\xAF", "overlong\\xC0\\xAF"},
                          Case{"surrogate\xED\xA0\x80", "surrogate\\xED\\xA0\\x80"},
                          Case{"cut\xE3\x81", "cut\\xE3\\x81"},
                          Case{std::string("nul\0x", 5), "nul\\x00x"}}) {
        EXPECT_EQ(personal::message_text(c.raw), c.shown);
    }
}

TEST(ScreenText, PrintableAsciiWithinTheWidthKeepingTheEnd) {
    struct Case {
        std::string raw;
        std::size_t width;
        std::string shown;
    };
    // The path has 29 bytes, so width 29 leaves it whole, while 16 leaves 13 after the dots, just
    // /keywords.txt. Width 3 has no room beyond the dots, so they are dropped.
    for (const Case& c : {Case{"python.txt", 20, "python.txt"},
                          Case{"\xE5\x8D\x98\xE8\xAA\x9E.txt", 20, "??.txt"},
                          Case{"a\x1b[31mb", 20, "a?[31mb"},
                          Case{"\xFF\xFE", 20, "??"},
                          Case{"/home/user/lists/keywords.txt", 16, ".../keywords.txt"},
                          Case{"/home/user/lists/keywords.txt", 29, "/home/user/lists/keywords.txt"},
                          Case{"abcdef", 3, "def"},
                          Case{"abcdef", 0, ""}}) {
        const std::string shown = personal::screen_text(c.raw, c.width);
        EXPECT_EQ(shown, c.shown) << c.raw;
        EXPECT_LE(shown.size(), c.width);
    }
}

TEST(BaseName, TheLastPartOfAPath) {
    EXPECT_EQ(personal::base_name("words.txt"), "words.txt");
    EXPECT_EQ(personal::base_name("../lists/words.txt"), "words.txt");
    EXPECT_EQ(personal::base_name("/words"), "words");
    EXPECT_EQ(personal::base_name("lists/"), "lists/");
}

}  // namespace
