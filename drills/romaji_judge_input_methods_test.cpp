// The romaji judge on Japanese texts with the input methods' table: small
// kana, pairs, っ, ん, ー, the signs and katakana, each in the spellings the
// input methods accept; misses; the prompt; and random texts in random
// spellings drawn from the table itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/romaji_units.h"
#include "console/wide_char.h"
#include "drills/romaji_judge.h"
#include "testing/test_io.h"

namespace {

using catalogue::KanaChar;
using drills::RomajiJudge;
using drills::RomajiVerdict;

// The judge's characters of a UTF-8 text.
std::vector<KanaChar> chars_of(std::string_view utf8) {
    // Goes through Shift-JIS because the judge's character codes are Shift-JIS ones: あ is the byte
    // pair 0x82 0xA0, code 0x82A0.
    const std::string sjis = testing_support::utf8_to_sjis(utf8);
    std::vector<KanaChar> out;
    for (std::size_t at = 0; at < sjis.size();) {
        // The step is the byte length reported for this character, since the texts mix one-byte
        // blanks with two-byte kana and a fixed step would split a kana after a blank.
        const catalogue::KanaCharAt c = catalogue::kana_char_at(sjis, at);
        out.push_back(c.code);
        at += c.bytes;
    }
    return out;
}

// Totals over one run of keys. `done` is read after the last key, so it says where the run ended,
// not when the text was finished.
struct Typing {
    int misses = 0;
    int completed = 0;
    bool done = false;
};

// Works on the caller's judge, so a test can type part of a text, look at the prompt and go on. A
// miss is counted and the run continues with the next key, which is what lets the cases below hold
// wrong keys in the middle of their key strings.
Typing type_all(RomajiJudge& judge, std::string_view keys) {
    Typing out;
    for (const char key : keys) {
        const RomajiVerdict v = judge.judge(static_cast<std::uint8_t>(key));
        if (!v.hit) ++out.misses;
        out.completed += v.completed;
    }
    out.done = judge.done();
    return out;
}

// `typed` is the whole key string, wrong keys included, and `misses` is how many of those keys the
// judge must refuse.
struct Case {
    const char* name;
    const char* text;
    const char* typed;
    int misses;
};

class InputMethodSpelling : public ::testing::TestWithParam<Case> {};

TEST_P(InputMethodSpelling, FinishesTheTextWithTheGivenMisses) {
    const Case& c = GetParam();
    const std::vector<KanaChar> text = chars_of(c.text);
    // The judge reads `text` in place, so the vector has to stay alive and unchanged until the
    // last key is judged.
    RomajiJudge judge(text, catalogue::input_method_table());
    const Typing t = type_all(judge, c.typed);
    EXPECT_TRUE(t.done) << c.typed;
    EXPECT_EQ(t.misses, c.misses) << c.typed;
    // Each verdict reports how far the entry moved, so over a finished text the sum is the number
    // of characters. A pair typed as one spelling adds 2 on its last letter: kyaku on きゃく gives 2
    // for kya and 1 for ku.
    EXPECT_EQ(t.completed, static_cast<int>(text.size()));
}

// The stringized name becomes the test's suffix through the lambda given to each suite, so it must
// be a valid identifier and unique within its suite.
#define CASE(name, text, typed) Case{#name, text, typed, 0}
#define MISS(name, text, typed, misses) Case{#name, text, typed, misses}

// Spellings run together without separators: xtultuxtsultsu is xtu, ltu, xtsu, ltsu. None of these
// っ can be a doubled letter, because the run ends the text with no consonant to double.
INSTANTIATE_TEST_SUITE_P(
    SmallKana, InputMethodSpelling,
    ::testing::Values(CASE(XA, "ぁぃぅぇぉ", "xaxixuxexo"), CASE(LA, "ぁぃぅぇぉ", "lalilulelo"),
                      CASE(XyiLye, "ぃぇ", "xyilye"), CASE(SmallYa, "ゃゅょ", "xyalyuxyo"),
                      CASE(SmallWa, "ゎゎ", "xwalwa"), CASE(SmallTsuAlone, "っっっっ", "xtultuxtsultsu"),
                      CASE(SmallKaKe, "ヵヶヵヶ", "xkaxkelkalke")),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// A pair can be typed whole or as its two kana. For きゃく the first k opens both kya and ki; y keeps
// only the pair, while i finishes き and leaves ゃ to be typed as xya or lya.
INSTANTIATE_TEST_SUITE_P(
    Pairs, InputMethodSpelling,
    ::testing::Values(CASE(Kya, "きゃく", "kyaku"), CASE(KiXya, "きゃく", "kixyaku"), CASE(KiLya, "きゃく", "kilyaku"),
                      CASE(ShaSya, "しゃしゃしゃ", "shasyacixya"), CASE(Cha, "ちゃちゃちゃ", "chatyacya"),
                      CASE(ChiXya, "ちゃ", "chixya"), CASE(Ja, "じゃじゃじゃ", "jajyazya"), CASE(Dya, "ぢゃ", "dya"),
                      CASE(Nya, "にゃひゃみゃりゃぎゃびゃぴゃ", "nyahyamyaryagyabyapya"),
                      CASE(She, "しぇしぇ", "shesye"), CASE(Che, "ちぇちぇ", "chetye"), CASE(Je, "じぇじぇ", "jezye"),
                      CASE(Fa, "ふぁふぃふぇふぉ", "fafifefo"), CASE(Fwa, "ふぁふぃふぇふぉ", "fwafwifwefwo"),
                      CASE(FuXa, "ふぁ", "fuxa"), CASE(Thi, "てぃ", "thi"), CASE(Dhi, "でぃ", "dhi"),
                      CASE(Twu, "とぅ", "twu"), CASE(Dwu, "どぅ", "dwu"), CASE(WiWe, "うぃうぇうぉ", "wiwewho"),
                      CASE(Vu, "ヴ", "vu"), CASE(Va, "ヴァヴィヴェヴォ", "vavivevo"), CASE(Kwa, "くぁくぁ", "kwaqa"),
                      CASE(Gwa, "ぐぁ", "gwa"), CASE(Tsa, "つぁ", "tsa"), CASE(Kyo, "きょう", "kyou"),
                      CASE(Ye, "いぇ", "ye")),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// In a run, each っ takes one letter and the kana after it starts with that letter again: kkka is
// k, k, ka, and ccccci is four c and then ci. In ttchi the second t stands for the っ right before
// ch, and the first t doubles that t.
INSTANTIATE_TEST_SUITE_P(
    SmallTsu, InputMethodSpelling,
    ::testing::Values(CASE(Tta, "った", "tta"), CASE(Ccha, "っちゃ", "ccha"), CASE(Tcha, "っちゃ", "tcha"),
                      CASE(Ttya, "っちゃ", "ttya"), CASE(Sshi, "っし", "sshi"), CASE(Ssi, "っし", "ssi"),
                      CASE(Kka, "がっこう", "gakkou"), CASE(XtuKa, "がっこう", "gaxtukou"),
                      CASE(LtsuKa, "がっこう", "galtsukou"), CASE(Ppa, "いっぱい", "ippai"),
                      CASE(Kkya, "っきゃ", "kkya"), CASE(Tchi, "まっち", "matchi"), CASE(Yya, "っや", "yya"),
                      CASE(Wwa, "っわ", "wwa"), CASE(Vvu, "っヴ", "vvu"), CASE(Tsu, "っつ", "ttsu"),
                      CASE(DoubleTsu, "っっか", "kkka"), CASE(DoubleTsuXtu, "っっか", "xtukka"),
                      CASE(ARunOfSmallTsu, "っっっっし", "ccccci"), CASE(ARunBeforeCh, "っっち", "ttchi"),
                      CASE(BeforeAVowel, "っあ", "xtua"), CASE(BeforeN, "っんあ", "xtunna"),
                      CASE(BeforeASign, "っ！", "xtu!"), CASE(AtTheEnd, "あっ", "axtu"),
                      CASE(Katakana, "ロッカー", "rokka-"), CASE(KatakanaXtu, "ロッカー", "roltuka-")),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// A single n leaves two ways open: nn half typed, and ん finished with a consonant or sign to
// follow. In sankaku the k drops the first way; in kinnen the second n takes it, because え cannot
// follow a single n; in gohan the end of the text is enough.
INSTANTIATE_TEST_SUITE_P(
    NAndSigns, InputMethodSpelling,
    ::testing::Values(CASE(SingleNBeforeK, "さんかく", "sankaku"), CASE(SingleNAtTheEnd, "ごはん", "gohan"),
                      CASE(SingleNBeforeASpace, "えほん よむ", "ehon yomu"), CASE(SingleNBeforeASign, "ほん。", "hon."),
                      CASE(SingleNBeforeTheLongMark, "ンー", "n-"), CASE(NnBeforeAVowel, "きんえん", "kinnen"),
                      CASE(NWu, "んう", "nwu"), CASE(MBeforeP, "えんぴつ", "empitsu"),
                      CASE(SingleNBeforeSmallTsu, "んっか", "nkka"), CASE(SingleNBeforeXtu, "んっ", "nxtu"),
                      CASE(Signs, "ー、。「」・！？", "-,.[]/!?"), CASE(Blank, "あ い", "a i"),
                      CASE(Katakana, "コーヒー", "ko-hi-"), CASE(KatakanaWord, "パソコン", "pasokon"),
                      CASE(UpperCase, "きゃっ", "KYAXTU"), CASE(Sentence, "「きょうは、いい てんき！」", "[kyouha,ii tenki!]")),
    [](const auto& test_info) { return std::string(test_info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    WrongKeys, InputMethodSpelling,
    ::testing::Values(MISS(LaIsNotRa, "ら", "lara", 2), MISS(YeIsNotI, "い", "yei", 1),
                      MISS(ThiIsNotChi, "ち", "thi", 1), MISS(NoDoubledConsonantBeforeAVowel, "っあ", "aaxtua", 2),
                      MISS(NoDoubledConsonantAtTheEnd, "あっ", "atxtu", 1), MISS(SingleNBeforeAVowel, "んあ", "nana", 1),
                      MISS(DoubledLetterMustMatch, "った", "tkta", 1), MISS(ASpaceForALetter, "あい", "a i", 1)),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// What typists bring from the free input methods (SKK, uim, mozc): each row
// one method's habit, named after the method, on a text with its kana.
INSTANTIATE_TEST_SUITE_P(
    Habits, InputMethodSpelling,
    ::testing::Values(
        CASE(Skk_ZSlashForMiddleDot, "ドラゴン・ボール", "doragonz/bo-ru"),
        CASE(Uim_ZSlashForMiddleDot, "ドラゴン・ボール", "doragonnz/bo-ru"),
        CASE(Mozc_SlashForMiddleDot, "ドラゴン・ボール", "doragon/bo-ru"),
        CASE(Skk_ZnForLongMark, "コーヒー", "koznhizn"),
        CASE(Skk_ZHyphenForWaveDash, "あ〜あ", "az-a"),
        CASE(Mozc_TildeForWaveDash, "あ〜あ", "a~a"),
        CASE(Skk_ZDotForEllipsis, "えっと…", "ettoz."),
        CASE(Skk_ZCommaForTwoDots, "まあ‥", "maaz,"),
        CASE(Skk_ZBracketsForDoubleCornerBrackets, "『ほん』", "z[honz]"),
        CASE(Skk_ZhjklForArrows, "←↓↑→", "zhzjzkzl"),
        CASE(Skk_XwiXweForWiWe, "ゐゑヰヱ", "xwixwexwixwe"),
        CASE(Mozc_WyiWyeForWiWe, "ゐゑ", "wyiwye"),
        CASE(Uim_ApostropheForTi, "ティー", "t'i-"),
        CASE(Uim_ApostropheForDi, "ディスク", "d'isuku"),
        CASE(Uim_ApostropheForTuDu, "トゥドゥ", "t'ud'u"),
        CASE(Uim_ApostropheForTyuDyu, "てゅでゅ", "t'yud'yu"),
        CASE(Uim_ApostropheAfterN, "パンティー", "pant'i-"),
        CASE(Mozc_HwaForFa, "ふぁふぃふぇふぉ", "hwahwihwehwo"),
        CASE(Mozc_HwyuForFyu, "ふゅ", "hwyu"),
        CASE(Mozc_QyaRow, "くゃくゅくょくぃくぇ", "qyaqyuqyoqyiqye"),
        CASE(Mozc_QyaAfterSmallTsu, "っくゃ", "qqya"),
        CASE(Mozc_XcaForSmallKa, "ヵ", "xca"),
        CASE(Skk_MmIsNThenM, "さんま", "samma"),
        CASE(Mozc_MmIsSmallTsuThenM, "さっま", "samma"), CASE(Mozc_YiForI, "いい", "yiyi"),
        CASE(Wider_BwaRow, "ぶぁぶぃぶぅぶぇぶぉ", "bwabwibwubwebwo"),
        CASE(Wider_PwaRow, "ぷぁぷぃぷぅぷぇぷぉ", "pwapwipwupwepwo"),
        CASE(Wider_MwaRow, "むぁむぃむぅむぇむぉ", "mwamwimwumwemwo"),
        CASE(Wider_RwaRow, "るぁるぃるぅるぇるぉ", "rwarwirwurwerwo"),
        CASE(Wider_YwaRow, "ゆぁゆぃゆぅゆぇゆぉ", "ywaywiywuyweywo"),
        CASE(Wider_ZwaRow, "ずぁずぃずぅずぇずぉ", "zwazwizwuzwezwo"),
        CASE(Wider_RowsTypedAsTwoKana, "ぶぁゆぃ", "buxayuli"),
        CASE(Wider_MwaAfterN, "んむぁ", "nnmwa")),
    [](const auto& test_info) { return std::string(test_info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    HabitsStayApart, InputMethodSpelling,
    ::testing::Values(MISS(ZnIsOnlyTheLongMark, "んか", "znnka", 1), MISS(ZSlashIsNoSpellingOfZa, "ざ", "z/a", 1),
                      MISS(MIsNoNBeforeAVowel, "んあ", "maxna", 2), MISS(ApostropheIsNoVowel, "てぃ", "t'ethi", 3)),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// ASCII and full-width digits, letters and signs in a reading: each typed as
// the key it is (a letter in either case), the full-width ones as their ASCII
// key; ん before an ASCII letter closes on a single n only where a consonant's
// spelling would close it, and before a digit or sign as before a sign.
INSTANTIATE_TEST_SUITE_P(
    AsciiInReadings, InputMethodSpelling,
    ::testing::Values(
        CASE(Digits, "2024ねんに", "2024nennni"),
        CASE(LettersAsShown, "ABCをふくむ", "ABCwohukumu"),
        CASE(LettersInTheOtherCase, "ABCをふくむ", "abcwohukumu"),
        CASE(SmallLettersTypedCapital, "mp3プレーヤー", "MP3pure-ya-"),
        CASE(FullWidthDigitsAndLetters, "２０２４ねんのＡＢＣ", "2024nennnoABC"),
        CASE(FullWidthSmallLetters, "ｘｙｚ", "xyz"),
        CASE(Signs, "C++とC#、100%", "C++toC#,100%"),
        CASE(FullWidthSigns, "（１＋２）＊３＝９、＃＄＆＠", "(1+2)*3=9,#$&@"),
        CASE(FullWidthSignsBesideKanaSigns, "－，．／［］", "-,./[]"),
        CASE(TheKanaSignsKeysAsThemselves, "-,./[]!?~", "-,./[]!?~"),
        CASE(QuotesApostropheAndBackslash, "it's \"ok\"\\", "it's \"ok\"\\"),
        CASE(SingleNBeforeALetter, "ほんB", "honB"),
        CASE(MBeforeALetterB, "ほんB", "homB"),
        CASE(SingleNBeforeADigit, "ほん2さつ", "hon2satsu"),
        CASE(SingleNBeforeASign, "ほん#", "hon#"),
        CASE(NnBeforeALetterVowel, "ほんA", "honnA"),
        CASE(NApostropheBeforeALetterVowel, "ほんA", "hon'A"),
        CASE(NnBeforeALetterY, "ほんY", "honnY"),
        CASE(NnBeforeALetterN, "ほんN", "honnN"),
        CASE(XtuBeforeALetter, "っB", "xtuB"),
        CASE(ALetterThenKana, "Tシャツ", "Tshatsu"),
        CASE(ADigitThenSmallTsu, "1っか", "1kka")),
    [](const auto& test_info) { return std::string(test_info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    AsciiInReadingsWrongKeys, InputMethodSpelling,
    ::testing::Values(MISS(AWrongDigit, "２０２４ねんに", "20324nennni", 1),
                      MISS(AWrongLetter, "ABCをふくむ", "ABXCwohukumu", 1),
                      MISS(AWrongSign, "C++", "C+-+", 1),
                      MISS(AFullWidthLetterIsNoKana, "Ａ", "xaA", 2),
                      MISS(SingleNBeforeALetterVowel, "ほんA", "honAnA", 1),
                      MISS(NoDoubledLetterBeforeALetter, "っB", "bbxtuB", 2),
                      MISS(ADigitIsNoKana, "に", "2ni", 1)),
    [](const auto& test_info) { return std::string(test_info.param.name); });

#undef CASE
#undef MISS

// The prompt over ASCII in a reading: a letter as its small key, whatever
// its case, and before an ASCII vowel ん as nn.
TEST(InputMethodPrompt, ShowsALetterAsItsKeyAndNnBeforeALetterVowel) {
    const std::vector<KanaChar> text = chars_of("ほんＡb");
    RomajiJudge judge(text, catalogue::input_method_table());
    for (const char key : std::string_view("ho")) ASSERT_TRUE(judge.judge(static_cast<std::uint8_t>(key)).hit);
    EXPECT_EQ(judge.followed(), "nn");
    EXPECT_TRUE(judge.judge('n').hit);
    EXPECT_FALSE(judge.judge('a').hit) << "a single n is not closed by a vowel";
    EXPECT_TRUE(judge.judge('n').hit);
    EXPECT_EQ(judge.followed(), "a");
    const RomajiVerdict capital = judge.judge('A');
    EXPECT_TRUE(capital.hit);
    EXPECT_EQ(capital.asked, 'A');
    EXPECT_EQ(judge.followed(), "b");
    EXPECT_TRUE(judge.judge('B').hit);
    EXPECT_TRUE(judge.done());
}

// Every full-width form the screen shows for an ASCII character is typed as
// that character's key.
TEST(InputMethodTable, EveryFullWidthFormOfAnAsciiCharacterIsTypedAsItsKey) {
    for (int ascii = 0x21; ascii < 0x7F; ++ascii) {
        SCOPED_TRACE(static_cast<char>(ascii));
        const std::string alone(1, static_cast<char>(ascii));
        EXPECT_EQ(catalogue::kana_char_at(alone, 0).code, ascii);
        const std::uint16_t pair = console::text_char_of(static_cast<std::uint8_t>(ascii));
        if (pair < 0x8100) continue;  // the quotation mark and the apostrophe have no full-width form
        const char bytes[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
        const std::string wide(bytes, 2);
        const std::vector<KanaChar> text = chars_of(testing_support::sjis_to_utf8(wide));
        RomajiJudge judge(text, catalogue::input_method_table());
        EXPECT_TRUE(judge.judge(static_cast<std::uint8_t>(ascii)).hit);
        EXPECT_TRUE(judge.done());
    }
}

// ---- The prompt ----

TEST(InputMethodPrompt, ShowsThePairAndFollowsTheTypist) {
    const std::vector<KanaChar> text = chars_of("きゃっちし");
    RomajiJudge judge(text, catalogue::input_method_table());
    EXPECT_EQ(judge.followed(), "kya") << "the pair before its first kana alone";
    judge.judge('k');
    EXPECT_EQ(judge.followed(), "kya");
    // i drops the pair kya but keeps ki, so the entry moves by one and the prompt turns to ゃ on
    // its own.
    const RomajiVerdict i = judge.judge('i');
    EXPECT_EQ(i.completed, 1) << "き alone";
    EXPECT_EQ(judge.followed(), "xya");
    type_all(judge, "lya");
    EXPECT_EQ(judge.entry(), 2u);
    // No key of っ is typed yet, so the prompt is built from the table's preferred spelling of ち,
    // chi, with its first letter put in front.
    EXPECT_EQ(judge.followed(), "cchi") << "っ before ち: the doubled letter and the spelling it doubles";
    // This t opens two ways at once: one needs another t next, for spellings of ち that begin with
    // t, and one needs c, for ch. The entry stays on っ until that next letter arrives, hence no
    // kana completed.
    const RomajiVerdict t = judge.judge('t');
    EXPECT_TRUE(t.hit);
    EXPECT_EQ(t.completed, 0) << "っ is done with the letter it doubles";
    EXPECT_EQ(judge.followed(), "tchi") << "t before ch: the prompt shows the ch it doubles";
    EXPECT_EQ(judge.typed(), 1);
    // One key does two jobs: it finishes っ and is the first letter of chi, so the entry moves by 1
    // and the new prompt already has one letter typed.
    const RomajiVerdict c = judge.judge('c');
    EXPECT_EQ(c.completed, 1);
    EXPECT_EQ(judge.followed(), "chi");
    EXPECT_EQ(judge.typed(), 1);
    type_all(judge, "hi");
    EXPECT_EQ(judge.followed(), "shi");
    judge.judge('s');
    const RomajiVerdict miss = judge.judge('x');
    EXPECT_FALSE(miss.hit);
    // The letter asked for comes from the shown spelling, shi with one letter typed, and is given
    // in upper case. The si way is still open but is not what the prompt names.
    EXPECT_EQ(miss.asked, 'H');
    EXPECT_EQ(judge.judge('i').completed, 1) << "si is still open after s";
    EXPECT_TRUE(judge.done());
}

TEST(InputMethodPrompt, ARunOfSmallTsuShowsTheLetterTheTypistDoubles) {
    const std::vector<KanaChar> text = chars_of("っっっっし");
    RomajiJudge judge(text, catalogue::input_method_table());
    // Each っ puts the first letter of what follows in front of it: shi becomes sshi, ssshi, sssshi
    // and, after the fourth っ, ssssshi.
    EXPECT_EQ(judge.followed(), "ssssshi");
    EXPECT_TRUE(judge.judge('c').hit);
    // Once c is typed the next letter must be c, which rules out shi and makes ci the first
    // spelling of し that can still follow.
    EXPECT_EQ(judge.followed(), "ccccci") << "c doubles the c of ci: the whole run is c";
    EXPECT_EQ(judge.typed(), 1);
    EXPECT_FALSE(judge.judge('s').hit);
}

TEST(InputMethodPrompt, SingleNWaitsForTheNextKeyAndTheEndEndsIt) {
    const std::vector<KanaChar> text = chars_of("ほん。ん");
    RomajiJudge judge(text, catalogue::input_method_table());
    type_all(judge, "ho");
    // The entry is the earliest place of the open ways. The half-typed nn still stands on ん, so
    // nothing counts as completed although another way is already past it.
    EXPECT_EQ(judge.judge('n').completed, 0);
    EXPECT_EQ(judge.followed(), "nn");
    // The sign refuses nn and is taken by the way that had finished ん. The entry goes from 1 to 3
    // with one key, and no way standing on ん took it, so the key counts as having begun the next
    // kana.
    const RomajiVerdict dot = judge.judge('.');
    EXPECT_TRUE(dot.began_next);
    EXPECT_EQ(dot.completed, 2) << "ん and 。";
    // At the end of the text nothing has to follow a single n, so the judge finishes at once and
    // drops the nn way. A second n here would be a miss.
    EXPECT_EQ(judge.judge('n').completed, 1) << "a single n at the end ends the text";
    EXPECT_TRUE(judge.done());
}

// ---- ん at the end of a text, and the text after it ----

// A text typed to its end, then the next one (the next line or page) on a
// judge told how the first ended.
struct TwoTexts {
    const char* name;
    const char* first;
    const char* first_keys;
    const char* second;
    const char* second_keys;
    int misses;  // on the second text
};
void PrintTo(const TwoTexts& c, std::ostream* os) { *os << c.name; }

class TextAfterText : public ::testing::TestWithParam<TwoTexts> {};

TEST_P(TextAfterText, TheSecondLetterOfAnOpenNIsTheNsOwn) {
    const TwoTexts& c = GetParam();
    const std::vector<KanaChar> first = chars_of(c.first);
    RomajiJudge before(first, catalogue::input_method_table());
    const Typing t = type_all(before, c.first_keys);
    ASSERT_TRUE(t.done && t.misses == 0) << c.first_keys;
    const std::vector<KanaChar> second = chars_of(c.second);
    RomajiJudge judge(second, catalogue::input_method_table(), before.ended_on_open_n());
    const Typing u = type_all(judge, c.second_keys);
    EXPECT_TRUE(u.done) << c.second_keys;
    EXPECT_EQ(u.misses, c.misses) << c.second_keys;
    EXPECT_EQ(u.completed, static_cast<int>(second.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TextAfterText,
    ::testing::Values(TwoTexts{"NnAcrossTheLineEnd", "ごはん", "gohan", "かえる", "nkaeru", 0},
                      TwoTexts{"NApostropheAcrossTheLineEnd", "ごはん", "gohan", "かえる", "'kaeru", 0},
                      TwoTexts{"SingleNAlone", "ごはん", "gohan", "かえる", "kaeru", 0},
                      TwoTexts{"NnBeforeNa", "ほん", "hon", "なに", "nnani", 0},
                      TwoTexts{"SingleNBeforeNa", "ほん", "hon", "なに", "nani", 0},
                      TwoTexts{"NnBeforeN", "ほん", "hon", "んか", "nnnka", 0},
                      // n, then x: the n was this text's own single n, settled
                      // three kana later (found by the judge's fuzzer)
                      TwoTexts{"SingleNSettledByXn", "ほん", "hon", "んんん ん", "nxnn n", 0},
                      TwoTexts{"NnBeforeABlank", "ほん", "hon", " か", "n ka", 0},
                      TwoTexts{"NnBeforeASign", "ほん", "hon", "！", "n!", 0},
                      TwoTexts{"OnlyAsTheFirstKey", "ほん", "hon", "かい", "knai", 1},
                      TwoTexts{"NotAfterXn", "ほん", "hoxn", "かい", "nkai", 1},
                      TwoTexts{"NotAfterAnotherKana", "かき", "kaki", "か", "nka", 1},
                      TwoTexts{"NotAfterASignThatClosedTheN", "ほん。", "hon.", "か", "nka", 1},
                      TwoTexts{"NotAfterABlankThatClosedTheN", "ほん ", "hon ", "か", "nka", 1}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(InputMethodTextAfterText, TheKeyThatCompletesTheNBeforeIsNoLetterOfTheText) {
    const std::vector<KanaChar> gohan = chars_of("ごはん");
    RomajiJudge before(gohan, catalogue::input_method_table());
    type_all(before, "goha");
    EXPECT_FALSE(before.ended_on_open_n()) << "not done yet";
    before.judge('n');
    EXPECT_TRUE(before.done()) << "a single n ends the text at once";
    EXPECT_TRUE(before.ended_on_open_n());

    const std::vector<KanaChar> ka = chars_of("か");
    RomajiJudge judge(ka, catalogue::input_method_table(), true);
    EXPECT_EQ(judge.followed(), "ka");
    const RomajiVerdict n = judge.judge('N');
    EXPECT_TRUE(n.hit);
    EXPECT_TRUE(n.closed_before);
    EXPECT_FALSE(n.began_next);
    EXPECT_EQ(n.completed, 0);
    EXPECT_EQ(n.asked, 'N');
    EXPECT_EQ(judge.followed(), "ka");
    EXPECT_EQ(judge.typed(), 0) << "nothing of か typed";
    EXPECT_FALSE(judge.judge('n').hit) << "one key only";

    const std::vector<KanaChar> na = chars_of("な");
    RomajiJudge at_na(na, catalogue::input_method_table(), true);
    const RomajiVerdict first = at_na.judge('n');
    EXPECT_TRUE(first.hit);
    EXPECT_FALSE(first.closed_before) << "it may be the n of な";
    EXPECT_EQ(at_na.followed(), "na");
    EXPECT_EQ(at_na.typed(), 1);
    EXPECT_TRUE(at_na.judge('n').hit) << "it was the ん's: な begins now";
    EXPECT_EQ(at_na.typed(), 1);
    EXPECT_EQ(at_na.judge('a').completed, 1);

    RomajiJudge fresh(ka, catalogue::input_method_table());
    EXPECT_FALSE(fresh.judge('n').hit) << "a text after nothing open has no n to complete";
    const std::vector<KanaChar> hon = chars_of("ほん");
    RomajiJudge xn(hon, catalogue::input_method_table());
    type_all(xn, "hoxn");
    EXPECT_TRUE(xn.done());
    EXPECT_FALSE(xn.ended_on_open_n());
}

// ---- Random texts in random spellings ----

// Every unit of the table as a text of its own, typed in each of its
// spellings (っ and the conditional ん spellings need what follows: they have
// texts of their own above).
TEST(InputMethodTable, EveryUnitInEverySpelling) {
    int units = 0;
    for (const catalogue::UnitKey& key : catalogue::input_method_table().keys()) {
        ++units;
        // Then か, so that ん typed nn is not ended by its first n.
        std::vector<KanaChar> text = {key.first};
        if (key.second != catalogue::NO_KANA) text.push_back(key.second);
        text.push_back(chars_of("か")[0]);
        // The spellings sit in a fixed array, and a null `letters` marks the end of those in use,
        // so the loop has to stop there before reading the entry.
        for (const catalogue::Spelling& s : key.unit->spellings) {
            if (s.letters == nullptr) break;
            if (s.use != catalogue::SpellingUse::ANYWHERE) continue;
            RomajiJudge judge(text, catalogue::input_method_table());
            // The added ka types the か put after the unit.
            const Typing t = type_all(judge, std::string(s.letters) + "ka");
            EXPECT_TRUE(t.done && t.misses == 0) << s.letters;
        }
    }
    // Guards against a passing test that checked nothing: with an empty or badly cut table the
    // loop above would have little or nothing to fail on.
    EXPECT_GT(units, 200);
}

// A random text of the table's characters, and keys for it drawn from the
// table: at each place a unit that matches, one of its spellings; っ doubled
// where the next spelling allows, ん as a single n or m where they may stand.
struct Planned {
    std::vector<KanaChar> text;
    std::string keys;
};

// The letters that cannot follow a single n, the same set the judge refuses there. If one list
// changes, the other has to change with it.
bool vowel_y_or_n(char c) { return std::string_view("aiueony").find(c) != std::string_view::npos; }

// The kana before which っ may be a doubled consonant (a second っ left out:
// its own texts are above).
bool takes_doubled(KanaChar c) {
    // Restates the judge's rule separately instead of calling it, so both must be kept in step.
    // Signs and the long mark fall outside the code range and need no entry in the list.
    const std::vector<KanaChar> none = chars_of("あいうえおぁぃぅぇぉゃゅょゎんヵヶっ");
    const bool kana = (c >= 0x829F && c <= 0x82F1) || c == 0x8394;
    return kana && std::find(none.begin(), none.end(), c) == none.end();
}

Planned random_plan(std::mt19937& rng) {
    const auto keys = catalogue::input_method_table().keys();
    Planned plan;
    const int units = std::uniform_int_distribution<int>(1, 20)(rng);
    for (int u = 0; u < units; ++u) {
        // Units are drawn independently, so neighbours can form a pair by chance, such as き
        // followed by ゃ. The units drawn are not remembered; the key builder matches the finished
        // text afresh.
        const catalogue::UnitKey& key = keys[std::uniform_int_distribution<std::size_t>(0, keys.size() - 1)(rng)];
        plan.text.push_back(key.first);
        if (key.second != catalogue::NO_KANA) plan.text.push_back(key.second);
    }
    return plan;
}

// Spellings of the unit at place j that may be typed there (ANYWHERE ones).
std::vector<std::pair<std::string, std::size_t>> choices_at(const std::vector<KanaChar>& text, std::size_t j) {
    std::vector<std::pair<std::string, std::size_t>> out;
    for (const catalogue::UnitKey& key : catalogue::input_method_table().starting_with(text[j])) {
        // A pair is offered only when its second character really follows, with the bounds check
        // first so that the last character is not read past.
        if (key.second != catalogue::NO_KANA && !(j + 1 < text.size() && text[j + 1] == key.second)) continue;
        // The number of characters the spelling covers, which the caller uses to step through the
        // text: 2 for a pair, 1 otherwise.
        const std::size_t length = key.second == catalogue::NO_KANA ? 1 : 2;
        for (const catalogue::Spelling& s : key.unit->spellings) {
            if (s.letters == nullptr) break;
            if (s.use == catalogue::SpellingUse::ANYWHERE) out.emplace_back(s.letters, length);
        }
    }
    return out;
}

// Walks the text once, picking a random fitting spelling at each place and stepping over the
// characters it covers. The flag carries one fact to the next place: that ん was left as a single
// n.
std::string random_keys(std::mt19937& rng, const std::vector<KanaChar>& text) {
    std::string keys;
    bool single_n_open = false;  // the last unit was ん typed as a single n: the next key must close it
    for (std::size_t j = 0; j < text.size();) {
        std::vector<std::pair<std::string, std::size_t>> options = choices_at(text, j);
        if (single_n_open) {
            // Drops spellings whose first key could not close the open n. With na next, the n
            // would be read as the second letter of nn instead of starting な.
            std::erase_if(options, [](const auto& o) { return vowel_y_or_n(o.first[0]) || o.first[0] == '\''; });
            // For んあ the keys so far end in n, and what あ offers starts with a vowel. Adding
            // another n makes nn, and `j` is left alone so that the same place is tried again with
            // its full choice.
            if (options.empty()) {  // nothing here may follow a single n: type ん as nn after all
                keys += 'n';
                single_n_open = false;
                continue;
            }
            single_n_open = false;
        }
        const auto& pick = options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(rng)];
        std::string s = pick.first;
        if (text[j] == 0x82F1 && s == "nn" && rng() % 2) {  // ん: a single n, closed by whatever follows
            s = "n";
            single_n_open = true;
        }
        // nn must not be written here: the first n already finishes the text, and a finished judge
        // gives no hit for the second.
        if (text[j] == 0x82F1 && j + 1 == text.size()) s = rng() % 2 ? "n" : "xn";  // the end: n ends the text
        if (text[j] == catalogue::SMALL_TSU && j + 1 < text.size() && takes_doubled(text[j + 1]) && rng() % 2) {
            // っ as the doubled first consonant of a spelling of the next unit.
            const auto next = choices_at(text, j + 1);
            const auto& n = next[std::uniform_int_distribution<std::size_t>(0, next.size() - 1)(rng)];
            // The letters that can be doubled: no vowels, no n, x or l. When the pick for the next
            // unit starts with one of those, as na does for っな, control falls through and っ gets
            // its own spelling.
            if (std::string_view("bcdfghjkmpqrstvwyz").find(n.first[0]) != std::string_view::npos) {
                keys += n.first[0];
                keys += n.first;
                // Passes っ and the whole next unit together: っちゃ with cha gives ccha and moves on
                // by 3.
                j += 1 + n.second;
                continue;
            }
        }
        keys += s;
        j += pick.second;
    }
    return keys;
}

TEST(InputMethodProperty, RandomTextsInRandomSpellingsFinishWithoutMisses) {
    // The fixed seed makes a failing round repeat on the same standard library. Distributions may
    // draw differently on another one, so the round number alone does not identify a text
    // everywhere; the printed keys help there.
    std::mt19937 rng(20261221);
    for (int round = 0; round < 3000; ++round) {
        const Planned plan = random_plan(rng);
        const std::string keys = random_keys(rng, plan.text);
        RomajiJudge judge(plan.text, catalogue::input_method_table());
        int completed = 0;
        for (const char key : keys) {
            const RomajiVerdict v = judge.judge(static_cast<std::uint8_t>(key));
            ASSERT_TRUE(v.hit) << "round " << round << " keys " << keys << " at " << key;
            completed += v.completed;
            // Checked after each key, not only at the end, so a key that reports too much and a
            // later one that reports too little cannot cancel out.
            ASSERT_EQ(completed, static_cast<int>(judge.entry()));
        }
        ASSERT_TRUE(judge.done()) << "round " << round << " keys " << keys;
    }
}

// ---- Drills typed as each input method types ----
//
// The three free input methods' romaji as their typists meet it, written
// down here from how each behaves: what a key sequence turns into. A unit is
// a kana, a pair or a sign, and each method's spellings of it. っ is a
// doubled consonant or its small-kana spelling, ん is nn (n' and the single n
// where the next key allows it) in every method, and a line that ends on ん
// typed as a single n is followed by the typist's second n or ' on the next.

struct MethodUnit {
    const char* kana;       // UTF-8
    const char* spellings;  // blank-separated
};

// What all three type alike.
const MethodUnit common_units[] = {
    {"あ", "a"}, {"い", "i"}, {"う", "u"}, {"え", "e"}, {"お", "o"},
    {"か", "ka"}, {"き", "ki"}, {"く", "ku"}, {"け", "ke"}, {"こ", "ko"},
    {"さ", "sa"}, {"し", "si shi"}, {"す", "su"}, {"せ", "se"}, {"そ", "so"},
    {"た", "ta"}, {"ち", "ti chi"}, {"つ", "tu tsu"}, {"て", "te"}, {"と", "to"},
    {"な", "na"}, {"に", "ni"}, {"ぬ", "nu"}, {"ね", "ne"}, {"の", "no"},
    {"は", "ha"}, {"ひ", "hi"}, {"ふ", "hu fu"}, {"へ", "he"}, {"ほ", "ho"},
    {"ま", "ma"}, {"み", "mi"}, {"む", "mu"}, {"め", "me"}, {"も", "mo"},
    {"や", "ya"}, {"ゆ", "yu"}, {"よ", "yo"},
    {"ら", "ra"}, {"り", "ri"}, {"る", "ru"}, {"れ", "re"}, {"ろ", "ro"},
    {"わ", "wa"}, {"を", "wo"},
    {"が", "ga"}, {"ぎ", "gi"}, {"ぐ", "gu"}, {"げ", "ge"}, {"ご", "go"},
    {"ざ", "za"}, {"じ", "zi ji"}, {"ず", "zu"}, {"ぜ", "ze"}, {"ぞ", "zo"},
    {"だ", "da"}, {"ぢ", "di"}, {"づ", "du"}, {"で", "de"}, {"ど", "do"},
    {"ば", "ba"}, {"び", "bi"}, {"ぶ", "bu"}, {"べ", "be"}, {"ぼ", "bo"},
    {"ぱ", "pa"}, {"ぴ", "pi"}, {"ぷ", "pu"}, {"ぺ", "pe"}, {"ぽ", "po"},
    {"きゃ", "kya"}, {"きゅ", "kyu"}, {"きょ", "kyo"},
    {"しゃ", "sya sha"}, {"しゅ", "syu shu"}, {"しょ", "syo sho"}, {"しぇ", "sye she"},
    {"ちゃ", "tya cha cya"}, {"ちゅ", "tyu chu cyu"}, {"ちょ", "tyo cho cyo"}, {"ちぇ", "tye che"},
    {"にゃ", "nya"}, {"にゅ", "nyu"}, {"にょ", "nyo"},
    {"ひゃ", "hya"}, {"ひゅ", "hyu"}, {"ひょ", "hyo"},
    {"みゃ", "mya"}, {"みゅ", "myu"}, {"みょ", "myo"},
    {"りゃ", "rya"}, {"りゅ", "ryu"}, {"りょ", "ryo"},
    {"ぎゃ", "gya"}, {"ぎゅ", "gyu"}, {"ぎょ", "gyo"},
    {"じゃ", "zya ja jya"}, {"じゅ", "zyu ju jyu"}, {"じょ", "zyo jo jyo"}, {"じぇ", "zye je jye"},
    {"ぢゃ", "dya"}, {"ぢゅ", "dyu"}, {"ぢょ", "dyo"},
    {"びゃ", "bya"}, {"びゅ", "byu"}, {"びょ", "byo"},
    {"ぴゃ", "pya"}, {"ぴゅ", "pyu"}, {"ぴょ", "pyo"},
    {"ふぁ", "fa"}, {"ふぃ", "fi"}, {"ふぇ", "fe"}, {"ふぉ", "fo"},
    {"てぃ", "thi"}, {"でぃ", "dhi"}, {"でゅ", "dhu"},
    {"うぃ", "wi"}, {"うぇ", "we"},
    {"ヴ", "vu"}, {"ヴァ", "va"}, {"ヴィ", "vi"}, {"ヴェ", "ve"}, {"ヴォ", "vo"},
    {"ぁ", "xa"}, {"ぃ", "xi"}, {"ぅ", "xu"}, {"ぇ", "xe"}, {"ぉ", "xo"},
    {"ゃ", "xya"}, {"ゅ", "xyu"}, {"ょ", "xyo"}, {"ゎ", "xwa"},
    {"ヵ", "xka"}, {"ヶ", "xke"},
    {"ー", "-"}, {"、", ","}, {"。", "."}, {"「", "["}, {"」", "]"}, {"！", "!"}, {"？", "?"}, {" ", " "},
};

// SKK: / opens its abbreviation mode, so ・ is z/; z and a key give the
// other signs; ゐ ゑ are xwi xwe; its typists type ー as zn too.
const MethodUnit skk_units[] = {
    {"・", "z/"}, {"ー", "zn"}, {"〜", "z-"}, {"…", "z."}, {"‥", "z,"}, {"『", "z["}, {"』", "z]"},
    {"←", "zh"}, {"↓", "zj"}, {"↑", "zk"}, {"→", "zl"},
    {"ゐ", "xwi"}, {"ゑ", "xwe"}, {"っ", "xtu xtsu"},
};

// uim: l for the small kana beside x, the apostrophe rows of てぃ でぃ とぅ
// どぅ, and the z signs.
const MethodUnit uim_units[] = {
    {"ぁ", "la"}, {"ぃ", "li"}, {"ぅ", "lu"}, {"ぇ", "le"}, {"ぉ", "lo"}, {"ゃ", "lya"}, {"ゅ", "lyu"}, {"ょ", "lyo"},
    {"っ", "xtu ltu xtsu"}, {"ゎ", "lwa"},
    {"てぃ", "t'i"}, {"でぃ", "d'i"}, {"とぅ", "t'u"}, {"どぅ", "d'u"}, {"てゅ", "t'yu"}, {"でゅ", "d'yu"},
    {"・", "/ z/"}, {"〜", "z-"}, {"…", "z."}, {"『", "z["}, {"』", "z]"},
    {"ゐ", "wyi"}, {"ゑ", "wye"},
};

// mozc: c and q for the k sounds, the w and h rows of the foreign sounds,
// くゃ as qya, ヵ as xca, 〜 as ~, xn for ん.
const MethodUnit mozc_units[] = {
    {"か", "ca"}, {"く", "cu qu"}, {"こ", "co"}, {"し", "ci"}, {"せ", "ce"}, {"い", "yi"}, {"う", "wu whu"},
    {"いぇ", "ye"}, {"うぁ", "wha"}, {"うぉ", "who"},
    {"くぁ", "qa qwa kwa"}, {"くぃ", "qi qwi qyi"}, {"くぇ", "qe qwe qye"}, {"くぉ", "qo qwo"},
    {"くゃ", "qya"}, {"くゅ", "qyu"}, {"くょ", "qyo"}, {"ぐぁ", "gwa"},
    {"すぁ", "swa"}, {"ずぁ", "zwa"}, {"つぁ", "tsa"}, {"つぃ", "tsi"}, {"つぇ", "tse"}, {"つぉ", "tso"},
    {"てゃ", "tha"}, {"てゅ", "thu"}, {"てぇ", "the"}, {"てょ", "tho"}, {"とぁ", "twa"}, {"とぅ", "twu"},
    {"でゃ", "dha"}, {"でぇ", "dhe"}, {"でょ", "dho"}, {"どぅ", "dwu"},
    {"ふぁ", "fwa hwa"}, {"ふぃ", "fwi fyi hwi"}, {"ふぇ", "fwe fye hwe"}, {"ふぉ", "fwo hwo"},
    {"ふゅ", "fyu hwyu"}, {"ふゃ", "fya"}, {"ふょ", "fyo"},
    {"ヴャ", "vya"}, {"ヴュ", "vyu"}, {"ヴョ", "vyo"},
    {"ぁ", "la"}, {"ぃ", "li"}, {"っ", "xtu ltu xtsu ltsu"}, {"ヵ", "lka xca"}, {"ヶ", "lke"},
    {"ゐ", "wyi"}, {"ゑ", "wye"}, {"ん", "xn"},
    {"・", "/ z/"}, {"〜", "~ z-"}, {"…", "z."}, {"‥", "z,"}, {"『", "z["}, {"』", "z]"},
    {"←", "zh"}, {"↓", "zj"}, {"↑", "zk"}, {"→", "zl"},
};

struct Method {
    const char* name;
    std::span<const MethodUnit> own;
    // What the single-n-closing m does: SKK types mm as ん and m.
    bool m_before_m;
};
const Method methods[] = {
    {"SKK", skk_units, true},
    {"uim", uim_units, false},
    {"mozc", mozc_units, false},
};

// One method's units as the judge's characters, each with its spellings
// (ん and っ apart: they are typed by the rules above).
struct TypedUnit {
    std::vector<KanaChar> kana;
    std::vector<std::string> spellings;
};
std::vector<TypedUnit> units_of(const Method& method) {
    std::vector<TypedUnit> out;
    const auto add = [&](const MethodUnit& u) {
        TypedUnit t{chars_of(u.kana), {}};
        std::string_view rest = u.spellings;
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ', 1);  // the blank's own spelling is " "
            t.spellings.emplace_back(rest.substr(0, blank));
            rest = blank == std::string_view::npos ? "" : rest.substr(blank + 1);
        }
        for (TypedUnit& have : out)
            if (have.kana == t.kana) {
                have.spellings.insert(have.spellings.end(), t.spellings.begin(), t.spellings.end());
                return;
            }
        out.push_back(t);
    };
    for (const MethodUnit& u : common_units) add(u);
    for (const MethodUnit& u : method.own) add(u);
    return out;
}

std::string pick(std::mt19937& rng, const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
}

bool doubles(char c) { return std::string_view("bcdfghjkmpqrstvwyz").find(c) != std::string_view::npos; }

TEST(InputMethodProperty, DrillsTypedInTheThreeMethodsSpellingsHaveNoMiss) {
    std::mt19937 rng(20261222);
    const KanaChar n_kana = chars_of("ん")[0];
    int kana = 0, drills = 0, across_lines = 0;
    std::map<std::string, int> kana_by_method;
    while (kana < 5000) {
        // A drill of three lines, each in one method's spellings; the key
        // that completes a ん ending a line (n or ') typed on the next.
        bool open_n = false;
        std::string carried;  // the second key of a ん closed at the end of the line before
        std::string pending;  // the same of this line
        ++drills;
        for (int line = 0; line < 3; ++line) {
            const Method& method = methods[std::uniform_int_distribution<std::size_t>(0, std::size(methods) - 1)(rng)];
            const std::vector<TypedUnit> units = units_of(method);
            std::vector<std::string> tsu = {"xtu"}, n = {"nn", "n'"};
            for (const TypedUnit& u : units) {
                if (u.kana == chars_of("っ")) tsu = u.spellings;
                if (u.kana == chars_of("ん")) n.insert(n.end(), u.spellings.begin(), u.spellings.end());
            }
            // The line: units, ん and っ among them; its spellings chosen as it is made.
            const int count = std::uniform_int_distribution<int>(3, 16)(rng);
            std::vector<KanaChar> text;
            std::vector<std::string> spelled;  // per unit; "" for ん and っ, typed by what follows
            std::vector<int> kind;             // 0 a unit, 1 ん, 2 っ
            std::vector<KanaChar> firsts;      // per unit, its first character
            for (int u = 0; u < count; ++u) {
                const int roll = std::uniform_int_distribution<int>(0, 9)(rng);
                if (roll == 0 || (u + 1 == count && roll < 4)) {
                    text.push_back(n_kana);
                    firsts.push_back(n_kana);
                    spelled.emplace_back();
                    kind.push_back(1);
                } else if (roll == 1 && u + 1 < count) {
                    text.push_back(catalogue::SMALL_TSU);
                    firsts.push_back(catalogue::SMALL_TSU);
                    spelled.emplace_back();
                    kind.push_back(2);
                } else {
                    const TypedUnit& unit = units[std::uniform_int_distribution<std::size_t>(0, units.size() - 1)(rng)];
                    text.insert(text.end(), unit.kana.begin(), unit.kana.end());
                    firsts.push_back(unit.kana[0]);
                    spelled.push_back(pick(rng, unit.spellings));
                    kind.push_back(0);
                }
            }
            // っ, back to front: the doubled first letter of the next spelling where it
            // begins with a consonant of a kana, else its own spelling. A っ before ん or
            // another っ: its own.
            for (std::size_t u = spelled.size(); u-- > 0;) {
                if (kind[u] != 2) continue;
                const bool kana_next = kind[u + 1] == 0 && takes_doubled(firsts[u + 1]);
                const std::string& next = spelled[u + 1];
                spelled[u] = kana_next && doubles(next[0]) && rng() % 2 ? std::string(1, next[0]) : pick(rng, tsu);
            }
            // ん, front to back: a single n before a consonant other than n and y, a sign
            // or the blank, and at the line's end; m before m in SKK; else nn, n' (xn).
            for (std::size_t u = 0; u < spelled.size(); ++u) {
                if (kind[u] != 1) continue;
                if (u + 1 == spelled.size()) {
                    // The single n ends the line at once: the rest of nn or n' goes
                    // to the next line; xn is typed whole.
                    const std::string way = pick(rng, n);
                    spelled[u] = way == "xn" ? way : "n";
                    if (way == "nn" || way == "n'") pending = way.substr(1);
                    continue;
                }
                const char next = spelled[u + 1].empty() ? 'n' : spelled[u + 1][0];
                const bool closes = kind[u + 1] != 1 && std::string_view("aiueony'").find(next) == std::string_view::npos;
                std::vector<std::string> ways = n;
                if (closes) ways.emplace_back("n");
                if (method.m_before_m && next == 'm') ways.emplace_back("m");
                spelled[u] = pick(rng, ways);
            }
            std::string keys = carried;
            for (const std::string& sp : spelled) keys += sp;
            carried = pending;
            pending.clear();

            RomajiJudge judge(text, catalogue::input_method_table(), open_n);
            int completed = 0;
            for (const char key : keys) {
                const RomajiVerdict v = judge.judge(static_cast<std::uint8_t>(key));
                ASSERT_TRUE(v.hit) << method.name << " drill " << drills << " keys " << keys << " at " << key;
                completed += v.completed;
            }
            ASSERT_TRUE(judge.done()) << method.name << " drill " << drills << " keys " << keys;
            ASSERT_EQ(completed, static_cast<int>(text.size()));
            if (!keys.empty() && open_n && (keys[0] == 'n' || keys[0] == '\'')) ++across_lines;
            open_n = judge.ended_on_open_n();
            kana += static_cast<int>(text.size());
            kana_by_method[method.name] += static_cast<int>(text.size());
        }
    }
    EXPECT_GE(kana, 5000);
    for (const Method& m : methods) EXPECT_GT(kana_by_method[m.name], 1000) << m.name;
    EXPECT_GT(across_lines, 20) << "lines begun with the key of a ん closed before them";
}

}  // namespace
