// Fuzzes the word-file parser with arbitrary files: it never crashes, every
// word it gives is printable ASCII of 1 to LONGEST_WORD characters, the list
// ends with its null entry, and a file with a NUL byte gives no list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "personal/word_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    personal::WordList list;
    const personal::WordFileProblem problem = personal::parse_word_list(bytes, list);
    const bool has_nul = bytes.find('\0') != std::string_view::npos;
    if (has_nul != (problem == personal::WordFileProblem::NUL_BYTE)) std::abort();
    if (has_nul) return 0;
    if (list.words.empty() || list.words.back() != nullptr) std::abort();
    if ((list.count() == 0) != (problem == personal::WordFileProblem::NO_WORD)) std::abort();
    std::size_t word_bytes = 0;
    for (std::size_t i = 0; i < list.count(); ++i) {
        const std::string_view w = list.word(i);
        if (w.empty() || w.size() > personal::LONGEST_WORD) std::abort();
        for (char c : w)
            if (c <= ' ' || c >= '\x7F') std::abort();
        // Every word stands in the file as it is.
        if (bytes.find(w) == std::string_view::npos) std::abort();
        word_bytes += w.size();
    }
    // Words and left-out runs are disjoint pieces of the file, each at least a byte.
    if (word_bytes + list.left_out > size) std::abort();
    return 0;
}
