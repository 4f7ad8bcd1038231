// The JIS kana layout: which kana each key of the keyboard carries, and the
// bytes the key sends with the IME off (its ASCII, shifted its shifted ASCII)
// and with kana lock (JIS X 0201 half-width kana). Kana input takes each key
// read as the kana on it: a voiced or semi-voiced kana is two keys, the kana
// and then ゛ or ゜. Two layouts: the keys of a JIS keyboard, and a US keyboard
// used by position (each key the JIS kana of the key at its place).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "catalogue/romaji_units.h"
#include "platform/run_config.h"

namespace catalogue {

// A kana as a table writes it: its Shift-JIS text, or nullptr for none
// (NO_KANA); read as the code the lookups compare.
struct WrittenKana {
    KanaChar code = NO_KANA;

    consteval WrittenKana(const char* sjis)
        : code(static_cast<KanaChar>(static_cast<unsigned char>(sjis[0]) << 8 | static_cast<unsigned char>(sjis[1]))) {}
    consteval WrittenKana(std::nullptr_t) {}
};

// One key of a layout. A table writes its kana as Shift-JIS texts; the key
// keeps them as the KanaChar every lookup compares with a text's characters.
struct KanaKeyCap {
    char plain;                // the byte it sends with the IME off
    char shifted;              // the byte it sends with shift; 0: none
    KanaChar kana;             // the kana printed on the key
    KanaChar shifted_kana;     // the kana of the key with shift; NO_KANA: the same as unshifted
    std::uint8_t lock;         // the byte it sends with kana lock (JIS keys; 0: none)
    std::uint8_t shifted_lock; // the same with shift; 0: the same as unshifted

    consteval KanaKeyCap(char plain_byte, char shifted_byte, WrittenKana kana_text, WrittenKana shifted_kana_text,
                         std::uint8_t lock_byte, std::uint8_t shifted_lock_byte)
        : plain(plain_byte), shifted(shifted_byte), kana(kana_text.code), shifted_kana(shifted_kana_text.code),
          lock(lock_byte), shifted_lock(shifted_lock_byte) {}
};

// A layout: its keys row by row, top row first, left to right.
struct KanaLayout {
    std::span<const KanaKeyCap> keys;
    std::array<std::uint8_t, 4> row_keys;  // keys in each of the four rows
    const char* name;                      // "jis" or "us", as --kana-input names it

    // The key at keyboard row 1..4 and column 1..row_keys; null when there is none.
    const KanaKeyCap* key_at(int row, int column) const;
};

const KanaLayout& jis_kana_layout();
const KanaLayout& us_kana_layout();
// The layout a run types its kana drills on; null for romaji.
const KanaLayout* kana_layout_of(platform::KanaInput input);

// What a key byte types: up to two kana (a byte two keys of the layout send,
// as '\' from the ¥ key and the ろ key of a JIS keyboard), the first first;
// NO_KANA where there are fewer. Kana-lock bytes (A1..DF) and the space types
// the same in both layouts.
struct KanaOfKey {
    std::array<KanaChar, 2> kana{NO_KANA, NO_KANA};
    bool types(KanaChar c) const { return c != NO_KANA && (kana[0] == c || kana[1] == c); }
};
KanaOfKey kana_of_key(const KanaLayout& layout, std::uint8_t byte);

// One key to press: the key, with shift or not, and the kana it gives.
struct KanaStroke {
    const KanaKeyCap* key = nullptr;  // null for the space bar
    bool shifted = false;
    KanaChar kana = NO_KANA;          // what the key types: the kana, ゛, ゜, a sign or BLANK
};

// The keys that type a character: one, or a kana and ゛ or ゜; none (count 0)
// for a character the layout cannot type.
struct KanaStrokes {
    std::array<KanaStroke, 2> at{};
    std::uint8_t count = 0;
};
KanaStrokes strokes_of(const KanaLayout& layout, KanaChar c);

inline constexpr KanaChar VOICED_MARK = 0x814A;       // ゛
inline constexpr KanaChar SEMI_VOICED_MARK = 0x814B;  // ゜

// Whether every character of a Shift-JIS practice text (as kana_char_at reads
// it) can be typed on the layout; an empty text can.
bool can_type_text(const KanaLayout& layout, std::string_view sjis);

// The two bytes of a Shift-JIS character as a KanaChar (lead byte high).
KanaChar kana_char_of(const char* sjis);

}  // namespace catalogue
