// The terminfo reader on entries compiled from the sources in the comments:
// the capability found among the extended ones, in both number formats, its
// absence, and entries cut short or garbled anywhere refused, never read past.
#include "platform/terminfo.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "testing/test_io.h"

namespace {

// nx-a|a test entry, am, cols#80, clear=\E[H\E[2J, Se=\E[2 q, Ss=\E[%p1%d q, XT,
const std::string ENTRY_16 = std::string(
"\x1a\x01\x12\x00\x02\x00\x01\x00\x06\x00\x08\x00\x6e\x78\x2d\x61\x7c\x61\x20\x74"
    "\x65\x73\x74\x20\x65\x6e\x74\x72\x79\x00\x00\x01\x50\x00\xff\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\x00\x00\x1b\x5b\x48\x1b\x5b\x32\x4a\x00\x01\x00\x00\x00\x02\x00"
    "\x05\x00\x19\x00\x01\x00\x00\x00\x06\x00\x00\x00\x03\x00\x06\x00\x1b\x5b\x32\x20"
    "\x71\x00\x1b\x5b\x25\x70\x31\x25\x64\x20\x71\x00\x58\x54\x00\x53\x65\x00\x53\x73"
    "\x00", 101);
// nx-b|a test entry with large numbers, pairs#65536, cols#80, Se=\E[0 q, Tc,
// (a number beyond 16 bits: the 32-bit format)
const std::string ENTRY_32 = std::string(
    "\x1e\x02\x25\x00\x00\x00\x0f\x00\x00\x00\x00\x00\x6e\x78\x2d\x62\x7c\x61\x20\x74"
    "\x65\x73\x74\x20\x65\x6e\x74\x72\x79\x20\x77\x69\x74\x68\x20\x6c\x61\x72\x67\x65"
    "\x20\x6e\x75\x6d\x62\x65\x72\x73\x00\x00\x50\x00\x00\x00\xff\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
    "\xff\xff\xff\xff\xff\xff\x00\x00\x01\x00\x01\x00\x00\x00\x01\x00\x03\x00\x0c\x00"
    "\x01\x00\x00\x00\x00\x00\x03\x00\x1b\x5b\x30\x20\x71\x00\x54\x63\x00\x53\x65\x00", 140);
// nx-c|a test entry without Se, cols#80, Ss=\E[%p1%d q,
const std::string ENTRY_WITHOUT = std::string(
    "\x1a\x01\x1d\x00\x00\x00\x01\x00\x00\x00\x00\x00\x6e\x78\x2d\x63\x7c\x61\x20\x74"
    "\x65\x73\x74\x20\x65\x6e\x74\x72\x79\x20\x77\x69\x74\x68\x6f\x75\x74\x20\x53\x65"
    "\x00\x00\x50\x00\x00\x00\x00\x00\x01\x00\x02\x00\x0d\x00\x00\x00\x00\x00\x1b\x5b"
    "\x25\x70\x31\x25\x64\x20\x71\x00\x53\x73\x00", 71);

TEST(Terminfo, ExtendedStringsOfBothFormats) {
    EXPECT_EQ(platform::terminfo_extended_string(ENTRY_16, "Se"), std::string("\x1b[2 q"));
    EXPECT_EQ(platform::terminfo_extended_string(ENTRY_16, "Ss"), std::string("\x1b[%p1%d q"));
    EXPECT_EQ(platform::terminfo_extended_string(ENTRY_32, "Se"), std::string("\x1b[0 q"));
    EXPECT_EQ(platform::terminfo_extended_string(ENTRY_WITHOUT, "Se"), std::nullopt);
    EXPECT_EQ(platform::terminfo_extended_string(ENTRY_WITHOUT, "Ss"), std::string("\x1b[%p1%d q"));
    EXPECT_EQ(platform::terminfo_extended_string(ENTRY_16, "XT"), std::nullopt) << "a boolean has no string";
    EXPECT_EQ(platform::terminfo_extended_string(ENTRY_16, "S"), std::nullopt);
}

TEST(Terminfo, EveryCutAndEveryChangedByteIsSafe) {
    for (const std::string* entry : {&ENTRY_16, &ENTRY_32, &ENTRY_WITHOUT}) {
        for (std::size_t n = 0; n < entry->size(); ++n) {
            const auto cut = platform::terminfo_extended_string(entry->substr(0, n), "Se");
            EXPECT_FALSE(cut.has_value() && cut->size() > n) << n;
            std::string changed = *entry;
            changed[n] = static_cast<char>(changed[n] ^ 0xFF);
            const auto garbled = platform::terminfo_extended_string(changed, "Se");
            EXPECT_FALSE(garbled.has_value() && garbled->size() > changed.size()) << n;
        }
    }
    EXPECT_EQ(platform::terminfo_extended_string("", "Se"), std::nullopt);
    EXPECT_EQ(platform::terminfo_extended_string(std::string(12, '\0'), "Se"), std::nullopt) << "no magic";
}

// The entry file found in $TERMINFO under its first letter or its code in
// hexadecimal; a name with a path in it is never looked up.
TEST(Terminfo, EntryFilesFoundByTheTerminalsName) {
    testing_support::TempDir dir;
    ASSERT_EQ(::mkdir((dir.path() + "/n").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir.path() + "/6f").c_str(), 0755), 0);
    dir.write("n/nx-a", ENTRY_16);
    dir.write("6f/other", ENTRY_32);
    const char* old = std::getenv("TERMINFO");
    const std::string kept = old != nullptr ? old : "";
    ::setenv("TERMINFO", dir.path().c_str(), 1);
    EXPECT_EQ(platform::terminal_extended_string("nx-a", "Se"), std::string("\x1b[2 q"));
    EXPECT_EQ(platform::terminal_extended_string("other", "Se"), std::string("\x1b[0 q"));
    EXPECT_EQ(platform::terminal_extended_string("n/../n/nx-a", "Se"), std::nullopt);
    EXPECT_EQ(platform::terminal_extended_string("", "Se"), std::nullopt);
    EXPECT_EQ(platform::terminal_extended_string(nullptr, "Se"), std::nullopt);
    EXPECT_EQ(platform::terminal_extended_string("no-such-terminal-here", "Se"), std::nullopt);
    if (old != nullptr) ::setenv("TERMINFO", kept.c_str(), 1);
    else ::unsetenv("TERMINFO");
}

}  // namespace
