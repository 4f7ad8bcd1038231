// The romaji judge on its own: the spellings typists bring from their input
// methods, the single n of ん at every place, misses, and random texts typed
// in random accepted spellings.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/content.h"
#include "catalogue/romaji_spellings.h"
#include "drills/romaji_judge.h"
#include "testing/test_io.h"

namespace {

using catalogue::KanaChar;
using drills::RomajiJudge;
using drills::RomajiVerdict;

constexpr std::uint8_t N_KANA = 46;  // ん

// The judge's characters of a text of kana codes, and a judge of the menus' table on them.
std::vector<KanaChar> chars_of(const std::vector<std::uint8_t>& codes) {
    std::vector<KanaChar> out;
    for (const std::uint8_t c : codes) out.push_back(catalogue::kana_char_of_code(c));
    return out;
}
RomajiJudge menu_judge(const std::vector<KanaChar>& text) { return RomajiJudge(text, catalogue::menu_romaji_table()); }

// Whether a kana code begins with a consonant other than n and y (the single
// n of ん closes before it).
bool consonant_kana(std::uint8_t code) {
    if (code < 1 || code > catalogue::KANA_COUNT) return false;
    return std::string_view("aiueony").find(catalogue::romaji_spelling[code - 1][0]) == std::string_view::npos;
}
// Whether a single n closes ん before place e + 1 of the text: a consonant
// kana there, a space, or the end.
bool single_n_closes(const std::vector<std::uint8_t>& codes, std::size_t e) {
    return e + 1 >= codes.size() || codes[e + 1] == 0 || consonant_kana(codes[e + 1]);
}
bool labial_kana(std::uint8_t code) {
    return code >= 1 && code <= catalogue::KANA_COUNT && std::string_view("bpm").find(catalogue::romaji_spelling[code - 1][0]) != std::string_view::npos;
}

// Kana codes of a hiragana text (UTF-8); an ASCII blank is a space.
std::vector<std::uint8_t> codes_of(std::string_view text) {
    std::vector<std::uint8_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            codes.push_back(0);
            ++i;
            continue;
        }
        const std::string bytes = testing_support::utf8_to_sjis(text.substr(i, 3));  // hiragana: 3 bytes in UTF-8
        std::uint8_t code = 0;
        for (int k = 0; k < catalogue::KANA_COUNT; ++k)
            if (bytes == catalogue::romaji_kana[k]) code = static_cast<std::uint8_t>(k + 1);
        if (code == 0) ADD_FAILURE() << "no kana code for " << text.substr(i, 3);
        codes.push_back(code);
        i += 3;
    }
    return codes;
}

// What typing a whole key sequence did.
struct Typing {
    int misses = 0;
    int completed = 0;
    bool done = false;
};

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

Typing type_text(const std::vector<std::uint8_t>& codes, std::string_view keys) {
    const std::vector<KanaChar> text = chars_of(codes);
    RomajiJudge judge = menu_judge(text);
    return type_all(judge, keys);
}

// The spellings of a kana that may be typed before what follows it: the
// single n where it closes ん, the m before b, p and m.
std::vector<std::string> spellings_of(std::uint8_t code, bool consonant_next, bool labial_next = false) {
    std::vector<std::string> out;
    const catalogue::KanaSpellings all = catalogue::spellings_of(code);
    for (std::size_t i = 0; i < all.count; ++i) {
        const catalogue::SpellingUse use = all.spellings[i].use;
        if (use == catalogue::SpellingUse::ANYWHERE || (use == catalogue::SpellingUse::BEFORE_CONSONANT && consonant_next) ||
            (use == catalogue::SpellingUse::BEFORE_LABIAL && labial_next))
            out.emplace_back(all.spellings[i].letters);
    }
    return out;
}

// ---- The spellings as data --------------------------------------------------

// Today's per-letter rule, as a reference: letter r must be letter r of the
// primary or of the alternative spelling; the kana is done when the spelling of
// the mode last followed has no letter left. Every sequence it accepts alone.
void old_rule_spellings(const char* primary, const char* alternative, std::string typed, int r, bool alt_mode,
                        std::set<std::string>& out) {
    auto letter = [](const char* s, int i) -> char {
        if (s == nullptr) return 0;
        for (int k = 0; k < i; ++k)
            if (s[k] == 0) return 0;
        return s[i];
    };
    if (r > 0 && letter(alt_mode ? alternative : primary, r) == 0) {
        out.insert(typed);
        return;
    }
    for (char t = 'a'; t <= 'z'; ++t) {
        if (t == letter(primary, r)) old_rule_spellings(primary, alternative, typed + t, r + 1, false, out);
        else if (letter(alternative, r) != 0 && t == letter(alternative, r))
            old_rule_spellings(primary, alternative, typed + t, r + 1, true, out);
    }
}

TEST(RomajiSpellings, EverySpellingAcceptedBeforeStaysAccepted) {
    for (int code = 1; code <= catalogue::KANA_COUNT; ++code) {
        std::set<std::string> before;
        old_rule_spellings(catalogue::romaji_spelling[code - 1], catalogue::romaji_alternative[code - 1], "", 0, false,
                           before);
        ASSERT_FALSE(before.empty());
        // Followed by か, so that a single n never ends the text before the spelling does.
        for (const std::string& typed : before) {
            const Typing t = type_text({static_cast<std::uint8_t>(code), 6}, typed + "ka");
            EXPECT_TRUE(t.done && t.misses == 0) << "kana " << code << " typed " << typed;
        }
    }
}

TEST(RomajiSpellings, AreShortLowerCaseAndEndOnlyAtTheirLastLetter) {
    for (int code = 0; code <= catalogue::KANA_COUNT; ++code) {
        const catalogue::KanaSpellings all = catalogue::spellings_of(static_cast<std::uint8_t>(code));
        ASSERT_GE(all.count, 1);
        EXPECT_STREQ(all.spellings[0].letters, code == 0 ? " " : catalogue::romaji_spelling[code - 1]);
        std::set<std::string> seen;
        for (std::size_t i = 0; i < all.count; ++i) {
            const std::string s(all.spellings[i].letters);
            EXPECT_TRUE(seen.insert(s).second) << "twice: " << s;
            EXPECT_TRUE(s.size() >= 1 && s.size() <= 3) << s;
            for (const char c : s) EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '\'' || s == " ") << s;
            // A spelling that begins another one could never be typed to its end,
            // except where the next kana's first letter closes it.
            for (std::size_t j = 0; j < all.count; ++j)
                if (j != i && std::string_view(all.spellings[j].letters).starts_with(s)) {
                    EXPECT_NE(all.spellings[i].use, catalogue::SpellingUse::ANYWHERE) << s;
                    EXPECT_LT(j, i) << s << " is shown before the longer " << all.spellings[j].letters;
                }
        }
    }
    EXPECT_EQ(catalogue::spellings_of(N_KANA).count, 5) << "nn xn n' n m";
    EXPECT_EQ(catalogue::spellings_of(59).count, 2) << "du dsu";
    EXPECT_EQ(catalogue::spellings_of(17).count, 4) << "ti chi ci thi";
    EXPECT_EQ(catalogue::spellings_of(3).count, 3) << "u wu whu";
    EXPECT_EQ(catalogue::spellings_of(8).count, 3) << "ku cu qu";
}

TEST(RomajiSpellings, SingleNClosesOnlyBeforeAConsonantOtherThanNAndYASpaceOrTheEnd) {
    for (int code = 0; code <= catalogue::KANA_COUNT; ++code) {
        const std::vector<KanaChar> text = chars_of({N_KANA, static_cast<std::uint8_t>(code)});
        const std::string next(catalogue::spellings_of(static_cast<std::uint8_t>(code)).spellings[0].letters);
        RomajiJudge judge = menu_judge(text);
        judge.judge('n');
        const RomajiVerdict v = judge.judge(static_cast<std::uint8_t>(next[0]));
        const bool expected = code == 0 || consonant_kana(static_cast<std::uint8_t>(code));
        EXPECT_EQ(v.hit && v.began_next, expected) << "n" << next;
    }
    EXPECT_TRUE(type_text({N_KANA}, "n").done) << "at the end of the text";
}

// ---- The habits, the primary spellings, wrong letters ------------------------

struct HabitCase {
    const char* name;
    const char* kana;
    const char* typed;
    int misses;
};

class RomajiHabit : public ::testing::TestWithParam<HabitCase> {};

TEST_P(RomajiHabit, FinishesTheTextWithTheGivenMisses) {
    const HabitCase& c = GetParam();
    const std::vector<std::uint8_t> codes = codes_of(c.kana);
    const Typing t = type_text(codes, c.typed);
    EXPECT_TRUE(t.done);
    EXPECT_EQ(t.misses, c.misses);
    EXPECT_EQ(t.completed, static_cast<int>(codes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Habits, RomajiHabit,
    ::testing::Values(HabitCase{"SingleNBeforeK", "さんかく", "sankaku", 0},
                      HabitCase{"SingleNBeforeG", "てんごく", "tengoku", 0},
                      HabitCase{"XnAtTheEnd", "おくさん", "okusaxn", 0},
                      HabitCase{"NApostropheBeforeAVowel", "けいさつかんい", "keisatukan'i", 0},
                      HabitCase{"CForKa", "おかえり", "ocaeri", 0},
                      HabitCase{"CForKo", "ことわざ", "cotowaza", 0},
                      HabitCase{"CForKu", "もくようび", "mocuyoubi", 0},
                      HabitCase{"QForKu", "くうこう", "quukou", 0},
                      HabitCase{"CiForShi", "おすし", "osuci", 0},
                      HabitCase{"CeForSe", "たいせつ", "taicetu", 0},
                      HabitCase{"YiForI", "いなずま", "yinazuma", 0},
                      HabitCase{"WuForU", "くうこう", "kuwukou", 0},
                      HabitCase{"WhuForU", "くうこう", "kuwhukou", 0},
                      HabitCase{"UpperCaseHabits", "さんかく", "SANCACU", 0},
                      HabitCase{"SingleNThenCForKa", "さんかく", "sancacu", 0},
                      HabitCase{"SingleNBeforeWa", "でんわ", "denwa", 0},
                      HabitCase{"SingleNBeforeShiAsCi", "ぶんし", "bunci", 0},
                      HabitCase{"SingleNBeforeASpace", "えほん か", "ehon ka", 0},
                      HabitCase{"SingleNAtTheEnd", "ごはん", "gohan", 0},
                      HabitCase{"SingleNThenWuForU", "きんうん", "kinwun", 0},
                      HabitCase{"SingleNThenWhuForU", "きんう", "kinwhu", 0},
                      HabitCase{"DsuForDu", "こづつみ", "kodsutsumi", 0},
                      HabitCase{"MBeforeP", "えんぴつ", "empitsu", 0},
                      HabitCase{"MBeforeB", "こんぶ", "kombu", 0},
                      HabitCase{"MBeforeM", "さんま", "samma", 0}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    PrimarySpellings, RomajiHabit,
    ::testing::Values(HabitCase{"Sankaku", "さんかく", "sannkaku", 0},
                      HabitCase{"Tengoku", "てんごく", "tenngoku", 0},
                      // ん at the end: the text is done at its first n.
                      HabitCase{"Okusan", "おくさん", "okusan", 0},
                      HabitCase{"Keisatukan", "けいさつかん", "keisatukan", 0},
                      HabitCase{"NnBeforeASpace", "えほん か", "ehonn ka", 0},
                      HabitCase{"Okaeri", "おかえり", "okaeri", 0},
                      HabitCase{"Kotowaza", "ことわざ", "kotowaza", 0},
                      HabitCase{"Mokuyoubi", "もくようび", "mokuyoubi", 0},
                      HabitCase{"Kuukou", "くうこう", "kuukou", 0},
                      HabitCase{"Osusi", "おすし", "osusi", 0},
                      HabitCase{"Taisetu", "たいせつ", "taisetu", 0},
                      HabitCase{"Inazuma", "いなずま", "inazuma", 0},
                      HabitCase{"TableAlternatives", "しちつふらじ", "shichitsufulaji", 0},
                      HabitCase{"MixesOfTiAndChi", "ちち", "cithi", 0},
                      HabitCase{"Space", "か か", "ka ka", 0}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    WrongLetters, RomajiHabit,
    ::testing::Values(HabitCase{"LetterNoSpellingHas", "か", "xka", 1},
                      HabitCase{"CIsNotKi", "き", "ciki", 2},
                      HabitCase{"QOnlyBeforeU", "か", "qaka", 2},
                      HabitCase{"VowelAfterSingleNBeforeAConsonant", "さんかく", "sanakaku", 1},
                      HabitCase{"KaAfterLaHasNoVowelFirst", "らか", "laaka", 1},
                      HabitCase{"KeysAfterTheEndAreMisses", "ん", "nan", 2},
                      HabitCase{"MNotBeforeK", "さんか", "samnka", 1},
                      HabitCase{"MNotAtTheEnd", "ごはん", "gohamn", 1},
                      HabitCase{"MNotBeforeAnotherN", "んん か", "mnnn ka", 1},
                      HabitCase{"NNeededBeforeAVowel", "んあ", "nana", 1},
                      HabitCase{"NNeededBeforeAYKana", "んや", "nynya", 1},
                      HabitCase{"NNeededBeforeNaRow", "んな", "nnana", 1},
                      HabitCase{"SecondNAfterASpace", "ん か", "n n ka", 2},
                      HabitCase{"LetterForASpace", "か か", "kax ka", 1},
                      HabitCase{"SpaceForALetter", "かか", "ka ka", 1}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// ---- The single n at every place ---------------------------------------------

// ん, then each spelling of each kana, then か: a single n closes ん exactly
// where the spelling begins with a consonant other than n and y or is the
// space (so before う typed wu); nn, xn and n' everywhere.
TEST(RomajiSingleN, ClosesExactlyBeforeASpellingThatBeginsWithAConsonantOtherThanNAndY) {
    int places = 0;
    for (int code = 0; code <= catalogue::KANA_COUNT; ++code) {
        const std::vector<std::uint8_t> codes = {N_KANA, static_cast<std::uint8_t>(code), 6};
        const std::vector<KanaChar> text = chars_of(codes);
        for (const std::string& next : spellings_of(static_cast<std::uint8_t>(code), false)) {
            const bool closes = next == " " || std::string_view("aiueony").find(next[0]) == std::string_view::npos;
            places += closes;
            RomajiJudge judge = menu_judge(text);
            const RomajiVerdict n = judge.judge('n');
            EXPECT_TRUE(n.hit);
            EXPECT_EQ(n.completed, 0) << "ん stays open after a single n";
            const RomajiVerdict first = judge.judge(static_cast<std::uint8_t>(next[0]));
            EXPECT_EQ(first.hit && first.began_next, closes) << "n" << next;
            if (closes) {
                EXPECT_EQ(first.completed, next.size() == 1 ? 2 : 1) << "n" << next << ": ん closes on the next key";
                EXPECT_EQ(judge.entry(), next.size() == 1 ? 2u : 1u);
                const Typing rest = type_all(judge, std::string(next.substr(1)) + "ka");
                EXPECT_TRUE(rest.done && rest.misses == 0) << "n" << next;
            }
            for (const char* n_spelling : {"nn", "xn", "n'"}) {
                const Typing t = type_text(codes, std::string(n_spelling) + next + "ka");
                EXPECT_TRUE(t.done && t.misses == 0) << n_spelling << next;
            }
        }
    }
    EXPECT_EQ(places, 80) << "57 consonant kana, 10 alternatives, ca cu qu co ci ce ci thi dsu, wu whu, xn of a "
                             "second ん, and the space";
}

// Every word of the kana word list, typed with a single n wherever it may be,
// and with nn everywhere: no misses, every kana counted.
TEST(RomajiSingleN, EveryPlaceOfTheWordList) {
    int single_n_places = 0;
    for (int w = 0; catalogue::hiragana_words[w] != nullptr; ++w) {
        const std::string_view sjis = catalogue::hiragana_words[w];
        std::vector<std::uint8_t> codes;
        for (std::size_t i = 0; i + 1 < sjis.size(); i += 2)
            for (int k = 0; k < catalogue::KANA_COUNT; ++k)
                if (sjis.substr(i, 2) == catalogue::romaji_kana[k]) codes.push_back(static_cast<std::uint8_t>(k + 1));
        ASSERT_EQ(codes.size() * 2, sjis.size());
        // The word, then a space and か: ん at its end stands before the space.
        codes.push_back(0);
        codes.push_back(6);
        std::string single, doubled;
        for (std::size_t e = 0; e < codes.size(); ++e) {
            const bool closes = codes[e] == N_KANA && single_n_closes(codes, e);
            single_n_places += closes;
            const std::string primary = codes[e] == 0 ? " " : catalogue::romaji_spelling[codes[e] - 1];
            single += closes ? std::string("n") : primary;
            doubled += primary;
        }
        for (const std::string& typed : {single, doubled}) {
            const Typing t = type_text(codes, typed);
            EXPECT_TRUE(t.done && t.misses == 0 && t.completed == static_cast<int>(codes.size())) << w << " " << typed;
        }
    }
    EXPECT_GT(single_n_places, 100) << "about one word in eight has ん before a consonant, as many at the end";
}

// ---- What each key reports ------------------------------------------------------

TEST(RomajiVerdicts, ThePromptFollowsTheTypist) {
    const std::vector<KanaChar> text = chars_of(codes_of("かしちさんか"));
    RomajiJudge judge = menu_judge(text);
    EXPECT_EQ(judge.followed(), "ka");
    EXPECT_EQ(judge.judge('c').asked, 'C');
    EXPECT_EQ(judge.followed(), "ca") << "after c on か the prompt shows ca";
    EXPECT_EQ(judge.typed(), 1);
    EXPECT_EQ(judge.judge('a').completed, 1);
    EXPECT_EQ(judge.followed(), "si") << "the next kana is asked in its primary spelling";
    judge.judge('s');
    EXPECT_EQ(judge.followed(), "si");
    judge.judge('H');
    EXPECT_EQ(judge.followed(), "shi");
    EXPECT_EQ(judge.judge('i').completed, 1);
    judge.judge('t');
    EXPECT_EQ(judge.followed(), "ti");
    judge.judge('h');
    EXPECT_EQ(judge.followed(), "thi");
    judge.judge('i');
    type_all(judge, "sa");
    EXPECT_EQ(judge.entry(), 4u);
    const RomajiVerdict n = judge.judge('n');
    EXPECT_EQ(n.completed, 0);
    EXPECT_EQ(judge.followed(), "nn") << "the longer spelling is shown while the single n is open";
    EXPECT_EQ(judge.typed(), 1);
    const RomajiVerdict c = judge.judge('c');
    EXPECT_TRUE(c.hit);
    EXPECT_EQ(c.completed, 1);
    EXPECT_EQ(c.asked, 'C');
    EXPECT_EQ(judge.entry(), 5u);
    EXPECT_EQ(judge.followed(), "ca");
    EXPECT_EQ(judge.typed(), 1);
    EXPECT_EQ(judge.judge('a').completed, 1);
    EXPECT_TRUE(judge.done());
    EXPECT_EQ(judge.followed(), "");
    const RomajiVerdict after = judge.judge('a');
    EXPECT_FALSE(after.hit);
    EXPECT_EQ(after.asked, 0);
}

TEST(RomajiVerdicts, AMissAsksTheNextLetterAndChangesNothing) {
    struct Row {
        const char* kana;
        const char* before;
        std::uint8_t wrong;
        std::uint8_t asked;
    };
    for (const Row& row : {Row{"か", "", 'x', 'K'}, Row{"か", "c", 'x', 'A'}, Row{"し", "sh", 'a', 'I'},
                           Row{"さんか", "san", 'x', 'N'}, Row{"さんか", "san", 'a', 'N'}, Row{"んあ", "n", 'a', 'N'},
                           Row{"か か", "ka", 'k', ' '}, Row{"う", "w", 'a', 'U'}}) {
        const std::vector<KanaChar> text = chars_of(codes_of(row.kana));
        RomajiJudge judge = menu_judge(text);
        type_all(judge, row.before);
        const RomajiJudge before = judge;
        const RomajiVerdict v = judge.judge(row.wrong);
        EXPECT_FALSE(v.hit) << row.kana << " " << row.before << row.wrong;
        EXPECT_EQ(v.completed, 0);
        EXPECT_EQ(v.asked, row.asked) << row.kana << " " << row.before << row.wrong;
        EXPECT_TRUE(judge == before) << "a miss leaves the candidates as they were";
    }
}

// ---- Random texts in random spellings ----------------------------------------------

// A text of `length` entries drawn from the table, with spaces and ん often.
std::vector<std::uint8_t> random_text(std::mt19937& rng, int length) {
    std::uniform_int_distribution<int> pick(0, catalogue::KANA_COUNT + 20);
    std::vector<std::uint8_t> codes;
    for (int i = 0; i < length; ++i) {
        const int r = pick(rng);
        codes.push_back(static_cast<std::uint8_t>(r <= catalogue::KANA_COUNT ? r : r % 2 ? N_KANA : 0));
    }
    return codes;
}

// Keys for the text in an accepted spelling per kana chosen at random, each
// letter in a random case.
std::string random_typing(std::mt19937& rng, const std::vector<std::uint8_t>& codes) {
    std::string keys;
    for (std::size_t e = 0; e < codes.size(); ++e) {
        const bool labial_next = e + 1 < codes.size() && labial_kana(codes[e + 1]);
        std::vector<std::string> options = spellings_of(codes[e], single_n_closes(codes, e), labial_next);
        // At the end a single n ends the text: a spelling that goes on after it has no place there.
        if (codes[e] == N_KANA && e + 1 == codes.size()) options = {"n", "xn"};
        std::string s = options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(rng)];
        for (char& c : s)
            if (c >= 'a' && c <= 'z' && rng() % 2) c = static_cast<char>(c - 'a' + 'A');
        keys += s;
    }
    return keys;
}

TEST(RomajiProperty, RandomTextsInRandomSpellingsFinishWithoutMisses) {
    std::mt19937 rng(20261220);
    for (int round = 0; round < 2000; ++round) {
        const std::vector<std::uint8_t> codes =
            random_text(rng, std::uniform_int_distribution<int>(1, 40)(rng));
        const std::string keys = random_typing(rng, codes);
        const std::vector<KanaChar> text = chars_of(codes);
        RomajiJudge judge = menu_judge(text);
        int completed = 0;
        for (const char key : keys) {
            // Now and then a random key first: a miss must leave the judge as it was.
            if (rng() % 4 == 0) {
                const RomajiJudge before = judge;
                const auto stray = static_cast<std::uint8_t>(rng() % 128);
                if (!judge.judge(stray).hit) ASSERT_TRUE(judge == before) << "stray " << int(stray);
                else judge = before;  // a stray key that fits would change the planned typing
            }
            const RomajiVerdict v = judge.judge(static_cast<std::uint8_t>(key));
            ASSERT_TRUE(v.hit) << "round " << round << " keys " << keys << " at " << key;
            ASSERT_LE(v.completed, 2);
            completed += v.completed;
            ASSERT_EQ(completed, static_cast<int>(judge.entry()));
            ASSERT_LE(static_cast<std::size_t>(judge.typed()), judge.followed().size());
        }
        ASSERT_TRUE(judge.done()) << "round " << round << " keys " << keys;
        ASSERT_EQ(completed, static_cast<int>(codes.size()));
    }
}

}  // namespace
