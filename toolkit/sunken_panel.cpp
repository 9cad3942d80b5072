/*
 * Draws a recessed rectangle as nested one-pixel edges around a fill, in scheme colours plus a
 * fixed colour 8.
 */
#include "platform/screen/screen.h"
#include "toolkit/frames.h"
#include "toolkit/scheme.h"

namespace toolkit {

void drawSunkenPanel(float x1, float y1, float x2, float y2)
{
    const int light = toolkitScheme.light;
    const int dark = toolkitScheme.dark;
    pc::drawBox(x1, y1, x2, y2, dark);
    pc::drawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1, 8);
    pc::drawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1, 8);
    pc::drawBox(x1 + 2, y1 + 2, x2 - 1, y2 - 1, light);
    pc::fillBox(x1 + 3, y1 + 3, x2 - 2, y2 - 2, dark);
    // These two lines lie on the fill's bottom and right edges, so they must follow it.
    pc::drawLine(x1 + 3, y2 - 2, x2 - 2, y2 - 2, 8);
    pc::drawLine(x2 - 2, y2 - 2, x2 - 2, y1 + 3, 8);
}

} // namespace toolkit
