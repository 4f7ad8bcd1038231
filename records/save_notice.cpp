// The notice of a result that could not be written.
#include "records/save_notice.h"

#include <string>

#include "console/screen_control.h"
#include "console/sjis_text.h"
#include "console/text_output.h"
#include "records/write_troubles.h"

namespace records {

void put_save_notice(int error) {
    if (error == 0) return;
    std::string text = "結果を保存できません："_sj;
    text += reason_sjis(error);
    console::set_color(console::COLOR_RED);
    console::move_cursor(SAVE_NOTICE_ROW, SAVE_NOTICE_COL);
    console::put_bytes(text);
}

}  // namespace records
