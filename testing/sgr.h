// The colours and attributes a stream of terminal output asks for, read back
// from its bytes, for the tests of what a screen sends (and what it must not).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// The SGR parameters of every ESC [ ... m in `out`, in order; an empty
// parameter reads as 0, as the terminal reads it.
inline std::vector<int> sgr_parameters(const std::string& out) {
    std::vector<int> params;
    for (std::size_t p = out.find("\x1b["); p != std::string::npos; p = out.find("\x1b[", p + 1)) {
        std::size_t q = p + 2;
        while (q < out.size() && ((out[q] >= '0' && out[q] <= '9') || out[q] == ';')) ++q;
        if (q >= out.size() || out[q] != 'm') continue;
        int n = 0;
        for (std::size_t k = p + 2; k <= q; ++k) {
            if (out[k] == ';' || out[k] == 'm') {
                params.push_back(n);
                n = 0;
            } else {
                n = n * 10 + (out[k] - '0');
            }
        }
    }
    return params;
}

}  // namespace testing_support
