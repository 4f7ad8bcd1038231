// The report for the terminal: its sections drawn from the history's
// aggregate, or from the older files where the history has not begun.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "history/history_reader.h"
#include "lessons/kana_confidence.h"
#include "lessons/key_confidence.h"
#include "report/aggregate.h"
#include "report/old_files.h"
#include "report/output.h"

namespace report {

// What the keyboard of the report shows under each key.
enum class KeysShown { MISSES, TIME };

// The sections of a report on the history: summary, items, days, keyboard
// (each key's misses, or its mean time), confusions, the slowest keys and
// pairs where the history has timed lines, and the suggestion; then what was
// skipped.
// With `lesson` and `kana_lesson` (null: none), their sections before the suggestion.
void write_history_report(Output& out, const Aggregate& all, const history::ReadCounts& counts,
                          KeysShown keys = KeysShown::MISSES, const lessons::LessonState* lesson = nullptr,
                          const lessons::KanaLessonState* kana_lesson = nullptr);

// A key's name in ASCII: the key itself, "Space", or its code.
std::string key_name(std::uint8_t key);
// The full-width form of a key label, as the on-screen keyboard shows it.
std::string wide_key(char key);
// The keyboard's four rows, each key's label over its value (4 columns, by
// `cell`; "--" for a key not `known`), then the other known keys by name.
void write_key_map(Output& out, const std::function<bool(std::uint8_t)>& known,
                   const std::function<void(Output&, std::uint8_t)>& cell);
// The report for a typist without history: what the older files hold.
void write_old_files_report(Output& out, const OldFiles& old);
// The item's label as the results screen shows it (Shift-JIS); for a named item
// its own words and, for a word list, its file name shown safely.
void write_item_label(Output& out, const ItemStats& item, int width);

}  // namespace report
