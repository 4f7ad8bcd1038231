// MeCab as the program uses it: readings of plain sentences, the line it
// gives up on, and a MeCab that cannot start, told and never a crash.
#include "reading/mecab_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// MECABRC set for one test and put back after it.
class MecabrcSet {
public:
    explicit MecabrcSet(const char* value) {
        // The old value is copied before setenv, which may invalidate the pointer getenv gave. A
        // variable that was not set leaves old_ empty, and the destructor then unsets it instead
        // of leaving an empty value behind.
        if (const char* old = std::getenv("MECABRC")) old_ = old;
        setenv("MECABRC", value, 1);
    }
    ~MecabrcSet() {
        if (old_) setenv("MECABRC", old_->c_str(), 1);
        else unsetenv("MECABRC");
    }
    // A copy would put the old value back a second time, perhaps in the middle of another test.
    MecabrcSet(const MecabrcSet&) = delete;
    MecabrcSet& operator=(const MecabrcSet&) = delete;

private:
    std::optional<std::string> old_;
};

#ifdef NORPELIX_HAVE_MECAB

// Constructing a reader loads nothing: library_ stays null, and the destructor returns at once.
TEST(MecabReader, NothingIsAskedBeforeTheFirstLookup) {
    reading::MecabReader reader;
    EXPECT_FALSE(reader.asked());
    EXPECT_EQ(reader.trouble(), reading::MecabTrouble::NONE);
}

TEST(MecabReader, ReadsPlainSentences) {
    // One reader serves all rows, so the first read starts MeCab and the later ones set a new
    // sentence in the same lattice.
    reading::MecabReader reader;
    const struct {
        const char* text;
        const char* reading;
    } rows[] = {
        {"今日は東京へ行きます。", "きょうはとうきょうへいきます。"},
        {"本を読みました", "ほんをよみました"},
        {"私は学生です", "わたしはがくせいです"},
        {"2024年にiPhoneを買った", "2024ねんにiPhoneをかった"},
        {"東京 大阪", "とうきょう おおさか"},
    };
    for (const auto& row : rows) {
        std::string found;
        EXPECT_EQ(reader.read(row.text, found), reading::Lookup::FOUND) << row.text;
        EXPECT_EQ(found, row.reading) << row.text;
    }
    EXPECT_TRUE(reader.asked());
    EXPECT_EQ(reader.trouble(), reading::MecabTrouble::NONE);
}

TEST(MecabReader, UnknownKatakanaReadFromItself) {
    reading::MecabReader reader;
    std::string found;
    // The name needs no dictionary entry: a kana word without a kana reading field is read from
    // its own surface.
    ASSERT_EQ(reader.read("ノルペリクスを使う", found), reading::Lookup::FOUND);
    EXPECT_EQ(found, "のるぺりくすをつかう");
}

TEST(MecabReader, NoDictionaryIsToldNotCrashed) {
    // MECABRC must be set before the first read, since start() runs there and not in the
    // constructor.
    const MecabrcSet missing("/nonexistent/norpelix-no-mecabrc");
    reading::MecabReader reader;
    std::string found = "untouched";
    EXPECT_EQ(reader.read("今日は雨です", found), reading::Lookup::UNAVAILABLE);
    EXPECT_EQ(found, "untouched");
    // With no model, start() skips the tagger and the lattice, and the null lattice is what gives
    // NO_TAGGER. A library that failed to load would give NO_LIBRARY instead.
    EXPECT_EQ(reader.trouble(), reading::MecabTrouble::NO_TAGGER);
    EXPECT_NE(reader.detail().find("/nonexistent/norpelix-no-mecabrc"), std::string::npos) << reader.detail();
    // Asked again: the same answer, MeCab not tried twice.
    EXPECT_EQ(reader.read("今日", found), reading::Lookup::UNAVAILABLE);
}

#else

TEST(MecabReader, WithoutMecabEveryLookupIsUnavailable) {
    EXPECT_FALSE(reading::mecab_built_in());
    reading::MecabReader reader;
    std::string found = "untouched";
    EXPECT_EQ(reader.read("今日は雨です", found), reading::Lookup::UNAVAILABLE);
    EXPECT_EQ(found, "untouched");
    EXPECT_EQ(reader.trouble(), reading::MecabTrouble::NOT_BUILT);
}

#endif

TEST(MecabReader, BuiltInSaysWhatTheBuildFound) {
#ifdef NORPELIX_HAVE_MECAB
    EXPECT_TRUE(reading::mecab_built_in());
#else
    EXPECT_FALSE(reading::mecab_built_in());
    (void)sizeof(MecabrcSet);
#endif
}

}  // namespace
