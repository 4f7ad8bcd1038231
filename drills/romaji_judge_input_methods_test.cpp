// The romaji judge on Japanese texts with the input methods' table: small
// kana, pairs, っ, ん, ー, the signs and katakana, each in the spellings the
// input methods accept; misses; the prompt; and random texts in random
// spellings drawn from the table itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/romaji_units.h"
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

// A refused key leaves the judge as it was, so typing resumes at the same letter. In thi for ち, t
// is taken, h is refused and i finishes ti. In nana for んあ, the first a is refused because a
// single n cannot stand before あ, then n completes nn and a types あ.
INSTANTIATE_TEST_SUITE_P(
    WrongKeys, InputMethodSpelling,
    ::testing::Values(MISS(LaIsNotRa, "ら", "lara", 2), MISS(YiIsNotI, "い", "yi", 1),
                      MISS(ThiIsNotChi, "ち", "thi", 1), MISS(NoDoubledConsonantBeforeAVowel, "っあ", "aaxtua", 2),
                      MISS(NoDoubledConsonantAtTheEnd, "あっ", "atxtu", 1), MISS(SingleNBeforeAVowel, "んあ", "nana", 1),
                      MISS(DoubledLetterMustMatch, "った", "tkta", 1), MISS(ASpaceForALetter, "あい", "a i", 1)),
    [](const auto& test_info) { return std::string(test_info.param.name); });

#undef CASE
#undef MISS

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

}  // namespace
