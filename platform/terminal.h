#pragma once
// Host commands in a pseudo-terminal, shown in the 80x50 text screen.
#include <string>

namespace pc {

// Runs `commandLine` through /bin/sh (an empty line: an interactive shell) with the keyboard
// forwarded, until it ends; then shows its exit status and waits for a key. Returns the
// exit status (128 + signal when it was killed).
int runInTerminal(const std::string& commandLine);

} // namespace pc
