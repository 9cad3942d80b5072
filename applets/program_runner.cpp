// The launcher: runs the queued program, then asks for command lines until EXIT.
#include "applets/program_runner.h"

#include <string>

#include "applets/notice.h"
#include "platform/pc.h"
#include "shell/config.h"
#include "shell/desktop.h"
#include "shell/handover.h"
#include "shell/screen_mode.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frames.h"

namespace {

// Over the Program Runner's window, where the user was looking when the line was refused.
constexpr int noticeX = 110, noticeY = 250;

void drawRunnerWindow()
{
    drawFrameWindow(197, 200, 400, 402, 1);
    drawBitmapText(202, 207, "Program Runner 1.17", shellConfig.titleTextColour);
}

void tellRefusal(const pc::Failure& failure)
{
    showNotice(noticeX, noticeY, failureLines("No se pudo ejecutar la orden.", failure));
}

// The queued program runs in the shell's own display mode; the queue is emptied even when
// the processor refuses it, or the main loop would hand it over again on every pass.
void runPendingProgram()
{
    if (handOver.pendingProgram.empty())
        return;
    const std::string program = handOver.pendingProgram;
    handOver.pendingProgram.clear();
    try {
        pc::runCommand(program);
        drawDesktop();
    } catch (const pc::Failure& failure) {
        drawDesktop();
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
        setScreenMode(12);
        drawDesktop();
        drawRunnerWindow();
        tellRefusal(failure);
        return;
    }
    setScreenMode(12);
    drawDesktop();
}

} // namespace

void runProgramRunner()
{
    for (;;) {
        runPendingProgram();
        growOpenWindow(WindowKind::frame, 197, 200, 217, 400, 220, 0.9f, 402, 1);
        drawBitmapText(202, 207, "Program Runner 1.17", shellConfig.titleTextColour);
        pc::locate(25, 26);
        const std::string command = pc::inputString("..\\>");
        if (pc::upperCase(command) == "EXIT") {
            drawDesktop();
            return;
        }
        runTypedCommand(command);
    }
}
