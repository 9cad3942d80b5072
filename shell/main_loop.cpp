/*
 * Refreshes the clock, reads a key and turns it into an applet run, over and over, with handOver
 * carrying requests from one step to another. Within a pass the key is dispatched first; then come
 * the command line, a reboot request and a queued program, in that order. A reboot request ends
 * the loop, while Esc ends the program from inside the dispatch.
 */
#include "shell/main_loop.h"

#include <string>

#include "platform/base/ascii_case.h"
#include "platform/devices/keyboard.h"
#include "shell/applets/command_line.h"
#include "shell/applets/config_manager.h"
#include "shell/applets/mic_scope.h"
#include "shell/applets/program_runner.h"
#include "shell/desktop/clock.h"
#include "shell/desktop/desktop.h"
#include "shell/desktop/exit_sequence.h"
#include "shell/desktop/handover.h"
#include "shell/desktop/press.h"

namespace shell {

// C is not here: the main loop hands it to the command line after this returns.
void dispatchDesktopKey()
{
    const std::string key = pc::upperCase(handOver.lastKey);
    if (key == "\x1b")
        runExitSequence();
    if (key == "P") {
        runPressAnimation(pictureEditorButton);
        // Only queued here; the main loop starts the Program Runner later in the same pass.
        handOver.pendingProgram = "drawlet3.exe";
        return;
    }
    if (key == "M") {
        runPressAnimation(microphoneButton);
        applets::runMicScope();
        drawDesktop();
    }
    if (key == "R") {
        runPressAnimation(restartButton);
        handOver.pendingAction = "reboot";
        return;
    }
    if (key == "S") {
        runPressAnimation(settingsButton);
        applets::runConfigurationManager();
        drawDesktopAgain();
    }
    if (key == "E") {
        runPressAnimation(programsButton);
        applets::runProgramRunner();
        drawDesktopAgain();
    }
}

void runMainLoop()
{
    for (;;) {
        updateClock();
        handOver.lastKey = pc::readKey();
        if (!handOver.lastKey.empty())
            dispatchDesktopKey();
        if (pc::upperCase(handOver.lastKey) == "C")
            applets::runCommandLine();
        // Any other pending action is kept and ignored.
        if (handOver.pendingAction == "reboot") {
            // Cleared before returning, or the next run of the loop would end in its first pass.
            handOver.pendingAction.clear();
            return;
        }
        if (!handOver.pendingProgram.empty())
            applets::runProgramRunner();
    }
}

} // namespace shell
