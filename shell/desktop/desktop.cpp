#include "shell/desktop/desktop.h"

#include <cstdint>

#include "platform/screen/screen.h"
#include "platform/text/output.h"

#include "shell/desktop/config.h"
#include "shell/desktop/press.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/buttons.h"
#include "toolkit/frames.h"

namespace shell {

namespace {

std::uint64_t scrollsAtLastDrawing = 0;

void drawDesktopButton(const ButtonFace& button)
{
    toolkit::drawButton(button.x1, button.y1, button.x2, button.y2, 0);
    drawButtonLabel(button);
}

} // namespace

void drawDesktop()
{
    toolkit::drawBevelWindow(1, 1, 638, 478, 1);
    toolkit::drawSunkenPanel(5, 25, 635, 475);
    toolkit::drawExitIcon(616, 8, 0);
    toolkit::drawBitmapText(10, 10, "Tolvex 3.0", shellConfig.titleTextColour);
    toolkit::drawSunkenPanel(8, 28, 300, 400);
    drawDesktopButton(commandLineButton);
    drawDesktopButton(programsButton);
    drawDesktopButton(settingsButton);
    drawDesktopButton(restartButton);
    drawDesktopButton(microphoneButton);
    drawDesktopButton(pictureEditorButton);
    scrollsAtLastDrawing = pc::textScrolls();
}

void drawDesktopAgain()
{
    if (pc::textScrolls() != scrollsAtLastDrawing)
        pc::clearScreen();
    drawDesktop();
}

} // namespace shell
