// The request for a larger terminal, in the two languages it is given in: on
// the screen while the terminal is too small, and on standard error when the
// program refuses to start in it.
#pragma once

#include <string>

namespace emulator {

// "端末を 80 x 24 以上に広げてください" and "（いまは 60 x 20）", in Shift-JIS.
std::string size_request_sjis(int min_rows);
std::string size_now_sjis(int cols, int rows);
// "Please make the terminal at least 80 x 24" and "(it is now 60 x 20)".
std::string size_request_english(int min_rows);
std::string size_now_english(int cols, int rows);

// True when the user reads messages in Japanese: the first of LC_ALL,
// LC_MESSAGES and LANG that is set names a Japanese locale ("ja", "ja_JP.UTF-8").
bool messages_in_japanese();

}  // namespace emulator
