// The input methods' romaji table: every unit with every spelling the common
// input methods turn into it, and the decoding of a Shift-JIS practice text
// into the characters the judge reads.
#include "catalogue/romaji_units.h"

#include <array>

#include "console/sjis_text.h"

namespace catalogue {

namespace {

using enum SpellingUse;

// Columns: the unit's kana, then its spellings, the prompt's first. A pair is
// always also typed as its two kana one by one (き then ゃ: kixya), so only
// the spellings of the pair as a whole are listed with it. っ before a
// consonant is the doubled first letter of the next unit (DOUBLES_NEXT); ん
// closes on a single n or on m where the next key allows it.
constexpr RomajiUnit input_method_units[] = {
    {"あ"_sj,    {{"a"}}},
    {"い"_sj,    {{"i"}, {"yi"}}},
    {"う"_sj,    {{"u"}, {"wu"}, {"whu"}}},
    {"え"_sj,    {{"e"}}},
    {"お"_sj,    {{"o"}}},
    {"ぁ"_sj,    {{"xa"}, {"la"}}},
    {"ぃ"_sj,    {{"xi"}, {"li"}, {"xyi"}, {"lyi"}}},
    {"ぅ"_sj,    {{"xu"}, {"lu"}}},
    {"ぇ"_sj,    {{"xe"}, {"le"}, {"xye"}, {"lye"}}},
    {"ぉ"_sj,    {{"xo"}, {"lo"}}},
    {"いぇ"_sj,  {{"ye"}}},
    {"うぁ"_sj,  {{"wha"}}},
    {"うぃ"_sj,  {{"wi"}, {"whi"}}},
    {"うぇ"_sj,  {{"we"}, {"whe"}}},
    {"うぉ"_sj,  {{"who"}}},
    {"か"_sj,    {{"ka"}, {"ca"}}},
    {"き"_sj,    {{"ki"}}},
    {"く"_sj,    {{"ku"}, {"cu"}, {"qu"}}},
    {"け"_sj,    {{"ke"}}},
    {"こ"_sj,    {{"ko"}, {"co"}}},
    {"ヵ"_sj,    {{"xka"}, {"lka"}, {"xca"}}},
    {"ヶ"_sj,    {{"xke"}, {"lke"}}},
    {"きゃ"_sj,  {{"kya"}}},
    {"きぃ"_sj,  {{"kyi"}}},
    {"きゅ"_sj,  {{"kyu"}}},
    {"きぇ"_sj,  {{"kye"}}},
    {"きょ"_sj,  {{"kyo"}}},
    {"くぁ"_sj,  {{"kwa"}, {"qa"}, {"qwa"}}},
    {"くぃ"_sj,  {{"qi"}, {"qwi"}, {"kwi"}, {"qyi"}}},
    {"くぅ"_sj,  {{"qwu"}, {"kwu"}}},
    {"くぇ"_sj,  {{"qe"}, {"qwe"}, {"kwe"}, {"qye"}}},
    {"くぉ"_sj,  {{"qo"}, {"qwo"}, {"kwo"}}},
    {"くゃ"_sj,  {{"qya"}}},
    {"くゅ"_sj,  {{"qyu"}}},
    {"くょ"_sj,  {{"qyo"}}},
    {"が"_sj,    {{"ga"}}},
    {"ぎ"_sj,    {{"gi"}}},
    {"ぐ"_sj,    {{"gu"}}},
    {"げ"_sj,    {{"ge"}}},
    {"ご"_sj,    {{"go"}}},
    {"ぎゃ"_sj,  {{"gya"}}},
    {"ぎぃ"_sj,  {{"gyi"}}},
    {"ぎゅ"_sj,  {{"gyu"}}},
    {"ぎぇ"_sj,  {{"gye"}}},
    {"ぎょ"_sj,  {{"gyo"}}},
    {"ぐぁ"_sj,  {{"gwa"}}},
    {"ぐぃ"_sj,  {{"gwi"}}},
    {"ぐぅ"_sj,  {{"gwu"}}},
    {"ぐぇ"_sj,  {{"gwe"}}},
    {"ぐぉ"_sj,  {{"gwo"}}},
    {"さ"_sj,    {{"sa"}}},
    {"し"_sj,    {{"shi"}, {"si"}, {"ci"}}},
    {"す"_sj,    {{"su"}}},
    {"せ"_sj,    {{"se"}, {"ce"}}},
    {"そ"_sj,    {{"so"}}},
    {"しゃ"_sj,  {{"sha"}, {"sya"}}},
    {"しぃ"_sj,  {{"syi"}}},
    {"しゅ"_sj,  {{"shu"}, {"syu"}}},
    {"しぇ"_sj,  {{"she"}, {"sye"}}},
    {"しょ"_sj,  {{"sho"}, {"syo"}}},
    {"すぁ"_sj,  {{"swa"}}},
    {"すぃ"_sj,  {{"swi"}}},
    {"すぅ"_sj,  {{"swu"}}},
    {"すぇ"_sj,  {{"swe"}}},
    {"すぉ"_sj,  {{"swo"}}},
    {"ざ"_sj,    {{"za"}}},
    {"じ"_sj,    {{"ji"}, {"zi"}}},
    {"ず"_sj,    {{"zu"}}},
    {"ぜ"_sj,    {{"ze"}}},
    {"ぞ"_sj,    {{"zo"}}},
    {"ずぁ"_sj,  {{"zwa"}}},
    {"ずぃ"_sj,  {{"zwi"}}},
    {"ずぅ"_sj,  {{"zwu"}}},
    {"ずぇ"_sj,  {{"zwe"}}},
    {"ずぉ"_sj,  {{"zwo"}}},
    {"じゃ"_sj,  {{"ja"}, {"jya"}, {"zya"}}},
    {"じぃ"_sj,  {{"jyi"}, {"zyi"}}},
    {"じゅ"_sj,  {{"ju"}, {"jyu"}, {"zyu"}}},
    {"じぇ"_sj,  {{"je"}, {"jye"}, {"zye"}}},
    {"じょ"_sj,  {{"jo"}, {"jyo"}, {"zyo"}}},
    {"た"_sj,    {{"ta"}}},
    {"ち"_sj,    {{"chi"}, {"ti"}}},
    {"つ"_sj,    {{"tsu"}, {"tu"}}},
    {"て"_sj,    {{"te"}}},
    {"と"_sj,    {{"to"}}},
    {"ちゃ"_sj,  {{"cha"}, {"tya"}, {"cya"}}},
    {"ちぃ"_sj,  {{"tyi"}, {"cyi"}}},
    {"ちゅ"_sj,  {{"chu"}, {"tyu"}, {"cyu"}}},
    {"ちぇ"_sj,  {{"che"}, {"tye"}, {"cye"}}},
    {"ちょ"_sj,  {{"cho"}, {"tyo"}, {"cyo"}}},
    {"つぁ"_sj,  {{"tsa"}}},
    {"つぃ"_sj,  {{"tsi"}}},
    {"つぇ"_sj,  {{"tse"}}},
    {"つぉ"_sj,  {{"tso"}}},
    {"てゃ"_sj,  {{"tha"}}},
    {"てぃ"_sj,  {{"thi"}, {"t'i"}}},
    {"てゅ"_sj,  {{"thu"}, {"t'yu"}}},
    {"てぇ"_sj,  {{"the"}}},
    {"てょ"_sj,  {{"tho"}}},
    {"とぁ"_sj,  {{"twa"}}},
    {"とぃ"_sj,  {{"twi"}}},
    {"とぅ"_sj,  {{"twu"}, {"t'u"}}},
    {"とぇ"_sj,  {{"twe"}}},
    {"とぉ"_sj,  {{"two"}}},
    {"だ"_sj,    {{"da"}}},
    {"ぢ"_sj,    {{"di"}}},
    {"づ"_sj,    {{"du"}, {"dsu"}}},
    {"で"_sj,    {{"de"}}},
    {"ど"_sj,    {{"do"}}},
    {"ぢゃ"_sj,  {{"dya"}}},
    {"ぢぃ"_sj,  {{"dyi"}}},
    {"ぢゅ"_sj,  {{"dyu"}}},
    {"ぢぇ"_sj,  {{"dye"}}},
    {"ぢょ"_sj,  {{"dyo"}}},
    {"でゃ"_sj,  {{"dha"}}},
    {"でぃ"_sj,  {{"dhi"}, {"d'i"}}},
    {"でゅ"_sj,  {{"dhu"}, {"d'yu"}}},
    {"でぇ"_sj,  {{"dhe"}}},
    {"でょ"_sj,  {{"dho"}}},
    {"どぁ"_sj,  {{"dwa"}}},
    {"どぃ"_sj,  {{"dwi"}}},
    {"どぅ"_sj,  {{"dwu"}, {"d'u"}}},
    {"どぇ"_sj,  {{"dwe"}}},
    {"どぉ"_sj,  {{"dwo"}}},
    {"っ"_sj,    {{"", DOUBLES_NEXT}, {"xtu"}, {"ltu"}, {"xtsu"}, {"ltsu"}}},
    {"な"_sj,    {{"na"}}},
    {"に"_sj,    {{"ni"}}},
    {"ぬ"_sj,    {{"nu"}}},
    {"ね"_sj,    {{"ne"}}},
    {"の"_sj,    {{"no"}}},
    {"にゃ"_sj,  {{"nya"}}},
    {"にぃ"_sj,  {{"nyi"}}},
    {"にゅ"_sj,  {{"nyu"}}},
    {"にぇ"_sj,  {{"nye"}}},
    {"にょ"_sj,  {{"nyo"}}},
    {"は"_sj,    {{"ha"}}},
    {"ひ"_sj,    {{"hi"}}},
    {"ふ"_sj,    {{"fu"}, {"hu"}}},
    {"へ"_sj,    {{"he"}}},
    {"ほ"_sj,    {{"ho"}}},
    {"ひゃ"_sj,  {{"hya"}}},
    {"ひぃ"_sj,  {{"hyi"}}},
    {"ひゅ"_sj,  {{"hyu"}}},
    {"ひぇ"_sj,  {{"hye"}}},
    {"ひょ"_sj,  {{"hyo"}}},
    {"ふぁ"_sj,  {{"fa"}, {"fwa"}, {"hwa"}}},
    {"ふぃ"_sj,  {{"fi"}, {"fwi"}, {"fyi"}, {"hwi"}}},
    {"ふぅ"_sj,  {{"fwu"}}},
    {"ふぇ"_sj,  {{"fe"}, {"fwe"}, {"fye"}, {"hwe"}}},
    {"ふぉ"_sj,  {{"fo"}, {"fwo"}, {"hwo"}}},
    {"ふゃ"_sj,  {{"fya"}}},
    {"ふゅ"_sj,  {{"fyu"}, {"hwyu"}}},
    {"ふょ"_sj,  {{"fyo"}}},
    {"ば"_sj,    {{"ba"}}},
    {"び"_sj,    {{"bi"}}},
    {"ぶ"_sj,    {{"bu"}}},
    {"べ"_sj,    {{"be"}}},
    {"ぼ"_sj,    {{"bo"}}},
    {"ぶぁ"_sj,  {{"bwa"}}},
    {"ぶぃ"_sj,  {{"bwi"}}},
    {"ぶぅ"_sj,  {{"bwu"}}},
    {"ぶぇ"_sj,  {{"bwe"}}},
    {"ぶぉ"_sj,  {{"bwo"}}},
    {"びゃ"_sj,  {{"bya"}}},
    {"びぃ"_sj,  {{"byi"}}},
    {"びゅ"_sj,  {{"byu"}}},
    {"びぇ"_sj,  {{"bye"}}},
    {"びょ"_sj,  {{"byo"}}},
    {"ぱ"_sj,    {{"pa"}}},
    {"ぴ"_sj,    {{"pi"}}},
    {"ぷ"_sj,    {{"pu"}}},
    {"ぺ"_sj,    {{"pe"}}},
    {"ぽ"_sj,    {{"po"}}},
    {"ぷぁ"_sj,  {{"pwa"}}},
    {"ぷぃ"_sj,  {{"pwi"}}},
    {"ぷぅ"_sj,  {{"pwu"}}},
    {"ぷぇ"_sj,  {{"pwe"}}},
    {"ぷぉ"_sj,  {{"pwo"}}},
    {"ぴゃ"_sj,  {{"pya"}}},
    {"ぴぃ"_sj,  {{"pyi"}}},
    {"ぴゅ"_sj,  {{"pyu"}}},
    {"ぴぇ"_sj,  {{"pye"}}},
    {"ぴょ"_sj,  {{"pyo"}}},
    {"ま"_sj,    {{"ma"}}},
    {"み"_sj,    {{"mi"}}},
    {"む"_sj,    {{"mu"}}},
    {"め"_sj,    {{"me"}}},
    {"も"_sj,    {{"mo"}}},
    {"むぁ"_sj,  {{"mwa"}}},
    {"むぃ"_sj,  {{"mwi"}}},
    {"むぅ"_sj,  {{"mwu"}}},
    {"むぇ"_sj,  {{"mwe"}}},
    {"むぉ"_sj,  {{"mwo"}}},
    {"みゃ"_sj,  {{"mya"}}},
    {"みぃ"_sj,  {{"myi"}}},
    {"みゅ"_sj,  {{"myu"}}},
    {"みぇ"_sj,  {{"mye"}}},
    {"みょ"_sj,  {{"myo"}}},
    {"や"_sj,    {{"ya"}}},
    {"ゆ"_sj,    {{"yu"}}},
    {"よ"_sj,    {{"yo"}}},
    {"ゆぁ"_sj,  {{"ywa"}}},
    {"ゆぃ"_sj,  {{"ywi"}}},
    {"ゆぅ"_sj,  {{"ywu"}}},
    {"ゆぇ"_sj,  {{"ywe"}}},
    {"ゆぉ"_sj,  {{"ywo"}}},
    {"ゃ"_sj,    {{"xya"}, {"lya"}}},
    {"ゅ"_sj,    {{"xyu"}, {"lyu"}}},
    {"ょ"_sj,    {{"xyo"}, {"lyo"}}},
    {"ら"_sj,    {{"ra"}}},
    {"り"_sj,    {{"ri"}}},
    {"る"_sj,    {{"ru"}}},
    {"れ"_sj,    {{"re"}}},
    {"ろ"_sj,    {{"ro"}}},
    {"るぁ"_sj,  {{"rwa"}}},
    {"るぃ"_sj,  {{"rwi"}}},
    {"るぅ"_sj,  {{"rwu"}}},
    {"るぇ"_sj,  {{"rwe"}}},
    {"るぉ"_sj,  {{"rwo"}}},
    {"りゃ"_sj,  {{"rya"}}},
    {"りぃ"_sj,  {{"ryi"}}},
    {"りゅ"_sj,  {{"ryu"}}},
    {"りぇ"_sj,  {{"rye"}}},
    {"りょ"_sj,  {{"ryo"}}},
    {"わ"_sj,    {{"wa"}}},
    {"ゐ"_sj,    {{"wyi"}, {"xwi"}}},
    {"ゑ"_sj,    {{"wye"}, {"xwe"}}},
    {"を"_sj,    {{"wo"}}},
    {"ゎ"_sj,    {{"xwa"}, {"lwa"}}},
    {"ん"_sj,    {{"nn"}, {"xn"}, {"n'"}, {"n", BEFORE_CONSONANT}, {"m", BEFORE_LABIAL}}},
    {"ヴ"_sj,    {{"vu"}}},
    {"ヴァ"_sj,  {{"va"}}},
    {"ヴィ"_sj,  {{"vi"}, {"vyi"}}},
    {"ヴェ"_sj,  {{"ve"}, {"vye"}}},
    {"ヴォ"_sj,  {{"vo"}}},
    {"ヴャ"_sj,  {{"vya"}}},
    {"ヴュ"_sj,  {{"vyu"}}},
    {"ヴョ"_sj,  {{"vyo"}}},
    {"ー"_sj,    {{"-"}, {"zn"}}},
    {"、"_sj,    {{","}}},
    {"。"_sj,    {{"."}}},
    {"「"_sj,    {{"["}}},
    {"」"_sj,    {{"]"}}},
    {"・"_sj,    {{"/"}, {"z/"}}},
    {"〜"_sj,    {{"z-"}, {"~"}}},
    {"…"_sj,    {{"z."}}},
    {"‥"_sj,    {{"z,"}}},
    {"『"_sj,    {{"z["}}},
    {"』"_sj,    {{"z]"}}},
    {"←"_sj,    {{"zh"}}},
    {"↓"_sj,    {{"zj"}}},
    {"↑"_sj,    {{"zk"}}},
    {"→"_sj,    {{"zl"}}},
    {"！"_sj,    {{"!"}}},
    {"？"_sj,    {{"?"}}},
    {" ",        {{" "}}},
};

// Every printable ASCII character but the blank is a unit of its own, typed
// as the key it is: a letter in either case (the judge reads keys in lower
// case, so an upper-case letter is spelled as its small one), a digit or a
// sign as itself. Columns as above, made when the program is built: each
// character followed by its end, its spelling beside it.
constexpr std::size_t ASCII_UNITS = 0x7E - 0x20;  // ! to ~

constexpr std::array<char, 2 * ASCII_UNITS> ascii_kana = [] {
    std::array<char, 2 * ASCII_UNITS> out{};
    for (std::size_t i = 0; i < ASCII_UNITS; ++i) out[2 * i] = static_cast<char>(0x21 + i);
    return out;
}();

constexpr std::array<char, 2 * ASCII_UNITS> ascii_letters = [] {
    std::array<char, 2 * ASCII_UNITS> out = ascii_kana;
    for (std::size_t i = 0; i < out.size(); i += 2)
        if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
    return out;
}();

constexpr std::array<RomajiUnit, ASCII_UNITS> ascii_units = [] {
    std::array<RomajiUnit, ASCII_UNITS> out{};
    for (std::size_t i = 0; i < ASCII_UNITS; ++i) {
        out[i].kana = &ascii_kana[2 * i];
        out[i].spellings[0] = Spelling{&ascii_letters[2 * i]};
    }
    return out;
}();

// The full-width signs that stand for an ASCII sign, typed as that sign's
// key (the full-width digits and letters are typed as theirs too, by their
// place in the code). ！ ？ and ～ are not here: they are units of their own
// (～ is 〜 to Shift-JIS), typed ! ? and ~ already.
struct FullWidthSign {
    KanaChar code;
    char ascii;
};
constexpr FullWidthSign full_width_signs[] = {
    {0x8143, ','},   // ，
    {0x8144, '.'},   // ．
    {0x8146, ':'},   // ：
    {0x8147, ';'},   // ；
    {0x814D, '`'},   // ｀
    {0x814F, '^'},   // ＾
    {0x8151, '_'},   // ＿
    {0x815E, '/'},   // ／
    {0x815F, '\\'},  // ＼
    {0x8162, '|'},   // ｜
    {0x8169, '('},   // （
    {0x816A, ')'},   // ）
    {0x816D, '['},   // ［
    {0x816E, ']'},   // ］
    {0x816F, '{'},   // ｛
    {0x8170, '}'},   // ｝
    {0x817B, '+'},   // ＋
    {0x817C, '-'},   // －
    {0x8181, '='},   // ＝
    {0x8183, '<'},   // ＜
    {0x8184, '>'},   // ＞
    {0x8190, '$'},   // ＄
    {0x8193, '%'},   // ％
    {0x8194, '#'},   // ＃
    {0x8195, '&'},   // ＆
    {0x8196, '*'},   // ＊
    {0x8197, '@'},   // ＠
};

// A full-width digit, letter or sign as the ASCII character whose key types
// it; any other character as it is.
constexpr KanaChar as_typed(KanaChar c) {
    if (c >= 0x824F && c <= 0x8258) return static_cast<KanaChar>('0' + (c - 0x824F));  // ０-９
    if (c >= 0x8260 && c <= 0x8279) return static_cast<KanaChar>('A' + (c - 0x8260));  // Ａ-Ｚ
    if (c >= 0x8281 && c <= 0x829A) return static_cast<KanaChar>('a' + (c - 0x8281));  // ａ-ｚ
    if (c >= 0x8143 && c <= 0x8197)
        for (const FullWidthSign& sign : full_width_signs)
            if (sign.code == c) return static_cast<KanaChar>(static_cast<unsigned char>(sign.ascii));
    return c;
}

// The two bytes of a Shift-JIS character at `s` as one number.
constexpr KanaChar code_at(const char* s) {
    if (s[0] == '\0') return NO_KANA;
    if (static_cast<unsigned char>(s[0]) < 0x80) return static_cast<KanaChar>(static_cast<unsigned char>(s[0]));
    return static_cast<KanaChar>(static_cast<unsigned char>(s[0]) << 8 | static_cast<unsigned char>(s[1]));
}

// Katakana onto their hiragana: ァ..ミ and ム..ン have hiragana at the same
// place of the kana order (the katakana row skips 0x7F); ヴ ヵ ヶ have none.
constexpr KanaChar folded(KanaChar c) {
    if (c >= 0x8340 && c <= 0x837E) return static_cast<KanaChar>(c - 0x8340 + 0x829F);
    if (c >= 0x8380 && c <= 0x8393) return static_cast<KanaChar>(c - 0x8380 + 0x82DE);
    if (c == 0x8140) return BLANK;  // the full-width space is a blank too
    return c;
}

constexpr std::size_t bytes_of(KanaChar c) { return c < 0x100 ? 1 : 2; }

// The key of a unit, pointing to it.
constexpr UnitKey key_of(const RomajiUnit& unit) {
    const KanaChar first = code_at(unit.kana);
    const char* rest = unit.kana + bytes_of(first);
    return UnitKey{folded(first), folded(code_at(rest)), &unit};
}

// The keys of both tables' units, each pointing to its unit, sorted.
template <std::size_t N, std::size_t M>
constexpr std::array<UnitKey, N + M> sorted_keys(const RomajiUnit (&units)[N], const std::array<RomajiUnit, M>& more) {
    std::array<UnitKey, N + M> keys{};
    // The second table first: the ASCII units are in order and before every
    // kana, so the sort below has little to move (clang bounds the steps of
    // what runs when the program is built).
    for (std::size_t i = 0; i < M; ++i) keys[i] = key_of(more[i]);
    for (std::size_t i = 0; i < N; ++i) keys[M + i] = key_of(units[i]);
    // Insertion sort: the table is small, and this runs when the program is built.
    for (std::size_t i = 1; i < N + M; ++i)
        for (std::size_t j = i; j > 0 && unit_key_before(keys[j], keys[j - 1]); --j) {
            const UnitKey t = keys[j];
            keys[j] = keys[j - 1];
            keys[j - 1] = t;
        }
    return keys;
}

constexpr auto input_method_keys = sorted_keys(input_method_units, ascii_units);

constexpr bool distinct_units() {
    for (std::size_t i = 1; i < input_method_keys.size(); ++i)
        if (input_method_keys[i].first == input_method_keys[i - 1].first &&
            input_method_keys[i].second == input_method_keys[i - 1].second)
            return false;
    return true;
}
static_assert(distinct_units(), "input method units: a kana or pair listed twice");

constexpr RomajiTable input_methods(input_method_keys.data(), input_method_keys.size());

}  // namespace

std::span<const UnitKey> RomajiTable::starting_with(KanaChar first) const {
    std::size_t lo = 0, hi = count_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (keys_[mid].first < first) lo = mid + 1;
        else hi = mid;
    }
    std::size_t end = lo;
    while (end < count_ && keys_[end].first == first) ++end;
    return {keys_ + lo, end - lo};
}

const RomajiTable& input_method_table() { return input_methods; }

KanaCharAt kana_char_at(std::string_view sjis, std::size_t at) {
    if (at >= sjis.size()) return {NO_KANA, 0};
    const auto lead = static_cast<unsigned char>(sjis[at]);
    if (lead == ' ') return {BLANK, 1};
    if (lead > 0x20 && lead < 0x7F) return {lead, 1};
    const bool double_byte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    if (!double_byte || at + 1 >= sjis.size()) return {NO_KANA, 1};
    const auto trail = static_cast<unsigned char>(sjis[at + 1]);
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return {NO_KANA, 1};
    return {as_typed(folded(static_cast<KanaChar>(lead << 8 | trail))), 2};
}

bool is_typable(KanaChar c) {
    if (c == NO_KANA) return false;
    for (const UnitKey& key : input_methods.starting_with(c))
        if (key.second == NO_KANA) return true;
    return false;
}

bool is_typable_text(std::string_view sjis) {
    for (std::size_t at = 0; at < sjis.size();) {
        const KanaCharAt c = kana_char_at(sjis, at);
        if (!is_typable(c.code)) return false;
        at += c.bytes;
    }
    return true;
}

std::size_t kana_length(std::string_view sjis) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < sjis.size(); ++n) at += kana_char_at(sjis, at).bytes;
    return n;
}

}  // namespace catalogue
