// Push buttons and the exit icon: the pixels their step tables fix.
#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/buttons.h"

using namespace toolkit_test;

namespace {

// One expected pixel in absolute screen coordinates; why names the drawing step that fixes it and
// is printed when the check fails.
struct PixelCase {
    const char* why;
    int x, y;
    int colour;
};

// The half-open range lets tables of different lengths share one check. EXPECT, unlike ASSERT,
// carries on after a mismatch, so a single run reports each wrong pixel of the drawing.
void expectPixels(const PixelCase* begin, const PixelCase* end, const char* what)
{
    for (const PixelCase* c = begin; c != end; ++c)
        EXPECT_EQ(pixel(c->x, c->y), c->colour) << what << ": " << c->why;
}

// Button (10, 10) to (30, 20).
constexpr PixelCase raisedButton[] = {
    {"corner (x1, y1) untouched", 10, 10, backgroundColour},
    {"corner (x2, y1) untouched", 30, 10, backgroundColour},
    {"corner (x1, y2) untouched", 10, 20, backgroundColour},
    {"corner (x2, y2) untouched", 30, 20, backgroundColour},
    {"top outline", 11, 10, 0},
    {"left outline", 10, 11, 0},
    {"upper bevel stops two short of the right", 28, 11, light},
    {"right bevel takes over at x2-1", 29, 11, 8},
    {"second upper row stops at x2-3", 27, 12, light},
    {"inner right bevel line from y1+2", 28, 12, 8},
    {"left bevel reaches y2-1", 11, 19, light},
    {"lower bevel starts at x1+2", 12, 19, 8},
    {"inner left bevel ends at y2-2", 12, 18, light},
    {"inner lower bevel starts at x1+3", 13, 18, 8},
    {"face", 13, 13, dark},
    {"face corner", 27, 17, dark},
};

// The same rectangle as raisedButton with the bevel colours swapped: (28, 11) goes from light to 8
// and (12, 19) from 8 to light. The face and the corner must not depend on the state.
constexpr PixelCase pressedButton[] = {
    {"corner untouched", 10, 10, backgroundColour},
    {"upper bevel dark grey", 28, 11, 8},
    {"right bevel light", 29, 11, light},
    {"lower bevel light", 12, 19, light},
    {"face", 13, 13, dark},
};

TEST(Button, RaisedBevelsMeetOnADiagonalAndCornersStayUntouched)
{
    prepareScreen();
    toolkit::drawButton(10, 10, 30, 20, 0);
    expectPixels(std::begin(raisedButton), std::end(raisedButton), "raised");
}

// Truncating the state to an integer would turn 0.5 into raised, and a test for positive values
// would do the same to -1. Both must look pressed, so only an exact 0 is raised.
TEST(Button, EveryStateOtherThanZeroIsPressed)
{
    for (const float state : {1.0f, 0.5f, -1.0f}) {
        prepareScreen();
        toolkit::drawButton(10, 10, 30, 20, state);
        expectPixels(std::begin(pressedButton), std::end(pressedButton), "pressed");
    }
}

// The reference is copied before the second reset wipes the screen. Equality holds only if the
// raised drawing covers each pixel the pressed one set. Just the pixel arrays are compared, so
// other screen state cannot decide the result.
TEST(Button, RaisedOverPressedLeavesNoTraceOfThePressedLook)
{
    prepareScreen();
    toolkit::drawButton(10, 10, 30, 20, 0);
    const pc::Screen raised = pc::screen();
    prepareScreen();
    toolkit::drawButton(10, 10, 30, 20, 1);
    toolkit::drawButton(10, 10, 30, 20, 0);
    EXPECT_TRUE(pc::screen().pixels == raised.pixels);
}

// 302.5 is halfway between 302 and 303, and the even neighbour is 302, so the left outline lands
// there. Rounding halves up would move it to 303 and leave (302, 11) as background. Row 11 is used
// because the outline skips the corner at row 10.
TEST(Button, FractionalCoordinatesRoundHalvesToEven)
{
    prepareScreen();
    toolkit::drawButton(302.5f, 10, 320, 20, 0);
    EXPECT_EQ(pixel(302, 11), 0);
    EXPECT_EQ(pixel(301, 11), backgroundColour);
}

// Icon at (100, 50): covers x 100..115, y 50..64.
constexpr PixelCase raisedIcon[] = {
    {"light left edge ends at y+12", 100, 62, light},
    {"below it the face", 100, 63, dark},
    {"light top edge ends at x+14", 114, 50, light},
    {"black right edge over the top corner", 115, 50, 0},
    {"black bottom edge", 100, 64, 0},
    {"dark grey inner bottom", 101, 63, 8},
    {"dark grey inner right", 114, 51, 8},
    {"falling stroke starts at x+4", 104, 54, art},
    {"rising stroke ends at x+11", 111, 54, art},
    {"left of the cross is face", 103, 54, dark},
    {"centre of the cross", 107, 57, art},
    {"falling stroke ends at row y+10", 110, 60, art},
    {"nothing below the cross", 107, 61, dark},
};

// Same place as raisedIcon. The cross moves in x only: its strokes go from 104 to 105 and from 111
// to 112, still on row 54.
constexpr PixelCase pressedIcon[] = {
    {"black left edge to y+13", 100, 63, 0},
    {"black top edge", 114, 50, 0},
    {"dark grey inner top", 101, 51, 8},
    {"light right edge", 115, 50, light},
    {"light bottom edge", 100, 64, light},
    {"cross one pixel right: x+4 is face", 104, 54, dark},
    {"falling stroke starts at x+5", 105, 54, art},
    {"rising stroke ends at x+12", 112, 54, art},
    {"centre one pixel right", 108, 57, art},
};

TEST(ExitIcon, RaisedAndPressedFramesWithTheCrossShiftedWhenPressed)
{
    prepareScreen();
    toolkit::drawExitIcon(100, 50, 0);
    expectPixels(std::begin(raisedIcon), std::end(raisedIcon), "raised");
    prepareScreen();
    toolkit::drawExitIcon(100, 50, 1);
    expectPixels(std::begin(pressedIcon), std::end(pressedIcon), "pressed");
}

// A button treats each nonzero state as pressed, but the icon draws for 0 and 1 alone. Counting
// all 640 * 480 = 307200 pixels catches a stray dot anywhere.
TEST(ExitIcon, OtherStatesDrawNothing)
{
    for (const float state : {2.0f, 4.0f, 0.5f, -1.0f}) {
        prepareScreen();
        toolkit::drawExitIcon(100, 50, state);
        EXPECT_EQ(backgroundPixelsIn(0, 0, 639, 479), 640 * 480) << state;
    }
}

} // namespace
