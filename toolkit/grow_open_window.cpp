#include "toolkit/frames.h"

namespace toolkit {

namespace {

void drawWindow(WindowKind kind, float x1, float y1, float x2, float y2, float style)
{
    if (kind == WindowKind::frame)
        drawFrameWindow(x1, y1, x2, y2, style);
    else
        drawBevelWindow(x1, y1, x2, y2, style);
}

} // namespace

void growOpenWindow(WindowKind kind, float x1, float y1, float x2Start, float x2End,
                    float bottomStart, float bottomIncrement, float bottomFinal, float style)
{
    // The bottom edge is summed in single precision, so it may miss bottomFinal a little;
    // the last drawing puts the window at its exact size.
    float bottom = bottomStart;
    for (float x2 = x2Start; x2 <= x2End; x2 += 1) {
        bottom += bottomIncrement;
        drawWindow(kind, x1, y1, x2, bottom, style);
    }
    drawWindow(kind, x1, y1, x2End, bottomFinal, style);
}

} // namespace toolkit
