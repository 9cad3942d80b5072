/*
 * Draws the labels of the desktop buttons and plays their press. Positions, label passes and pass
 * counts sit in constant tables, so one animation routine serves whichever face the caller hands
 * it. The animation draws the button in state 1, holds it for a counted pause, then draws it again
 * in state 0.
 */
#include "shell/desktop/press.h"

#include "platform/dos/system.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/buttons.h"

namespace shell {

// Each label is drawn darkest first, one pixel further right and down per pass.
const ButtonFace commandLineButton{302, 29, 400, 49, "..\\>", {{307, 35, 2}, {308, 36, 10}}, 2};
const ButtonFace programsButton{302, 51, 400, 71, "*.EXE", {{307, 57, 1}, {308, 58, 9}}, 2};
const ButtonFace settingsButton{302, 73, 400, 93, "SET-UP", {{307, 79, 3}, {308, 80, 11}}, 2};
const ButtonFace restartButton{302, 95, 400, 115, "<----ReInit", {{307, 101, 4}, {308, 102, 12}},
                               2};
const ButtonFace microphoneButton{302, 117, 400, 137, "PlayMIC", {{307, 123, 6}, {308, 124, 14}},
                                  2};
// Starts at y 138, right under the microphone button.
const ButtonFace pictureEditorButton{
    302, 138, 400, 158, "Drawlet 3.0", {{306, 143, 8}, {307, 144, 7}, {308, 145, 15}}, 3};

void drawButtonLabel(const ButtonFace& button)
{
    // passCount sets the limit, not the array size: five faces fill two of the three passes and
    // leave the third zeroed.
    for (int i = 0; i < button.passCount; ++i) {
        const LabelPass& pass = button.passes[i];
        int x = pass.x;
        toolkit::drawBitmapText(x, pass.y, button.label, pass.colour);
    }
}

void runPressPause()
{
    pc::pauseSteps(160001);
}

void runPressAnimation(const ButtonFace& button)
{
    toolkit::drawButton(button.x1, button.y1, button.x2, button.y2, 1);
    // The label follows each drawButton call, so it lies on top of whatever that call paints.
    drawButtonLabel(button);
    runPressPause();
    toolkit::drawButton(button.x1, button.y1, button.x2, button.y2, 0);
    drawButtonLabel(button);
}

} // namespace shell
