/*
 * Paints a small bevelled icon with a cross, raised for state 0 and pressed for state 1. The frame
 * goes first because its fill would cover the cross, and both take colours from the shared
 * toolkitScheme.
 */
#include "platform/screen/screen.h"
#include "toolkit/buttons.h"
#include "toolkit/scheme.h"

namespace toolkit {

namespace {

void drawRaisedIconFrame(float x, float y)
{
    // The fill overlaps the edge lines, so it has to come first.
    pc::fillBox(x, y, x + 15, y + 13, toolkitScheme.dark);
    pc::drawLine(x, y, x, y + 12, toolkitScheme.light);
    pc::drawLine(x, y, x + 14, y, toolkitScheme.light);
    pc::drawLine(x + 15, y + 14, x + 15, y, 0);
    pc::drawLine(x, y + 14, x + 15, y + 14, 0);
    pc::drawLine(x + 1, y + 13, x + 14, y + 13, 8);
    pc::drawLine(x + 14, y + 1, x + 14, y + 13, 8);
}

void drawPressedIconFrame(float x, float y)
{
    pc::fillBox(x, y, x + 15, y + 13, toolkitScheme.dark);
    pc::drawLine(x, y, x, y + 13, 0);
    pc::drawLine(x, y, x + 14, y, 0);
    pc::drawLine(x + 1, y + 1, x + 14, y + 1, 8);
    pc::drawLine(x + 1, y + 1, x + 1, y + 13, 8);
    pc::drawLine(x + 15, y + 14, x + 15, y, toolkitScheme.light);
    pc::drawLine(x, y + 14, x + 15, y + 14, toolkitScheme.light);
}

// Fourteen two-pixel strokes; the pressed cross sits one pixel to the right (d = 1).
void drawIconCross(float x, float y, float d)
{
    const int colour = toolkitScheme.buttonArtColour;
    // This stroke runs down to the right; at i = 3 both strokes start at x + 7 + d, which is where
    // the arms cross.
    for (int i = 0; i <= 6; ++i)
        pc::drawLine(x + 4 + d + i, y + 4 + i, x + 5 + d + i, y + 4 + i, colour);
    for (int i = 0; i <= 6; ++i)
        pc::drawLine(x + 10 + d - i, y + 4 + i, x + 11 + d - i, y + 4 + i, colour);
}

} // namespace

void drawExitIcon(float x, float y, float state)
{
    // Any other state, such as 0.5, matches neither test and draws nothing.
    if (state == 0) {
        drawRaisedIconFrame(x, y);
        drawIconCross(x, y, 0);
    }
    if (state == 1) {
        drawPressedIconFrame(x, y);
        drawIconCross(x, y, 1);
    }
}

} // namespace toolkit
