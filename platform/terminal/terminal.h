#pragma once
// Host commands in a pseudo-terminal, shown in the 80x50 text screen.
#include <string>

namespace pc {

// Whether host commands can run here: false where the PC has no host processes (a browser),
// and the command processor then refuses every line that is not a program of the suite.
bool terminalAvailable();

// Runs `commandLine` through /bin/sh (an empty line: an interactive shell) with the keyboard
// forwarded, until it ends; then shows its exit status and waits for a key. Returns the
// exit status (128 + signal when it was killed).
int runInTerminal(const std::string& commandLine);

} // namespace pc
