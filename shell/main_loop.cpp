#include "shell/main_loop.h"

#include "applets/command_line.h"
#include "applets/program_runner.h"
#include "platform/base/ascii_case.h"
#include "platform/devices/keyboard.h"
#include "shell/clock.h"
#include "shell/desktop.h"
#include "shell/handover.h"

void runMainLoop()
{
    for (;;) {
        updateClock();
        handOver.lastKey = pc::readKey();
        if (!handOver.lastKey.empty())
            dispatchDesktopKey();
        if (pc::upperCase(handOver.lastKey) == "C")
            runCommandLine();
        // Any other pending action is kept and ignored.
        if (handOver.pendingAction == "reboot") {
            handOver.pendingAction.clear();
            return;
        }
        if (!handOver.pendingProgram.empty())
            runProgramRunner();
    }
}
