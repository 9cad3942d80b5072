// The opening animation: random circles and boxes over a flooded screen, then the title
// growing out of 83 frames of nested grey outlines.
#include <cmath>

#include "editor/screens.h"
#include "platform/dos/system.h"
#include "platform/screen/screen.h"
#include "platform/text/output.h"

namespace editor {
namespace {

// Rounding to the nearest integer, halves to even (the default rounding mode).
int roundedColour(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

double random()
{
    return pc::randomUnit();
}

void drawRandomCircles()
{
    for (int n = 1; n <= 100; ++n) {
        const double cx = 300 * random();
        const double cy = 200 * random();
        const double radius = 50 * random();
        const int colour = roundedColour(100 * random());
        pc::drawCircle(cx, cy, radius, colour);
    }
}

void drawRandomBoxes()
{
    for (int j = 1; j <= 85; ++j) {
        const double left = 150 - 50 * j * random();
        const double right = 50 * j * random() + 170;
        const int colour = roundedColour(j + 16 + 10 * random());
        pc::drawBox(left, 100 - j, right, 100 + j, colour);
    }
}

void drawTitleFrame(int k)
{
    pc::fillBox(50, 50, 270, 150, 16);
    for (int j = 1; j <= 15; ++j)
        pc::drawBox(k - j + 1, 3 * k - j + 1, 320 - k + j, 200 - 3 * k + j, j + 15);
    pc::setTextColour(12);
    pc::locate(5, 10);
    pc::print(" Drawlet v3.0 ");
    pc::pauseSteps(5000);
}

} // namespace

Page runIntro()
{
    // No pixel has colour 212 yet, so the fill covers the whole screen.
    pc::floodFill(1, 1, 212, 212);
    drawRandomCircles();
    drawRandomBoxes();
    pc::pauseSteps(30000);
    for (int k = 100; k >= 18; --k)
        drawTitleFrame(k);
    return Page::mainMenu;
}

} // namespace editor
