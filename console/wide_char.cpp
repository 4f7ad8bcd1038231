// The full-width forms of letters, digits, three signs, the space and the
// half-width katakana; and, for practice texts, of every printable ASCII sign.
#include "console/wide_char.h"

#include "console/text_output.h"

namespace console {
namespace {

// Half-width katakana B1..DD to the full-width katakana of the same sound.
constexpr std::uint16_t katakana_b1_dd[] = {
    0x8341, 0x8343, 0x8345, 0x8347, 0x8349,  // B1 ｱ  B2 ｲ  B3 ｳ  B4 ｴ  B5 ｵ
    0x834A, 0x834C, 0x834E, 0x8350, 0x8352,  // B6 ｶ  B7 ｷ  B8 ｸ  B9 ｹ  BA ｺ
    0x8354, 0x8356, 0x8358, 0x835A, 0x835C,  // BB ｻ  BC ｼ  BD ｽ  BE ｾ  BF ｿ
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367,  // C0 ﾀ  C1 ﾁ  C2 ﾂ  C3 ﾃ  C4 ﾄ
    0x8369, 0x836A, 0x836B, 0x836C, 0x836D,  // C5 ﾅ  C6 ﾆ  C7 ﾇ  C8 ﾈ  C9 ﾉ
    0x836E, 0x8371, 0x8374, 0x8377, 0x837A,  // CA ﾊ  CB ﾋ  CC ﾌ  CD ﾍ  CE ﾎ
    0x837D, 0x837E, 0x8380, 0x8381, 0x8382,  // CF ﾏ  D0 ﾐ  D1 ﾑ  D2 ﾒ  D3 ﾓ
    0x8384, 0x8386, 0x8388,                  // D4 ﾔ  D5 ﾕ  D6 ﾖ
    0x8389, 0x838A, 0x838B, 0x838C, 0x838D,  // D7 ﾗ  D8 ﾘ  D9 ﾙ  DA ﾚ  DB ﾛ
    0x838F, 0x8393,                          // DC ﾜ  DD ﾝ
};

constexpr std::uint16_t SPACE_PAIR = 0x2020;  // two ASCII spaces

// The ASCII signs without a form in wide_char_of, 21..7E, to their full-width
// Shift-JIS forms (JIS X 0208 row 1); the quotation mark and the apostrophe
// have none there and show as themselves with a space after.
struct SignForm {
    char sign;
    std::uint16_t pair;
};
constexpr SignForm sign_forms[] = {
    {'!',  0x8149},  // ！
    {'"',  0x2220},  // " and a space
    {'#',  0x8194},  // ＃
    {'$',  0x8190},  // ＄
    {'%',  0x8193},  // ％
    {'&',  0x8195},  // ＆
    {'\'', 0x2720},  // ' and a space
    {'(',  0x8169},  // （
    {')',  0x816A},  // ）
    {'*',  0x8196},  // ＊
    {'+',  0x817B},  // ＋
    {'-',  0x817C},  // －
    {'/',  0x815E},  // ／
    {':',  0x8146},  // ：
    {'<',  0x8183},  // ＜
    {'=',  0x8181},  // ＝
    {'>',  0x8184},  // ＞
    {'?',  0x8148},  // ？
    {'@',  0x8197},  // ＠
    {'[',  0x816D},  // ［
    {'\\', 0x815F},  // ＼
    {']',  0x816E},  // ］
    {'^',  0x814F},  // ＾
    {'_',  0x8151},  // ＿
    {'`',  0x814D},  // ｀
    {'{',  0x816F},  // ｛
    {'|',  0x8162},  // ｜
    {'}',  0x8170},  // ｝
    {'~',  0x8160},  // ～
};

}  // namespace

std::uint16_t wide_char_of(std::uint8_t code) {
    if (code >= 'A' && code <= 'Z') return static_cast<std::uint16_t>(0x8200 + code + 0x1F);
    if (code >= 'a' && code <= 'z') return static_cast<std::uint16_t>(0x8200 + code + 0x20);
    if (code >= '0' && code <= '9') return static_cast<std::uint16_t>(0x8200 + code + 0x1F);
    if (code >= 0xB1 && code <= 0xDD) return katakana_b1_dd[code - 0xB1];
    switch (code) {
    case 0xA6: return 0x8392;  // ｦ → ヲ
    case 0xDE: return 0x814A;  // ﾞ → ゛
    case 0xDF: return 0x814B;  // ﾟ → ゜
    case '.': return 0x8144;   // ．
    case ',': return 0x8143;   // ，
    case ';': return 0x8147;   // ；
    case 0xA1: return 0x8142;  // ｡ → 。
    case 0xA5: return 0x8145;  // ･ → ・
    case ' ': return SPACE_PAIR;
    default: return 0;
    }
}

std::uint16_t text_char_of(std::uint8_t code) {
    if (const std::uint16_t pair = wide_char_of(code)) return pair;
    for (const SignForm& form : sign_forms)
        if (static_cast<unsigned char>(form.sign) == code) return form.pair;
    return 0;
}

void put_wide_char(std::int16_t code) {
    const std::uint16_t pair = wide_char_of(static_cast<std::uint8_t>(code & 0xFF));
    if (pair == 0) return;
    const char bytes[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
    put_bytes(std::string_view(bytes, 2));
}

}  // namespace console
