#pragma once
// The shell's program entry: start-up report, configuration, desktop and main loop.

namespace shell {

void tx30Main();
// Back to the state of a fresh program run (tests run the shell many times in one process).
void resetShellState();

} // namespace shell
