// The refusals of a terminal the trainer cannot serve.
#include "shell/terminal_check.h"

#include <cstring>

#include "console/sjis_text.h"
#include "platform/text_conversion.h"

namespace shell {

// Decides from facts the caller has already gathered whether a practice run can start, and words
// the refusal for the first obstacle: input before output, output before TERM.
std::string terminal_refusal(bool input_is_terminal, bool output_is_terminal, const char* term, bool japanese) {
    // The null test must come first, as strcmp cannot take a null pointer.
    const bool dumb = term != nullptr && std::strcmp(term, "dumb") == 0;
    if (input_is_terminal && output_is_terminal && !dumb) return "";
    if (japanese) {
        // Reached only after a failed check, so the last branch can only mean a dumb terminal.
        const char* why = !input_is_terminal    ? "練習には端末が必要です（標準入力が端末ではありません）"_sj
                          : !output_is_terminal ? "練習には端末が必要です（標準出力が端末ではありません）"_sj
                                                : "練習にはカーソルを動かせる端末が必要です（TERM=dumb）"_sj;
        return "norpelix: " + platform::sjis_to_locale(why) + "\n";
    }
    const char* why = !input_is_terminal    ? "the trainer needs a terminal: standard input is not one"
                      : !output_is_terminal ? "the trainer needs a terminal: standard output is not one"
                                            : "the trainer needs a terminal that can move the cursor (TERM=dumb)";
    return std::string("norpelix: ") + why + "\n";
}

}  // namespace shell
