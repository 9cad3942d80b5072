#pragma once
// The desktop in mode 12 and the dispatch of desktop keys.

void drawDesktop();
void dispatchDesktopKey();
