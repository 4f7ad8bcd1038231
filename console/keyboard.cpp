// Key reads through the platform seam, and the kana-lock key table.
#include "console/keyboard.h"

#include "platform/io.h"

namespace console {

// Row = high part of the code, column = low part; the values are the ASCII codes
// of the key caps (letters upper case, ﾛ on the space bar).
const std::int16_t kana_to_key_table[128] = {
    // 80-9F: no key (Shift-JIS lead bytes)
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    //  A0   ｡    ｢    ｣    ､    ･    ｦ    ｧ
    ' ', '[', '[', ']', ',', '/', '0', '3',
    //  ｨ    ｩ    ｪ    ｫ    ｬ    ｭ    ｮ    ｯ
    'E', '4', '5', '6', '7', '8', '9', 'Z',
    //  ｰ    ｱ    ｲ    ｳ    ｴ    ｵ    ｶ    ｷ
    '\\', '3', 'E', '4', '5', '6', 'T', 'G',
    //  ｸ    ｹ    ｺ    ｻ    ｼ    ｽ    ｾ    ｿ
    'H', ':', 'B', 'X', 'D', 'R', 'P', 'C',
    //  ﾀ    ﾁ    ﾂ    ﾃ    ﾄ    ﾅ    ﾆ    ﾇ
    'Q', 'A', 'Z', 'W', 'S', 'U', 'I', '1',
    //  ﾈ    ﾉ    ﾊ    ﾋ    ﾌ    ﾍ    ﾎ    ﾏ
    ',', 'K', 'F', 'V', '2', '^', '-', 'J',
    //  ﾐ    ﾑ    ﾒ    ﾓ    ﾔ    ﾕ    ﾖ    ﾗ
    'N', ']', '/', 'M', '7', '8', '9', 'O',
    //  ﾘ    ﾙ    ﾚ    ﾛ    ﾜ    ﾝ    ﾞ    ﾟ
    'L', '.', ';', ' ', '0', 'Y', '@', '[',
    // E0-FF: no key (Shift-JIS lead bytes)
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

std::int16_t read_key() { return platform::io().read_key(); }

std::int16_t wait_key() { return platform::io().wait_key(); }

std::int16_t to_upper(std::int16_t code) {
    return (code >= 'a' && code <= 'z') ? static_cast<std::int16_t>(code - 32) : code;
}

std::int16_t kana_key_to_ascii(std::int16_t code) {
    if (code < 128) return code;
    if (code > 255) return 0;
    return kana_to_key_table[code - 128];
}

}  // namespace console
