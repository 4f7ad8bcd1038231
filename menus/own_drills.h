// The drills of the command line started from the menus: the same drivers,
// with the run's data folder and options, the menus' footer after a drill;
// a file chosen from the files offered or typed as a path, the keys of a
// keys drill typed on a line. What the command line refuses is told on the
// screen in one line and the screen stays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "menus/menu_loop.h"
#include "menus/screen_items.h"
#include "platform/data_folder.h"

namespace menus {

// Whether a menu entry's id is one of a drill of the command line.
bool is_own_drill(std::int16_t item_id);

// Runs the drill until ESC after one (or until ESC on its file or keys
// screen). Returns a line (Shift-JIS) for the menu it was started from: why
// it could not start (the weak-key drill without history enough), the words
// or lines a file's drills left out, or "".
std::string run_own_drill(const platform::DataFolder& folder, OwnDrill drill, const MenuOptions& options);

// The files a menu offers, numbered from 1 (at most this many), and its
// last entry for a path typed on a line.
inline constexpr std::size_t MOST_FILES_OFFERED = 8;
inline constexpr std::size_t LONGEST_TYPED_PATH = 1024;
inline constexpr const char* TYPE_A_PATH = "ファイル名を入力する"_sj;
inline constexpr std::int16_t PATH_COL = MENU_COL + 22;  // the typed path, after its entry's label
inline constexpr std::size_t PATH_WIDTH = 80 - PATH_COL;

// The screen that chooses a file for the drills whose history items begin
// with `prefix` ("words:", "kana:"): the files of file_choices, the typed
// path's entry last, `note` (a refusal) below them. The path chosen or typed;
// none on ESC.
std::optional<std::string> choose_file(const platform::DataFolder& folder, std::string_view prefix,
                                       const std::string& note);

// The screen of a keys drill's keys.
inline constexpr const char* KEYS_LABEL = "練習するキー："_sj;
inline constexpr std::int16_t KEYS_ROW = MENU_TOP_ROW;
inline constexpr std::int16_t KEYS_COL = MENU_COL + 14;  // the line, after its label
inline constexpr std::size_t KEYS_WIDTH = 40;
inline constexpr std::size_t LONGEST_KEYS = 80;
inline constexpr const char* KEYS_HINT = "英字、数字と ; , . から違うキーを２つ以上"_sj;
inline constexpr const char* KEYS_PROMPT = "リターンキーで練習、ESCキーでメニューに戻ります"_sj;

}  // namespace menus
