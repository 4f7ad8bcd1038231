// The notice after a drill whose result could not be written, in the message
// rows under the text: "結果を保存できません：" and why, in red.
#pragma once

namespace records {

// Row and column of the notice: the free message row between the
// congratulation (row 21) and the footer (rows 23 and 24).
inline constexpr int SAVE_NOTICE_ROW = 22;
inline constexpr int SAVE_NOTICE_COL = 21;

// Draws the notice for errno `error` (nothing for 0).
void put_save_notice(int error);

}  // namespace records
