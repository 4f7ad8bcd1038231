// The judgement of romaji typing: a kana text and one key at a time. Every
// spelling that may still be under way is followed at once, across kana
// boundaries (きゃ as the pair kya and as き then ゃ, ん as a single n closed by
// the next key, っ as a doubled consonant), and each key narrows them. No
// screen, no clock: a value that tests drive.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "catalogue/romaji_units.h"

namespace drills {

// What one key did.
struct RomajiVerdict {
    bool hit = false;            // some still-possible spelling allows the key; false: a miss
    std::uint8_t completed = 0;  // kana finished by this key (a pair finishes two; a key that
                                 // closes ん and types a blank or sign after it, two)
    bool began_next = false;     // the key was no letter of the kana being typed: it closed that
                                 // kana (ん as a single n) and belongs to what follows
    bool closed_before = false;  // the key was the n or ' after a single n that ended the text
                                 // before this one on a ん (nn, n'): no letter of this text
    std::uint8_t asked = 0;      // the key asked for (upper-case letter, ' ', a sign, '\''): the
                                 // typed one on a hit, the next letter of the followed spelling on
                                 // a miss; 0 once the text is done
};

class RomajiJudge {
public:
    static constexpr std::size_t MAX_PATHS = 24;  // spellings under way at once; far more than any text needs
    static constexpr std::size_t SHOWN_LETTERS = 16;
    static constexpr std::size_t MAX_LENGTH = 0xFFFE;  // characters of a text judged; the rest are left out

    RomajiJudge() = default;
    // A text of judge characters typed with the spellings of `table`; both are
    // read in place and must outlive the judge.
    // `after_open_n`: the text before this one ended on ん typed as a single n,
    // so a first key n or ' is that ん's second letter (the typist's nn or n').
    RomajiJudge(std::span<const catalogue::KanaChar> text, const catalogue::RomajiTable& table,
                bool after_open_n = false);

    // Judges one key code (letters in either case). A miss changes nothing.
    RomajiVerdict judge(std::uint8_t key);

    bool done() const { return entry_ >= length_; }
    // Done, and the text's last kana is ん typed as a single n: a typist of
    // nn or n' has one key of it still to come (for the next text's judge).
    bool ended_on_open_n() const { return done() && open_n_at_end_; }
    std::size_t entry() const { return entry_; }  // the first kana not yet finished; the length once done
    // The spelling the prompt shows for it: the preferred one of those still
    // possible (the table's order, a pair before its first kana alone); for っ
    // before a consonant the doubled letter and the next unit's spelling. ""
    // once the text is done. Its first typed() letters are the keys typed of it.
    std::string_view followed() const { return {shown_.data(), shown_length_}; }
    int typed() const { return typed_; }  // letters of the followed spelling typed so far

    bool operator==(const RomajiJudge&) const = default;

private:
    // What the next key must be at a boundary between units.
    // CLOSING_N: before the text, the n or ' that completes a ん ended before it.
    enum class Next : std::uint8_t { ANY, CONSONANT_OR_SIGN, LABIAL, LETTER, CLOSING_N };
    static constexpr std::uint16_t BOUNDARY = 0xFFFF;

    // One way the keys so far may have been meant: inside a unit, or at the
    // boundary before the unit that begins at `pos`.
    struct Path {
        std::uint16_t pos = 0;          // where its unit begins (at a boundary: the next unit's place)
        std::uint16_t unit = BOUNDARY;  // the unit's key in the table; BOUNDARY between units
        std::uint8_t spelling = 0;      // which of the unit's spellings
        std::uint8_t typed = 0;         // its letters typed
        Next next = Next::ANY;          // at a boundary: what the next key must be
        char letter = 0;                // for Next::LETTER
        char doubled = 0;               // for Next::LETTER: the letter typed for っ (t before ch)
        bool operator==(const Path&) const = default;
    };
    // The kana a path is typing: its unit's place; after っ typed as a doubled
    // letter, still that っ (it is done with the next unit's first letter).
    static std::size_t place_of(const Path& p) {
        return p.unit == BOUNDARY && p.next == Next::LETTER ? p.pos - 1u : p.pos;
    }
    struct Paths {
        std::array<Path, MAX_PATHS> at{};
        std::uint8_t count = 0;
        void add(const Path& p);
        bool operator==(const Paths&) const = default;
    };
    // Letters that may double into っ before a place, and whether t may (before ch).
    struct Doubling {
        std::uint32_t letters = 0;  // bit c - 'a'
        bool t_before_ch = false;
    };

    static bool next_allows(Next next, char letter, char key);
    bool matches(const catalogue::UnitKey& key, std::size_t j) const;
    std::span<const catalogue::UnitKey> units_at(std::size_t j) const;
    const catalogue::Spelling& spelling_of(const Path& p) const;
    bool start_at(std::size_t j, char key, Paths& out) const;     // false: no unit there takes the key
    bool finish_unit(const Path& p, Paths& out) const;          // false: what must follow cannot
    bool can_begin(std::size_t j, Next next, char letter) const;
    Doubling doubling_before(std::size_t j, int depth) const;
    bool preferred_start(std::size_t j, const Paths& boundaries, char* out, std::size_t& n, int depth) const;
    bool preferred_doubled(std::size_t j, const Paths& boundaries, char* out, std::size_t& n, int depth) const;
    void settle();

    const catalogue::KanaChar* text_ = nullptr;
    std::size_t length_ = 0;
    const catalogue::RomajiTable* table_ = nullptr;
    Paths paths_;                 // every way still possible
    std::size_t entry_ = 0;
    std::array<char, SHOWN_LETTERS> shown_{};  // followed(), not zero-terminated
    std::size_t shown_length_ = 0;
    int typed_ = 0;
    bool open_n_at_end_ = false;  // the text was ended by ん typed as a single n
};

}  // namespace drills
