// A list of zero-terminated texts (words, kana, spellings): an array of
// pointers, of a size the catalogue's own lists know (a null entry inside one
// stands for none), or one that ends with a null entry (a list made at run
// time). Packing the catalogue's texts without pointers to relocate saved 35
// KiB of private memory, too little for the code it took (scripts/bench.sh).
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <type_traits>

namespace catalogue {

class WordList {
public:
    constexpr WordList() = default;
    // Entries up to the first null one; a null array is an empty list.
    constexpr WordList(const char* const* entries) : pointers_(entries) {
        while (entries != nullptr && entries[size_] != nullptr) ++size_;
    }
    // All N entries of an array, null ones included.
    template <std::size_t N>
    constexpr WordList(const std::array<const char*, N>& entries) : pointers_(entries.data()), size_(N) {}

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }

    // Entry i; null for a null entry and outside 0 .. size() - 1, as after the
    // last entry of an array that ends with null. Any integer indexes it, as
    // it does an array.
    template <std::integral Index>
    constexpr const char* operator[](Index index) const {
        if constexpr (std::is_signed_v<Index>)
            if (index < 0) return nullptr;
        if (static_cast<std::make_unsigned_t<Index>>(index) >= size_) return nullptr;
        return pointers_[static_cast<std::size_t>(index)];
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
    const char* const* pointers_ = nullptr;  // the entries
    std::size_t size_ = 0;
};

}  // namespace catalogue
