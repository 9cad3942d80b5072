#include "shell/desktop.h"

#include "applets/config_manager.h"
#include "applets/program_runner.h"
#include "platform/base/ascii_case.h"
#include "platform/devices/keyboard.h"
#include "shell/config.h"
#include "shell/exit_sequence.h"
#include "shell/handover.h"
#include "shell/mic_scope.h"
#include "shell/press.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/buttons.h"
#include "toolkit/frames.h"

namespace {

void drawDesktopButton(const ButtonFace& button)
{
    drawButton(button.x1, button.y1, button.x2, button.y2, 0);
    drawButtonLabel(button);
}

} // namespace

void drawDesktop()
{
    // Order matters: the outer window goes first, as the panels and buttons are painted over it.
    drawBevelWindow(1, 1, 638, 478, 1);
    drawSunkenPanel(5, 25, 635, 475);
    drawExitIcon(616, 8, 0);
    drawBitmapText(10, 10, "Tolvex 3.0", shellConfig.titleTextColour);
    drawSunkenPanel(8, 28, 300, 400);
    drawDesktopButton(commandLineButton);
    drawDesktopButton(programsButton);
    drawDesktopButton(settingsButton);
    drawDesktopButton(restartButton);
    drawDesktopButton(microphoneButton);
    drawDesktopButton(pictureEditorButton);
}

// C is not here: the main loop hands it to the command line after this returns.
void dispatchDesktopKey()
{
    const std::string key = pc::upperCase(handOver.lastKey);
    // This call does not return, so no later test runs after Esc.
    if (key == "\x1b")
        runExitSequence();
    if (key == "P") {
        runPressAnimation(pictureEditorButton);
        handOver.pendingProgram = "drawlet3.exe";
        return;
    }
    if (key == "M") {
        runPressAnimation(microphoneButton);
        runMicScope();
        drawDesktop();
    }
    if (key == "R") {
        runPressAnimation(restartButton);
        handOver.pendingAction = "reboot";
        return;
    }
    if (key == "S") {
        runPressAnimation(settingsButton);
        runConfigurationManager();
        drawDesktop();
    }
    if (key == "E") {
        runPressAnimation(programsButton);
        runProgramRunner();
        drawDesktop();
    }
}
