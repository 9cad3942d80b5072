// The launcher: runs the queued program, then asks for command lines until EXIT.
#include "shell/applets/program_runner.h"

#include <string>

#include "platform/pc.h"
#include "shell/applets/notice.h"
#include "shell/desktop/config.h"
#include "shell/desktop/desktop.h"
#include "shell/desktop/handover.h"
#include "shell/desktop/screen_mode.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frames.h"

namespace applets {

namespace {

// Over the Program Runner's window, where the user was looking when the line was refused.
constexpr int noticeX = 110, noticeY = 250;

void drawRunnerWindow()
{
    toolkit::drawFrameWindow(197, 200, 400, 402, 1);
    toolkit::drawBitmapText(202, 207, "Program Runner 1.17", shell::shellConfig.titleTextColour);
}

void tellRefusal(const pc::Failure& failure)
{
    showNotice(noticeX, noticeY, failureLines("No se pudo ejecutar la orden.", failure));
}

// The queued program runs in the shell's own display mode; the queue is emptied even when
// the processor refuses it, or the main loop would hand it over again on every pass.
void runPendingProgram()
{
    if (shell::handOver.pendingProgram.empty())
        return;
    const std::string program = shell::handOver.pendingProgram;
    shell::handOver.pendingProgram.clear();
    try {
        pc::runCommand(program);
        shell::drawDesktop();
    } catch (const pc::Failure& failure) {
        shell::drawDesktop();
        tellRefusal(failure);
    }
}

void runTypedCommand(const std::string& command)
{
    pc::setMode(0);
    pc::setTextSize(80, 50);
    try {
        pc::runCommand(command);
    } catch (const pc::Failure& failure) {
        shell::setScreenMode(12);
        shell::drawDesktop();
        drawRunnerWindow();
        tellRefusal(failure);
        return;
    }
    shell::setScreenMode(12);
    shell::drawDesktop();
}

} // namespace

void runProgramRunner()
{
    for (;;) {
        runPendingProgram();
        toolkit::growOpenWindow(toolkit::WindowKind::frame, 197, 200, 217, 400, 220, 0.9f, 402, 1);
        toolkit::drawBitmapText(202, 207, "Program Runner 1.17",
                                shell::shellConfig.titleTextColour);
        pc::locate(25, 26);
        const std::string command = pc::inputString("..\\>");
        if (pc::upperCase(command) == "EXIT") {
            shell::drawDesktopAgain();
            return;
        }
        runTypedCommand(command);
    }
}

} // namespace applets
