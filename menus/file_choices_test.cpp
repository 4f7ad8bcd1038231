// The files offered for a drill on the typist's own file: those drilled before,
// newest first and only where they still are, then the data folder's text files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "menus/file_choices.h"
#include "testing/test_io.h"

namespace {

using Paths = std::vector<std::string>;

// A finished drill of `item` as the history writer writes one.
std::string line_of(const std::string& item, int day) {
    // The item goes in exactly as given, so a test writes a space in a name as %20. Days below 10
    // get a leading zero: day 1 gives 2026-01-01.
    return "2026-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 10:00:00 " + item +
           " done 60 50 52 2 50.0 A=30/2,B=22 -\n";
}

// Each line carries a later day than the one before it, so file order and age agree and the
// expected lists can be read from the bottom up.
TEST(FileChoices, DrilledBeforeNewestFirstEachOnce) {
    testing_support::TempDir dir;
    // The two newest words: lines, ".." and "a/b.txt", would head the list if a name were taken
    // unchecked. The weak line has neither prefix, and the last line is no record at all.
    dir.write("h.his", "norpelix-history 1\n" + line_of("words:old.txt", 1) + line_of("words:mine%20list", 2) +
                           line_of("kana:kana.txt", 3) + line_of("weak", 4) + line_of("words:old.txt", 5) +
                           line_of("words:last.txt", 6) + line_of("kana:nikki.txt@kana", 7) +
                           line_of("words:..", 8) + line_of("words:a/b.txt", 9) + "garbage\n");
    // old.txt stands on days 1 and 5; day 5 counts, so it comes after last.txt (day 6) and before
    // mine list (day 2).
    EXPECT_EQ(menus::names_drilled_before("h.his", "words:"), (Paths{"last.txt", "old.txt", "mine list"}))
        << "the latest line of a name places it; names unescaped; none that the writer never writes";
    // The @kana ending is taken off the name: day 7 gives nikki.txt, ahead of kana.txt from day 3.
    EXPECT_EQ(menus::names_drilled_before("h.his", "kana:"), (Paths{"nikki.txt", "kana.txt"}))
        << "kana input's drills too";
    // A history that does not exist gives an empty list, not an error.
    EXPECT_EQ(menus::names_drilled_before("missing.his", "words:"), Paths{});
}

TEST(FileChoices, OnlyFilesFoundHereOrInTheDataFolder) {
    testing_support::TempDir dir;
    ASSERT_EQ(::mkdir("data", 0700), 0);
    ASSERT_EQ(::mkdir("folder.txt", 0700), 0);  // a folder is never offered
    // One name for each case: gone.txt is nowhere, there.txt only in data, here.txt only in the
    // current directory, both.txt in both, and folder.txt, the newest, is a directory.
    dir.write("data/norpelix.his", "norpelix-history 1\n" + line_of("words:gone.txt", 1) +
                                       line_of("words:there.txt", 2) + line_of("words:here.txt", 3) +
                                       line_of("words:both.txt", 4) + line_of("words:folder.txt", 5));
    dir.write("here.txt", "alpha\n");
    dir.write("both.txt", "alpha\n");
    dir.write("data/both.txt", "alpha\n");
    dir.write("data/there.txt", "alpha\n");
    dir.write("data/zeta.txt", "alpha\n");
    dir.write("data/words", "alpha\n");     // not a text file by its name
    dir.write("data/.hidden.txt", "alpha\n");
    const platform::DataFolder data("data");
    const std::string history = data.path("norpelix.his");

    EXPECT_EQ(menus::find_drilled_file("both.txt", data), "both.txt") << "the current directory first";
    EXPECT_EQ(menus::find_drilled_file("there.txt", data), "data/there.txt");
    EXPECT_EQ(menus::find_drilled_file("gone.txt", data), "");
    EXPECT_EQ(menus::find_drilled_file("folder.txt", data), "");

    // From the newest back: folder.txt drops out, both.txt and here.txt are found here, there.txt
    // in data, and gone.txt drops out. Then data adds both.txt and zeta.txt. data/both.txt still
    // counts as new because its path differs from both.txt, while data/there.txt is already
    // listed.
    EXPECT_EQ(menus::file_choices(history.c_str(), "words:", data, 8),
              (Paths{"both.txt", "here.txt", "data/there.txt", "data/both.txt", "data/zeta.txt"}))
        << "then the data folder's .txt files not offered already, by name";
    // The limit cuts the joined list from its end, so the drilled files keep their places first.
    EXPECT_EQ(menus::file_choices(history.c_str(), "words:", data, 2), (Paths{"both.txt", "here.txt"}));
    // No kana: line is in this history, so what remains is the data folder's own files, sorted by
    // name.
    EXPECT_EQ(menus::file_choices(history.c_str(), "kana:", data, 8),
              (Paths{"data/both.txt", "data/there.txt", "data/zeta.txt"}));
}

TEST(FileChoices, TheCurrentDirectoryAsTheDataFolder) {
    testing_support::TempDir dir;
    dir.write("norpelix.his", "norpelix-history 1\n" + line_of("kana:b.txt", 1) + line_of("kana:a.txt", 2));
    dir.write("a.txt", "あ\n");
    dir.write("b.txt", "い\n");
    dir.write("c.txt", "う\n");
    // A DataFolder made without a path gives names with no folder before them, so a file found
    // both ways has one spelling and can be recognised as the same.
    const platform::DataFolder here;
    EXPECT_EQ(menus::file_choices("norpelix.his", "kana:", here, 8), (Paths{"a.txt", "b.txt", "c.txt"}))
        << "a file drilled before is offered once";
}

}  // namespace
