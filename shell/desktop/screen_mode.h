#pragma once
// Display modes (0 text 80x50, 12, 13) and the about screen's palette.

namespace shell {

void setScreenMode(int mode);
void setAboutPalette();

} // namespace shell
