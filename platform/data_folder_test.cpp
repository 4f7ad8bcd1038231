// The paths of the program's files in a data folder, and which folders can
// hold them.
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "testing/test_io.h"

namespace {

// Checks how folder and file names are joined and how folders are classified. Each PathCase row
// runs once through DataFolderPath, which builds a DataFolder and compares the joined path; the
// other tests cover the default folder and real entries on disk.
struct PathCase {
    const char* name;
    const char* folder;  // as the command line or NORPELIX_DIR names it
    const char* path;    // of norpelix.sei
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name in its
// messages.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class DataFolderPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DataFolderPath, JoinsTheFolderAndTheName) {
    const PathCase& c = GetParam();
    EXPECT_EQ(platform::DataFolder(c.folder).path("norpelix.sei"), c.path);
}

// The lambda makes each row's name part of the test's name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Folders, DataFolderPath,
    ::testing::Values(PathCase{"CurrentDirectory", "", "norpelix.sei"},
                      PathCase{"Relative", "data", "data/norpelix.sei"},
                      PathCase{"TrailingSlashes", "data//", "data/norpelix.sei"},
                      PathCase{"Absolute", "/home/t/.norpelix/", "/home/t/.norpelix/norpelix.sei"},
                      PathCase{"Root", "/", "/norpelix.sei"},
                      PathCase{"RootWithSlashes", "//", "/norpelix.sei"}),
    [](const ::testing::TestParamInfo<PathCase>& row) { return row.param.name; });

TEST(DataFolder, DefaultIsTheCurrentDirectory) {
    const platform::DataFolder here;
    EXPECT_EQ(here.name(), "");
    EXPECT_EQ(here.path("norpelix.his"), "norpelix.his");
}

TEST(DataFolderState, TellsWhatAFolderIsFor) {
    testing_support::TempDir dir;
    ASSERT_EQ(::mkdir("data", 0755), 0);
    dir.write("file", "x");
    EXPECT_EQ(platform::data_folder_state("data"), platform::FolderState::USABLE);
    EXPECT_EQ(platform::data_folder_state("."), platform::FolderState::USABLE);
    EXPECT_EQ(platform::data_folder_state("nowhere"), platform::FolderState::MISSING);
    // Here stat fails with ENOTDIR, since a regular file stands where a folder is needed, while
    // "nowhere" fails with ENOENT; both count as MISSING.
    EXPECT_EQ(platform::data_folder_state("file/below"), platform::FolderState::MISSING);
    EXPECT_EQ(platform::data_folder_state("file"), platform::FolderState::NOT_A_FOLDER);
}

}  // namespace
