// A file of the typist's own (a word list, a kana file) that cannot be used:
// why it was not read, and the start of the one line that says so, both in
// the user's language and within the message columns.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace personal {

// Why read_whole_file gave no file: `kind` names what the file should have
// been ("a word file"), already in the user's language.
std::string refusal_reason(platform::WholeFile outcome, int error, std::string_view kind);

// "norpelix: NAME: " with the name cut so that `rest` fits after it.
std::string message_start(std::string_view name, std::string_view rest);

}  // namespace personal
