#pragma once
// The desktop in mode 12.

namespace shell {

void drawDesktop();
// The desktop drawn again when an applet ends. A prompt's retry at the bottom of the screen
// ("Redo from start") scrolls the whole screen up, desktop and all, while drawDesktop paints
// (1,1) to (638,478) only; so a screen that text output scrolled since the desktop was last
// drawn is cleared first, and the desktop comes back whole.
void drawDesktopAgain();

} // namespace shell
