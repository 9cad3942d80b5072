// The shell's own command line: a window with a prompt, one whole-line command a pass.
#include "shell/applets/command_line.h"

#include <string>

#include "platform/pc.h"
#include "shell/applets/about_screen.h"
#include "shell/applets/address_book.h"
#include "shell/applets/config_manager.h"
#include "shell/applets/mic_scope.h"
#include "shell/applets/program_runner.h"
#include "shell/desktop/config.h"
#include "shell/desktop/desktop.h"
#include "shell/desktop/exit_sequence.h"
#include "shell/desktop/handover.h"
#include "shell/desktop/press.h"
#include "shell/desktop/screen_mode.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frames.h"

namespace applets {

namespace {

enum class Afterwards { nextPass, leave };

// Carries out the command the upper-cased line names; anything else does nothing.
Afterwards carryOutCommand(const std::string& command)
{
    if (command == "EXIT") {
        shell::drawDesktopAgain();
        return Afterwards::leave;
    }
    if (command == "SHUTDOWN")
        shell::runExitSequence();
    if (command == "SETUP") {
        runConfigurationManager();
        shell::drawDesktopAgain();
        return Afterwards::leave;
    }
    if (command == "EXEC")
        runProgramRunner();
    if (command == "MIC")
        runMicScope();
    if (command == "REBOOT") {
        // The restart that follows rebuilds the whole screen, so nothing is redrawn here.
        shell::handOver.pendingAction = "reboot";
        return Afterwards::leave;
    }
    if (command == "VIEW") {
        showAboutScreen(0);
        shell::setScreenMode(12);
        shell::drawDesktop();
    }
    if (command == "LEDRA")
        runAddressBook();
    if (command == "PAINT")
        shell::handOver.pendingProgram = "DRAWLET3.EXE";
    if (command == "EDIT")
        shell::handOver.pendingProgram = "NOTEPAD.EXE";
    return Afterwards::nextPass;
}

} // namespace

void runCommandLine()
{
    shell::runPressAnimation(shell::commandLineButton);
    toolkit::growOpenWindow(toolkit::WindowKind::frame, 118, 120, 138, 500, 140, 0.4f, 290, 1);
    for (;;) {
        toolkit::drawBitmapText(127, 127, "Tolvex Command line 1.14.",
                                shell::shellConfig.titleTextColour);
        pc::locate(18, 16);
        const std::string command = pc::upperCase(pc::inputString("..\\>"));
        if (carryOutCommand(command) == Afterwards::leave)
            return;
        toolkit::drawFrameWindow(118, 120, 500, 290, 1);
    }
}

} // namespace applets
