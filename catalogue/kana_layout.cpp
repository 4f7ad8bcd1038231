// The two kana layouts as tables of keys, the voiced kana as a kana and a
// mark, and the lookups both ways: what a byte types, which keys type a kana.
#include "catalogue/kana_layout.h"

#include "console/sjis_text.h"

namespace catalogue {

namespace {

// The JIS keyboard (JIS X 6002), row by row. Columns: the byte sent with the
// IME off, the byte with shift, the kana on the key, its shifted kana (nullptr:
// the same), the kana-lock byte, the shifted kana-lock byte (0: the same).
// With the IME off a JIS keyboard sends '\' from both the ¥ key and the ろ
// key, and '~' from shift 0 as from shift ^: such a byte types either kana.
constexpr KanaKeyCap jis_keys[] = {
    // row 1: 13 keys
    {'1',  '!',  "ぬ"_sj, nullptr,  0xC7, 0},
    {'2',  '"',  "ふ"_sj, nullptr,  0xCC, 0},
    {'3',  '#',  "あ"_sj, "ぁ"_sj,  0xB1, 0xA7},
    {'4',  '$',  "う"_sj, "ぅ"_sj,  0xB3, 0xA9},
    {'5',  '%',  "え"_sj, "ぇ"_sj,  0xB4, 0xAA},
    {'6',  '&',  "お"_sj, "ぉ"_sj,  0xB5, 0xAB},
    {'7',  '\'', "や"_sj, "ゃ"_sj,  0xD4, 0xAC},
    {'8',  '(',  "ゆ"_sj, "ゅ"_sj,  0xD5, 0xAD},
    {'9',  ')',  "よ"_sj, "ょ"_sj,  0xD6, 0xAE},
    {'0',  '~',  "わ"_sj, "を"_sj,  0xDC, 0xA6},
    {'-',  '=',  "ほ"_sj, nullptr,  0xCE, 0},
    {'^',  '~',  "へ"_sj, nullptr,  0xCD, 0},
    {'\\', '|',  "ー"_sj, nullptr,  0xB0, 0},
    // row 2: 12 keys
    {'q',  'Q',  "た"_sj, nullptr,  0xC0, 0},
    {'w',  'W',  "て"_sj, nullptr,  0xC3, 0},
    {'e',  'E',  "い"_sj, "ぃ"_sj,  0xB2, 0xA8},
    {'r',  'R',  "す"_sj, nullptr,  0xBD, 0},
    {'t',  'T',  "か"_sj, nullptr,  0xB6, 0},
    {'y',  'Y',  "ん"_sj, nullptr,  0xDD, 0},
    {'u',  'U',  "な"_sj, nullptr,  0xC5, 0},
    {'i',  'I',  "に"_sj, nullptr,  0xC6, 0},
    {'o',  'O',  "ら"_sj, nullptr,  0xD7, 0},
    {'p',  'P',  "せ"_sj, nullptr,  0xBE, 0},
    {'@',  '`',  "゛"_sj, nullptr,  0xDE, 0},
    {'[',  '{',  "゜"_sj, "「"_sj,  0xDF, 0xA2},
    // row 3: 12 keys
    {'a',  'A',  "ち"_sj, nullptr,  0xC1, 0},
    {'s',  'S',  "と"_sj, nullptr,  0xC4, 0},
    {'d',  'D',  "し"_sj, nullptr,  0xBC, 0},
    {'f',  'F',  "は"_sj, nullptr,  0xCA, 0},
    {'g',  'G',  "き"_sj, nullptr,  0xB7, 0},
    {'h',  'H',  "く"_sj, nullptr,  0xB8, 0},
    {'j',  'J',  "ま"_sj, nullptr,  0xCF, 0},
    {'k',  'K',  "の"_sj, nullptr,  0xC9, 0},
    {'l',  'L',  "り"_sj, nullptr,  0xD8, 0},
    {';',  '+',  "れ"_sj, nullptr,  0xDA, 0},
    {':',  '*',  "け"_sj, nullptr,  0xB9, 0},
    {']',  '}',  "む"_sj, "」"_sj,  0xD1, 0xA3},
    // row 4: 11 keys
    {'z',  'Z',  "つ"_sj, "っ"_sj,  0xC2, 0xAF},
    {'x',  'X',  "さ"_sj, nullptr,  0xBB, 0},
    {'c',  'C',  "そ"_sj, nullptr,  0xBF, 0},
    {'v',  'V',  "ひ"_sj, nullptr,  0xCB, 0},
    {'b',  'B',  "こ"_sj, nullptr,  0xBA, 0},
    {'n',  'N',  "み"_sj, nullptr,  0xD0, 0},
    {'m',  'M',  "も"_sj, nullptr,  0xD3, 0},
    {',',  '<',  "ね"_sj, "、"_sj,  0xC8, 0xA4},
    {'.',  '>',  "る"_sj, "。"_sj,  0xD9, 0xA1},
    {'/',  '?',  "め"_sj, "・"_sj,  0xD2, 0xA5},
    {'\\', '_',  "ろ"_sj, nullptr,  0xDB, 0},
};

// A US keyboard used by position: each key carries the kana of the JIS key at
// its place. The US keyboard has one key fewer; the three JIS keys without a
// place of their own (¥ ー, ] む, \ ろ) take the two keys a JIS keyboard does
// not have: ` for ろ (shifted: ー) and \ for む (shifted: 」). Columns as above;
// kana lock is the JIS keyboard's.
constexpr KanaKeyCap us_keys[] = {
    // row 1: 13 keys
    {'`',  '~',  "ろ"_sj, "ー"_sj,  0, 0},
    {'1',  '!',  "ぬ"_sj, nullptr,  0, 0},
    {'2',  '@',  "ふ"_sj, nullptr,  0, 0},
    {'3',  '#',  "あ"_sj, "ぁ"_sj,  0, 0},
    {'4',  '$',  "う"_sj, "ぅ"_sj,  0, 0},
    {'5',  '%',  "え"_sj, "ぇ"_sj,  0, 0},
    {'6',  '^',  "お"_sj, "ぉ"_sj,  0, 0},
    {'7',  '&',  "や"_sj, "ゃ"_sj,  0, 0},
    {'8',  '*',  "ゆ"_sj, "ゅ"_sj,  0, 0},
    {'9',  '(',  "よ"_sj, "ょ"_sj,  0, 0},
    {'0',  ')',  "わ"_sj, "を"_sj,  0, 0},
    {'-',  '_',  "ほ"_sj, nullptr,  0, 0},
    {'=',  '+',  "へ"_sj, nullptr,  0, 0},
    // row 2: 13 keys
    {'q',  'Q',  "た"_sj, nullptr,  0, 0},
    {'w',  'W',  "て"_sj, nullptr,  0, 0},
    {'e',  'E',  "い"_sj, "ぃ"_sj,  0, 0},
    {'r',  'R',  "す"_sj, nullptr,  0, 0},
    {'t',  'T',  "か"_sj, nullptr,  0, 0},
    {'y',  'Y',  "ん"_sj, nullptr,  0, 0},
    {'u',  'U',  "な"_sj, nullptr,  0, 0},
    {'i',  'I',  "に"_sj, nullptr,  0, 0},
    {'o',  'O',  "ら"_sj, nullptr,  0, 0},
    {'p',  'P',  "せ"_sj, nullptr,  0, 0},
    {'[',  '{',  "゛"_sj, nullptr,  0, 0},
    {']',  '}',  "゜"_sj, "「"_sj,  0, 0},
    {'\\', '|',  "む"_sj, "」"_sj,  0, 0},
    // row 3: 11 keys
    {'a',  'A',  "ち"_sj, nullptr,  0, 0},
    {'s',  'S',  "と"_sj, nullptr,  0, 0},
    {'d',  'D',  "し"_sj, nullptr,  0, 0},
    {'f',  'F',  "は"_sj, nullptr,  0, 0},
    {'g',  'G',  "き"_sj, nullptr,  0, 0},
    {'h',  'H',  "く"_sj, nullptr,  0, 0},
    {'j',  'J',  "ま"_sj, nullptr,  0, 0},
    {'k',  'K',  "の"_sj, nullptr,  0, 0},
    {'l',  'L',  "り"_sj, nullptr,  0, 0},
    {';',  ':',  "れ"_sj, nullptr,  0, 0},
    {'\'', '"',  "け"_sj, nullptr,  0, 0},
    // row 4: 10 keys
    {'z',  'Z',  "つ"_sj, "っ"_sj,  0, 0},
    {'x',  'X',  "さ"_sj, nullptr,  0, 0},
    {'c',  'C',  "そ"_sj, nullptr,  0, 0},
    {'v',  'V',  "ひ"_sj, nullptr,  0, 0},
    {'b',  'B',  "こ"_sj, nullptr,  0, 0},
    {'n',  'N',  "み"_sj, nullptr,  0, 0},
    {'m',  'M',  "も"_sj, nullptr,  0, 0},
    {',',  '<',  "ね"_sj, "、"_sj,  0, 0},
    {'.',  '>',  "る"_sj, "。"_sj,  0, 0},
    {'/',  '?',  "め"_sj, "・"_sj,  0, 0},
};

constexpr KanaLayout jis_layout{jis_keys, {13, 12, 12, 11}, "jis"};
constexpr KanaLayout us_layout{us_keys, {13, 13, 11, 10}, "us"};

// The signs ！ and ？ have no kana key: with the IME off they are the shifted
// ASCII of their keys, as on every keyboard.
struct SignByte {
    char byte;
    KanaChar sign;
};
constexpr SignByte sign_bytes[] = {
    {'!', kana_char_of("！"_sj)},
    {'?', kana_char_of("？"_sj)},
};

// Voiced and semi-voiced kana: the kana and the mark typed after it.
struct MarkedKana {
    KanaChar marked;  // the voiced or semi-voiced kana
    KanaChar base;    // the kana on the key
    KanaChar mark;    // ゛ or ゜

    consteval MarkedKana(const char* marked_text, const char* base_text, KanaChar mark_code)
        : marked(kana_char_of(marked_text)), base(kana_char_of(base_text)), mark(mark_code) {}
};
constexpr MarkedKana marked_kana[] = {
    {"が"_sj, "か"_sj, VOICED_MARK}, {"ぎ"_sj, "き"_sj, VOICED_MARK}, {"ぐ"_sj, "く"_sj, VOICED_MARK},
    {"げ"_sj, "け"_sj, VOICED_MARK}, {"ご"_sj, "こ"_sj, VOICED_MARK},
    {"ざ"_sj, "さ"_sj, VOICED_MARK}, {"じ"_sj, "し"_sj, VOICED_MARK}, {"ず"_sj, "す"_sj, VOICED_MARK},
    {"ぜ"_sj, "せ"_sj, VOICED_MARK}, {"ぞ"_sj, "そ"_sj, VOICED_MARK},
    {"だ"_sj, "た"_sj, VOICED_MARK}, {"ぢ"_sj, "ち"_sj, VOICED_MARK}, {"づ"_sj, "つ"_sj, VOICED_MARK},
    {"で"_sj, "て"_sj, VOICED_MARK}, {"ど"_sj, "と"_sj, VOICED_MARK},
    {"ば"_sj, "は"_sj, VOICED_MARK}, {"び"_sj, "ひ"_sj, VOICED_MARK}, {"ぶ"_sj, "ふ"_sj, VOICED_MARK},
    {"べ"_sj, "へ"_sj, VOICED_MARK}, {"ぼ"_sj, "ほ"_sj, VOICED_MARK},
    {"ぱ"_sj, "は"_sj, SEMI_VOICED_MARK}, {"ぴ"_sj, "ひ"_sj, SEMI_VOICED_MARK}, {"ぷ"_sj, "ふ"_sj, SEMI_VOICED_MARK},
    {"ぺ"_sj, "へ"_sj, SEMI_VOICED_MARK}, {"ぽ"_sj, "ほ"_sj, SEMI_VOICED_MARK},
    {"ヴ"_sj, "う"_sj, VOICED_MARK},
};

constexpr std::uint8_t SPACE = 0x20;
constexpr std::uint8_t LOCK_SPACE = 0xA0;  // kana lock's space, as its key table has it

// Adds `c` to what a byte types, once.
void add_kana(KanaOfKey& out, KanaChar c) {
    if (c == NO_KANA || out.types(c)) return;
    if (out.kana[0] == NO_KANA) out.kana[0] = c;
    else if (out.kana[1] == NO_KANA) out.kana[1] = c;
}

bool is_lock_byte(std::uint8_t byte) { return byte >= 0xA1 && byte <= 0xDF; }

// The key giving `c` on the layout, with shift or without; false when none does.
bool find_key(const KanaLayout& layout, KanaChar c, KanaStroke& stroke) {
    for (const KanaKeyCap& key : layout.keys) {
        if (key.kana == c) {
            stroke = {&key, false, c};
            return true;
        }
        if (key.shifted_kana != NO_KANA && key.shifted_kana == c) {
            stroke = {&key, true, c};
            return true;
        }
    }
    for (const SignByte& sign : sign_bytes) {
        if (sign.sign != c) continue;
        for (const KanaKeyCap& key : layout.keys) {
            if (key.shifted == sign.byte) {
                stroke = {&key, true, c};
                return true;
            }
        }
    }
    return false;
}

}  // namespace

const KanaKeyCap* KanaLayout::key_at(int row, int column) const {
    if (row < 1 || row > 4 || column < 1 || column > row_keys[static_cast<std::size_t>(row - 1)]) return nullptr;
    std::size_t at = 0;
    for (int r = 1; r < row; ++r) at += row_keys[static_cast<std::size_t>(r - 1)];
    at += static_cast<std::size_t>(column - 1);
    return at < keys.size() ? &keys[at] : nullptr;
}

const KanaLayout& jis_kana_layout() { return jis_layout; }
const KanaLayout& us_kana_layout() { return us_layout; }

const KanaLayout* kana_layout_of(platform::KanaInput input) {
    switch (input) {
    case platform::KanaInput::JIS: return &jis_layout;
    case platform::KanaInput::US: return &us_layout;
    case platform::KanaInput::ROMAJI: break;
    }
    return nullptr;
}

KanaOfKey kana_of_key(const KanaLayout& layout, std::uint8_t byte) {
    KanaOfKey out;
    if (byte == SPACE || byte == LOCK_SPACE) {
        add_kana(out, BLANK);
        return out;
    }
    if (is_lock_byte(byte)) {  // kana lock: the kana the byte is, whatever the layout
        for (const KanaKeyCap& key : jis_layout.keys) {
            if (key.lock == byte) add_kana(out, key.kana);
            if (key.shifted_lock == byte) add_kana(out, key.shifted_kana);
        }
        return out;
    }
    if (byte == 0 || byte >= 0x80) return out;
    for (const KanaKeyCap& key : layout.keys) {
        if (static_cast<unsigned char>(key.plain) == byte) add_kana(out, key.kana);
        if (key.shifted != 0 && static_cast<unsigned char>(key.shifted) == byte)
            add_kana(out, key.shifted_kana != NO_KANA ? key.shifted_kana : key.kana);
    }
    for (const SignByte& sign : sign_bytes)
        if (static_cast<unsigned char>(sign.byte) == byte) add_kana(out, sign.sign);
    return out;
}

KanaStrokes strokes_of(const KanaLayout& layout, KanaChar c) {
    KanaStrokes out;
    if (c == NO_KANA) return out;
    if (c == BLANK) {
        out.at[0] = {nullptr, false, BLANK};
        out.count = 1;
        return out;
    }
    if (find_key(layout, c, out.at[0])) {
        out.count = 1;
        return out;
    }
    for (const MarkedKana& m : marked_kana) {
        if (m.marked != c) continue;
        if (find_key(layout, m.base, out.at[0]) && find_key(layout, m.mark, out.at[1])) out.count = 2;
        break;
    }
    return out;
}

bool can_type_text(const KanaLayout& layout, std::string_view sjis) {
    for (std::size_t at = 0; at < sjis.size();) {
        const KanaCharAt c = kana_char_at(sjis, at);
        if (strokes_of(layout, c.code).count == 0) return false;
        at += c.bytes;
    }
    return true;
}

}  // namespace catalogue
