// Built where the PC has no host processes (a browser page): no pseudo-terminal, no /bin/sh.
#include "platform/base/failure.h"
#include "platform/terminal/terminal.h"

namespace pc {

bool terminalAvailable()
{
    return false;
}

// The command processor asks terminalAvailable() first; reaching this is a caller's mistake.
int runInTerminal(const std::string&)
{
    throw Failure("Bad command or file name");
}

} // namespace pc
