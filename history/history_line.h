// The text form of one history line and of the names in it: building a line
// (the writer) and parsing one (the reader), both without allocation on the
// reading side.
//
//   2026-12-20 10:57:03 21 done 60 250 262 12 250.0 A=30/2,S=28 A>S:2 60 A=25/4100,S=27/3900 AS=14/0/2200,SA=13/1/2100
//   date       time     item outcome seconds chars keystrokes misses speed keys confusions limit key-times pairs
// (version 1: without the limit and what follows; version 2: without the key times and pairs)
#pragma once

#include <string>
#include <string_view>

#include "catalogue/practice_items.h"
#include "history/history_entry.h"

namespace history {

// The line for `entry`, ending in "\n": printable ASCII only. Keys are written
// in ascending order, confusions most frequent first, key times in ascending
// order, pairs most presses first (at most MAX_PAIRS). Were the line to grow
// beyond MAX_LINE_LENGTH, the rarest confusions are left off, and where that is
// not enough the rarest pairs (keys and key times always fit). The values are
// kept within what the reader checks: a key's timed presses within its
// accepted ones, gaps within LONGEST_GAP_MS each, a pair's counts within its
// keys'.
std::string format_line(const Entry& entry);

// Parses one line of `version` (1 to FORMAT_VERSION; without its line end, a
// trailing CR allowed). Fills `entry` and returns true when every field is
// present and within its bounds; false leaves `entry` unspecified.
// `entry.item` points into `line`. A menu item's id is one of `ids`: the
// practice items' unless a test says otherwise.
bool parse_line(std::string_view line, Entry& entry, int version = FORMAT_VERSION,
                const catalogue::ItemIds& ids = catalogue::item_ids);

// A name for the item field: bytes outside A-Z a-z 0-9 and "-._~/+" become %XX
// (upper-case hex), so the field holds no blank, comma, control byte or
// non-ASCII byte.
std::string escape_name(std::string_view raw);
// The bytes an escaped name stands for (a malformed escape is kept as it is).
std::string unescape_name(std::string_view escaped);
// The item field of a drill on a word list: "words:" and the escaped file name,
// cut at an escape's boundary to MAX_ITEM_LENGTH bytes in all.
std::string words_item(std::string_view file_name);
// The item field of a drill of `item` typed in kana input: KANA_INPUT_MARK after it.
std::string kana_input_item(std::string_view item);
// The same for a drill on a kana file: "kana:" and the escaped file name.
std::string kana_file_item(std::string_view file_name);

}  // namespace history
