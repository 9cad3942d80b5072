/*
 * Draws a push button as a black outline, a two-pixel bevel and a flat face; pressing it only
 * swaps the two bevel colours, so either state fully covers the other.
 */
#include "platform/screen/screen.h"
#include "toolkit/buttons.h"
#include "toolkit/scheme.h"

namespace toolkit {

void drawButton(float x1, float y1, float x2, float y2, float state)
{
    const bool raised = state == 0;
    const int upper = raised ? toolkitScheme.light : 8;
    const int lower = raised ? 8 : toolkitScheme.light;
    // The outline leaves the four corner pixels alone: slightly rounded corners.
    pc::drawLine(x1 + 1, y1, x2 - 1, y1, 0);
    pc::drawLine(x1, y1 + 1, x1, y2 - 1, 0);
    pc::drawLine(x1 + 1, y2, x2 - 1, y2, 0);
    pc::drawLine(x2, y1 + 1, x2, y2 - 1, 0);
    // Each inner line stops one pixel sooner: with x2 = 30 the upper rows end at 28 and 27, and
    // the right bevel takes 29 and 28.
    pc::drawLine(x1 + 1, y1 + 1, x2 - 2, y1 + 1, upper);
    pc::drawLine(x1 + 1, y1 + 2, x2 - 3, y1 + 2, upper);
    pc::drawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1, upper);
    pc::drawLine(x1 + 2, y1 + 1, x1 + 2, y2 - 2, upper);
    pc::drawLine(x1 + 2, y2 - 1, x2 - 1, y2 - 1, lower);
    pc::drawLine(x1 + 3, y2 - 2, x2 - 1, y2 - 2, lower);
    pc::drawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1, lower);
    pc::drawLine(x2 - 2, y1 + 2, x2 - 2, y2 - 1, lower);
    pc::fillBox(x1 + 3, y1 + 3, x2 - 3, y2 - 3, toolkitScheme.dark);
}

} // namespace toolkit
