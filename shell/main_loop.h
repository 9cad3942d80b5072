#pragma once
// The desktop's main loop; returns when a restart of the start-up is asked for.

namespace shell {

void runMainLoop();
// What a key read on the desktop does (handOver.lastKey): the buttons' letters and Esc.
void dispatchDesktopKey();

} // namespace shell
