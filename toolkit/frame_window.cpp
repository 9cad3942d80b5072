/*
 * Draws a window from the outside in: a three-pixel border, a title bar in the scheme's colour, a
 * dividing line and the body.
 */
#include "platform/screen/screen.h"
#include "toolkit/frames.h"
#include "toolkit/scheme.h"

namespace toolkit {

void drawFrameWindow(float x1, float y1, float x2, float y2, float style)
{
    if (style != 1)
        return;
    pc::drawBox(x1, y1, x2, y2, 0);
    pc::drawBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 7);
    pc::drawBox(x1 + 2, y1 + 2, x2 - 2, y2 - 2, 0);
    pc::fillBox(x1 + 3, y1 + 3, x2 - 3, y1 + 18, toolkitScheme.titleBarColour);
    pc::drawLine(x1 + 2, y1 + 19, x2 - 2, y1 + 19, 0);
    // With y1 = 0 the title bar ends at row 18, the dividing line is row 19 and the body starts at
    // row 20.
    pc::fillBox(x1 + 3, y1 + 20, x2 - 3, y2 - 3, 15);
    // The notches 19 pixels from each corner mark the pieces of a sizing border.
    pc::drawLine(x1 + 19, y1, x1 + 19, y1 + 2, 0);
    // Notches cross the colour 7 ring, so they must follow the boxes.
    pc::drawLine(x1, y1 + 19, x1 + 2, y1 + 19, 0);
    pc::drawLine(x2 - 19, y1, x2 - 19, y1 + 2, 0);
    pc::drawLine(x2, y1 + 19, x2 - 2, y1 + 19, 0);
    pc::drawLine(x1 + 19, y2, x1 + 19, y2 - 2, 0);
    pc::drawLine(x1, y2 - 19, x1 + 2, y2 - 19, 0);
    pc::drawLine(x2 - 19, y2, x2 - 19, y2 - 2, 0);
    pc::drawLine(x2, y2 - 19, x2 - 2, y2 - 19, 0);
}

} // namespace toolkit
