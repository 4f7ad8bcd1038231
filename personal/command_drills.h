// The drills started from the command line: `norpelix weak`, `norpelix
// words FILE`, `norpelix keys KEYS`, `norpelix kana`, `norpelix kana
// FILE` and `norpelix bun`. Each runs drill after drill on the timed or romaji drill's screen
// until ESC after a drill, and records each one in the history of the run's
// data folder (`folder`) alone: the results file and the record log keep the
// menus' items. The footer after a drill (`footer`) says where ESC leads: the
// end of the program from the command line, the menu when a menu started it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/shared_texts.h"
#include "console/screen_item.h"
#include "drills/romaji_drill.h"
#include "personal/kana_file.h"
#include "personal/own_history.h"
#include "personal/word_file.h"
#include "platform/data_folder.h"

namespace personal {

// Reads the history for the weak-key drill, before the terminal is taken. False,
// with one line (no line end) in `message` saying how much there is and which
// menu drill to do first, when it holds fewer than HISTORY_NEEDED target keys,
// or fewer than FEWEST_WEAK_KEYS of them presented often enough to be ranked
// (rankable) in the drills looked back at.
// The best shown is that of the drills of `limit_seconds`.
bool prepare_weak_drills(const char* history_file, OwnHistory& history, std::string& message,
                         std::int32_t limit_seconds = drills::DRILL_LIMIT_SECONDS);

// Weak-key drills until ESC after one; the keys are chosen anew before every
// drill, with the drills of this run counted. Each drill goes into the history
// file (history::append_history).
void run_weak_drills(OwnHistory& history, const platform::DataFolder& folder,
                     const console::ScreenItem* footer = catalogue::again_or_end_items);

// The item field of the history lines of a word file's drills: "words:" and the
// file's name (its last path part), escaped.
std::string words_item_of(std::string_view file);

// The word generator draws from the first 1000 entries of a list.
inline constexpr std::size_t MOST_WORDS_DRAWN = 1000;

// The list a word drill draws from: the whole file's, or, from a larger one,
// MOST_WORDS_DRAWN different words drawn afresh for each drill; then a null entry.
std::vector<const char*> words_of_a_drill(const WordList& words);

// Word drills on the list until ESC after one, `file` named on row 3.
void run_word_drills(const WordList& words, std::string_view file, OwnHistory& history,
                     const platform::DataFolder& folder,
                     const console::ScreenItem* footer = catalogue::again_or_end_items);

// The keys of `norpelix keys KEYS`: letters (upper-cased), digits and the
// keyboard's signs ; , . each once, in the order named. False, with one line
// (no line end) in `message`, for any other character or fewer than two
// distinct keys.
bool keys_of(std::string_view named, std::string& keys, std::string& message);

// The item field of the history lines of a keys drill: "keys:" and the keys
// as keys_of gives them, escaped ("keys fjdk": "keys:FJDK").
std::string keys_item_of(std::string_view keys);

// Random-letter drills over `keys` (as keys_of gives them) until ESC after
// one, the keys on row 3.
void run_keys_drills(const std::string& keys, OwnHistory& history, const platform::DataFolder& folder,
                     const console::ScreenItem* footer = catalogue::again_or_end_items);

// Romaji drills over everyday Japanese words (catalogue::kana_words: small
// kana, っ, ー, katakana) until ESC after one, the drill named on row 3.
void run_kana_drills(OwnHistory& history, const platform::DataFolder& folder,
                     const console::ScreenItem* footer = catalogue::again_or_end_items);

// The line for standard error, once the terminal is given back, counting the
// words the file's drills left out; "" when none was.
std::string left_out_line(std::string_view file, const WordList& words);

// What row 3 shows: the drill's name and its keys (and, after a blank, the
// pairs its text is built with), or its file.
std::string weak_heading(const std::vector<WeakKey>& weak, const std::vector<WeakPair>& pairs = {});
std::string words_heading(std::string_view file);
std::string keys_heading(std::string_view keys);
std::string kana_heading();

// The item field of the history lines of a kana file's drills: "kana:" and the
// file's name (its last path part), escaped.
std::string kana_file_item_of(std::string_view file);

// Romaji drills on the file's lines until ESC after one, `file` named on row
// 3: each line a page, its text above its reading. Each drill goes on from the
// line the last one ended on, and after the file's last line begins again at
// its first; the screen shows which of the file's lines is typed ("3/8").
void run_kana_file_drills(const KanaFile& kana, std::string_view file, OwnHistory& history,
                          const platform::DataFolder& folder,
                          const console::ScreenItem* footer = catalogue::again_or_end_items);

// The line the next drill begins with, after a drill from line `first` that
// typed `chars` characters of the readings: the line it ended on unfinished,
// or 0 when it typed the file's last line.
std::size_t kana_line_reached(std::span<const drills::KanaPage> pages, std::size_t first, std::int32_t chars);

// What row 3 of a kana file's drill shows, before the prompt: its name and the
// end of the file's name.
std::string kana_file_heading(std::string_view file);

// The order of one sentence drill: each of `count` sentences once, drawn at
// random (drills::draw_index).
std::vector<std::size_t> sentence_order(std::size_t count);

// What row 3 of the sentence drill shows, before the prompt: its name.
std::string sentence_heading();

// Romaji drills over the built-in sentences (catalogue::sentences) until ESC
// after one, each as a kana file's line is: its text above its reading. Each
// drill draws them in a new order, no sentence twice, until the time limit;
// the screen shows how many it has reached ("3/460").
void run_sentence_drills(OwnHistory& history, const platform::DataFolder& folder,
                         const console::ScreenItem* footer = catalogue::again_or_end_items);

}  // namespace personal
