// The shell's own command line: a window with a prompt, one whole-line command a pass.
#include "applets/command_line.h"

#include <string>

#include "applets/about_screen.h"
#include "applets/address_book.h"
#include "applets/config_manager.h"
#include "applets/program_runner.h"
#include "platform/pc.h"
#include "shell/config.h"
#include "shell/desktop.h"
#include "shell/exit_sequence.h"
#include "shell/handover.h"
#include "shell/mic_scope.h"
#include "shell/press.h"
#include "shell/screen_mode.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frames.h"

namespace {

enum class Afterwards { nextPass, leave };

// Carries out the command the upper-cased line names; anything else does nothing.
Afterwards carryOutCommand(const std::string& command)
{
    if (command == "EXIT") {
        drawDesktop();
        return Afterwards::leave;
    }
    if (command == "SHUTDOWN")
        runExitSequence();
    if (command == "SETUP") {
        runConfigurationManager();
        drawDesktop();
        return Afterwards::leave;
    }
    if (command == "EXEC")
        runProgramRunner();
    if (command == "MIC")
        runMicScope();
    if (command == "REBOOT") {
        // The restart that follows rebuilds the whole screen, so nothing is redrawn here.
        handOver.pendingAction = "reboot";
        return Afterwards::leave;
    }
    if (command == "VIEW") {
        showAboutScreen(0);
        setScreenMode(12);
        drawDesktop();
    }
    if (command == "LEDRA")
        runAddressBook();
    if (command == "PAINT")
        handOver.pendingProgram = "DRAWLET3.EXE";
    if (command == "EDIT")
        handOver.pendingProgram = "NOTEPAD.EXE";
    return Afterwards::nextPass;
}

} // namespace

void runCommandLine()
{
    runPressAnimation(commandLineButton);
    growOpenWindow(WindowKind::frame, 118, 120, 138, 500, 140, 0.4f, 290, 1);
    for (;;) {
        drawBitmapText(127, 127, "Tolvex Command line 1.14.", shellConfig.titleTextColour);
        pc::locate(18, 16);
        const std::string command = pc::upperCase(pc::inputString("..\\>"));
        if (carryOutCommand(command) == Afterwards::leave)
            return;
        drawFrameWindow(118, 120, 500, 290, 1);
    }
}
