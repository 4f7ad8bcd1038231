// A list of zero-terminated texts (words, kana, spellings), read the same way
// however it is stored: packed when the program is built into one array of
// characters and the place each entry starts (the catalogue's own lists, so
// that no pointer of theirs has to be relocated when the program starts), or
// an array of pointers that ends with a null entry (a list made at run time).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace catalogue {

// Where an entry of packed texts starts among their characters; NO_TEXT for a
// null entry.
using TextStart = std::uint16_t;
inline constexpr TextStart NO_TEXT = 0xFFFF;

// COUNT texts, each followed by its zero, in CHARS characters.
template <std::size_t CHARS, std::size_t COUNT>
struct PackedTexts {
    std::array<char, CHARS> chars{};
    std::array<TextStart, COUNT> starts{};
};

// Characters that texts take packed: each with its zero; none for a null one.
template <std::size_t COUNT>
consteval std::size_t packed_chars(std::array<const char*, COUNT> texts) {
    std::size_t n = 0;
    for (const char* t : texts) {
        if (t == nullptr) continue;
        while (*t++ != '\0') ++n;
        ++n;
    }
    return n;
}

// The packed form of the texts a captureless lambda returns as a
// std::array<const char*, N> (a null entry stays null). It runs when the
// program is built: the lambda's array is not in the program, only the packed
// texts are.
template <typename Texts>
consteval auto pack_texts(Texts) {
    constexpr auto texts = Texts{}();
    constexpr std::size_t chars = packed_chars(texts);
    static_assert(chars < NO_TEXT, "packed texts: too many characters for a TextStart");
    PackedTexts<chars, texts.size()> packed;
    std::size_t at = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const char* t = texts[i];
        if (t == nullptr) {
            packed.starts[i] = NO_TEXT;
            continue;
        }
        packed.starts[i] = static_cast<TextStart>(at);
        do packed.chars[at++] = *t;
        while (*t++ != '\0');
    }
    return packed;
}

class WordList {
public:
    constexpr WordList() = default;
    // Entries up to the first null one; a null array is an empty list.
    constexpr WordList(const char* const* entries) : pointers_(entries) {
        while (entries != nullptr && entries[size_] != nullptr) ++size_;
    }
    template <std::size_t CHARS, std::size_t COUNT>
    constexpr WordList(const PackedTexts<CHARS, COUNT>& packed)
        : chars_(packed.chars.data()), starts_(packed.starts.data()), size_(COUNT) {}

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }

    // Entry i; null for a null entry and from size() on, as after the last
    // entry of an array that ends with null.
    constexpr const char* operator[](std::size_t i) const {
        if (i >= size_) return nullptr;
        if (pointers_ != nullptr) return pointers_[i];
        return starts_[i] == NO_TEXT ? nullptr : chars_ + starts_[i];
    }

    // The same storage.
    bool operator==(const WordList&) const = default;

    class Iterator {
    public:
        constexpr Iterator(const WordList& list, std::size_t at) : list_(&list), at_(at) {}
        constexpr const char* operator*() const { return (*list_)[at_]; }
        constexpr Iterator& operator++() {
            ++at_;
            return *this;
        }
        constexpr bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        const WordList* list_;
        std::size_t at_;
    };
    constexpr Iterator begin() const { return {*this, 0}; }
    constexpr Iterator end() const { return {*this, size_}; }

private:
    const char* chars_ = nullptr;           // packed: the texts
    const TextStart* starts_ = nullptr;     // packed: where each entry starts
    const char* const* pointers_ = nullptr; // or the array of entries
    std::size_t size_ = 0;
};

}  // namespace catalogue
