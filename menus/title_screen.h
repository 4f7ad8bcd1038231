// The title screen shown once at start-up.
#pragma once

namespace menus {

// Draws the title frame and texts and parks the cursor.
void show_title_screen();

}  // namespace menus
