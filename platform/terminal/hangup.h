#pragma once
// The hang-up of a host command's terminal, as when a terminal window is closed.
#include <sys/types.h>

namespace pc {

// The command (the session led by `leader`) is hung up: SIGHUP and SIGCONT to every process
// of its session, so shells pass the hang-up to their jobs and editors can save; after a
// short grace, SIGKILL to whatever is left of the session. The leader is reaped; no process
// of the session is left behind. Call it with the terminal's master side already closed.
void hangUpSession(pid_t leader);

} // namespace pc
