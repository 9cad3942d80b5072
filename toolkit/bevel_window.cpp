/*
 * Paints a bevelled window from its outer lines inward, with later strokes covering earlier ones
 * where they cross, so the order of the calls is part of the look.
 */
#include "platform/screen/screen.h"
#include "toolkit/frames.h"
#include "toolkit/scheme.h"

namespace toolkit {

void drawBevelWindow(float x1, float y1, float x2, float y2, float style)
{
    // An exact comparison: 0.5 or 2 leaves the screen untouched.
    if (style != 1)
        return;
    const int light = toolkitScheme.light;
    const int dark = toolkitScheme.dark;
    pc::drawLine(x1, y1, x2, y1, dark);
    pc::drawLine(x1, y1 + 1, x2, y1 + 1, light);
    pc::drawBox(x1, y1 + 2, x2, y1 + 3, dark);
    pc::drawLine(x1, y1, x1, y2, dark);
    pc::drawLine(x1 + 1, y1 + 1, x1 + 1, y2, light);
    pc::drawBox(x1 + 2, y1 + 2, x1 + 3, y2, dark);
    pc::drawLine(x1, y2, x2, y2, 0);
    pc::drawLine(x1 + 1, y2 - 1, x2, y2 - 1, 8);
    pc::drawBox(x1 + 2, y2 - 2, x2, y2 - 3, dark);
    pc::drawLine(x2, y1, x2, y2, 0);
    pc::drawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1, 8);
    pc::drawBox(x2 - 2, y1 + 2, x2 - 3, y2 - 2, dark);
    pc::fillBox(x1 + 4, y1 + 4, x2 - 4, y2 - 4, light);
    // Must follow the light fill, which covers these rows as well; the bar takes y1 + 4 to y1 +
    // 22.
    pc::fillBox(x1 + 4, y1 + 4, x2 - 4, y1 + 22, toolkitScheme.titleBarColour);
    pc::drawLine(x1 + 4, y1 + 23, x2 - 4, y1 + 23, dark);
}

} // namespace toolkit
