#include "shell/desktop/desktop.h"

#include "shell/desktop/config.h"
#include "shell/desktop/press.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/buttons.h"
#include "toolkit/frames.h"

namespace shell {

namespace {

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
}

} // namespace shell
