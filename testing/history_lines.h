// History lines written out by hand, for the tests that start from a history
// the typist already has.
#pragma once

#include <string>

namespace testing_support {

// A version 1 history line of a finished all-rows drill (item 28) that ended
// at `when` ("YYYY-MM-DD HH:MM:SS"): every letter and digit asked 10 times, B,
// N and M missed 5 times each; ten of them give `norpelix weak` enough to
// choose its keys from.
inline std::string all_rows_history_line(const std::string& when) {
    std::string keys;
    for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        if (!keys.empty()) keys += ",";
        keys += std::string(1, c) + "=10/" + (c == 'B' || c == 'N' || c == 'M' ? "5" : "0");
    }
    return when + " 28 done 60 345 360 15 345.0 " + keys + " B>V:5,N>B:5,M>N:5\n";
}

}  // namespace testing_support
