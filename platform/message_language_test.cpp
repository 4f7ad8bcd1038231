// The language of the command line's messages follows the locale's
// variables; names go in after the text is converted.
#include "platform/message_language.h"

#include <gtest/gtest.h>

#include "console/sjis_text.h"
#include "testing/message_locale.h"

namespace {

// Checks the choice of language and the filling of placeholders by setting locale variables and
// comparing whole strings. Each test sets its locale first, because the language is asked for
// again at every call.
TEST(MessageLanguage, JapaneseUnderAJapaneseLocaleEnglishOtherwise) {
    for (const char* lang : {"ja_JP.UTF-8", "ja", "ja_JP.eucJP", "C.UTF-8", "en_US.UTF-8", "jax"}) {
        SCOPED_TRACE(lang);
        testing_support::MessageLocale locale(lang);
        // "jax" begins with "ja" but names another language, so a bare prefix match would fail
        // here.
        const bool japanese = std::string(lang).rfind("ja", 0) == 0 && std::string(lang) != "jax";
        EXPECT_EQ(platform::messages_in_japanese(), japanese);
        EXPECT_EQ(platform::localized("no file {}", "ファイル {} がありません"_sj, {"a{}.txt"}),
                  japanese ? "ファイル a{}.txt がありません" : "no file a{}.txt");
    }
}

TEST(MessageLanguage, LcAllDecidesBeforeLang) {
    testing_support::MessageLocale locale("ja_JP.UTF-8");
    ::setenv("LC_ALL", "C", 1);
    // LC_ALL is set and not Japanese, which settles it although the locale above is.
    EXPECT_FALSE(platform::messages_in_japanese());
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    // An empty LC_ALL counts as unset, so LC_MESSAGES decides.
    EXPECT_TRUE(platform::messages_in_japanese());
}

TEST(MessageLanguage, PlaceholdersWithoutValuesStay) {
    testing_support::MessageLocale locale("C.UTF-8");
    EXPECT_EQ(platform::localized("{} and {}", "{}"_sj, {"one"}), "one and {}");
    EXPECT_EQ(platform::localized("{", "{"_sj), "{");
}

// A message for the program's own screen: Japanese in Shift-JIS under any
// locale, a column a byte; the command line's form again once it is over.
TEST(MessageLanguage, ScreenMessagesAreShiftJisJapaneseUnderAnyLocale) {
    for (const char* lang : {"C", "en_US.UTF-8", "ja_JP.UTF-8"}) {
        SCOPED_TRACE(lang);
        testing_support::MessageLocale locale(lang);
        const bool japanese = platform::messages_in_japanese();
        {
            platform::ScreenMessages screen;
            EXPECT_TRUE(platform::messages_in_japanese());
            EXPECT_EQ(platform::localized("no file {}", "ファイル {} がありません"_sj, {"a.txt"}),
                      std::string("ファイル "_sj) + "a.txt" + " がありません"_sj);
            EXPECT_EQ(platform::message_sjis("全段"_sj), "全段"_sj);
            EXPECT_EQ(platform::message_columns("全段"_sj), 4u);
            {
                platform::ScreenMessages inner;
                EXPECT_TRUE(platform::messages_in_japanese());
            }
            EXPECT_TRUE(platform::messages_in_japanese());  // the outer one still lives
        }
        EXPECT_EQ(platform::messages_in_japanese(), japanese);
        EXPECT_EQ(platform::localized("no file", "ファイルがありません"_sj), japanese ? "ファイルがありません" : "no file");
    }
}

}  // namespace
